#pragma once

#include "foundation/contracts/Deletable.h"
#include "foundation/contracts/IVTAudioFileInfo.h"
#include "foundation/contracts/IVTReader.h"

/// The general part of a file-information object: the host's reader factory, through which every file is opened.
class VTAudioFileInfoBase : public VTDeletable<IVTAudioFileInfo> {
public:
    /// The factory stays the host's, and must outlive the object.
    explicit VTAudioFileInfoBase(IVTReaderFactory* factory) : m_factory(factory) {}

protected:
    IVTReaderFactory* m_factory;
};
