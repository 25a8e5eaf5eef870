#pragma once
// The text the double's newer-build replies carry after their build number:
// printf directives and a line feed, which the program shows as they are.
namespace updateserver_double {
constexpr char kNewerText[] = "Build 184 is out: 100% faster %s%n\nSee the web page.";
} // namespace updateserver_double
