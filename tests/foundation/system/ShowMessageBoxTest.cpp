/*
 * Checks what ShowMessageBox passes to the user interface services of the tools module. A
 * recording service stands in for the real one and copies the request at both steps, first the
 * initialisation and then the showing, so that a test can compare them after the call has
 * returned. No window opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/contracts/IVTUIServices.h"
#include "foundation/system/ShowMessageBox.h"
#include "tests/support/FakeTools.h"

namespace {

/// Keeps what each call found in the request.
class RecordingUIServices final : public IVTUIServices {
public:
    // Holds copies of the texts, not the request's pointers, so the tests do not depend on how
    // long the request lives.
    struct Seen {
        std::wstring text, caption;
        // -1 differs from the 0 the tests expect, so a flag that was not recorded stands out.
        int firstFlag = -1, secondFlag = -1;
        bool fourthIsNull = false, fifthIsNull = false;
        /// "(null)" for a null text, so that it can be told from an empty one.
        std::wstring third;
    };

    std::vector<std::wstring> calls;
    std::vector<Seen> seen;

    void InitMessageBox(VTMessageBoxInfo* info, int reserved1, int reserved2, int reserved3) override {
        calls.push_back(L"Init(" + std::to_wstring(reserved1) + L", " + std::to_wstring(reserved2) + L", " +
                        std::to_wstring(reserved3) + L")");
        Record(*info);
    }
    int ShowMessageBox(VTMessageBoxInfo* info, bool modal) override {
        calls.push_back(modal ? L"Show(modal)" : L"Show");
        Record(*info);
        // Answers as if the user had pressed OK at once.
        return IDOK;
    }
    IVTWaitMessage* CreateWaitMessage(const wchar_t*, uint32_t, int, bool, int, int, IVTWaitMessageCallback*, int,
                                      int) override {
        return nullptr;
    }

private:
    // Text and caption must not be null, since they go straight into strings; the later texts may
    // be, and their null state is kept.
    void Record(const VTMessageBoxInfo& info) {
        seen.push_back({.text = info.text,
                        .caption = info.caption,
                        .firstFlag = info.firstFlag,
                        .secondFlag = info.secondFlag,
                        .fourthIsNull = info.fourthText == nullptr,
                        .fifthIsNull = info.fifthText == nullptr,
                        .third = info.thirdText ? info.thirdText : L"(null)"});
    }
};

TEST(ShowMessageBox, HandsTheRequestToTheToolsModule) {
    RecordingUIServices services;
    FakeTools tools;
    tools.uiServices = &services;

    ShowMessageBox(L"Can't open the link", L"Information");
    // The order matters as well: the request is initialised before it is shown. Stopping here on a
    // mismatch also protects the index below.
    ASSERT_EQ(services.calls, (std::vector<std::wstring>{L"Init(0, 1, 1)", L"Show(modal)"}));
    // Entry 0 is the request as it came to the initialisation, entry 1 as it was shown, with the
    // caller's texts filled in.
    const RecordingUIServices::Seen& shown = services.seen[1];
    EXPECT_EQ(shown.text, L"Can't open the link");
    EXPECT_EQ(shown.caption, L"Information");
    EXPECT_EQ(shown.firstFlag, 0);
    // Without a third text the fields keep their empty texts.
    EXPECT_EQ(shown.third, L"");
    EXPECT_FALSE(shown.fourthIsNull);
    EXPECT_FALSE(shown.fifthIsNull);
}

// With a third text given, the fourth and fifth become null, whereas without one they stay empty
// but not null.
TEST(ShowMessageBox, ClearsTheTwoTextsAfterAThirdOne) {
    RecordingUIServices services;
    FakeTools tools;
    tools.uiServices = &services;

    ShowMessageBox(L"text", L"caption", L"details");
    ASSERT_EQ(services.seen.size(), 2u);
    const RecordingUIServices::Seen& shown = services.seen[1];
    EXPECT_EQ(shown.third, L"details");
    EXPECT_TRUE(shown.fourthIsNull);
    EXPECT_TRUE(shown.fifthIsNull);
    EXPECT_EQ(shown.secondFlag, 0);
}

}  // namespace
