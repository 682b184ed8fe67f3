/*
 * Checks with tables of input and expected text how a track number is split off a path and how
 * WavPack mode flags and format values are put into words. The tests call free functions on plain
 * values, so they open no file. Spaces, slashes and line breaks in the expected texts count, so
 * any change of layout has to be made here too.
 */
#include <gtest/gtest.h>
#include <wavpack/wavpack.h>

#include <string>

#include "plugin/fileinfo/FormatReport.h"
#include "plugin/fileinfo/SplitTrackSuffix.h"
#include "tests/support/StringPrinter.h"

namespace {

TEST(SplitTrackSuffix, TakesTheNumberBehindTheFirstLowerCaseSuffix) {
    struct Case {
        const wchar_t* text;
        bool split;
        const wchar_t* path;
        int track;
    };
    // In "a.wv;1.wv;2" the first ".wv;" decides: the path is "a.wv", and the number read from
    // "1.wv;2" stops at the dot and gives 1.
    const Case cases[] = {
        {L"C:\\a\\Song.wv;3", true, L"C:\\a\\Song.wv", 3},
        {L"Song.wv;12abc", true, L"Song.wv", 12},
        {L"Song.wv;abc", true, L"Song.wv", 0},
        {L"Song.wv;", true, L"Song.wv", 0},
        {L"a.wv;1.wv;2", true, L"a.wv", 1},
        {L"Song.WV;3", false, L"Song.WV;3", 99},
        {L"Song.wv", false, L"Song.wv", 99},
        {L"", false, L"", 99},
    };
    for (const Case& row : cases) {
        // No row expects "(old)", so the path must be assigned even without a split, while the
        // track must then keep its 99.
        VTString path = L"(old)";
        int track = 99;
        EXPECT_EQ(SplitTrackSuffix(row.text, path, track), row.split) << row.text;
        EXPECT_EQ(path, row.path) << row.text;
        EXPECT_EQ(track, row.track) << row.text;
    }
}

TEST(CompressionText, NamesTheKindTheVersionAndTheSpeeds) {
    const std::pair<int, const wchar_t*> cases[] = {
        {MODE_LOSSLESS, L"  (Lossless) / FV 5  / Normal"},
        {MODE_HYBRID, L" Hybrid (Lossy) / FV 5  / Normal"},
        {MODE_WVC | MODE_HYBRID | MODE_LOSSLESS | MODE_HIGH, L" w/wvcHybrid (Lossless) / FV 5  / High"},
        {MODE_FAST | MODE_EXTRA, L"  (Lossy) / FV 5  / Fast/ Extra"},
    };
    for (auto [mode, text] : cases) EXPECT_EQ(CompressionText(mode, 5), text) << mode;
}

TEST(FormatReport, DescribesTheFormatLineByLine) {
    const WavpackFormat hybrid{.mode = MODE_WVC | MODE_HYBRID | MODE_LOSSLESS | MODE_FLOAT | MODE_HIGH | MODE_EXTRA,
                               .version = 4,
                               .ratio = 0.4567,
                               .sampleRate = 44100,
                               .bitsPerSample = 32,
                               .channels = 2};
    EXPECT_EQ(FormatReport(hybrid),
              L"Wavpack w/wvc Hybrid (Lossless)\n  Format Version 4\n  Float Mode\n  High, Extra, Ratio = 0.46\n"
              L"  44.1 kHz Sample Rate\n  32 Bits Per Sample\n  2 Channels\n\n");
    // Without any flag the kind is lossy, the speed is Normal and the float line is left out.
    const WavpackFormat plain{
        .mode = 0, .version = 5, .ratio = 1, .sampleRate = 352800, .bitsPerSample = 8, .channels = 6};
    EXPECT_EQ(FormatReport(plain),
              L"Wavpack (Lossy)\n  Format Version 5\n  Normal, Ratio = 1.00\n"
              L"  352.8 kHz Sample Rate\n  8 Bits Per Sample\n  6 Channels\n\n");
}

}  // namespace
