#pragma once
// Objects whose vtable is laid out by hand, slot by slot, as the interfaces
// of the players place their methods. Slots that no caller uses answer
// E_NOTIMPL and are never reached through the proxies' other methods.
#include "double_core.h"

#include <new>

struct VObject {
    void **vtbl;
    LONG refs;
    const IID *iid;
    bool dispatch; // a dual interface: IDispatch's four come after IUnknown's
};

HRESULT STDMETHODCALLTYPE vQueryInterface(VObject *self, REFIID riid, void **out);
ULONG STDMETHODCALLTYPE vAddRef(VObject *self);
ULONG STDMETHODCALLTYPE vRelease(VObject *self);
HRESULT STDMETHODCALLTYPE vUnused(VObject *self);

// A vtable of n slots: IUnknown's, IDispatch's when dual, the rest unused.
void fillVtable(void **vtbl, unsigned n, bool dispatch);
template <typename Method> void setSlot(void **vtbl, unsigned slot, Method m) {
    vtbl[slot] = reinterpret_cast<void *>(m);
}

inline IUnknown *makeVObject(void **vtbl, const IID &iid, bool dispatch) {
    VObject *o = new (std::nothrow) VObject{vtbl, 1, &iid, dispatch};
    return reinterpret_cast<IUnknown *>(o);
}
