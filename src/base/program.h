#pragma once
// The program's identity and its own registry keys.
#include <cstdint>

constexpr char kWindowClass[] = "Quorvel";
constexpr char kMutexName[] = "Quorvel";
constexpr char kTitle[] = "Quorvel 1.51";
constexpr uint32_t kBuild = 183;
constexpr char kProductPage[] = "http://www.quorvel.net/";

constexpr char kSettingsKey[] = "Software\\Quorvel\\Settings";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
