#include "foundation/text/FormatString.h"
#include "plugin/tags/CAPETagHolder.h"

namespace {

/// A longer value is only measured.
constexpr int kLargestListedValue = 256;
constexpr wchar_t kReportListDelimiter[] = L"; ";
constexpr double kVersionThousandths = 1000;

void AppendTagKind(const APE::Tag& tag, VTString& text) {
    if (tag.GetHasID3Tag() && tag.GetHasAPETag()) {
        text += L"Tag: Corrupt\r\n";
    } else if (tag.GetHasID3Tag()) {
        text += L"Tag: ID3v1.1\r\n";
    } else if (tag.GetHasAPETag()) {
        const double version = tag.GetAPETagVersion() / kVersionThousandths;
        AppendFormat(text, L"Tag: APE Tag %.2f (%d bytes)\r\n", version, tag.GetTagBytes());
    } else {
        text += L"Tag: None\r\n";
    }
}

void AppendItem(const APE::Tag& tag, int index, VTString& text) {
    // As it stands, so that a value which is only measured is not read from the file for that.
    const APE::TagField& item = tag.PeekTagField(index);
    const std::wstring name = item.GetFieldName();
    if (item.GetFieldValueSize() > kLargestListedValue) {
        AppendFormat(text, L"   %s: %s (%d bytes)\r\n", name.c_str(), L"<too large to display>",
                     item.GetFieldValueSize());
        return;
    }
    // The item's own text, not the first of its key: a careless writer may have repeated the key.
    const APE::TagField* read = tag.GetTagField(index);
    const std::optional<std::wstring> value = read ? read->GetText(kReportListDelimiter) : std::nullopt;
    AppendFormat(text, L"   %s: %s\r\n", name.c_str(), value ? value->c_str() : L"<invalid data>");
}

}  // namespace

void CAPETagHolder::AppendTagReport(VTString& text) const {
    AppendTagKind(m_tag, text);
    // A value that can no longer be read is the item's own fault, and the items behind it are listed all the same.
    for (int index = 0; index < m_tag.GetFieldCount(); ++index) AppendItem(m_tag, index, text);
}
