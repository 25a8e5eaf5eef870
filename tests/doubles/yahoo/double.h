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
    DWORD comCreateMs = 0;
};
extern DoubleOptions g_options;

// Appends one line to the log, when there is one.
void record(const std::string &line);

// The COM server: class object registered while the double runs.
bool startServer();
void stopServer();
// Calls and creations in the next ms wait until then (see yahoo_double.h).
void stallCom(DWORD ms);

// Conversation windows (conversations.cpp), each on a thread of its own.
bool registerConversationClasses(HINSTANCE instance);
int openConversation(const char *payload, size_t size); // its number from 1, or 0
void setConversationTitle(int n, const char *title, size_t size);
void vanishConversation(int n);
void hangConversation(int n, DWORD ms);
void recoverConversation(int n);
HWND conversationWindow(int n);
