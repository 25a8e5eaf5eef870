#pragma once
#include <string>

// The program's folder (its module file name up to the last backslash), or
// "" when it cannot be read.
std::string programFolder();
// A file beside the program: the folder, a backslash and the name; "" when
// the folder cannot be read.
std::string pathBesideProgram(const char *name);
