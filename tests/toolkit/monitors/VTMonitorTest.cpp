/*
 * Compares the monitor list with what Win32 reports, and checks how a popup's rectangle is placed
 * beside an anchor. The list tests run on the machine's real monitors, so their expected values
 * are computed from the primary monitor's rectangle. A scaler that halves and doubles shows where
 * units are converted, and a fake logger shows which monitors could not be asked. The placement
 * rules themselves are tested as plain arithmetic on a table of made-up monitors.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "foundation/contracts/IVTWindowServices.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FakeTools.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/windows/VTMonitor.h"

// Win32's rectangle lives in the global namespace, and so must its printer.
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace {

RECT PrimaryMonitorRect() {
    MONITORINFO info = {};
    // GetMonitorInfoW fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    // The primary monitor's top-left corner is the origin of the desktop, so this point lies on
    // it.
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcMonitor;
}

/// Halves every rectangle, as a scale of 2 would, doubles it on the way back, and remembers what it was asked to
/// convert.
class HalvingScaler final : public IVTDpiScaler, public IVTWindowServices {
public:
    std::vector<DpiSpace> spaces;
    std::vector<DpiSpace> physicalSpaces;

    double GetScale() override { return 2; }
    int Scale(int length, DpiDirection) override { return length; }
    void PointToLogical(POINT&, DpiSpace) override {}
    void RectToLogical(RECT& rect, DpiSpace space) override {
        spaces.push_back(space);
        // A monitor of {0, 0, 1920, 1080} becomes {0, 0, 960, 540}. Integer division drops the odd
        // pixel: 1081 also gives 540, which doubles back to 1080.
        rect = {rect.left / 2, rect.top / 2, rect.right / 2, rect.bottom / 2};
    }
    void RectToPhysical(RECT& rect, DpiSpace space) override {
        physicalSpaces.push_back(space);
        rect = {rect.left * 2, rect.top * 2, rect.right * 2, rect.bottom * 2};
    }

    IVTWindowRegistry* GetWindowRegistry(bool) override { return nullptr; }
    IVTFocusManager* GetFocusManager(bool) override { return nullptr; }
    // One object plays both parts: it is the service that hands out the scaler and the scaler
    // itself. The other services are null.
    IVTDpiScaler* GetDpiScaler(bool) override { return this; }
    IVTMessageService* GetMessageService(bool) override { return nullptr; }
};

class MonitorLogTest : public testing::Test {
protected:
    MonitorLogTest() { m_tools.logger = &m_logger; }

    /// The monitor values of the logged failures, or -1 for a line of another form.
    std::vector<long long> FailedMonitors() const {
        // The monitor's number is captured in decimal; the error code may be any number, as it
        // depends on the system.
        const std::wregex form(LR"(Failed to get monitor info for monitor (-?\d+) \(GetLastError\(\) is -?\d+\))");
        std::vector<long long> monitors;
        for (const LoggedLine& line : m_logger.Lines()) {
            EXPECT_EQ(line.source, L"VTMonitor::GetMonitorInfo");
            // The match refers into this string, so it has to be a named copy that outlives the
            // search.
            const std::wstring text(line.text.View());
            std::wsmatch match;
            // The whole line must have the form. A line that differs becomes -1 and so shows up in
            // the caller's comparison instead of being skipped.
            monitors.push_back(std::regex_match(text, match, form) ? std::stoll(match[1].str()) : -1);
        }
        return monitors;
    }

    FakeTools m_tools;
    FakeLogger m_logger;
};

TEST(VTMonitor, ListsEveryMonitorWithThePrimaryOneFirst) {
    VTMonitor monitors;
    ASSERT_EQ(monitors.GetCount(), GetSystemMetrics(SM_CMONITORS));
    // Nothing has been selected yet, so this also shows that a new list starts on its first
    // monitor.
    EXPECT_EQ(monitors.GetMonitorRect(), PrimaryMonitorRect());
    EXPECT_EQ(monitors.GetMonitorRect(), (RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));

    const RECT work = monitors.GetWorkArea();
    EXPECT_FALSE(IsEmpty(work));
    // The work area is the monitor less the taskbar and docked bars, so it may be smaller but
    // never reaches outside.
    EXPECT_TRUE(Contains(monitors.GetMonitorRect(), work));
}

TEST(VTMonitor, GivesAndTakesItsRectanglesInLogicalUnits) {
    FakeTools tools;
    HalvingScaler scaler;
    // Set before the list is built, so that its rectangles already pass through the scaler.
    tools.windowServices = &scaler;
    const RECT physical = PrimaryMonitorRect();

    VTMonitor monitors;
    const RECT logical = monitors.GetMonitorRect();
    EXPECT_EQ(logical, (RECT{physical.left / 2, physical.top / 2, physical.right / 2, physical.bottom / 2}));
    // A single entry means that the rectangle was converted once; a second conversion would
    // quarter it.
    EXPECT_EQ(scaler.spaces, std::vector{DpiSpace::Monitor});

    monitors.FitRectNearPoint(logical, 10, 10, 0);
    EXPECT_EQ(scaler.physicalSpaces, std::vector{DpiSpace::Monitor}) << "the monitor is looked up in pixels";
}

TEST_F(MonitorLogTest, AMonitorThatCannotBeAskedIsLoggedAndLeavesTheRecordCleared) {
    MONITORINFOEXW info;
    // A null record fails without a log line: the list at the end of the test has entries for the
    // two monitors of the loop alone.
    EXPECT_FALSE(VTMonitor::GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), nullptr));

    for (HMONITOR monitor : {HMONITOR{}, reinterpret_cast<HMONITOR>(0x4D2)}) {
        // Filled with other values, so that the zeros expected below must come from the call.
        info.rcMonitor = {1, 2, 3, 4};
        info.cbSize = 0;
        EXPECT_FALSE(VTMonitor::GetMonitorInfo(monitor, &info));
        // The call sets the size itself: 40 bytes of MONITORINFO and a device name of 32 two-byte
        // characters make 104.
        EXPECT_EQ(info.cbSize, 104u);
        EXPECT_EQ(info.rcMonitor, RECT{});
    }
    // The log gives the second handle in decimal, as 1234, which is 0x4D2.
    EXPECT_EQ(FailedMonitors(), (std::vector<long long>{0, 0x4D2}));
}

TEST_F(MonitorLogTest, AnIndexOutsideTheListNamesNoMonitor) {
    VTMonitor monitors;
    // Valid indexes run from 0 to the count less one, so the count itself is the first one
    // outside.
    monitors.Select(monitors.GetCount());
    EXPECT_EQ(monitors.GetMonitorRect(), RECT{});
    EXPECT_EQ(monitors.GetWorkArea(), RECT{});
    // Both getters ask for a null monitor and fail on their own, hence two entries of 0.
    EXPECT_EQ(FailedMonitors(), (std::vector<long long>{0, 0}));

    monitors.SelectNearest({-5000, -5000, -4990, -4990});
    EXPECT_EQ(monitors.GetMonitorRect(), PrimaryMonitorRect()) << "the nearest monitor becomes current again";
}

TEST(VTMonitor, FitsARectangleNextToTheAnchorOnTheAnchorsMonitor) {
    VTMonitor monitors;
    // Leaves no current monitor, so the right answer below can come only from the anchor.
    monitors.Select(monitors.GetCount());
    const RECT screen = PrimaryMonitorRect();
    // Touches the right edge and leaves 10 pixels below it.
    const RECT cursor = {screen.right - 10, screen.bottom - 30, screen.right, screen.bottom - 10};

    // A height of 200 does not fit into those 10 pixels, so the rectangle ends at the anchor's
    // top, 30 above the screen's bottom. A width of 300 would cross the right edge, so it is
    // aligned with the anchor's right side.
    EXPECT_EQ(monitors.FitRectNearPoint(cursor, 300, 200, 80),
              (RECT{screen.right - 300, screen.bottom - 230, screen.right, screen.bottom - 30}));
    // Fitting has a lasting effect: the anchor's monitor is now the current one.
    EXPECT_EQ(monitors.GetMonitorRect(), screen);
}

struct Placement {
    const char* name;
    // May lie left of the primary monitor and then has negative coordinates, as in the case that
    // starts at -1280.
    RECT monitor;
    RECT anchor;
    // The wanted size, before any cut: a width of 1500 on a monitor 1000 wide becomes 1000.
    SIZE size;
    // Of a monitor 1000 high, 80 percent cuts a height of 5000 to 800. With 0 no percentage
    // applies, and the monitor's full height is the bound.
    int maxHeightPercent;
    RECT expected;
};

TEST(FitRectNearAnchor, PlacesBelowOrAboveAndKeepsToTheMonitor) {
    constexpr RECT kSquare = {0, 0, 1000, 1000};
    // Below the anchor comes first, then above, and where neither has room the result is shifted
    // inside. With 30 pixels above, 60 below and a height of 100, the rectangle starts below at 50
    // to 150 and moves up to 10 to 110. Across, it starts at the anchor's left; 900 plus 200 would
    // pass 1000, so it ends at the anchor's right instead, giving 750 to 950. An anchor that
    // itself ends at 1100 needs a further shift, to 800 to 1000.
    const Placement cases[] = {
        {"below and left-aligned", kSquare, {100, 100, 120, 120}, {200, 100}, 0, {100, 120, 300, 220}},
        {"ten pixels above the bottom", kSquare, {100, 970, 120, 990}, {200, 100}, 0, {100, 870, 300, 970}},
        {"less room above", {0, 0, 1000, 110}, {100, 30, 120, 50}, {200, 100}, 0, {100, 10, 300, 110}},
        {"as much room above as below", {0, 0, 1000, 100}, {100, 40, 120, 50}, {200, 60}, 0, {100, 40, 300, 100}},
        {"at most 80 percent high", kSquare, {100, 100, 120, 100}, {200, 5000}, 80, {100, 100, 300, 900}},
        {"no limit cuts to the monitor", kSquare, {100, 100, 120, 100}, {200, 5000}, 0, {100, 0, 300, 1000}},
        {"wider than the monitor", kSquare, {300, 100, 320, 120}, {1500, 100}, 0, {0, 120, 1000, 220}},
        {"right-aligned at the right edge", kSquare, {900, 100, 950, 120}, {200, 50}, 0, {750, 120, 950, 170}},
        {"anchor beyond the right edge", kSquare, {980, 100, 1100, 120}, {200, 50}, 0, {800, 120, 1000, 170}},
        {"anchor left of the monitor",
         {-1280, 200, 0, 1224},
         {-1400, 300, -1390, 310},
         {100, 50},
         0,
         {-1280, 310, -1180, 360}},
        {"anchor below the monitor", kSquare, {100, 1200, 120, 1220}, {200, 100}, 0, {100, 1100, 300, 1100}},
        {"a monitor that could not be asked", {}, {100, 100, 120, 120}, {200, 100}, 80, {0, 100, 0, 100}},
    };
    for (const Placement& placement : cases) {
        EXPECT_EQ(FitRectNearAnchor(placement.monitor, placement.anchor, placement.size, placement.maxHeightPercent),
                  placement.expected)
            << placement.name;
    }
}

}  // namespace
