/*
 * Drives InputSource as a host would: options are set, a file is opened, and then bytes are read,
 * positions sought and information asked for. The decoded bytes are compared with stored ones,
 * with the WavPack library's own output, or with values computed here. The fixture supplies
 * settings and a reader factory that counts live readers and records requested paths, so the tests
 * can also see which files were asked for and whether their readers were released. DSD options
 * must be set before Open, because the output form is chosen for the file being opened.
 */
#include <gtest/gtest.h>
#include <wavpack/wavpack.h>

#include <cmath>
#include <cstring>
#include <string>

#include "plugin/playback/InputSource.h"
#include "plugin/playback/VTAudioFormat.h"
#include "tests/plugin/playback/Decoding.h"
#include "tests/plugin/playback/FileReaders.h"
#include "tests/support/CheckedHeap.h"
#include "tests/support/FakeSettings.h"
#include "tests/support/LeakCheck.h"

namespace {

constexpr const wchar_t* kDsdModeBytes = L"1";
constexpr const wchar_t* kDsdModeDoubles = L"2";
// 64 times 44100 bits per second for one channel.
constexpr int kDsd64BitRate = 2822400;

class InputSourceTest : public testing::Test {
protected:
    // Runs after the test body's local sources are gone but before the members are destroyed, so
    // the factory's count can still be read.
    ~InputSourceTest() override { EXPECT_EQ(factory.liveReaders, 0) << "a reader was left unreleased"; }

    /// A source whose correction-file setting is `useCorrection`.
    std::unique_ptr<InputSource> MakeSource(int useCorrection = 1) {
        settings.sections[CConfigDialog::kSettingsPath][CConfigDialog::kUseCorrectionFiles] = useCorrection;
        return std::make_unique<InputSource>(&factory);
    }

    /// The bytes of a whole file, in the given DSD mode and rate limit.
    Bytes Decode(const std::string& name, const wchar_t* dsdMode = L"0", const wchar_t* rateLimit = L"0") {
        // The answers are not checked, since setting the DSD mode answers kFailure even though the
        // mode is kept. A rate limit of 0 does not hold native DSD back.
        auto source = MakeSource();
        source->SetInfo(InputOption::DsdMode, dsdMode);
        source->SetInfo(InputOption::DsdRateLimit, rateLimit);
        EXPECT_EQ(source->Open(WavPackFile(name).c_str()), IVTAudioInput::kSuccess) << name;
        return ReadToEnd(*source);
    }

    // Declared first and so destroyed last, after the settings and the factory have given back
    // their memory.
    LeakCheck leaks;
    FakeSettings settings;
    FileReaderFactory factory;
};

// The widths and counts are text because GetInfo answers in text. The bits are the valid ones, so
// "valid24in32" reports 24.
struct Fixture {
    const char* name;
    const wchar_t* bits;
    const wchar_t* channels;
};

TEST_F(InputSourceTest, GivesTheSourceBytesOfEveryWidthAndLayout) {
    const Fixture fixtures[] = {
        {"pcm8", L"8", L"2"},         {"pcm16", L"16", L"2"},     {"pcm24", L"24", L"2"},
        {"pcm32", L"32", L"2"},       {"float", L"32", L"2"},     {"channels1", L"16", L"1"},
        {"channels6", L"16", L"6"},   {"channels8", L"16", L"8"}, {"valid24in32", L"24", L"2"},
        {"valid16in24", L"16", L"2"}, {"oneframe", L"16", L"2"},  {"tagged", L"16", L"2"},
        {"long", L"16", L"2"},        {"hybrid", L"16", L"2"},
    };
    for (const Fixture& fixture : fixtures) {
        auto source = MakeSource();
        ASSERT_EQ(source->Open(WavPackFile(fixture.name).c_str()), IVTAudioInput::kSuccess) << fixture.name;
        EXPECT_EQ(Info(*source, InputInfo::BitsPerSample), fixture.bits) << fixture.name;
        EXPECT_EQ(Info(*source, InputInfo::Channels), fixture.channels) << fixture.name;
        EXPECT_EQ(Info(*source, InputInfo::SampleRate), L"44100") << fixture.name;
        const Bytes bytes = ReadToEnd(*source);
        // Compared inside EXPECT_TRUE so that a mismatch reports the two sizes instead of printing
        // whole files.
        EXPECT_TRUE(bytes == ExpectedBytes(fixture.name))
            << fixture.name << ": " << bytes.size() << " bytes, not " << ExpectedBytes(fixture.name).size();
        EXPECT_EQ(source->Read(nullptr, 0), 0) << fixture.name << " has ended";
    }
}

TEST_F(InputSourceTest, TellsIntegerFromFloatSamples) {
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"pcm32.wv"), IVTAudioInput::kSuccess);
    EXPECT_EQ(Info(*source, InputInfo::Is32BitInteger), L"1");
    // The same source is opened again without a close between, so the sample type must follow the
    // new file.
    ASSERT_EQ(source->Open(L"float.wv"), IVTAudioInput::kSuccess);
    EXPECT_EQ(Info(*source, InputInfo::Is32BitInteger), L"0");
    EXPECT_EQ(Info(*source, InputInfo::TotalSamples), L"44100");
    EXPECT_EQ(Info(*source, InputInfo::DurationMs), L"1000");
    EXPECT_EQ(Info(*source, InputInfo::OutputFormat), L"(failed)") << "PCM has no output format record";
}

