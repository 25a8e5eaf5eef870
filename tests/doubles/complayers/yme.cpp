// Yahoo! Music Engine double: one application object with a custom interface
// (yme.idl), answering item requests from the scripted state.
#include "com_player_double.h"
#include "vtable_object.h"

#include <string>

namespace {

// {38539595-3E29-410D-ABBD-3D6A75BC9A73}
const CLSID kClsid = {0x38539595, 0x3E29, 0x410D, {0xAB, 0xBD, 0x3D, 0x6A, 0x75, 0xBC, 0x9A, 0x73}};
// {0CB146B6-6156-4D18-B537-C0C3C57CF6BB}
const IID kAppIid = {0x0CB146B6, 0x6156, 0x4D18, {0xB5, 0x37, 0xC0, 0xC3, 0xC5, 0x7C, 0xF6, 0xBB}};

void *g_vtbl[11];

HRESULT STDMETHODCALLTYPE open(VObject *, LONG *handle) {
    enterCall();
    record("open");
    if (!handle)
        return E_POINTER;
    *handle = com_player_double::kYmeHandle;
    return S_OK;
}

void setLong(VARIANT *v, LONG n) {
    v->vt = VT_I4;
    v->lVal = n;
}

void setFlag(VARIANT *v, bool on) {
    v->vt = VT_BOOL;
    v->boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
}

void setText(VARIANT *v, const std::wstring &s) {
    v->vt = VT_BSTR;
    v->bstrVal = bstr(s);
}

HRESULT STDMETHODCALLTYPE get(VObject *, LONG item, VARIANT argument, VARIANT *value) {
    enterCall();
    const bool hasNumber = argument.vt == VT_I4;
    record("get " + std::to_string(item) + " " + (argument.vt == VT_EMPTY ? "-" : hasNumber ? std::to_string(argument.lVal) : "vt" + std::to_string(argument.vt)));
    if (!value)
        return E_POINTER;
    VariantInit(value);
    if (item == g_state.failItem)
        return E_FAIL;
    switch (item) {
    case 1:
        setLong(value, g_state.volume);
        return S_OK;
    case 5:
        setLong(value, g_state.positionMs);
        return S_OK;
    case 6:
        setFlag(value, g_state.state != 0);
        return S_OK;
    case 7:
        setFlag(value, g_state.state == 2);
        return S_OK;
    case 8:
        if (!hasNumber)
            return E_INVALIDARG;
        switch (argument.lVal) {
        case 0:
            setText(value, g_state.artist);
            return S_OK;
        case 2:
            setText(value, g_state.title);
            return S_OK;
        case 7:
            setLong(value, g_state.lengthMs);
            return S_OK;
        case 18:
            setText(value, g_state.bitrate);
            return S_OK;
        case 22:
            setText(value, g_state.rate);
            return S_OK;
        }
        return E_INVALIDARG;
    }
    return E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE close(VObject *, LONG handle) {
    enterCall();
    record("close " + std::to_string(handle));
    return S_OK;
}

IUnknown *makeApplication() { return makeVObject(g_vtbl, kAppIid, false); }

Factory<IUnknown *(*)()> g_factory(makeApplication);

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    fillVtable(g_vtbl, 11, false);
    setSlot(g_vtbl, 7, open);
    setSlot(g_vtbl, 9, get);
    setSlot(g_vtbl, 10, close);
    return runDouble(instance, {L"YMPFrame", L"Yahoo! Music Engine",
                                L"CLSID\\{38539595-3E29-410D-ABBD-3D6A75BC9A73}", &kClsid, &g_factory});
}
