#pragma once
// Stand-in of the Trillian bridge library Ostrevan.dll: one entry,
//   int __stdcall MyTrill_SetStatus(const char *text, int arg)
// Each call appends "MyTrill_SetStatus <text> <arg>" (text as two hex digits
// per byte up to its NUL, arg decimal) to the file named by the environment
// variable QUORVEL_OSTREVAN_LOG, and returns 1, or 0 when the variable
// QUORVEL_OSTREVAN_FAIL is "1". While the file named by QUORVEL_OSTREVAN_HANG
// exists, a call does not return (it is recorded first).

namespace ostrevan_double {

constexpr char kDll[] = "Ostrevan.dll";
constexpr char kLogVariable[] = "QUORVEL_OSTREVAN_LOG";
constexpr char kFailVariable[] = "QUORVEL_OSTREVAN_FAIL";
constexpr char kHangVariable[] = "QUORVEL_OSTREVAN_HANG";

} // namespace ostrevan_double
