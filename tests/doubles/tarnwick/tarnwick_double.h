#pragma once
// The bridge stand-in's one entry, GetMediaInfo(field): line `field` (0 to 11)
// of the file named by kDataVariable, without its line end; null when the file
// or the line is missing, or the line is exactly kNoAnswer. Each call appends
// "GetMediaInfo <field>" to the file named by kLogVariable, if set; while the
// file named by kHangVariable exists, a call does not return (it is logged first).
namespace tarnwick_double {
constexpr char kDataVariable[] = "QUORVEL_TARNWICK_DATA";
constexpr char kLogVariable[] = "QUORVEL_TARNWICK_LOG";
constexpr char kHangVariable[] = "QUORVEL_TARNWICK_HANG";
constexpr char kNoAnswer[] = "<null>";
} // namespace tarnwick_double
