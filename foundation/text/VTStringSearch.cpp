#include <algorithm>
#include <cwchar>
#include <optional>
#include <span>

#include "foundation/containers/VTArray.h"
#include "foundation/contracts/IVTStringServices.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"
#include "foundation/text/VTStringWriter.h"

namespace {

using Hit = VTString::VTStringReplaceHit;
using Hits = VTArray<Hit, const Hit&, 0>;
using SearchTexts = std::span<const wchar_t* const>;

constexpr int kNotFound = -1;

IVTStringServices* StringServices() {
    return ToolsService(&IVTTools::GetStringServices, /*create=*/true);
}

int LengthOf(const wchar_t* text) {
    return CheckedTextLength(ViewOf(text).size());
}

/// The position of `what` at or after `from`. Case is ignored when there is a service.
int Find(IVTStringServices* service, const VTString& text, int from, const wchar_t* what) {
    const wchar_t* rest = text.GetText() + from;
    if (!service) {
        const wchar_t* match = std::wcsstr(rest, what);
        return match ? static_cast<int>(match - text.GetText()) : kNotFound;
    }
    // A linguistic match may be shorter than `what`; one that would then reach beyond the text is of no use.
    const int offset = service->Find(rest, what, IVTStringServices::kIgnoreCase);
    return offset >= 0 && offset <= text.GetLength() - from - LengthOf(what) ? from + offset : kNotFound;
}

std::optional<Hit> NextHit(IVTStringServices* service, const VTString& text, int from, SearchTexts search) {
    std::optional<Hit> first;
    for (int index = 0; index < std::ssize(search); ++index) {
        const int position = Find(service, text, from, search[index]);
        if (position != kNotFound && (!first || position < first->position)) first = Hit{index, position};
    }
    return first;
}

/// What becomes of the hits of `VTString::ReplaceMultiple`.
struct Replacement {
    SearchTexts search;
    const wchar_t* const* replace;
    bool keepMatch;
    std::wstring_view prefix;
    std::wstring_view suffix;

    /// Hands the pieces of the new text to `put`, in order.
    template <class Put>
    void ForEachPiece(std::wstring_view text, const Hits& hits, Put put) const {
        size_t done = 0;
        for (const Hit& hit : hits) {
            const std::wstring_view match = text.substr(hit.position, LengthOf(search[hit.index]));
            put(text.substr(done, hit.position - done));
            put(prefix);
            put(keepMatch ? match : ViewOf(replace ? replace[hit.index] : nullptr));
            put(suffix);
            done = hit.position + match.size();
        }
        put(text.substr(done));
    }

    VTString Apply(std::wstring_view text, const Hits& hits) const {
        uint64_t length = 0;
        ForEachPiece(text, hits, [&](std::wstring_view piece) { length += piece.size(); });

        VTString result;
        if (length > 0) {
            VTStringWriter writer(result, CheckedTextLength(length));
            ForEachPiece(text, hits, [&](std::wstring_view piece) { writer.Put(piece); });
        }
        return result;
    }
};

/// The position of the `close` that ends a range whose inside begins at `position`. An empty `nestedOpen` opens none.
int FindClose(const VTString& text, int position, const wchar_t* nestedOpen, const wchar_t* close) {
    const int openLength = LengthOf(nestedOpen);
    const int closeLength = LengthOf(close);
    int depth = 1;
    while (position < text.GetLength()) {
        const wchar_t* rest = text.GetText() + position;
        if (openLength > 0 && CompareNoCaseN(rest, nestedOpen, openLength) == 0) {
            ++depth;
            position += openLength;
        } else if (CompareNoCaseN(rest, close, closeLength) == 0) {
            if (--depth == 0) return position;
            position += closeLength;
        } else {
            ++position;
        }
    }
    return kNotFound;
}

}  // namespace

int VTString::ReplaceMultiple(const wchar_t* const* search, const wchar_t* const* replace, int count,
                              bool caseSensitive, bool keepMatch, const wchar_t* prefix, const wchar_t* suffix) {
    if (!search || count < 1) return 0;
    const SearchTexts texts(search, count);
    if (std::ranges::any_of(texts, [](const wchar_t* text) { return ViewOf(text).empty(); })) return 0;

    IVTStringServices* service = caseSensitive ? nullptr : StringServices();
    Hits hits;
    int position = 0;
    while (const std::optional<Hit> hit = NextHit(service, *this, position, texts)) {
        hits.Add(*hit);
        position = hit->position + LengthOf(texts[hit->index]);
    }
    if (hits.IsEmpty()) return 0;

    *this = Replacement{texts, replace, keepMatch, ViewOf(prefix), ViewOf(suffix)}.Apply(View(), hits);
    return hits.GetCount();
}

int VTString::Replace(const wchar_t* search, const wchar_t* replace, bool caseSensitive) {
    return ReplaceMultiple(&search, &replace, 1, caseSensitive);
}

bool VTString::FindBetween(int& start, int& end, const wchar_t* open, const wchar_t* close, int from, bool include,
                           bool nested, bool toEnd) const {
    start = end = kNotFound;
    from = std::max(from, 0);
    IVTStringServices* service = from < GetLength() ? StringServices() : nullptr;
    const int openAt = service ? Find(service, *this, from, open ? open : L"") : kNotFound;
    if (openAt == kNotFound) return false;

    const int inside = openAt + LengthOf(open);
    const int closeAt = FindClose(*this, inside, nested ? open : nullptr, close);
    if (closeAt == kNotFound && !toEnd) return false;

    start = include ? openAt : inside;
    end = closeAt == kNotFound ? GetLength() : closeAt + (include ? LengthOf(close) : 0);
    return true;
}

VTString VTString::GetBetween(const wchar_t* open, const wchar_t* close, int from, bool include, bool nested,
                              bool toEnd) const {
    int start = 0;
    int end = 0;
    return FindBetween(start, end, open, close, from, include, nested, toEnd) ? Mid(start, end - start) : VTString();
}
