#pragma once

#include "apetag/Tag.h"
#include "foundation/contracts/IVTDllString.h"

/// The front cover, which travels between the host and the tag as an image file: the host's field "Image File".
///
/// The tag holder hands that field to this, and has no other use for files.
class ICoverArtFiles {
public:
    virtual ~ICoverArtFiles() = default;

    /// Writes the stored picture to a new temporary file and answers its path.
    virtual bool ReadCoverArt(const APE::Tag& tag, IVTDllString& path) = 0;
    /// Stores the picture of a local file or URL in the tag; an empty `source` removes it.
    virtual bool WriteCoverArt(APE::Tag& tag, const wchar_t* source) = 0;
};
