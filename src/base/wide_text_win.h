#pragma once
// The program's single-byte text for messengers that take UTF-16.
#include <string>
#include <string_view>

// ansi read through the system ANSI code page, so that a byte such as 0x96 in
// Windows-1252 becomes the dash it stands for, not U+0096.
std::u16string utf16FromAnsi(std::string_view ansi);
