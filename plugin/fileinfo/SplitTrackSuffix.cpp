/*
 * Searches a text for the track suffix, reads the number behind it and cuts the path there.
 */
#include "plugin/fileinfo/SplitTrackSuffix.h"

#include <cwchar>
#include <string_view>

namespace {

constexpr std::wstring_view kTrackSuffix = L".wv;";
/// What stays of the suffix in the path.
constexpr size_t kKeptSuffix = kTrackSuffix.size() - 1;
constexpr int kDecimal = 10;

}  // namespace

bool SplitTrackSuffix(const VTString& text, VTString& path, int& track) {
    path = text;
    const size_t at = text.View().find(kTrackSuffix);
    if (at == std::wstring_view::npos) return false;
    // In "Song.wv;3" the suffix is at 4, so the number is read from 8 and 7 characters stay.
    track = static_cast<int>(std::wcstol(text.GetText() + at + kTrackSuffix.size(), nullptr, kDecimal));
    path = text.Left(static_cast<int>(at + kKeptSuffix));
    return true;
}
