#pragma once
// Stand-in of the web status plug-in Velunta.dll: one entry,
//   void __cdecl updateStatus(const char *text, int type)
// Each call appends "updateStatus <type> <text as hex bytes>" to the file
// named by kLogVariable; while the file named by kHangVariable exists, a
// call does not return (it is logged first).
namespace velunta_double {
constexpr char kLogVariable[] = "QUORVEL_VELUNTA_LOG";
constexpr char kHangVariable[] = "QUORVEL_VELUNTA_HANG";
} // namespace velunta_double
