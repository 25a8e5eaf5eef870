#include "vtable_object.h"

namespace {

HRESULT STDMETHODCALLTYPE dGetTypeInfoCount(VObject *, UINT *count) {
    if (count)
        *count = 0;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE dGetTypeInfo(VObject *, UINT, LCID, ITypeInfo **info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE dGetIDsOfNames(VObject *, REFIID, LPOLESTR *, UINT, LCID, DISPID *) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE dInvoke(VObject *, DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *,
                                  UINT *) {
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace

HRESULT STDMETHODCALLTYPE vQueryInterface(VObject *self, REFIID riid, void **out) {
    if (!out)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == *self->iid || (self->dispatch && riid == IID_IDispatch)) {
        *out = self;
        vAddRef(self);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE vAddRef(VObject *self) { return static_cast<ULONG>(InterlockedIncrement(&self->refs)); }

ULONG STDMETHODCALLTYPE vRelease(VObject *self) {
    LONG left = InterlockedDecrement(&self->refs);
    if (left == 0)
        delete self;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE vUnused(VObject *) { return E_NOTIMPL; }

void fillVtable(void **vtbl, unsigned n, bool dispatch) {
    for (unsigned i = 0; i < n; ++i)
        setSlot(vtbl, i, vUnused);
    setSlot(vtbl, 0, vQueryInterface);
    setSlot(vtbl, 1, vAddRef);
    setSlot(vtbl, 2, vRelease);
    if (dispatch) {
        setSlot(vtbl, 3, dGetTypeInfoCount);
        setSlot(vtbl, 4, dGetTypeInfo);
        setSlot(vtbl, 5, dGetIDsOfNames);
        setSlot(vtbl, 6, dInvoke);
    }
}
