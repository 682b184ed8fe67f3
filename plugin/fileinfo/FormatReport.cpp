/*
 * Turns the mode bits, version and numbers of a WavPack file into two texts: a one-line field and
 * a report of several lines. Both test the same bits but keep their own word tables, since the
 * separators differ, and share the loop that picks the speed words. They keep no state between
 * calls and use only constants of the library.
 */
#include "plugin/fileinfo/FormatReport.h"

#include <wavpack/wavpack.h>

#include <span>
#include <utility>

#include "foundation/text/FormatString.h"

namespace {

using ModeWord = std::pair<int, const wchar_t*>;

constexpr float kHertzPerKilohertz = 1000;

/// Appends the word of each speed bit that is set, or `normal` when none is.
void AppendSpeed(VTString& text, std::span<const ModeWord> words, const wchar_t* normal, int mode) {
    bool any = false;
    for (const auto& [bit, word] : words) {
        if (!(mode & bit)) continue;
        text += word;
        any = true;
    }
    if (!any) text += normal;
}

}  // namespace

VTString CompressionText(int mode, int version) {
    static constexpr ModeWord kSpeeds[] = {{MODE_HIGH, L"/ High"}, {MODE_FAST, L"/ Fast"}, {MODE_EXTRA, L"/ Extra"}};
    VTString text = L" ";
    if (mode & MODE_WVC) text += L"w/wvc";
    if (mode & MODE_HYBRID) text += L"Hybrid";
    text += (mode & MODE_LOSSLESS) ? L" (Lossless)" : L" (Lossy)";
    AppendFormat(text, L" / FV %d  ", version);
    // The words are joined as they stand, in table order: MODE_HIGH with MODE_EXTRA gives "/ High/
    // Extra".
    AppendSpeed(text, kSpeeds, L"/ Normal", mode);
    return text;
}

VTString FormatReport(const WavpackFormat& format) {
    static constexpr ModeWord kSpeeds[] = {{MODE_HIGH, L"High, "}, {MODE_FAST, L"Fast, "}, {MODE_EXTRA, L"Extra, "}};
    VTString text = L"Wavpack";
    if (format.mode & MODE_WVC) text += L" w/wvc";
    if (format.mode & MODE_HYBRID) text += L" Hybrid";
    text += (format.mode & MODE_LOSSLESS) ? L" (Lossless)\n" : L" (Lossy)\n";
    AppendFormat(text, L"  Format Version %d\n", format.version);
    if (format.mode & MODE_FLOAT) text += L"  Float Mode\n";
    text += L"  ";
    // Each word brings its own comma and space, because the ratio follows on the same line: "
    // High, Ratio = 0.55".
    AppendSpeed(text, kSpeeds, L"Normal, ", format.mode);
    AppendFormat(text, L"Ratio = %.2f\n", format.ratio);
    const float kilohertz = static_cast<float>(format.sampleRate) / kHertzPerKilohertz;
    AppendFormat(text, L"  %.1f kHz Sample Rate\n", static_cast<double>(kilohertz));
    AppendFormat(text, L"  %d Bits Per Sample\n  %d Channels\n\n", format.bitsPerSample, format.channels);
    return text;
}
