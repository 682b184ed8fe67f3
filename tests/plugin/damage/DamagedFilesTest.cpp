// Damaged WavPack files, correction files and tags go through both of the plug-in's entry points as a host would use
// them. Each must give an error or a result: the checked heap ends the program at a write outside a block, a watchdog
// at a case that does not finish, and every read loop has a limit.

#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apetag/Tag.h"
#include "tests/apetag/MemoryFile.h"
#include "tests/apetag/TagBytes.h"
#include "tests/plugin/damage/CAllocations.h"
#include "tests/plugin/damage/Damage.h"
#include "tests/plugin/damage/Exports.h"
#include "tests/plugin/fileinfo/MemoryFiles.h"
#include "tests/plugin/playback/Decoding.h"
#include "tests/support/CheckedHeap.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_literals;

constexpr uint32_t kSeed = 20261229;
constexpr int kCases = 3000;
constexpr int kMaxDamages = 3;
/// Far more than any of the files holds: a stream that gives this much has run away.
constexpr size_t kMaxStreamBytes = 8 << 20;
/// A case that takes this long has hung.
constexpr std::chrono::seconds kPatience(60);

constexpr const wchar_t* kPath = L"a.wv";
constexpr const wchar_t* kCorrectionPath = L"a.wvc";
constexpr const wchar_t* kPaths[] = {L"a.wv", L"a.wv;3", L"a.wv;0"};
constexpr const wchar_t* kDsdModes[] = {L"0", L"1", L"2"};
/// No limit, and one that has every DSD stream opened again as PCM.
constexpr const wchar_t* kDsdRateLimits[] = {L"0", L"1"};
constexpr int kReadSizes[] = {16384, 1, 4093, 65536, 3};
constexpr int kSeeks = 3;
constexpr size_t kBytesAfterSeek = 64 << 10;

/// Pieces that damaged texts are made of, for the fields that a host writes.
constexpr const wchar_t* kValues[] = {
    L"",          L"x",        L"a; b;;c;", L"1999",   L"3/12",
    L"/",         L"?/",       L"-1e308",   L"nan",    L"0.5;-2;1e9;x",
    L"36161.5",   L"\xD800",   L"\xFFFF",   L"%s%n%d", L"C:\\nowhere\\cover.jpg",
    L"cover.jpg", L"APETAGEX", L"wvpk",     L"TAG",    L";;;;;;;;",
};
constexpr const wchar_t* kWrittenFields[] = {
    L"Name",
    L"Artist",
    L"Track #",
    L"Total Tracks",
    L"Date",
    L"Waveform",
    L"Peak Level",
    L"Album Artist",
    L"Genre",
    L"Replay Gain",
    L"Volume Level (ReplayGain)",
    L"Image File",
    L"ID3",
    L"",
    L"Mood\x1F",
    L"Title",
};

/// A sound file from which the cases are made; `tagStart` is where its tags begin.
struct Base {
    std::string name;
    std::string file;
    std::optional<std::string> correction;
    size_t tagStart;
};

std::string Fixture(const std::string& name) {
    return FileBytes(std::wstring(name.begin(), name.end()));
}

std::string FullTag() {
    const std::string cover = "cover.jpg\0"s + std::string(300, '\xD8');
    return APETag({Item("Title", "Caf\xC3\xA9"), Item("Artist", "A\0B\0C"s), Item("Track", "3/12"),
                   Item("Year", "1999"), Item("Cover Art (front)", cover, kBinaryItem),
                   Item("Waveform", "\x00\x40\x00\xC0\x01"s, kBinaryItem), Item("Tool Name", "x", kReadOnlyItem),
                   Item("replaygain_track_peak", "0.98"), Item("Tessaly: Mood", "calm")});
}

