/*
 * Runs the host program as a separate process and judges it by exit code, printed text and output
 * file. A test writes a recipe, a line with the stream format followed by raw bytes, has the host
 * decode it and compares the result with the same bytes behind a header from MakeWaveHeader. The
 * recipe, output and log have fixed names beside this program, so two runs at once would disturb
 * each other. The fixture deletes recipe and output after each test.
 */
#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/VTHandle.h"
#include "foundation/system/VTModuleHandle.h"
#include "standins/host/parts/WaveHeader.h"

namespace {

/// A run of the host takes a moment under Wine, more on a busy machine; a host that hangs is a fault.
constexpr DWORD kRunLimitMilliseconds = 120000;

// The folder comes with its closing separator, since callers append file names directly.
std::wstring Home() {
    return GetModuleFolder(nullptr).GetText();
}

struct HostRun {
    DWORD exitCode = 0;
    std::string output;
};

// A file that cannot be opened gives the same empty string as an empty one; OutputExists tells the
// two apart.
std::string ReadFileBytes(const std::wstring& path) {
    const VTHandle file = OwnHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, 0, nullptr));
    if (!file) return {};
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const VTHandle file =
        OwnHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // A failed assertion leaves this function but not the calling test, which goes on with
    // whatever file is there.
    ASSERT_TRUE(file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

/// Runs the host beside this program with the arguments, its standard output and error going to one file.
HostRun RunHost(const std::wstring& arguments) {
    const std::wstring log = Home() + L"host-output.txt";
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    // The child can use the log only if its handle is inheritable and CreateProcessW is told to
    // pass handles on.
    inherit.bInheritHandle = TRUE;
    VTHandle output = OwnHandle(CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.get();
    // Both streams share one handle and so one file position, which keeps errors and normal output
    // from overwriting each other.
    startup.hStdError = output.get();
    // CreateProcessW may change the command line in place, so it needs a writable string. The
    // quotes keep a folder with spaces in one piece.
    std::wstring commandLine = L"\"" + Home() + L"corvel-host.exe\" " + arguments;
    PROCESS_INFORMATION process{};
    HostRun run;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, Home().c_str(), &startup,
                        &process)) {
        ADD_FAILURE() << "cannot start the host: " << GetLastError();
        return run;
    }
    const VTHandle thread = OwnHandle(process.hThread);
    const VTHandle child = OwnHandle(process.hProcess);
    // A host that hangs is ended and recorded as a failure, and the function still goes on to
    // collect its output for the test's messages.
    if (WaitForSingleObject(child.get(), kRunLimitMilliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(child.get(), 1);
        ADD_FAILURE() << "the host did not finish";
    }
    GetExitCodeProcess(child.get(), &run.exitCode);
    output.reset();
    run.output = ReadFileBytes(log);
    return run;
}

std::string Header(const StreamFormat& format, size_t bytes) {
    const std::vector<uint8_t> header = MakeWaveHeader(format, bytes);
    return std::string(header.begin(), header.end());
}

std::string Samples(size_t count) {
    std::string bytes;
    // i * 7 alone would repeat after 256 bytes. The slow term shifts the pattern, so byte 256 is 1
    // where byte 0 is 0, and a lost or doubled block shows up in the comparison.
    for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(i * 7 + i / 251);
    return bytes;
}

class HostDecode : public testing::Test {
protected:
    // Failures here are ignored on purpose of the result: a test whose run left no output has
    // nothing to delete.
    void TearDown() override {
        DeleteFileW(m_recipe.c_str());
        DeleteFileW(m_output.c_str());
    }

    void WriteRecipe(const std::string& line, const std::string& bytes) {
        WriteFileBytes(m_recipe, line + "\n" + bytes);
    }
    // Options are appended as they are, so they must begin with a space.
    HostRun Decode(const std::wstring& options = {}) {
        return RunHost(L"decode \"" + m_recipe + L"\" \"" + m_output + L"\"" + options);
    }
    std::string Output() const { return ReadFileBytes(m_output); }
    bool OutputExists() const { return GetFileAttributesW(m_output.c_str()) != INVALID_FILE_ATTRIBUTES; }

    const std::wstring m_recipe = Home() + L"recipe.wv";
    const std::wstring m_output = Home() + L"decoded.out";
};

TEST_F(HostDecode, WritesEveryByteBehindAHeaderForItsFormat) {
    // Byte counts are whole frames, such as 18 bytes for six channels of 24 bits. Most exceed the
    // 1000 bytes that the input source gives at once, so the host has to read repeatedly; 2501 is
    // odd and calls for a pad byte.
    const struct {
        const char* line;
        StreamFormat format;
        size_t bytes;
    } cases[] = {
        {"44100 2 16 0 pcm 1000", {44100, 2, 16, false}, 40000},
        {"8000 1 8 0 pcm 1000", {8000, 1, 8, false}, 2501},
        {"96000 6 24 0 pcm 1000", {96000, 6, 24, false}, 36 * 500},
        {"48000 2 32 0 pcm 1000", {48000, 2, 32, false}, 8 * 300},
        {"48000 2 32 1 pcm 1000", {48000, 2, 32, true}, 8 * 300},
    };
    for (const auto& c : cases) {
        const std::string samples = Samples(c.bytes);
        WriteRecipe(c.line, samples);
        const HostRun run = Decode();
        EXPECT_EQ(run.exitCode, 0u) << c.line << ": " << run.output;
        const std::string padding(c.bytes % 2, '\0');
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
        EXPECT_TRUE(Output() == Header(c.format, c.bytes) + samples + padding) << c.line;
    }
}

TEST_F(HostDecode, WritesDsdAsItComes) {
    const std::string samples = Samples(4321);
    WriteRecipe("352800 2 1 0 dsd 1000", samples);
    const HostRun run = Decode(L" --dsd 3 --dsd-limit 0");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    // Raw DSD gets neither header nor pad byte, though 4321 is odd.
    EXPECT_TRUE(Output() == samples);
    EXPECT_NE(run.output.find("as DSD: 4321 bytes"), std::string::npos) << run.output;
}

TEST_F(HostDecode, StartsAtTheSeekTime) {
    const std::string samples = Samples(4000);
    // At 1000 Hz, mono and 8 bits, one byte lasts one millisecond, so seeking to 1000 ms skips
    // 1000 of the 4000 bytes and the header must announce 3000.
    WriteRecipe("1000 1 8 0 pcm 4000", samples);
    const HostRun run = Decode(L" --seek 1000");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(Output() == Header({1000, 1, 8, false}, 3000) + samples.substr(1000));
}

TEST_F(HostDecode, FailsWithOneLineAndNoOutput) {
    // The failures come at different stages: the stalled source breaks off after 2000 bytes, 5000
    // ms lies past the recipe's 1000, 2002 leaves 2 bytes beyond whole frames of 4, a rate of 0
    // has no valid header, and the last line does not parse as a recipe.
    const struct {
        const char* line;
        size_t bytes;
        const wchar_t* options;
        const char* message;
    } cases[] = {
        {"44100 2 16 0 stall 1000", 2000, L"", "failed after 2000 bytes: the input source answered -1"},
        {"44100 2 16 0 pcm 1000", 2000, L" --seek 5000", "cannot seek to 5000 ms in "},
        {"44100 2 16 0 pcm 1000", 2002, L"", "ends inside a frame: 2002 bytes are not whole frames of 4"},
        {"0 2 16 0 pcm 1000", 2000, L"", "a format that a WAV file cannot hold"},
        {"not a recipe", 2000, L"", "the input source refused it"},
    };
    for (const auto& c : cases) {
        WriteRecipe(c.line, Samples(c.bytes));
        const HostRun run = Decode(c.options);
        EXPECT_EQ(run.exitCode, 1u) << c.line;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The first line break must also be the last character, which proves that exactly one line
        // was printed.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
        // A partly written file must be gone as well, as in the stalled case, which fails after
        // data has arrived.
        EXPECT_FALSE(OutputExists()) << c.line;
    }
}

TEST_F(HostDecode, NeverWritesOverItsInput) {
    const std::string recipe = "44100 2 16 0 pcm 1000\n" + Samples(400);
    WriteFileBytes(m_recipe, recipe);
    const HostRun run = RunHost(L"decode \"" + m_recipe + L"\" \"" + m_recipe + L"\"");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.output.find(" is the input file"), std::string::npos) << run.output;
    // The exit code alone would not show whether the input had been emptied before the refusal.
    EXPECT_TRUE(ReadFileBytes(m_recipe) == recipe);
}

TEST(HostArgumentsRun, UsageErrorsEndWithTheirOwnCode) {
    // Code 2 stands for a command line that cannot be used, apart from the 1 of a decode that was
    // tried and failed.
    for (const wchar_t* arguments : {L"", L"play x", L"load", L"load 0", L"decode only-one", L"decode a b --dsd x"}) {
        EXPECT_EQ(RunHost(arguments).exitCode, 2u) << arguments;
    }
}

}  // namespace
