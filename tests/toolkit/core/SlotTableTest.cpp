#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "toolkit/controls/VTStatic.h"
#include "toolkit/dialogs/VTOkCancelPopupWnd.h"
#include "toolkit/windows/VTBasicWnd.h"

namespace {

/// What `SlotOf` answers for an operation that is not virtual, or lies in the table of another base.
constexpr int kNotInTheTable = -1;

/// The slot that a pointer to a virtual operation names in the table of the class that it is taken from.
///
/// GCC follows the Itanium ABI on Windows too: such a pointer holds 1 plus the byte offset of the slot, and the
/// adjustment of `this` to the object whose table that is, 0 for the class's own table.
template <class Class, class Operation>
int SlotOf(Operation Class::*operation) {
    struct Representation {
        uintptr_t offsetPlusOne;
        ptrdiff_t adjustment;
    };
    static_assert(sizeof(operation) == sizeof(Representation));
    constexpr uintptr_t kVirtualBit = 1;

    Representation raw{};
    std::memcpy(&raw, &operation, sizeof raw);
    if (!(raw.offsetPlusOne & kVirtualBit) || raw.adjustment != 0) return kNotInTheTable;
    return static_cast<int>((raw.offsetPlusOne - kVirtualBit) / sizeof(void*));
}

struct SlotCase {
    const char* operation;
    int slot;
    int expected;
};

#define SLOT_CASE(Class, Operation, expected) \
    { #Class "::" #Operation, SlotOf(&Class::Operation), expected }

// The slots that other modules call, a destructor taking one as Microsoft's compiler lays it out: the first and the
// last operation that each class introduces, and some between. Of the classes that introduce none, a slot of
// `VTMessageWnd` or `VTControlsWnd` would move the first operation of the class after it; `VTTooltipWnd`, `VTButton`
// and `VTCheckbox` end their branches.

TEST(SlotTable, TheCommonOperationsKeepTheirSlots) {
    const SlotCase cases[] = {
        SLOT_CASE(VTWndEvents, DefaultProc, 0),
        SLOT_CASE(VTWndEvents, OnSetFocus, 56),
        SLOT_CASE(VTWndEvents, OnKillFocus, 57),
        SLOT_CASE(VTWndEvents, OnDpiChanged, 92),
        SLOT_CASE(VTWnd, DeleteSelf, 93),
        SLOT_CASE(VTWnd, GetClassName, 94),
        SLOT_CASE(VTWnd, IsKindOf, 95),
        SLOT_CASE(VTWnd, GetHWND, 96),
        SLOT_CASE(VTWnd, GetSpareFlag, 198),
        SLOT_CASE(VTCoreWnd, SetMarkFlag, 199),
        SLOT_CASE(VTCoreWnd, OnMouseLeft, 205),
        SLOT_CASE(VTLayoutWnd, GetPreferredHeight, 206),
        SLOT_CASE(VTLayoutWnd, CanLayout, 211),
        SLOT_CASE(VTCompositeWnd, DrawControls, 212),
        SLOT_CASE(VTCompositeWnd, OnSystemMouseWheel, 213),
        SLOT_CASE(VTCallbackWnd, FireCallback, 214),
        SLOT_CASE(VTCallbackWnd, DispatchCallback, 216),
    };
    for (const SlotCase& each : cases) EXPECT_EQ(each.slot, each.expected) << each.operation;
}

TEST(SlotTable, TheHwndBranchKeepsItsSlots) {
    const SlotCase cases[] = {
        SLOT_CASE(VTBasicWnd, AttachHWND, 217),
        SLOT_CASE(VTBasicWnd, SetWindowPosXY, 222),
        SLOT_CASE(VTSystemWnd, Subclass, 223),
        SLOT_CASE(VTSystemWnd, WantsClipboardViewer, 232),
        SLOT_CASE(VTDrawWnd, DrawBackground, 233),
        SLOT_CASE(VTDrawWnd, DrawSkinElement, 235),
        SLOT_CASE(VTPopupWnd, Create, 236),
        SLOT_CASE(VTPopupWnd, GetExtraExStyle, 250),
        SLOT_CASE(VTOkCancelPopupWnd, LayoutBottomButtons, 251),
        SLOT_CASE(VTOkCancelPopupWnd, OnLeftButton, 267),
        SLOT_CASE(VTFixedSizeOkCancelPopupWnd, CreateControls, 268),
        SLOT_CASE(VTFixedSizeOkCancelPopupWnd, GetFixedWidth, 269),
    };
    for (const SlotCase& each : cases) EXPECT_EQ(each.slot, each.expected) << each.operation;
}

TEST(SlotTable, TheControlBranchKeepsItsSlots) {
    using StaticCreate = bool (VTStatic::*)(VTWndPtr, const VTString&, const RECT*);
    const SlotCase cases[] = {
        SLOT_CASE(VTControlWnd, Create, 217),
        SLOT_CASE(VTControlWnd, GetTooltipColours, 231),
        SLOT_CASE(VTButtonBase, IsLinkCursor, 232),
        SLOT_CASE(VTButtonBase, GetTextColor, 237),
        {"VTStatic::Create", SlotOf(static_cast<StaticCreate>(&VTStatic::Create)), 238},
    };
    for (const SlotCase& each : cases) EXPECT_EQ(each.slot, each.expected) << each.operation;
}

TEST(SlotTable, TheBasicWindowsSecondBaseTakesNoSlotOfTheWindowTable) {
    // Declared by a class of the chain, it would be reached through the window table.
    EXPECT_EQ(SlotOf(&VTBasicWnd::OnTargetTimer), 0);
    EXPECT_TRUE((std::is_same_v<decltype(&VTBasicWnd::OnTargetTimer), bool (IVTCmdTargetEvents::*)(TimerId)>));
}

}  // namespace