std::vector<Base> MakeBases() {
    const std::string id3v1 = ID3v1Tag({.title = "Old", .year = "1999", .track = 3, .genre = 17});
    const std::string footerOnly = APETag({Item("Title", "x"), Item("Genre", "Folk")}, {.header = false});
    const std::string version1 =
        APETag({Item("Title", "old\0"s), Item("Artist", "\xE9")}, {.version = 1000, .header = false});
    const auto base = [](const std::string& name, const std::string& tail = {}) {
        const std::string audio = Fixture(name + ".wv");
        return Base{.name = name, .file = audio + tail, .correction = std::nullopt, .tagStart = audio.size()};
    };
    const auto hybrid = [&](const std::string& name, const std::string& correction, const std::string& tail = {}) {
        Base made = base(name, tail);
        made.name += " with the correction file of " + correction;
        made.correction = Fixture(correction + ".wvc");
        return made;
    };
    return {
        base("blocks16"),
        base("blocks16", FullTag()),
        base("blocks16", FullTag() + id3v1),
        base("blocks16", id3v1),
        base("blocks6", footerOnly),
        base("blocksfloat", version1),
        base("blocksdsd", FullTag()),
        base("oneframe", FullTag()),
        hybrid("blockshybrid", "blockshybrid"),
        hybrid("blockshybrid", "blockshybrid", FullTag()),
        hybrid("blockshybrid", "blockshybridother"),
        hybrid("blocks16", "blockshybrid"),
    };
}

/// One damaged file and correction file, with the story of what was done to them.
struct Case {
    std::string file;
    std::optional<std::string> correction;
    std::string story;
    /// Only the tags or the correction file were damaged.
    bool audioWhole = true;
};

Case MakeCase(const std::vector<Base>& bases, Damager& damager) {
    const Base& base = bases[damager.Below(bases.size())];
    Case made{.file = base.file, .correction = base.correction, .story = base.name};
    for (size_t left = 1 + damager.Below(kMaxDamages); left > 0; --left) {
        const Damager::Kind kind = damager.AnyKind();
        const size_t target = damager.Below(3);
        if (target == 0 && made.correction) {
            made.story += "; correction file: " + damager.Apply(kind, *made.correction);
        } else if (target == 1 && base.tagStart < made.file.size()) {
            // The tags alone, so that the audio before them stays whole.
            std::string tags = made.file.substr(base.tagStart);
            made.story += "; tags: " + damager.Apply(kind, tags);
            made.file.replace(base.tagStart, made.file.npos, tags);
        } else {
            made.story += "; file: " + damager.Apply(kind, made.file);
            made.audioWhole = false;
        }
    }
    return made;
}

MemoryFiles FilesOf(const Case& damaged) {
    MemoryFiles files;
    files.files[kPath] = damaged.file;
    if (damaged.correction) files.files[kCorrectionPath] = *damaged.correction;
    return files;
}

/// How the cases ended, so that a sweep in which nearly everything is refused at once cannot pass for a test.
struct Outcomes {
    int played = 0;
    int refused = 0;
    int saved = 0;
    int notSaved = 0;
};

/// Opens, reads, seeks and reads again; the decoded bytes of the whole stream, or nothing when it does not open.
std::optional<Bytes> Play(MemoryFiles& files, Damager& damager, const wchar_t* dsdMode) {
    const VTOwned<IVTAudioInput> source(GetInputSource(&files));
    if (!source) {
        ADD_FAILURE() << "no input source";
        return std::nullopt;
    }
    source->SetInfo(InputOption::DsdMode, dsdMode);
    source->SetInfo(InputOption::DsdRateLimit, kDsdRateLimits[damager.Below(std::size(kDsdRateLimits))]);
    if (source->Open(kPath) != IVTAudioInput::kSuccess) {
        char byte = 0;
        EXPECT_LE(source->Read(&byte, 1), 0) << "a stream that did not open gave a byte";
        return std::nullopt;
    }
    for (const InputInfo code : kStreamInfo) Info(*source, code);
    ReadResult whole = ReadUntilStop(*source, kReadSizes, kMaxStreamBytes);
    EXPECT_LE(whole.bytes.size(), kMaxStreamBytes) << "the stream ran away";

    const std::wstring duration = Info(*source, InputInfo::DurationMs);
    const double lengthMs = duration == L"(failed)" ? 0 : std::stod(duration);
    for (int seek = 0; seek < kSeeks; ++seek) {
        const double targets[] = {0, lengthMs / 2, lengthMs * damager.Below(100) / 100, lengthMs, -5, 1e300};
        const std::wstring target = damager.Below(8) == 0 ? L"nan" : std::to_wstring(targets[damager.Below(6)]);
        source->SetInfo(InputOption::PositionMs, target.c_str());
        const ReadResult after = ReadUntilStop(*source, kReadSizes, kBytesAfterSeek);
        EXPECT_LE(after.bytes.size(), kBytesAfterSeek + kReadSizes[3]);
        Info(*source, InputInfo::PositionMs);
    }
    return std::move(whole.bytes);
}

