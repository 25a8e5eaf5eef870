// Juke double: an application object, its player and its playlist, all plain
// IDispatch with properties looked up by name.
#include "double_core.h"

#include <cstdio>
#include <cwchar>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// {D243ACB6-518A-11D2-9A46-92D21A014768}
const CLSID kClsid = {0xD243ACB6, 0x518A, 0x11D2, {0x9A, 0x46, 0x92, 0xD2, 0x1A, 0x01, 0x47, 0x68}};

struct Property {
    const wchar_t *name;
    std::function<void(VARIANT &)> get;
};

std::string narrow(const std::wstring &text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string hexLcid(LCID lcid) {
    char text[16];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(lcid));
    return text;
}

class Object final : public IDispatch {
public:
    Object(const char *name, std::vector<Property> properties) : name_(name), properties_(std::move(properties)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
        if (!out)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *out = static_cast<IDispatch *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **info) override {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *names, UINT count, LCID lcid, DISPID *ids) override {
        enterCall();
        if (!names || !ids)
            return E_POINTER;
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            record("names " + name_ + " " + narrow(names[i]) + " " + hexLcid(lcid));
            ids[i] = DISPID_UNKNOWN;
            for (size_t p = 0; p < properties_.size(); ++p)
                if (_wcsicmp(properties_[p].name, names[i]) == 0)
                    ids[i] = static_cast<DISPID>(p + 1);
            if (ids[i] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS *params, VARIANT *result,
                                     EXCEPINFO *, UINT *) override {
        enterCall();
        if (id < 1 || static_cast<size_t>(id) > properties_.size())
            return DISP_E_MEMBERNOTFOUND;
        const Property &p = properties_[static_cast<size_t>(id - 1)];
        record("get " + name_ + " " + narrow(p.name) + " " + hexLcid(lcid));
        if (!(flags & DISPATCH_PROPERTYGET) || (params && params->cArgs != 0))
            return DISP_E_BADPARAMCOUNT;
        if (!result)
            return E_POINTER;
        VariantInit(result);
        p.get(*result);
        return S_OK;
    }

private:
    std::string name_;
    std::vector<Property> properties_;
    LONG refs_ = 1;
};

void text(VARIANT &v, const std::wstring &s) {
    v.vt = VT_BSTR;
    v.bstrVal = bstr(s);
}

void seconds(VARIANT &v, LONG ms) {
    v.vt = VT_R8;
    v.dblVal = ms / 1000.0;
}

void object(VARIANT &v, IDispatch *made) {
    v.vt = VT_DISPATCH;
    v.pdispVal = made; // the new object's one reference goes to the caller
}

IDispatch *makePlayer() {
    return new (std::nothrow) Object(
        "player", {{L"Status",
                    [](VARIANT &v) {
                        text(v, g_state.state == 2 ? L"PAUSED" : g_state.state == 0 ? L"STOPPED" : L"PLAYING");
                    }},
                   {L"Position", [](VARIANT &v) { seconds(v, g_state.positionMs); }},
                   {L"Duration", [](VARIANT &v) { seconds(v, g_state.lengthMs); }},
                   {L"FileName", [](VARIANT &v) { text(v, g_state.file); }}});
}

IDispatch *makePlaylist() {
    return new (std::nothrow) Object("playlist", {{L"Count", [](VARIANT &v) {
                                                      v.vt = VT_I4;
                                                      v.lVal = g_state.count;
                                                  }}});
}

IUnknown *makeApplication() {
    return new (std::nothrow) Object("app", {{L"Version", [](VARIANT &v) { text(v, g_state.version); }},
                                             {L"Player", [](VARIANT &v) { object(v, makePlayer()); }},
                                             {L"Playlist", [](VARIANT &v) { object(v, makePlaylist()); }}});
}

Factory<IUnknown *(*)()> g_factory(makeApplication);

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return runDouble(instance, {L"JukeDoubleFrame", L"Untitled - Juke",
                                L"CLSID\\{D243ACB6-518A-11D2-9A46-92D21A014768}", &kClsid, &g_factory});
}
