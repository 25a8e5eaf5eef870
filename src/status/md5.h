#pragma once
// MD5 of a text, through the system's cryptographic service.
#include <string>
#include <string_view>

// 32 lowercase hexadecimal digits, or an empty string when the service
// failed (the failing step is logged).
std::string md5Hex(std::string_view text);
