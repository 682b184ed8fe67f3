#pragma once

#include "foundation/contracts/Deletable.h"
#include "foundation/contracts/IVTDllString.h"

/// The host's view of one file's format facts and tag.
class IVTAudioFileInfo : public IVTDeletable {
public:
    virtual bool GetField(const wchar_t* name, IVTDllString* out) = 0;
    /// The change reaches the file at `Close`, or when the object is deleted.
    virtual bool SetField(const wchar_t* name, const wchar_t* value) = 0;
    virtual bool GetInfoText(IVTDllString* out) = 0;
    virtual bool Open(const wchar_t* path) = 0;
    /// False when a changed tag could not be saved.
    virtual bool Close() = 0;
    virtual int Reserved() = 0;

protected:
    ~IVTAudioFileInfo() = default;
};