TEST_F(InputSourceTest, HandsOutTheSameBytesWhateverTheReadSizes) {
    // A stereo 24-bit frame has 6 bytes, so sizes such as 1, 7 and 4093 end reads inside a frame,
    // and the next read must go on from that very byte.
    const int sizes[] = {1, 7, 4093, 65537, 3, 16384, 2};
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"pcm24.wv"), IVTAudioInput::kSuccess);
    EXPECT_TRUE(ReadToEnd(*source, sizes) == ExpectedBytes("pcm24"));
}

TEST_F(InputSourceTest, UsesTheCorrectionFileOnlyWhenTheSettingIsOn) {
    // The setting counts as on for 5 just as it does for 1.
    auto withCorrection = MakeSource(/*useCorrection=*/5);
    ASSERT_EQ(withCorrection->Open(L"hybrid.wv"), IVTAudioInput::kSuccess);
    EXPECT_TRUE(ReadToEnd(*withCorrection) == ExpectedBytes("hybrid"));
    EXPECT_EQ(factory.requested.back(), L"hybrid.wvc");

    factory.requested.clear();
    auto without = MakeSource(/*useCorrection=*/0);
    ASSERT_EQ(without->Open(L"hybrid.wv"), IVTAudioInput::kSuccess);
    EXPECT_TRUE(ReadToEnd(*without) == ExpectedBytes("lossy")) << "the lossy stream, as the unpacker gives it";
    // Exactly one request means that the correction file is not even looked for, which comparing
    // the bytes alone would not show.
    EXPECT_EQ(factory.requested, std::vector<std::wstring>{L"hybrid.wv"});
}

TEST_F(InputSourceTest, AsksForACorrectionFileOnlyBesideALocalWvFile) {
    const wchar_t* paths[] = {L"hybrid.WV", L"http://host/hybrid.wv", L"pcm16.wav"};
    for (const wchar_t* path : paths) {
        factory.requested.clear();
        auto source = MakeSource();
        // The answer is ignored because only the requests matter here. The correction setting is
        // on, so it is the path that prevents a second request: the ending is matched in lower
        // case.
        source->Open(path);
        EXPECT_EQ(factory.requested, std::vector<std::wstring>{path}) << path;
    }
}

TEST_F(InputSourceTest, FailsWhenTheFactoryGivesNoCorrectionReader) {
    // A null reader makes Open fail as a whole, unlike a reader that is merely not open, with
    // which the track still plays lossy.
    factory.refused.insert(L"hybrid.wvc");
    auto source = MakeSource();
    EXPECT_EQ(source->Open(L"hybrid.wv"), IVTAudioInput::kFailure);
    char byte = 0;
    EXPECT_EQ(source->Read(&byte, 1), IVTAudioInput::kFailure);
}

