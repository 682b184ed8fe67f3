#include "plugin/tags/CCoverArtFiles.h"

#include <utility>

#include "apetag/APEFormat.h"
#include "foundation/files/ApplicationFolders.h"
#include "foundation/files/CFileLoader.h"
#include "foundation/files/VTFileSystem.h"
#include "foundation/text/VTString.h"
#include "plugin/tags/CoverArtItem.h"

namespace {

constexpr wchar_t kCoverKey[] = L"Cover Art (front)";
constexpr wchar_t kTempFilePrefix[] = L"APE Image";

/// What is read at most: for a picture that fits, a gzip encoding may be a little larger than the picture.
constexpr int64_t kMaxTransferBytes = 2 * CCoverArtFiles::kMaxPictureBytes;

// A picture is written to its file in one piece, which the file layer takes up to this size.
static_assert(APE::kMaxTagSize <= INT32_MAX);

}  // namespace

bool CCoverArtFiles::ReadCoverArt(const APE::Tag& tag, IVTDllString& path) {
    const APE::TagField* item = tag.GetTagField(kCoverKey);
    const std::optional<CoverArtParts> cover = item ? SplitCoverArt(item->GetFieldValue()) : std::nullopt;
    if (!cover) return false;

    const VTString file = MakeTempFileName(kTempFilePrefix, CoverArtExtension(cover->name), /*folder=*/{});
    // The file layer removes what a failed write leaves.
    if (!SaveBufferToFile(VTFileName(file), cover->picture.data(), std::ssize(cover->picture))) return false;
    path.SetText(file.GetText(), file.GetLength());
    return true;
}

bool CCoverArtFiles::WriteCoverArt(APE::Tag& tag, const wchar_t* source) {
    // An empty value removes the picture, unless it is read-only; removing one that is not there succeeds.
    if (ViewOf(source).empty()) {
        return tag.SetFieldBinary(kCoverKey, {}, APE::TagField::kBinary) == APE::Result::Success;
    }

    const VTFileName name = VTFileName::Parsed(source);
    VTByteBuffer picture;
    if (!LoadPicture(name, picture)) return false;
    std::string value = MakeCoverArtValue(name.GetFileType(), picture.Bytes());
    return tag.SetFieldBinary(kCoverKey, std::move(value), APE::TagField::kBinary) == APE::Result::Success;
}

bool CCoverArtFiles::LoadPicture(const VTFileName& source, VTByteBuffer& picture) {
    CFileLoader loader;
    loader.maxBytes = kMaxTransferBytes;
    loader.failIfLarger = true;
    return loader.Load(source, &picture) && !picture.IsEmpty() && picture.GetSize() <= kMaxPictureBytes;
}
