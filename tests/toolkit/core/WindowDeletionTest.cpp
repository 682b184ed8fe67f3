#include <gtest/gtest.h>

#include <vector>

#include "tests/support/LeakCheck.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTCheckbox.h"
#include "toolkit/controls/VTStatic.h"
#include "toolkit/dialogs/VTOkCancelPopupWnd.h"
#include "toolkit/dialogs/VTPopupBottomButtonsWnd.h"
#include "toolkit/tooltips/VTTooltipWnd.h"

// Windows have no virtual destructor: each class deletes its objects with its own `DeleteSelf`, which the table's
// slot of the destructor reaches. Another class's would destroy only a part of the object and free the wrong size,
// and the tests' heap ends the program at such a free.

namespace {

template <class Window>
class WholeDeletion : public testing::Test {
protected:
    LeakCheck leaks;
};

// Every class of the toolkit that objects are made of. The plug-in's dialog is tested beside it.
using WindowClasses =
    testing::Types<VTBasicWnd, VTMessageWnd, VTSystemWnd, VTDrawWnd, VTControlsWnd, VTPopupWnd, VTOkCancelPopupWnd,
                   VTTooltipWnd, VTControlWnd, VTPopupBottomButtonsWnd, VTButtonBase, VTButton, VTCheckbox, VTStatic>;
TYPED_TEST_SUITE(WholeDeletion, WindowClasses);

TYPED_TEST(WholeDeletion, GoesThroughTheTableAndFreesTheWholeObject) {
    VTWnd* window = new TypeParam;
    const VTWndDeleteProbe probe(window);
    EXPECT_EQ(window->DeleteSelf(IVTDeletable::kFreeMemory), nullptr);
    EXPECT_TRUE(probe.IsDeleted());
}

TYPED_TEST(WholeDeletion, DestroysWithoutFreeingWhenNotAskedTo) {
    const long before = SettledAllocations();
    VTWnd* window = new TypeParam;
    void* memory = window->DeleteSelf(/*flags=*/0);
    EXPECT_EQ(memory, window);
    EXPECT_EQ(SettledAllocations(), before + 1) << "the object's own block alone";
    operator delete(memory, sizeof(TypeParam));
}

/// A button of the test's own, which counts its destructions and holds memory of its own.
class CountedButton : public VTButton {
public:
    VT_WINDOW_DELETE(CountedButton)

    explicit CountedButton(int& destructions) : m_destructions(destructions) {}
    ~CountedButton() { ++m_destructions; }

private:
    int& m_destructions;
    std::vector<int> m_memory = std::vector<int>(100);
};

TEST(WindowDeletion, AClassDerivedFromAWindowClassDeletesAsItself) {
    const LeakCheck leaks;
    int destructions = 0;
    DeleteWindow(new CountedButton(destructions));
    EXPECT_EQ(destructions, 1);
    MakeWindow<CountedButton>(destructions).reset();
    EXPECT_EQ(destructions, 2);
}

}  // namespace
