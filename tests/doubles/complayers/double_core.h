#pragma once
// Shared inside the COM player doubles: the scripted state, the log and the
// server's life.
#include <windows.h>

#include <string>

struct PlayerState {
    int state = 1; // 0 stopped, 1 playing, 2 paused
    std::wstring title, artist, version, stream, file, bitrate = L"0", rate = L"0";
    LONG lengthMs = 0, positionMs = 0, volume = 0, count = 0, number = 0;
    bool noTrack = false;
    LONG failItem = -1;
    DWORD hangMs = 0;
};
extern PlayerState g_state;

void record(const std::string &line);
// Each call into the server starts here: a scripted hang is served once.
void enterCall();
LONG number(const std::wstring &text);
BSTR bstr(const std::wstring &text);

// What each double adds to the shared part.
struct PlayerKind {
    const wchar_t *windowClass;
    const wchar_t *windowTitle;
    const wchar_t *clsidKey; // "CLSID\{...}"
    const CLSID *clsid;
    IClassFactory *factory;
};
int runDouble(HINSTANCE instance, const PlayerKind &kind);

// A class object that lives as long as the process and makes one kind of object.
template <typename Make> class Factory final : public IClassFactory {
public:
    explicit Factory(Make make) : make_(make) {}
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
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID riid, void **out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        IUnknown *object = make_();
        if (!object)
            return E_OUTOFMEMORY;
        HRESULT hr = object->QueryInterface(riid, out);
        object->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    Make make_;
};
