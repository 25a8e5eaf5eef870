#pragma once
// Move-only owners of the handles the program opens and closes itself.
// Borrowed handles (stock objects, system brushes, other programs' windows)
// are never wrapped.
#include <windows.h>

#include <utility>

template <typename H, typename Traits> class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(H h) : h_(h) {}
    UniqueHandle(const UniqueHandle &) = delete;
    UniqueHandle &operator=(const UniqueHandle &) = delete;
    UniqueHandle(UniqueHandle &&o) noexcept : h_(std::exchange(o.h_, Traits::invalid())) {}
    UniqueHandle &operator=(UniqueHandle &&o) noexcept {
        if (this != &o)
            reset(std::exchange(o.h_, Traits::invalid()));
        return *this;
    }
    ~UniqueHandle() { reset(); }

    H get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::invalid(); }
    H release() { return std::exchange(h_, Traits::invalid()); }
    void reset(H h = Traits::invalid()) {
        if (h_ != Traits::invalid())
            Traits::close(h_);
        h_ = h;
    }

protected:
    H *slot() { return &h_; }

private:
    H h_ = Traits::invalid();
};

// Handles whose failure value is NULL, closed by Close.
template <typename H, auto Close> struct NullHandleTraits {
    static H invalid() { return nullptr; }
    static void close(H h) { Close(h); }
};
// Handles whose failure value is INVALID_HANDLE_VALUE.
template <auto Close> struct InvalidHandleTraits {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { Close(h); }
};
using UniqueKernelHandle = UniqueHandle<HANDLE, NullHandleTraits<HANDLE, CloseHandle>>;
using UniqueFileHandle = UniqueHandle<HANDLE, InvalidHandleTraits<CloseHandle>>;
using UniqueFindHandle = UniqueHandle<HANDLE, InvalidHandleTraits<FindClose>>;
using UniqueModule = UniqueHandle<HMODULE, NullHandleTraits<HMODULE, FreeLibrary>>;
template <typename G> using UniqueGdiObject = UniqueHandle<G, NullHandleTraits<G, DeleteObject>>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;
using UniquePen = UniqueGdiObject<HPEN>;
using UniqueMenu = UniqueHandle<HMENU, NullHandleTraits<HMENU, DestroyMenu>>;
using UniqueIcon = UniqueHandle<HICON, NullHandleTraits<HICON, DestroyIcon>>;
using UniqueMemoryDc = UniqueHandle<HDC, NullHandleTraits<HDC, DeleteDC>>; // from CreateCompatibleDC
// A window of the program's own that is normally gone with its parent or owner first.
inline void destroyIfWindow(HWND h) {
    if (IsWindow(h))
        DestroyWindow(h);
}
using UniqueWindow = UniqueHandle<HWND, NullHandleTraits<HWND, destroyIfWindow>>;

template <typename I> struct ComTraits {
    static I *invalid() { return nullptr; }
    static void close(I *p) { p->Release(); }
};

// Owns one reference to a COM interface, released when replaced or destroyed.
template <typename I> class UniqueCom : public UniqueHandle<I *, ComTraits<I>> {
public:
    using UniqueHandle<I *, ComTraits<I>>::UniqueHandle;
    I *operator->() const { return this->get(); }
    // For a call that hands back a new reference; whatever was held is released first.
    void **put() {
        this->reset();
        return reinterpret_cast<void **>(this->slot());
    }
};

// Selects a GDI object into a DC for one scope and puts the old one back.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    ScopedSelect(const ScopedSelect &) = delete;
    ScopedSelect &operator=(const ScopedSelect &) = delete;
    ~ScopedSelect() {
        if (old_ && old_ != HGDI_ERROR)
            SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};
