#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/containers/VTByteBuffer.h"
#include "foundation/containers/VTPtrHolder.h"
#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/Deletable.h"
#include "foundation/contracts/IVTReader.h"
#include "foundation/contracts/IVTUIServices.h"
#include "foundation/files/LoadCallbacks.h"
#include "foundation/files/VTFileName.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringArray.h"

/// Reads a local file or a URL into a byte buffer, or hands it to a writer: through the reader module, or for a local
/// file directly. It can show a wait message with a cancel button, stop at a byte limit, start at an offset, send
/// request headers, skip a resource that is no newer than a local copy, and decode gzip content.
///
/// One load runs at a time. `OnCancel` and `SetCancelled` may come from other threads; they abort a read that blocks.
/// The settings below stay from one load to the next, except the headers and the request body, which each load resets.
class CFileLoader final : public VTDeletable<IVTWaitMessageCallback>, public ICancelHelperCallback {
public:
    CFileLoader();
    ~CFileLoader() override;

    /// Restores the default headers and clears the request body.
    void Reset();

    /// The request headers, one to a line: blank lines and repeats (ignoring case) go, and "Accept-Encoding: gzip" is
    /// always among them.
    bool SetHeaders(const VTStringArray& lines);

    /// Reads the whole resource, or what the limits allow, into `out` (emptied first), or else into `writer`.
    ///
    /// With `*prepareWriter` set, the writer is asked to prepare first, and `*prepareWriter` tells whether it was. With
    /// a `*knownDate`, a web resource that is no newer and has the size of `localCopy` is not loaded, and `statusCode`
    /// becomes "304". Null pointers stand for false and for no date. On any failure `out` is empty.
    bool Load(const VTFileName& name, VTByteBuffer* out, IVTLoadWriter* writer = nullptr,
              const VTFileName& localCopy = {}, bool* prepareWriter = nullptr, const double* knownDate = nullptr);

    /// The wait message's cancel button.
    void OnCancel() override;
    bool SetCancelled(bool cancelled) override;

    /// The state that cancels a load; it may be shared with other work.
    VTCancelState* cancelState = &m_ownCancel;
    /// Not owned.
    IVTLoadProgress* progress = nullptr;
    /// 0 or less: no limit. Gzip content that decodes to more fails the load.
    int64_t maxBytes = -1;
    /// A known size above `maxBytes` fails the load, rather than being cut.
    bool failIfLarger = false;
    /// Cut back to the size when that is smaller.
    uint64_t startOffset = 0;
    /// Checks the first `checkAfterBytes` of the data, or all of it when it is shorter and `checkAtEnd` is set.
    IVTLoadValidator* validator = nullptr;
    uint32_t validatorArgument = 0;
    int32_t checkAfterBytes = 0;
    bool checkAtEnd = true;
    /// A text that the first part must hold, in the ANSI code page or in UTF-16.
    VTString requiredMarker;

    bool showWaitMessage = false;
    uint32_t waitDelayMs = 4000;
    bool waitCancelButton = true;
    bool hideNameInProgress = false;
    /// Names the resource in the progress text; a load fills in a generic name when it is empty.
    VTString displayName;
    VTString waitText = L"Working...";

    bool allowInternet = true;
    /// Otherwise a load without a writer reads a local file itself, and a URL fails.
    bool useReaderModule = true;
    /// Alternating names and values of information that a web reader is given.
    VTStringArray infoPairs;
    /// The body of a web request, which must outlive the load; `requestBuffer` may hold it.
    const void* requestBody = nullptr;
    int64_t requestBodyLength = 0;
    VTByteBuffer requestBuffer;
    uint32_t timeoutMs = 20000;

    // What the reader of the last load through the reader module reported.
    VTString location;
    VTString allHeaders;
    VTString statusCode;

private:
    bool LoadLocalFile(const VTFileName& name, VTByteBuffer* out);
    bool LoadThroughReader(const VTFileName& name, VTByteBuffer* out, IVTLoadWriter* writer,
                           const VTFileName& localCopy, bool* prepareWriter, IVTWaitMessage* waitMessage,
                           const double* knownDate);
    /// Sends the settings of a web request, and asks for the facts of its answer.
    void PrepareWebReader(IVTReader& reader);
    void ReadAnswerInfo(IVTReader& reader);
    bool IsNotModified(IVTReader& reader, const VTFileName& localCopy, double knownDate);
    /// Loops until the data is in or the load fails.
    bool Transfer(IVTReader& reader, VTByteBuffer* out, IVTLoadWriter* writer, int64_t size, bool isWeb,
                  IVTWaitMessage* waitMessage);
    bool PassesFirstPartChecks(VTByteBuffer& data) const;
    void ShowProgress(IVTWaitMessage& waitMessage, bool isWeb, int64_t done, int64_t total) const;
    bool Decode(IVTReader& reader, VTByteBuffer* out, IVTLoadWriter* writer, const VTFileName& localCopy);
    /// Aborts a read that may be blocking. Called under the lock.
    void AbortIfCancelled();

    VTCancelState m_ownCancel;
    VTCriticalSection m_lock;
    VTPtrHolder<IVTReader> m_reader;
    std::atomic<bool> m_busy = false;
};

/// Reads a whole file or URL through the reader module.
bool LoadFileToBuffer(VTByteBuffer* out, const VTFileName& name);