TEST_F(InputSourceTest, ATrackWithoutItsCorrectionFilePlaysLossy) {
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"lossy.wv"), IVTAudioInput::kSuccess);
    EXPECT_TRUE(ReadToEnd(*source) == ExpectedBytes("lossy"));
}

/// Pairs of DSD frames in doubles, as the host takes them: the odd last frame has no partner.
Bytes WordsInDoubles(const Bytes& dsd, int channels) {
    Bytes out;
    const size_t frames = dsd.size() / channels;
    // With 5 frames the pairs are 0 with 1 and 2 with 3, and frame 4 is dropped.
    for (size_t frame = 0; frame + 1 < frames; frame += 2) {
        for (int channel = 0; channel < channels; ++channel) {
            // The earlier frame goes into the high byte: 0x12 followed by 0x34 gives 0x1234.
            const int word = dsd[frame * channels + channel] << 8 | dsd[(frame + 1) * channels + channel];
            // Scales by 2 to the power of -23, so even the largest word, 65535, stays below 1/128.
            const double value = std::ldexp(word, -23);
            const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
            out.insert(out.end(), bytes, bytes + sizeof value);
        }
    }
    return out;
}

/// The library's own PCM for a DSD file, from a bare decoding loop.
Bytes LibraryPcm(const char* path) {
    char error[80] = {};
    WavpackContext* context = WavpackOpenFileInput(path, error, OPEN_DSD_AS_PCM, 0);
    EXPECT_NE(context, nullptr) << error;
    // EXPECT_NE does not leave the function, so a null context has to be caught before the library
    // is asked about it.
    if (!context) return {};
    const int channels = WavpackGetNumChannels(context);
    const int width = WavpackGetBytesPerSample(context);
    std::vector<int32_t> samples(4096 * channels);
    Bytes out;
    while (const uint32_t frames = WavpackUnpackSamples(context, samples.data(), 4096)) {
        // The library counts frames, each with one sample per channel, so 4096 stereo frames fill
        // 8192 entries.
        for (size_t i = 0; i < frames * channels; ++i) {
            // Writes the low byte first and only as many bytes as the sample width: 0x123456 at
            // width 3 becomes 56 34 12.
            for (int byte = 0; byte < width; ++byte) out.push_back(static_cast<uint8_t>(samples[i] >> (8 * byte)));
        }
    }
    WavpackCloseFile(context);
    return out;
}

TEST_F(InputSourceTest, GivesDsdAsBytesAsDoublesAndAsPcm) {
    struct DsdFixture {
        const char* name;
        const char* path;
        int channels;
    };
    const DsdFixture fixtures[] = {{"dsd2", "dsd2.wv", 2}, {"dsd6", "dsd6.wv", 6}};
    for (const DsdFixture& fixture : fixtures) {
        const Bytes dsd = ExpectedBytes(fixture.name);
        EXPECT_TRUE(Decode(fixture.name, kDsdModeBytes) == dsd) << fixture.name;
        // Mode 3 gives the same bytes as mode 1 for these files, and mode 4 below the same doubles
        // as mode 2.
        EXPECT_TRUE(Decode(fixture.name, L"3") == dsd) << fixture.name;
        EXPECT_TRUE(Decode(fixture.name, kDsdModeDoubles) == WordsInDoubles(dsd, fixture.channels)) << fixture.name;
        EXPECT_TRUE(Decode(fixture.name, L"4") == WordsInDoubles(dsd, fixture.channels)) << fixture.name;
        const Bytes pcm = Decode(fixture.name);
        // Two empty results would compare equal, so this makes sure that something was decoded.
        EXPECT_FALSE(pcm.empty());
        EXPECT_TRUE(pcm == LibraryPcm(fixture.path)) << fixture.name;
    }
}

