#pragma once

#include <cstdint>

#include "apetag/Tag.h"
#include "foundation/containers/VTByteBuffer.h"
#include "foundation/contracts/IVTDllString.h"
#include "foundation/files/VTFileName.h"
#include "plugin/tags/ICoverArtFiles.h"

/// The front cover as the APEv2 item "Cover Art (front)", exchanged with the host through files.
///
/// A read writes the picture to a new file in the temporary folder, which then belongs to the host. A write loads the
/// picture through the reader module, so that a URL does as well as a local file.
class CCoverArtFiles final : public ICoverArtFiles {
public:
    /// The largest picture that a tag takes.
    static constexpr int64_t kMaxPictureBytes = 0xFFFFFF;

    /// False when there is no picture or it cannot be written; the path is then left as it was, and no file is left.
    bool ReadCoverArt(const APE::Tag& tag, IVTDllString& path) override;

    /// False when the picture cannot be loaded, is empty or too large, or the tag refuses it (a read-only picture is
    /// neither replaced nor removed); the tag is then unchanged. Removing a picture that is not there succeeds.
    bool WriteCoverArt(APE::Tag& tag, const wchar_t* source) override;

private:
    /// Refuses a resource that is known to be far too large before reading it, so that a wrong name cannot fill the
    /// host's memory.
    static bool LoadPicture(const VTFileName& source, VTByteBuffer& picture);
};
