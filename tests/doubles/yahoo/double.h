#pragma once
// Shared inside the Yahoo! Messenger double.
#include <windows.h>

#include <string>

struct DoubleOptions {
    std::wstring log;
    std::wstring regId;
    std::wstring comId;
    bool signedOut = false;
    bool com = true;
    DWORD comHangMs = 0;
};
extern DoubleOptions g_options;

// Appends one line to the log, when there is one.
void record(const std::string &line);

// The COM server: class object registered while the double runs.
bool startServer();
void stopServer();
