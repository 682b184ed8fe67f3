#pragma once

#include "foundation/Win32.h"

#include <cstddef>
#include <cstdint>

#include "foundation/contracts/Deletable.h"

/// The request for a message box. It owns its texts, which start empty rather than null; whoever replaces one frees
/// the old one. The fields named for their offsets are the tools module's own.
struct VTMessageBoxInfo {
    VTMessageBoxInfo();
    VTMessageBoxInfo(const VTMessageBoxInfo&) = delete;
    VTMessageBoxInfo& operator=(const VTMessageBoxInfo&) = delete;
    ~VTMessageBoxInfo();

    /// Replaces one of the record's texts; a null `text` leaves the field null.
    static void SetText(BSTR& field, const wchar_t* text);

    BSTR text = nullptr;
    BSTR caption = nullptr;
    int32_t firstFlag = 1;
    BSTR thirdText = nullptr;
    BSTR fourthText = nullptr;
    BSTR fifthText = nullptr;
    int32_t secondFlag = 0;
    int32_t value52 = 0;
    BSTR texts56[256] = {};
    BSTR text2104 = nullptr;
    BSTR text2112 = nullptr;
    int32_t value2120 = 0;
    BSTR text2128 = nullptr;
    int32_t value2136 = 1;
    int32_t value2140 = -1;
    BSTR text2144 = nullptr;
    BSTR text2152 = nullptr;
    BSTR text2160 = nullptr;
};
static_assert(sizeof(VTMessageBoxInfo) == 2168);
static_assert(offsetof(VTMessageBoxInfo, firstFlag) == 16 && offsetof(VTMessageBoxInfo, thirdText) == 24);
static_assert(offsetof(VTMessageBoxInfo, secondFlag) == 48 && offsetof(VTMessageBoxInfo, texts56) == 56);
static_assert(offsetof(VTMessageBoxInfo, text2128) == 2128 && offsetof(VTMessageBoxInfo, value2140) == 2140);

/// Hears the cancel button of a wait message. Its deleting slot comes second; `VTDeletable` fills that all the same.
class IVTWaitMessageCallback {
public:
    /// May be called from the wait message's own thread.
    virtual void OnCancel() = 0;
    virtual void* Destroy(unsigned flags) = 0;

protected:
    ~IVTWaitMessageCallback() = default;
};

/// Tells the user about a long operation, until it is destroyed.
class IVTWaitMessage : public IVTDeletable {
public:
    virtual void SetText(const wchar_t* text, const wchar_t* detail) = 0;

protected:
    ~IVTWaitMessage() = default;
};

/// Windows that the tools module shows for us, so that they take the player's look.
class IVTUIServices {
public:
    virtual void InitMessageBox(VTMessageBoxInfo* info, int reserved1 = 0, int reserved2 = 1, int reserved3 = 1) = 0;
    virtual int ShowMessageBox(VTMessageBoxInfo* info, bool modal) = 0;
    /// A message that appears after `delayMs`, or null. The caller owns it, and `callback` must outlive it.
    virtual IVTWaitMessage* CreateWaitMessage(const wchar_t* text, uint32_t delayMs, int reserved1, bool cancelButton,
                                              int reserved2, int reserved3, IVTWaitMessageCallback* callback,
                                              int reserved4 = 1, int reserved5 = 0) = 0;

protected:
    ~IVTUIServices() = default;
};
