// The double's local COM server: one messenger object per client, answering
// request 103 with the configured ID and recording every call.
#include "double.h"

#include "yahoo_com.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

// A stall set by the tests; the server and the windows share the one thread.
DWORD g_stallFrom = 0;
DWORD g_stallMs = 0;

DWORD stallLeft() {
    const DWORD spent = GetTickCount() - g_stallFrom;
    if (spent >= g_stallMs)
        g_stallMs = 0;
    return g_stallMs ? g_stallMs - spent : 0;
}

// Implements the COM side: a class factory that hands out reference-counted Messenger objects,
// whose methods log each call and give canned replies. startServer writes the class's registry
// entry and then offers the factory to COM; stopServer takes both back in the opposite order. A
// client first calls Open for a handle and value, then passes them to Request or Query, which
// share one implementation. The pair is the same constant for all clients, and a wrong one is only
// marked in the log, not refused.
constexpr LONG kSessionHandle = 0x1234;
constexpr LONG kSessionValue = 77;
const wchar_t kClsidKey[] = L"CLSID\\{E5D12C4E-7B4F-11D3-B5C9-0050045C3C96}";

// Turns a payload into one word for the log. Fixed-width digits keep the code units apart: the
// string "ab" becomes "00610062".
std::string describe(const VARIANT *payload) {
    if (!payload)
        return "null";
    if (payload->vt == VT_EMPTY)
        return "-";
    if (payload->vt != VT_BSTR)
        return "vt" + std::to_string(payload->vt);
    std::string hex;
    // The stored length is used rather than a terminator, so embedded zeros are logged too, and a
    // null BSTR counts as empty.
    UINT n = SysStringLen(payload->bstrVal);
    for (UINT i = 0; i < n; ++i) {
        // Four digits and the terminator; a UTF-16 unit never needs more.
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(payload->bstrVal[i]));
        hex += unit;
    }
    return hex;
}

class Messenger final : public IYahooMessenger {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
        if (!out)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IYahooMessenger) {
            *out = static_cast<IYahooMessenger *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = InterlockedDecrement(&refs_);
        // The count is kept in a local because the object, and refs_ with it, may be gone by the
        // return.
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE Open(GUID session, LONG *handle, LONG *value) override {
        // A GUID in braces takes 38 characters plus the terminator, so 40 is enough. The text is
        // plain ASCII, which makes the narrowing below lossless.
        wchar_t text[40];
        StringFromGUID2(session, text, 40);
        std::string guid;
        for (const wchar_t *c = text; *c; ++c)
            guid += static_cast<char>(*c);
        // Logged before the pointers are checked, so a call that fails with E_POINTER still shows
        // up.
        record("slot3 " + guid);
        if (!handle || !value)
            return E_POINTER;
        *handle = kSessionHandle;
        *value = kSessionValue;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved4() override {
        record("slot4");
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Request(LONG handle, LONG code, VARIANT *payload, VARIANT *reply,
                                      LONG *value) override {
        return answer(5, handle, code, payload, reply, value);
    }
    HRESULT STDMETHODCALLTYPE Query(LONG handle, LONG code, VARIANT *payload, VARIANT *reply,
                                    LONG *value) override {
        return answer(6, handle, code, payload, reply, value);
    }

private:
    HRESULT answer(int slot, LONG handle, LONG code, VARIANT *payload, VARIANT *reply, LONG *value) {
        if (g_options.comHangMs)
            Sleep(g_options.comHangMs); // a hung server: the whole thread answers nothing
        if (const DWORD left = stallLeft())
            Sleep(left);
        bool session = handle == kSessionHandle && value && *value == kSessionValue;
        record("slot" + std::to_string(slot) + " " + std::to_string(code) + " " + describe(payload) +
               (session ? "" : " bad-session"));
        if (!reply)
            return E_POINTER;
        VariantInit(reply);
        if (slot != 6 || code != 103)
            return S_OK;
        if (g_options.comId.empty())
            return E_FAIL;
        std::wstring text = L"1\x04" + g_options.comId + L"\x04" L"0";
        reply->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (!reply->bstrVal)
            return E_OUTOFMEMORY;
        reply->vt = VT_BSTR;
        return S_OK;
    }

    // Starts at 1 for the creator, CreateInstance, which releases it once the client has its own.
    LONG refs_ = 1;
};

// A server slow to make its object: the windows keep answering meanwhile.
// False when the double is told to end before the time is up.
bool serveMessagesFor(DWORD ms) {
    const DWORD start = GetTickCount();
    for (DWORD spent = 0; spent < ms; spent = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
        if (!out)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *out = static_cast<IClassFactory *>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID riid, void **out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        if (g_options.comCreateMs && !serveMessagesFor(g_options.comCreateMs))
            return E_FAIL;
        if (const DWORD left = stallLeft(); left && !serveMessagesFor(left))
            return E_FAIL;
        Messenger *messenger = new (std::nothrow) Messenger;
        if (!messenger)
            return E_OUTOFMEMORY;
        HRESULT hr = messenger->QueryInterface(riid, out);
        messenger->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;
DWORD g_cookie;

// Like the messenger, the double registers its own class while it runs.
void registerLocalServer() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so nothing is registered.
    if (n == 0 || n >= MAX_PATH)
        return;
    std::wstring key = std::wstring(kClsidKey) + L"\\LocalServer32";
    // Quoted so that a path with spaces stays one argument. No options are included, so a copy
    // started from this entry would run with the defaults.
    std::wstring command = L"\"" + std::wstring(path, n) + L"\"";
    HKEY hkey;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hkey, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(hkey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(hkey);
}

void unregisterLocalServer() {
    std::wstring key = std::wstring(kClsidKey) + L"\\LocalServer32";
    // RegDeleteKeyW refuses a key that still has subkeys, so the inner key has to go first.
    RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, kClsidKey);
}

} // namespace

bool startServer() {
    registerLocalServer();
    // Success depends on this call alone; a failed registry write goes unreported.
    // REGCLS_MULTIPLEUSE lets the one registration serve many clients, each getting its own
    // Messenger.
    return SUCCEEDED(CoRegisterClassObject(CLSID_YahooMessenger, &g_factory, CLSCTX_LOCAL_SERVER,
                                           REGCLS_MULTIPLEUSE, &g_cookie));
}

void stallCom(DWORD ms) {
    g_stallFrom = GetTickCount();
    g_stallMs = ms;
}

// Has to run before CoUninitialize, and only after startServer has set g_cookie.
void stopServer() {
    CoRevokeClassObject(g_cookie);
    unregisterLocalServer();
}
