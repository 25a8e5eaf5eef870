// The owning wrappers: a handle is closed exactly once, by its last owner.
#include "base/handles.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
bool isOpenHandle(HANDLE h) {
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != FALSE;
}

// A COM object that only counts its references.
struct Counted : IUnknown {
    ULONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};
} // namespace

TEST(UniqueHandle, MovesOwnershipAndClosesOnce) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(event);
    {
        UniqueKernelHandle first(event);
        UniqueKernelHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), event);
        UniqueKernelHandle third;
        third = std::move(second);
        EXPECT_FALSE(second);
        third = std::move(third); // self-move keeps it
        EXPECT_EQ(third.get(), event);
        EXPECT_TRUE(isOpenHandle(event));
    }
    EXPECT_FALSE(isOpenHandle(event));
}

TEST(UniqueHandle, AssigningOverAnOwnerClosesWhatItHeld) {
    HANDLE a = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE b = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    UniqueKernelHandle ha(a), hb(b);
    ha = std::move(hb);
    EXPECT_FALSE(isOpenHandle(a));
    EXPECT_TRUE(isOpenHandle(b));
    EXPECT_EQ(ha.release(), b);
    EXPECT_FALSE(ha);
    EXPECT_TRUE(isOpenHandle(b));
    CloseHandle(b);
}

TEST(UniqueHandle, FileHandlesUseTheirOwnInvalidValue) {
    UniqueFileHandle none;
    EXPECT_EQ(none.get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(none);
    UniqueFileHandle failed(CreateFileA("Z:\\no\\such\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(failed);
}

TEST(UniqueCom, ReleasesOnceWhenReplacedMovedOrDestroyed) {
    Counted object;
    object.AddRef(); // the test's own reference
    {
        UniqueCom<Counted> first;
        *first.put() = &object; // a call handing back a new reference
        EXPECT_EQ(object.refs, 2u);
        UniqueCom<Counted> second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(object.refs, 2u);
        UniqueCom<Counted> third;
        third = std::move(second);
        EXPECT_EQ(object.refs, 2u);
    }
    EXPECT_EQ(object.refs, 1u);
}