TEST_F(InputSourceTest, FallsBackToPcmAboveTheRateLimit) {
    // The limit is inclusive: at 2822400 the file stays native DSD, and at 2822399 it becomes PCM.
    const std::wstring atLimit = std::to_wstring(kDsd64BitRate);
    const std::wstring belowLimit = std::to_wstring(kDsd64BitRate - 1);
    EXPECT_TRUE(Decode("dsd2", kDsdModeBytes, atLimit.c_str()) == ExpectedBytes("dsd2"));
    EXPECT_TRUE(Decode("dsd2", kDsdModeBytes, belowLimit.c_str()) == Decode("dsd2"));

    auto source = MakeSource();
    source->SetInfo(InputOption::DsdMode, kDsdModeBytes);
    source->SetInfo(InputOption::DsdRateLimit, belowLimit.c_str());
    ASSERT_EQ(source->Open(L"dsd2.wv"), IVTAudioInput::kSuccess);
    // One bit per sample is how a source reports native DSD, so after the fallback it must answer
    // something else.
    EXPECT_NE(Info(*source, InputInfo::BitsPerSample), L"1");
    EXPECT_EQ(Info(*source, InputInfo::OutputFormat), L"(failed)");
}

TEST_F(InputSourceTest, DescribesNativeDsdInTheOutputFormatRecord) {
    struct Expectation {
        const wchar_t* mode;
        uint32_t rate;
        uint16_t bits;
        uint16_t blockAlign;
        GUID subformat;
        uint32_t flags;
    };
    // As bytes, each channel has 2822400 / 8 = 352800 samples a second and a block takes 6 x 1 = 6
    // bytes. As doubles, 16 bits go into each value, so the rate is 176400 and a block takes 6 x 8
    // = 48 bytes.
    const Expectation cases[] = {
        {kDsdModeBytes, kDsd64BitRate / 8, 8, 6, AudioSubformat::kDsdBytes, VTAudioFormat::kIntegerSamples},
        {kDsdModeDoubles, kDsd64BitRate / 16, 64, 48, AudioSubformat::kDsdWordsInDoubles, 0},
    };
    for (const Expectation& expected : cases) {
        auto source = MakeSource();
        source->SetInfo(InputOption::DsdMode, expected.mode);
        ASSERT_EQ(source->Open(L"dsd6.wv"), IVTAudioInput::kSuccess);
        EXPECT_EQ(Info(*source, InputInfo::BitsPerSample), L"1");
        const std::wstring text = Info(*source, InputInfo::OutputFormat);
        ASSERT_EQ(text.size(), 3816U);

        VTAudioFormat format;
        format.channels = 6;
        format.formatTag = VTAudioFormat::kExtensibleTag;
        format.samplesPerSecond = expected.rate;
        format.bitsPerSample = format.validBitsPerSample = expected.bits;
        format.blockAlign = expected.blockAlign;
        format.averageBytesPerSecond = expected.blockAlign * expected.rate;
        format.extensionSize = VTAudioFormat::kExtensionSize;
        format.subformat = expected.subformat;
        format.SetChannelLayout();
        format.flags = expected.flags;
        // Comparing the encoded text checks the complete record, including fields that this test
        // leaves at their defaults.
        EXPECT_EQ(text, std::wstring(format.ToBase64().View())) << expected.mode;
    }
}

TEST_F(InputSourceTest, ContinuesFromTheExactSampleAfterASeek) {
    const Bytes expected = ExpectedBytes("long");
    constexpr size_t kFrameBytes = 4;
    const double times[] = {0, 1234.5, 5000, 9999};
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"long.wv"), IVTAudioInput::kSuccess);
    ASSERT_EQ(Info(*source, InputInfo::DurationMs), L"10000");
    for (const double ms : times) {
        ASSERT_EQ(source->SetInfo(InputOption::PositionMs, std::to_wstring(ms).c_str()), IVTAudioInput::kSuccess);
        // The time is rounded down to a frame: 1234.5 ms is 54441.45 frames of 441000, so reading
        // starts at frame 54441, byte 217764. Each pass reads to the end, so every seek after the
        // first also starts from an ended stream.
        const auto frame = static_cast<size_t>(ms / 10000 * 441000);
        const Bytes rest = ReadToEnd(*source);
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), expected.begin() + frame * kFrameBytes, expected.end()))
            << ms << " ms gives " << rest.size() << " bytes";
        EXPECT_EQ(rest.size(), expected.size() - frame * kFrameBytes) << ms;
    }
}

