// The messenger's conversation windows: one thread each, so a window told to
// hang holds up only itself, as a busy conversation does in the messenger.
// Each offers the HTML view's document across processes through
// LresultFromObject, and records what it is sent.
#include "double.h"
#include "html_stubs.h"
#include "yahoo_double.h"

#include <oleacc.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {


struct Conversation {
    int n = 0;
    std::string title;
    std::wstring text;
    bool richEdit = false;
    bool noInput = false;
    bool minimised = false; // Wine reports one minimising with more than one WM_SIZE
    DWORD hangMs = 0;
    std::string hangCall; // the document call that never comes back, or empty
    HWND window = nullptr;
    HANDLE created = nullptr;
    HANDLE recovered = nullptr; // set: a hung document call comes back
};

// A thread whose conversation is gone, waiting to host another.
struct IdleHost {
    HANDLE wake;
    Conversation *next;
};

std::mutex g_lock;
std::vector<std::unique_ptr<Conversation>> g_conversations;
std::vector<IdleHost *> g_idle;
HINSTANCE g_module;
UINT g_getObject;
constexpr UINT kMsgRetitle = WM_APP + 50; // posted to a conversation window
constexpr UINT kMsgGone = WM_APP + 51;    // posted: the other end closed it

Conversation *find(int n) {
    std::lock_guard<std::mutex> hold(g_lock);
    for (auto &c : g_conversations)
        if (c->n == n)
            return c.get();
    return nullptr;
}

Conversation *ofWindow(HWND w) {
    HWND top = GetAncestor(w, GA_ROOT);
    std::lock_guard<std::mutex> hold(g_lock);
    for (auto &c : g_conversations)
        if (c->window == top)
            return c.get();
    return nullptr;
}

std::string hex(const char *bytes, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        char unit[3];
        std::snprintf(unit, sizeof unit, "%02x", static_cast<unsigned char>(bytes[i]));
        out += unit;
    }
    return out;
}

void recordOf(HWND w, const std::string &what) {
    Conversation *c = ofWindow(w);
    record("conversation " + std::to_string(c ? c->n : 0) + " " + what);
}

// A conversation opened with "hang-<call>" records that call once it is made
// and then answers nothing for an hour, or until it is told to recover: a
// messenger stuck in its HTML view.
void hangIfAsked(int n, const char *call) {
    Conversation *c = find(n);
    if (!c)
        return;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (c->hangCall != call)
            return;
    }
    record("conversation " + std::to_string(n) + " hang " + call);
    WaitForSingleObject(c->recovered, 60 * 60 * 1000);
}

// IDispatch of the three objects: nothing is reached by name here.
#define NO_DISPATCH                                                                                           \
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {                                       \
        *count = 0;                                                                                           \
        return S_OK;                                                                                          \
    }                                                                                                         \
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }           \
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override {             \
        return E_NOTIMPL;                                                                                     \
    }                                                                                                         \
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *,       \
                                     UINT *) override {                                                       \
        return E_NOTIMPL;                                                                                     \
    }

#define REFCOUNT                                                                                              \
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }                        \
    ULONG STDMETHODCALLTYPE Release() override {                                                              \
        ULONG left = InterlockedDecrement(&refs_);                                                            \
        if (left == 0)                                                                                        \
            delete this;                                                                                      \
        return left;                                                                                          \
    }                                                                                                         \
    LONG refs_ = 1;

