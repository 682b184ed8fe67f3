#include <gtest/gtest.h>

#include "tests/support/LeakCheck.h"
#include "tests/toolkit/windows/WindowTestSupport.h"
#include "toolkit/windows/CTransparentWindowHelper.h"

namespace {

/// The alpha that Windows keeps for a layered window; -1 when it has none.
int LayeredAlpha(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) return -1;
    return alpha;
}

TEST(CTransparentWindowHelper, MakesAWindowLayeredAndAllButOpaque) {
    const LeakCheck leaks;
    const PlainWindow plain(L"STATIC", WS_POPUP | WS_VISIBLE);
    ASSERT_FALSE(GetWindowLongW(plain.Get(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(CTransparentWindowHelper().MakeLayered(VTWndPtr(plain.Get())));
    EXPECT_TRUE(GetWindowLongW(plain.Get(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(LayeredAlpha(plain.Get()), 254);
}

TEST(CTransparentWindowHelper, AWindowThatIsLayeredAlreadyOnlyGetsTheAlpha) {
    const PlainWindow plain(L"STATIC", WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 250}, WS_EX_LAYERED);
    SetLayeredWindowAttributes(plain.Get(), 0, 100, LWA_ALPHA);
    EXPECT_TRUE(CTransparentWindowHelper().MakeLayered(VTWndPtr(plain.Get())));
    EXPECT_EQ(LayeredAlpha(plain.Get()), 254);
}

TEST(CTransparentWindowHelper, AWindowThatIsGoneIsLeftAlone) {
    HWND gone = nullptr;
    {
        const PlainWindow plain;
        gone = plain.Get();
    }
    EXPECT_FALSE(CTransparentWindowHelper().MakeLayered(VTWndPtr(gone)));
    EXPECT_FALSE(CTransparentWindowHelper().MakeLayered({}));
}

}  // namespace