TEST_F(InputSourceTest, RefusesASeekOutsideTheStreamAndGoesOnWhereItWas) {
    const Bytes expected = ExpectedBytes("long");
    // The stream lasts 10000 ms, and that time itself is already outside. Text that is no number,
    // or no finite one, must be refused instead of being taken as 0.
    const wchar_t* refused[] = {L"10000", L"25000", L"1e300", L"-1", L"abc", L"", L"nan", L"inf"};
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"long.wv"), IVTAudioInput::kSuccess);
    // With 4-byte frames, 1001 bytes end one byte into a frame, so a refused seek must also keep
    // the rest of a partly delivered frame.
    Bytes head(1001);
    ASSERT_EQ(source->Read(head.data(), std::ssize(head)), std::ssize(head));
    for (const wchar_t* value : refused) {
        EXPECT_EQ(source->SetInfo(InputOption::PositionMs, value), IVTAudioInput::kFailure) << value;
    }
    const Bytes rest = ReadToEnd(*source);
    head.insert(head.end(), rest.begin(), rest.end());
    EXPECT_TRUE(head == expected);
}

TEST_F(InputSourceTest, SeeksBackAfterTheEnd) {
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"pcm16.wv"), IVTAudioInput::kSuccess);
    ReadToEnd(*source);
    char byte = 0;
    // Makes sure that the end has been reached, so that the seek has to revive a finished stream.
    EXPECT_EQ(source->Read(&byte, 1), 0);
    ASSERT_EQ(source->SetInfo(InputOption::PositionMs, L"0"), IVTAudioInput::kSuccess);
    EXPECT_TRUE(ReadToEnd(*source) == ExpectedBytes("pcm16"));
}

TEST_F(InputSourceTest, KeepsItsPlaceWhenTheLibraryFailsToSeek) {
    // The file has lost its second half, so the library cannot reach a time there.
    const Bytes expected = ExpectedBytes("long");
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"truncated.wv"), IVTAudioInput::kSuccess);
    Bytes head(40000);
    ASSERT_EQ(source->Read(head.data(), std::ssize(head)), std::ssize(head));
    EXPECT_EQ(source->SetInfo(InputOption::PositionMs, L"9000"), IVTAudioInput::kFailure);
    const ReadResult rest = ReadUntilStop(*source, kHostReadSizes);
    EXPECT_EQ(rest.last, 0);
    head.insert(head.end(), rest.bytes.begin(), rest.bytes.end());
    // At least 60000 of the compared bytes come from after the failed seek, which shows that
    // decoding resumed at the old place. Bytes past 100000 are not compared, as the stream breaks
    // off somewhere later.
    ASSERT_GT(head.size(), 100000U);
    ASSERT_LT(head.size(), expected.size());
    EXPECT_TRUE(std::equal(head.begin(), head.begin() + 100000, expected.begin()));
}

TEST_F(InputSourceTest, EndsCleanlyOnFilesThatAreNotWholeWavPackFiles) {
    const wchar_t* paths[] = {L"missing.wv", L"empty.wv", L"notwavpack.wv", L"truncated.wv", L"damaged.wv"};
    for (const wchar_t* path : paths) {
        auto source = MakeSource();
        // A file may either be refused or open and stop early. After a refusal each call must
        // fail, and after a successful open the reading must end with 0 rather than -1.
        if (source->Open(path) != IVTAudioInput::kSuccess) {
            char byte = 0;
            EXPECT_EQ(source->Read(&byte, 1), IVTAudioInput::kFailure) << path;
            EXPECT_EQ(source->SetInfo(InputOption::PositionMs, L"0"), IVTAudioInput::kFailure) << path;
            for (const InputInfo code : {InputInfo::Bitrate, InputInfo::PositionMs, InputInfo::OutputFormat}) {
                EXPECT_EQ(Info(*source, code), L"(failed)") << path;
            }
            continue;
        }
        const ReadResult result = ReadUntilStop(*source, kHostReadSizes);
        EXPECT_EQ(result.last, 0) << path;
        EXPECT_LE(result.bytes.size(), ExpectedBytes("long").size()) << path;
    }
}