/// The whole stream as PCM, with the correction file when there is one.
std::optional<Bytes> Decode(const std::string& file, const std::optional<std::string>& correction) {
    MemoryFiles files = FilesOf({.file = file, .correction = correction, .story = {}});
    Damager unused(0);
    return Play(files, unused, kDsdModes[0]);
}

/// Reads every field, the cover and the information text, writes a few fields and saves. A save may fail, but must
/// leave the file as it was; one that succeeds changes nothing before the tag. The correction file is never written.
void Edit(MemoryFiles& files, Damager& damager, const Case& damaged, Outcomes& outcomes) {
    const VTOwned<IVTAudioFileInfo> info = MakeFileInfo(files);
    ASSERT_NE(info, nullptr);
    if (!info->Open(kPaths[damager.Below(std::size(kPaths))])) return;
    for (const wchar_t* name : kHostFields) FieldText(*info, name);
    const std::wstring cover = FieldText(*info, L"Image File");
    if (cover != L"(none)") {
        EXPECT_TRUE(DeleteFileW(cover.c_str())) << cover;
    }
    InformationText(*info);

    for (size_t left = damager.Below(4); left > 0; --left) {
        std::wstring value = kValues[damager.Below(std::size(kValues))];
        if (damager.Below(2)) value += kValues[damager.Below(std::size(kValues))];
        info->SetField(kWrittenFields[damager.Below(std::size(kWrittenFields))], value.c_str());
    }
    for (const wchar_t* name : kHostFields) FieldText(*info, name);
    InformationText(*info);
    const bool saved = info->Close();
    ++(saved ? outcomes.saved : outcomes.notSaved);

    const std::string& after = files.files[kPath];
    if (damaged.correction) {
        EXPECT_TRUE(files.files[kCorrectionPath] == *damaged.correction) << "the correction file was written";
    }
    if (!saved) {
        EXPECT_TRUE(after == damaged.file) << "a failed save changed the file";
        return;
    }
    MemoryFile untouched(damaged.file);
    const size_t audio = damaged.file.size() - APE::Tag(untouched).GetTagBytes();
    EXPECT_TRUE(after.compare(0, audio, damaged.file, 0, audio) == 0) << "the save changed the audio";
    // A tag written behind a block that was cut short fills it up, and so changes what it decodes to.
    if (damaged.audioWhole && after != damaged.file) {
        EXPECT_TRUE(Decode(after, damaged.correction) == Decode(damaged.file, damaged.correction))
            << "the saved file decodes differently";
    }
}

/// The C runtime's blocks that are neither the checked heap's live blocks nor the freed ones that it holds back. It
/// holds back a fixed number once it is full, which `FillQuarantine` sees to.
long OtherCBlocks() {
    return LiveCBlocks() - SettledAllocations();
}

void FillQuarantine() {
    constexpr int kMoreThanItHolds = 8192;
    for (int i = 0; i < kMoreThanItHolds; ++i) delete new char;
}

