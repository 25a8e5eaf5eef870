#include "robot/conversation_window_win.h"

#include "base/handles.h"
#include "robot/conversation.h"

#include <mshtml.h>
#include <oleacc.h>

namespace conversation_window {

namespace {
constexpr int kSendButton = 588;
constexpr int kNoteControl = 220;

bool sendBounded(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) != 0;
}

// UTF-16 to the ANSI code page, at most CONVERSATION_TEXT_MAX bytes.
std::string toAnsi(const wchar_t *text, UINT length) {
    char buffer[CONVERSATION_TEXT_MAX + 1];
    int n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), buffer, CONVERSATION_TEXT_MAX,
                                nullptr, nullptr);
    if (n <= 0 && length > 0) {
        // Too long for the buffer: convert the whole text and keep its start.
        int whole = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        if (whole <= 0)
            return {};
        std::string all(static_cast<size_t>(whole), '\0');
        WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &all[0], whole, nullptr, nullptr);
        all.resize(CONVERSATION_TEXT_MAX);
        return all;
    }
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}
} // namespace

HWND next(HWND after) {
    return FindWindowExA(nullptr, after, kWindowClass, nullptr);
}

std::string readTitle(HWND window) {
    char title[TITLE_MAX + 1] = "";
    int n = GetWindowTextA(window, title, sizeof title);
    return std::string(title, n > 0 ? static_cast<size_t>(n) : 0);
}

HWND inputBox(HWND window) {
    HWND box = FindWindowExA(window, nullptr, "YIMInputWindow", nullptr);
    return box ? box : FindWindowExA(window, nullptr, "richedit20a", nullptr);
}

std::string readText(HWND window, HMODULE accessibilityLibrary) {
    HWND container = FindWindowExA(window, nullptr, "YHTMLContainer", nullptr);
    HWND view = container ? FindWindowExA(container, nullptr, "Internet Explorer_Server", nullptr) : nullptr;
    if (!view || !accessibilityLibrary)
        return {};
    static const UINT getObject = RegisterWindowMessageA("WM_HTML_GETOBJECT");
    DWORD_PTR object = 0;
    if (!getObject ||
        !SendMessageTimeoutA(view, getObject, 0, 0, SMTO_ABORTIFHUNG, kReadTimeoutMs, &object) || !object)
        return {};
    auto objectFromLresult = reinterpret_cast<LPFNOBJECTFROMLRESULT>(
        reinterpret_cast<void (*)()>(GetProcAddress(accessibilityLibrary, "ObjectFromLresult")));
    if (!objectFromLresult)
        return {};

    UniqueCom<IHTMLDocument2> document;
    if (objectFromLresult(static_cast<LRESULT>(object), IID_IHTMLDocument2, 0, document.put()) != S_OK ||
        !document)
        return {};
    UniqueCom<IDispatch> script;
    if (document->get_Script(reinterpret_cast<IDispatch **>(script.put())) != S_OK || !script)
        return {};
    UniqueCom<IHTMLWindow2> htmlWindow;
    if (script->QueryInterface(IID_IHTMLWindow2, htmlWindow.put()) != S_OK || !htmlWindow)
        return {};
    UniqueCom<IHTMLDocument2> windowDocument;
    if (htmlWindow->get_document(reinterpret_cast<IHTMLDocument2 **>(windowDocument.put())) != S_OK ||
        !windowDocument)
        return {};
    UniqueCom<IHTMLElement> body;
    if (windowDocument->get_body(reinterpret_cast<IHTMLElement **>(body.put())) != S_OK || !body)
        return {};
    BSTR text = nullptr;
    if (body->get_innerText(&text) != S_OK || !text) {
        SysFreeString(text);
        return {};
    }
    std::string result = toAnsi(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}

bool typeText(HWND inputBox, const std::string &text) {
    return sendBounded(inputBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool pressSend(HWND window) {
    HWND button = GetDlgItem(window, kSendButton);
    return button && sendBounded(button, BM_CLICK, 0, 0);
}

bool setNote(HWND window, const char *note) {
    HWND control = GetDlgItem(window, kNoteControl);
    return control && sendBounded(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(note));
}

void minimise(HWND window) {
    ShowWindowAsync(window, SW_MINIMIZE);
}

bool close(HWND window) {
    return sendBounded(window, WM_CLOSE, 0, 0);
}

} // namespace conversation_window
