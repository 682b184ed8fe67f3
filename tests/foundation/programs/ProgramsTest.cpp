#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/system/Programs.h"
#include "tests/foundation/programs/DialogCloser.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FakeStringServices.h"
#include "tests/support/FakeTools.h"

namespace {

using namespace std::chrono_literals;

constexpr wchar_t kMissingProgram[] = L"C:\\corvel-missing\\none.exe";
constexpr wchar_t kUnknownScheme[] = L"corvel-none://nowhere";

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring FullPath(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetFullPathNameW(name, MAX_PATH, path, nullptr);
    return path;
}

/// Waits for another process, with a limit that only a hang reaches.
bool WaitForFile(const std::wstring& path) {
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!Exists(path)) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

/// The program beside this one that leaves a mark when it runs. Answers the path of the mark, removed beforehand.
std::wstring MarkingProgram() {
    const std::wstring mark = FullPath(L"marker.exe.ran");
    DeleteFileW(mark.c_str());
    return mark;
}

class ProgramsTest : public testing::Test {
protected:
    ProgramsTest() { m_tools.logger = &m_logger; }

    /// The lines of `RunProgram`, with the time taken shown as "#".
    std::vector<std::wstring> Lines() const {
        const std::wregex time(LR"(\(\d+ ms\)$)");
        std::vector<std::wstring> lines;
        for (const LoggedLine& line : m_logger.Lines()) {
            EXPECT_EQ(line.source, L"RunProgram");
            lines.push_back(std::regex_replace(std::wstring(line.text.View()), time, L"(# ms)"));
        }
        return lines;
    }

    FakeTools m_tools;
    FakeLogger m_logger;
};

TEST_F(ProgramsTest, StartsAProgramWithoutWaitingAndLogsEachStep) {
    const std::wstring program = FullPath(L"marker.exe");
    const std::wstring mark = MarkingProgram();

    EXPECT_TRUE(RunProgram(program.c_str()));
    EXPECT_TRUE(WaitForFile(mark));
    const std::vector<std::wstring> expected = {L"Start", L"Filename: " + program + L" / Parameters: ",
                                                L"Performing ShellExecute...", L"Running process...", L"Finish (# ms)"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ProgramsTest, ReportsTheShellsError) {
    // Answers what the shell itself shows about the failure.
    const DialogCloser closer;
    EXPECT_FALSE(RunProgram(kMissingProgram));
    const std::vector<std::wstring> expected = {
        L"Start", L"Filename: " + std::wstring(kMissingProgram) + L" / Parameters: ", L"Performing ShellExecute...",
        L"Failed to start (error 2)", L"Finish (# ms)"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ProgramsTest, AnEmptyNameFailsBeforeTheShellIsAsked) {
    EXPECT_FALSE(RunProgram(L""));
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Start", L"Finish (# ms)"}));
}

TEST_F(ProgramsTest, WithoutALoggerTheOutcomesStayTheSame) {
    m_tools.logger = nullptr;
    const std::wstring mark = MarkingProgram();

    const DialogCloser closer;
    EXPECT_FALSE(RunProgram(L""));
    EXPECT_FALSE(RunProgram(kMissingProgram));
    EXPECT_TRUE(RunProgram(FullPath(L"marker.exe").c_str()));
    EXPECT_TRUE(WaitForFile(mark));
    EXPECT_TRUE(m_logger.Lines().empty());
}

TEST_F(ProgramsTest, OpensATextThatNamesASchemeAsItIs) {
    const DialogCloser closer;
    EXPECT_FALSE(OpenURL(kUnknownScheme));
    const std::vector<std::wstring> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], L"Filename: " + std::wstring(kUnknownScheme) + L" / Parameters: ");
}

/// Finds nothing, so that its answers can be told from a plain search.
class BlindStringServices final : public IVTStringServices {
public:
    int Find(const wchar_t*, const wchar_t*, int) override { return -1; }
};

TEST(WithDefaultScheme, PutsHttpInFrontOfATextWithoutASchemeEnd) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"example.org/page", L"http://example.org/page"},
        {L"", L"http://"},
        {L"https://example.org", L"https://example.org"},
        {L"file:///C:/Music/", L"file:///C:/Music/"},
        {L"mailto:someone@example.org", L"http://mailto:someone@example.org"},
        {L"a text with :// inside", L"a text with :// inside"},
    };
    FakeTools tools;
    FakeStringServices strings;
    for (IVTStringServices* services :
         {static_cast<IVTStringServices*>(&strings), static_cast<IVTStringServices*>(nullptr)}) {
        tools.stringServices = services;
        for (auto [text, url] : cases) EXPECT_EQ(WithDefaultScheme(text), url) << text << " " << services;
    }
}

TEST(WithDefaultScheme, AsksTheToolsModulesSearchWhenThereIsOne) {
    FakeTools tools;
    BlindStringServices blind;
    tools.stringServices = &blind;
    EXPECT_EQ(WithDefaultScheme(L"https://example.org"), L"http://https://example.org");
}

/// A window of this thread, destroyed with the object.
class OwnWindow {
public:
    OwnWindow()
        : m_handle(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)) {}
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;
    ~OwnWindow() { DestroyWindow(m_handle); }

    HWND Get() const { return m_handle; }

private:
    HWND m_handle;
};

std::wstring OwnProgramName() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full = path;
    return full.substr(full.find_last_of(L'\\') + 1);
}

TEST(GetWindowProcessName, NamesTheProgramWithoutItsFolder) {
    const OwnWindow window;
    ASSERT_NE(window.Get(), nullptr);
    EXPECT_EQ(_wcsicmp(GetWindowProcessName(window.Get()).GetText(), OwnProgramName().c_str()), 0)
        << GetWindowProcessName(window.Get());

    const VTString desktop = GetWindowProcessName(GetDesktopWindow());
    EXPECT_FALSE(desktop.IsEmpty());
    EXPECT_NE(_wcsicmp(desktop.GetText(), OwnProgramName().c_str()), 0) << "another process owns the desktop";
}

TEST(GetWindowProcessName, IsEmptyForAWindowThatIsGone) {
    HWND gone = nullptr;
    {
        const OwnWindow window;
        gone = window.Get();
    }
    EXPECT_TRUE(GetWindowProcessName(gone).IsEmpty());
    EXPECT_TRUE(GetWindowProcessName(nullptr).IsEmpty());
}

}  // namespace
