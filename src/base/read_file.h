#pragma once
// Reading a whole file that comes from outside the program, never more than
// a limit the caller chooses for it.
#include <cstddef>
#include <string>

enum class ReadResult { Read, Missing, TooLarge, Failed };

// Reads at most limit bytes of the file at path into bytes (replacing them).
// TooLarge: the file holds more than limit bytes; bytes then has the first
// limit of them. Missing: it cannot be opened. Failed: a read error.
ReadResult readFileCapped(const std::string &path, size_t limit, std::string &bytes);