TEST_F(InputSourceTest, ASecondOpenStartsClean) {
    auto source = MakeSource();
    source->SetInfo(InputOption::DsdMode, kDsdModeBytes);
    ASSERT_EQ(source->Open(L"dsd2.wv"), IVTAudioInput::kSuccess);
    // Stops partway through the DSD file, so leftover bytes or a remembered DSD format would show
    // in the next file's output.
    Bytes some(333);
    source->Read(some.data(), std::ssize(some));
    ASSERT_EQ(source->Open(L"pcm16.wv"), IVTAudioInput::kSuccess);
    // The first file's reader has been released by the second Open.
    EXPECT_EQ(factory.liveReaders, 1);
    EXPECT_EQ(Info(*source, InputInfo::BitsPerSample), L"16");
    EXPECT_TRUE(ReadToEnd(*source) == ExpectedBytes("pcm16"));
    EXPECT_EQ(source->Open(L"missing.wv"), IVTAudioInput::kFailure);
    // With no file open the channel count is still answered, as -1, where other codes such as the
    // bitrate fail.
    EXPECT_EQ(Info(*source, InputInfo::Channels), L"-1");
}

TEST_F(InputSourceTest, FailsToOpenWhenMemoryRunsOut) {
    auto source = MakeSource();
    // Raising the allowance from 0 to 7 moves the failure through successive allocations. Open
    // must need more than seven for this to hold, so a change that saves allocations may call for
    // a lower bound.
    for (long allowed = 0; allowed < 8; ++allowed) {
        const ScopedOutOfMemory outOfMemory(allowed);
        EXPECT_EQ(source->Open(L"hybrid.wv"), IVTAudioInput::kFailure) << allowed;
    }
    EXPECT_EQ(factory.liveReaders, 0);
    ASSERT_EQ(source->Open(L"hybrid.wv"), IVTAudioInput::kSuccess);
    EXPECT_TRUE(ReadToEnd(*source) == ExpectedBytes("hybrid"));
}

TEST_F(InputSourceTest, AllocatesNothingWhileReading) {
    auto source = MakeSource();
    ASSERT_EQ(source->Open(L"long.wv"), IVTAudioInput::kSuccess);
    Bytes buffer(16384);
    // The first read comes before the count is taken, so the check covers only the reads that
    // follow it.
    source->Read(buffer.data(), std::ssize(buffer));
    const long before = TotalAllocations();
    while (source->Read(buffer.data(), std::ssize(buffer)) > 0) {
    }
    EXPECT_EQ(TotalAllocations(), before);
}

TEST_F(InputSourceTest, AnswersItsOwnInformation) {
    auto source = MakeSource();
    EXPECT_EQ(Info(*source, InputInfo::PluginName), L"WavPack input plug-in");
    EXPECT_EQ(Info(*source, InputInfo::FileTypeFilter), L"WV;WavPack (*.wv)");
    EXPECT_EQ(Info(*source, InputInfo::HasKnownSize), L"0");
    ASSERT_EQ(source->Open(L"long.wv"), IVTAudioInput::kSuccess);
    EXPECT_EQ(Info(*source, InputInfo::HasKnownSize), L"1");
    EXPECT_EQ(Info(*source, InputInfo::HostQuery24), L"4");

    // The preset text shows that this query succeeds without writing an answer.
    VTString text(L"unchanged");
    VTDllString out(text);
    EXPECT_EQ(source->GetInfo(InputInfo::HostQuery16, &out), IVTAudioInput::kSuccess);
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(source->SetInfo(InputOption::DsdMode, L"1"), IVTAudioInput::kFailure) << "though the mode is kept";
    EXPECT_EQ(source->SetInfo(InputOption::OpenMode, L"-1"), IVTAudioInput::kSuccess);

    ASSERT_EQ(source->SetInfo(InputOption::PositionMs, L"5000"), IVTAudioInput::kSuccess);
    Bytes some(4096);
    source->Read(some.data(), std::ssize(some));
    const int position = std::stoi(Info(*source, InputInfo::PositionMs));
    // The read takes 1024 frames, about 23 ms, but the bounds allow up to a second, so the test
    // does not depend on how far decoding runs ahead.
    EXPECT_GE(position, 5000);
    EXPECT_LT(position, 6000);
    EXPECT_GT(std::stoi(Info(*source, InputInfo::Bitrate)), 0);
}

}  // namespace
