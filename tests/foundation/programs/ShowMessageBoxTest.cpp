#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/contracts/IVTUIServices.h"
#include "foundation/system/ShowMessageBox.h"
#include "foundation/system/VTModuleLoader.h"
#include "tests/foundation/programs/DialogCloser.h"
#include "tests/support/FakeTools.h"

namespace {

/// A text of the record as it stood, or nothing for a null BSTR.
using RecordText = std::optional<std::wstring>;

RecordText Read(BSTR text) {
    return text ? RecordText(text) : std::nullopt;
}

/// What the tools module can see of a request at one of its calls.
struct Request {
    RecordText text, caption, thirdText, fourthText, fifthText;
    int firstFlag = 0;
    int secondFlag = 0;
    RecordText firstOfTheList, lastOfTheList, lastText;
    int value2136 = 0;
    int value2140 = 0;

    explicit Request(const VTMessageBoxInfo& info)
        : text(Read(info.text)),
          caption(Read(info.caption)),
          thirdText(Read(info.thirdText)),
          fourthText(Read(info.fourthText)),
          fifthText(Read(info.fifthText)),
          firstFlag(info.firstFlag),
          secondFlag(info.secondFlag),
          firstOfTheList(Read(info.texts56[0])),
          lastOfTheList(Read(info.texts56[std::size(info.texts56) - 1])),
          lastText(Read(info.text2160)),
          value2136(info.value2136),
          value2140(info.value2140) {}
};

/// Records the requests. Preparing one sets the second flag, as a tools module may.
class RecordingUIServices final : public IVTUIServices {
public:
    struct Preparation {
        int reserved1, reserved2, reserved3;
        bool operator==(const Preparation&) const = default;
    };

    std::vector<Preparation> prepared;
    std::vector<Request> requests;
    std::vector<Request> shown;
    std::vector<bool> modal;

    void InitMessageBox(VTMessageBoxInfo* info, int reserved1, int reserved2, int reserved3) override {
        EXPECT_TRUE(shown.empty()) << "prepared after it was shown";
        prepared.push_back({reserved1, reserved2, reserved3});
        requests.emplace_back(*info);
        info->secondFlag = kPreparedFlag;
    }

    int ShowMessageBox(VTMessageBoxInfo* info, bool isModal) override {
        shown.emplace_back(*info);
        modal.push_back(isModal);
        return IDOK;
    }

    IVTWaitMessage* CreateWaitMessage(const wchar_t*, uint32_t, int, bool, int, int, IVTWaitMessageCallback*, int,
                                      int) override {
        return nullptr;
    }

    static constexpr int kPreparedFlag = 7;
};

class ShowMessageBoxTest : public testing::Test {
protected:
    ShowMessageBoxTest() { m_tools.uiServices = &m_services; }

    FakeTools m_tools;
    RecordingUIServices m_services;
};

TEST_F(ShowMessageBoxTest, HandsThePreparedRequestOverForAModalBox) {
    ShowMessageBox(L"Can't open link:", L"Information", L"corvel://nowhere");

    ASSERT_EQ(m_services.prepared, (std::vector<RecordingUIServices::Preparation>{{0, 1, 1}}));
    const Request& before = m_services.requests.at(0);
    EXPECT_EQ(before.text, L"Can't open link:");
    EXPECT_EQ(before.caption, L"Information");
    EXPECT_EQ(before.firstFlag, 0);
    EXPECT_EQ(before.thirdText, L"") << "the third text is stored after the tools module has prepared the request";

    ASSERT_EQ(m_services.shown.size(), 1u);
    EXPECT_TRUE(m_services.modal.at(0));
    const Request& request = m_services.shown.at(0);
    EXPECT_EQ(request.text, L"Can't open link:");
    EXPECT_EQ(request.caption, L"Information");
    EXPECT_EQ(request.firstFlag, 0);
    EXPECT_EQ(request.thirdText, L"corvel://nowhere");
    EXPECT_EQ(request.fourthText, std::nullopt);
    EXPECT_EQ(request.fifthText, std::nullopt);
    EXPECT_EQ(request.secondFlag, 0);
}

TEST_F(ShowMessageBoxTest, LeavesWhatItDoesNotSetAsTheRecordStarts) {
    ShowMessageBox(L"Text", L"Caption");

    ASSERT_EQ(m_services.shown.size(), 1u);
    const Request& request = m_services.shown.at(0);
    for (const RecordText& text : {request.thirdText, request.fourthText, request.fifthText, request.firstOfTheList,
                                   request.lastOfTheList, request.lastText}) {
        EXPECT_EQ(text, L"") << "an empty text, not a null one";
    }
    EXPECT_EQ(request.secondFlag, RecordingUIServices::kPreparedFlag);
    EXPECT_EQ(request.value2136, 1);
    EXPECT_EQ(request.value2140, -1);
}

TEST(ShowMessageBox, WithoutTheToolsModuleOrItsServicesShowsNothing) {
    const DialogCloser closer;
    {
        const FakeTools withoutServices;
        ShowMessageBox(L"Text", L"Caption", L"Third");
    }
    IVTTools* const previous = CurrentTools();
    SetCurrentTools(nullptr);
    ShowMessageBox(L"Text", L"Caption", L"Third");
    SetCurrentTools(previous);
    EXPECT_FALSE(closer.Closed());
}

TEST(ShowMessageBox, TheToolsModuleShowsBothTextsAndWaitsForTheUser) {
    IVTTools* const tools = GetTools(/*load=*/true);
    ASSERT_NE(tools, nullptr);
    FakeTools fake;
    fake.uiServices = tools->GetUIServices(/*create=*/true);

    const DialogCloser closer;
    ShowMessageBox(L"Can't open link:", L"Information", L"corvel://nowhere");

    ASSERT_TRUE(closer.Closed()) << "no box was shown";
    EXPECT_EQ(closer.Closed()->caption, L"Information");
    EXPECT_EQ(closer.Closed()->message, L"Can't open link:\r\n\r\ncorvel://nowhere");
}

}  // namespace