/// Ends the program when a case takes longer than anyone would wait, naming it.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              auto lastProgress = std::chrono::steady_clock::now();
              for (int seen = -1; !m_stop;) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (const int now = m_case; now != seen) {
                      seen = now;
                      lastProgress = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - lastProgress > kPatience) {
                      std::fprintf(stderr, "case %d of seed %u has hung\n", seen, kSeed);
                      std::fflush(nullptr);
                      TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
                  }
              }
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        m_stop = true;
        m_thread.join();
    }

    void Enter(int number) { m_case = number; }

private:
    std::atomic<int> m_case = -1;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

/// Makes the case of this number, plays and edits it, and tells its story.
std::string RunCase(const std::vector<Base>& bases, int number, Outcomes& outcomes) {
    Damager damager(kSeed + number);
    const Case damaged = MakeCase(bases, damager);
    MemoryFiles files = FilesOf(damaged);
    const bool played = Play(files, damager, kDsdModes[damager.Below(std::size(kDsdModes))]).has_value();
    ++(played ? outcomes.played : outcomes.refused);
    Edit(files, damager, damaged, outcomes);
    EXPECT_EQ(files.liveReaders, 0) << "a reader was left unreleased";
    return damaged.story;
}

TEST(DamagedFiles, GiveAnErrorOrAResultAndLeaveNothingBehind) {
    const std::vector<Base> bases = MakeBases();
    for (const Base& base : bases) {
        ASSERT_GT(base.tagStart, 0U) << base.name << " is missing";
        MemoryFiles files = FilesOf({.file = base.file, .correction = base.correction, .story = {}});
        Damager unused(0);
        ASSERT_TRUE(Play(files, unused, kDsdModes[0])) << base.name << " does not play whole";
    }

    Watchdog watchdog;
    Outcomes outcomes;
    const LeakCheck leaks;
    FillQuarantine();
    for (int number = 0; number < kCases && !testing::Test::HasFailure(); ++number) {
        watchdog.Enter(number);
        const long cBlocks = OtherCBlocks();
        const std::string story = RunCase(bases, number, outcomes);
        // The first of some uses has the runtime make something that it keeps, so such a case is run again.
        if (OtherCBlocks() != cBlocks) {
            Outcomes again;
            const long before = OtherCBlocks();
            RunCase(bases, number, again);
            EXPECT_EQ(OtherCBlocks() - before, 0) << "blocks of the C runtime were left";
        }
        EXPECT_FALSE(testing::Test::HasFailure()) << "case " << number << ": " << story;
    }
    if (testing::Test::HasFailure()) return;
    std::printf("%d cases: %d played, %d refused; %d saves succeeded, %d failed\n", kCases, outcomes.played,
                outcomes.refused, outcomes.saved, outcomes.notSaved);
    for (const int outcome : {outcomes.played, outcomes.refused, outcomes.saved, outcomes.notSaved}) {
        EXPECT_GT(outcome, kCases / 20);
    }
}

TEST(Exports, GiveNothingRatherThanAnExceptionWhenMemoryRunsOut) {
    MemoryFiles files;
    // Enough for both objects and what their constructors make.
    constexpr long kAllocationsTried = 64;
    bool bothMade = false;
    for (long allowed = 0; allowed < kAllocationsTried; ++allowed) {
        IVTAudioInput* source = nullptr;
        IVTAudioFileInfo* info = nullptr;
        int given = 0;
        {
            const ScopedOutOfMemory outOfMemory(allowed);
            EXPECT_NO_THROW(source = GetInputSource(&files)) << allowed;
            EXPECT_NO_THROW(given = GetFileInfo(&files, &info)) << allowed;
        }
        EXPECT_EQ(given != 0, info != nullptr) << allowed;
        bothMade = source && info;
        const VTOwned<IVTAudioInput> ownedSource(source);
        const VTOwned<IVTAudioFileInfo> ownedInfo(info);
    }
    EXPECT_TRUE(bothMade) << "every allocation of the two was made to fail";
}

}  // namespace