template <typename I> HRESULT answer(I *self, REFIID riid, REFIID own, void **out) {
    if (!out)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == own) {
        *out = self;
        self->AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

class Body final : public yahoo_double::HtmlElementStubs {
public:
    Body(int n, std::wstring text) : n_(n), text_(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
        return answer(static_cast<IHTMLElement *>(this), riid, IID_IHTMLElement, out);
    }
    REFCOUNT
    NO_DISPATCH
    HRESULT STDMETHODCALLTYPE get_innerText(BSTR *p) override {
        hangIfAsked(n_, "innertext");
        *p = SysAllocStringLen(text_.data(), static_cast<UINT>(text_.size()));
        return *p ? S_OK : E_OUTOFMEMORY;
    }

private:
    int n_;
    std::wstring text_;
};

// The script object of the document: its window. Each object hands out new
// objects over the same text, so none outlives another it points to.
class Window final : public yahoo_double::HtmlWindowStubs {
public:
    Window(int n, std::wstring text) : n_(n), text_(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
        if (riid == IID_IHTMLFramesCollection2)
            return answer(static_cast<IHTMLWindow2 *>(this), riid, riid, out);
        return answer(static_cast<IHTMLWindow2 *>(this), riid, IID_IHTMLWindow2, out);
    }
    REFCOUNT
    NO_DISPATCH
    HRESULT STDMETHODCALLTYPE get_document(IHTMLDocument2 **p) override;

private:
    int n_;
    std::wstring text_;
};

class Document final : public yahoo_double::HtmlDocumentStubs {
public:
    Document(int n, std::wstring text) : n_(n), text_(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
        if (riid == IID_IHTMLDocument)
            return answer(static_cast<IHTMLDocument2 *>(this), riid, riid, out);
        return answer(static_cast<IHTMLDocument2 *>(this), riid, IID_IHTMLDocument2, out);
    }
    REFCOUNT
    NO_DISPATCH
    HRESULT STDMETHODCALLTYPE get_Script(IDispatch **p) override {
        hangIfAsked(n_, "script");
        *p = static_cast<IHTMLWindow2 *>(new Window(n_, text_));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_body(IHTMLElement **p) override {
        hangIfAsked(n_, "body");
        *p = new Body(n_, text_);
        return S_OK;
    }

private:
    int n_;
    std::wstring text_;
};

HRESULT STDMETHODCALLTYPE Window::get_document(IHTMLDocument2 **p) {
    hangIfAsked(n_, "document");
    *p = new Document(n_, text_);
    return S_OK;
}

LRESULT CALLBACK htmlViewProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != g_getObject || msg == 0)
        return DefWindowProcA(w, msg, wParam, lParam);
    Conversation *c = ofWindow(w);
    recordOf(w, "getobject");
    if (!c)
        return 0;
    DWORD hang;
    std::wstring text;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        hang = c->hangMs;
        text = c->text;
    }
    if (hang) {
        Sleep(hang); // answering nothing meanwhile
        return 0;
    }
    Document *document = new Document(c->n, text);
    LRESULT result = LresultFromObject(IID_IHTMLDocument2, wParam, static_cast<IHTMLDocument2 *>(document));
    document->Release();
    return result;
}

LRESULT CALLBACK inputProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETTEXT) {
        const char *text = reinterpret_cast<const char *>(lParam);
        recordOf(w, "settext " + (text ? hex(text, std::strlen(text)) : std::string("null")));
    } else if (msg == EM_REPLACESEL) {
        const char *text = reinterpret_cast<const char *>(lParam);
        recordOf(w, "replacesel " + std::to_string(wParam) + " " +
                        (text ? hex(text, std::strlen(text)) : std::string("null")));
        return 0;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}

LRESULT CALLBACK noteProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETTEXT) {
        const char *text = reinterpret_cast<const char *>(lParam);
        recordOf(w, "note " + (text ? hex(text, std::strlen(text)) : std::string("null")));
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}

LRESULT CALLBACK sendProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == BM_CLICK) {
        recordOf(w, "click");
        return 0;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}

LRESULT CALLBACK conversationProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        if (Conversation *c = ofWindow(w)) {
            if (wParam == SIZE_MINIMIZED && !c->minimised)
                recordOf(w, "minimise");
            c->minimised = wParam == SIZE_MINIMIZED;
        }
        break;
    case WM_CLOSE:
        recordOf(w, "close");
        DestroyWindow(w);
        return 0;
    case kMsgGone:
        DestroyWindow(w);
        return 0;
    case kMsgRetitle:
        if (Conversation *c = ofWindow(w)) {
            std::string title;
            {
                std::lock_guard<std::mutex> hold(g_lock);
                title = c->title;
            }
            DefWindowProcA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}

HWND child(HWND parent, const char *cls, int id, int y) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 0, y, 200, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_module, nullptr);
}

// Shows c's windows and serves them until they are gone.
void host(Conversation *c) {
    // Left hidden, as the main window is: under Wine without a window manager
    // closing a shown window stalls.
    HWND w = CreateWindowExA(0, "IMClass", c->title.c_str(), WS_OVERLAPPEDWINDOW, 100, 100, 300, 300, nullptr,
                             nullptr, g_module, nullptr);
    if (w) {
        HWND container = child(w, "YHTMLContainer", 0, 0);
        child(container, "Internet Explorer_Server", 0, 0);
        if (!c->noInput)
            child(w, c->richEdit ? "richedit20a" : "YIMInputWindow", 0, 30);
        child(w, "YSendButton", 588, 60);
        child(w, "YNoteWindow", 220, 90);
    }
    {
        std::lock_guard<std::mutex> hold(g_lock);
        c->window = w;
    }
    SetEvent(c->created);
    if (w) {
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// The next conversation for a thread whose last one is gone.
Conversation *awaitNext(IdleHost &self) {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        self.next = nullptr;
        g_idle.push_back(&self);
    }
    WaitForSingleObject(self.wake, INFINITE);
    std::lock_guard<std::mutex> hold(g_lock);
    return self.next;
}

// Each thread is an apartment, kept for later conversations once its own is
// gone: under Wine a process serves COM from no more than about sixty
// apartments in its life, and a soak opens more conversations than that.
DWORD WINAPI conversationThread(void *param) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IdleHost self{CreateEventA(nullptr, FALSE, FALSE, nullptr), nullptr};
    for (auto *c = static_cast<Conversation *>(param); c; c = self.wake ? awaitNext(self) : nullptr)
        host(c);
    CoUninitialize();
    return 0;
}

bool registerAnsi(const char *name, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = g_module;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

std::wstring widen(const std::string &text) {
    std::wstring out(text.size(), L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

} // namespace

bool registerConversationClasses(HINSTANCE instance) {
    g_module = instance;
    g_getObject = RegisterWindowMessageA("WM_HTML_GETOBJECT");
    return registerAnsi("IMClass", conversationProc) && registerAnsi("YHTMLContainer", DefWindowProcA) &&
           registerAnsi("Internet Explorer_Server", htmlViewProc) && registerAnsi("YIMInputWindow", inputProc) &&
           registerAnsi("richedit20a", inputProc) && registerAnsi("YSendButton", sendProc) &&
           registerAnsi("YNoteWindow", noteProc);
}

// payload: flags, title and text, each ended by a zero byte.
int openConversation(const char *payload, size_t size) {
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = 0; i < size; ++i) {
        if (payload[i] == '\0') {
            fields.push_back(field);
            field.clear();
        } else {
            field += payload[i];
        }
    }
    if (fields.size() < 3)
        return 0;
    auto c = std::make_unique<Conversation>();
    c->richEdit = fields[0].find("rich") != std::string::npos;
    c->noInput = fields[0].find("noinput") != std::string::npos;
    const size_t hang = fields[0].find("hang-");
    if (hang != std::string::npos)
        c->hangCall = fields[0].substr(hang + 5, fields[0].find(' ', hang) - hang - 5);
    c->title = fields[1];
    c->text = widen(fields[2]);
    c->created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    c->recovered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Conversation *raw = c.get();
    IdleHost *idle = nullptr;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        c->n = static_cast<int>(g_conversations.size()) + 1;
        g_conversations.push_back(std::move(c));
        if (!g_idle.empty()) {
            idle = g_idle.back();
            g_idle.pop_back();
            idle->next = raw;
        }
    }
    if (idle) {
        SetEvent(idle->wake);
    } else {
        HANDLE thread = CreateThread(nullptr, 0, conversationThread, raw, 0, nullptr);
        if (!thread)
            return 0;
        CloseHandle(thread);
    }
    WaitForSingleObject(raw->created, 10000);
    return raw->window ? raw->n : 0;
}

void setConversationTitle(int n, const char *title, size_t size) {
    Conversation *c = find(n);
    if (!c)
        return;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        c->title.assign(title, size);
    }
    PostMessageA(c->window, kMsgRetitle, 0, 0);
}

void vanishConversation(int n) {
    if (Conversation *c = find(n))
        PostMessageA(c->window, kMsgGone, 0, 0);
}

void hangConversation(int n, DWORD ms) {
    if (Conversation *c = find(n)) {
        std::lock_guard<std::mutex> hold(g_lock);
        c->hangMs = ms;
    }
}

void recoverConversation(int n) {
    if (Conversation *c = find(n))
        SetEvent(c->recovered);
}

HWND conversationWindow(int n) {
    Conversation *c = find(n);
    return c ? c->window : nullptr;
}
