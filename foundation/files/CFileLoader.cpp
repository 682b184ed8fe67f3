#include "foundation/files/CFileLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "foundation/contracts/IVTDateParser.h"
#include "foundation/contracts/IVTStringServices.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/files/CGzipHelper.h"
#include "foundation/files/Paths.h"
#include "foundation/files/VTFile.h"
#include "foundation/files/VTFileSystem.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/system/VTTimer.h"
#include "foundation/text/Bstr.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/TranslateText.h"
#include "foundation/text/VTStringMap.h"

namespace {

constexpr wchar_t kHeadersInfo[] = L"INFO_HEADERS";
constexpr wchar_t kAcceptGzip[] = L"Accept-Encoding: gzip";
constexpr wchar_t kNotModified[] = L"304";
/// Up to this many lines are compared with each other; more are told apart by their hashes.
constexpr int kMaxLinesCompared = 16;

constexpr int64_t kUnknownTotal = std::numeric_limits<int64_t>::max();
constexpr int kWebChunk = 65536;
constexpr int kFileChunk = 1048576;
constexpr DWORD kLargestLocalRead = 1 << 30;

/// Progress is reported only in steps of this fraction, and no more often than this.
constexpr float kProgressStep = 0.005f;
constexpr double kProgressIntervalMs = 500;

/// Removes every line that equals an earlier one, ignoring case.
void RemoveRepeatedLines(VTStringArray& lines) {
    if (lines.GetCount() > kMaxLinesCompared) {
        VTStringCRCUniqueList seen;
        VTStringArray kept;
        for (int i = 0; i < lines.GetCount(); ++i) {
            bool added = false;
            seen.AddHash(VTStringHashBase::Hash(lines[i].GetText()), &added);
            if (added) kept.Add(lines[i]);
        }
        lines = kept;
        return;
    }
    for (int i = lines.GetCount() - 1; i > 0; --i) {
        for (int earlier = 0; earlier < i; ++earlier) {
            if (lines[i].CompareNoCase(lines[earlier].GetText()) == 0) {
                lines.RemoveAt(i);
                break;
            }
        }
    }
}

void SetInfoPair(VTStringArray& pairs, const wchar_t* name, const VTString& value) {
    for (int i = 0; i + 1 < pairs.GetCount(); i += 2) {
        if (pairs[i] == name) {
            pairs[i + 1] = value;
            return;
        }
    }
    pairs.Add(name);
    pairs.Add(value);
}

VTString ReaderInfo(IVTReader& reader, const wchar_t* name) {
    return Bstr::Adopt(reader.GetInfo(name)).ToString();
}

/// Whether the marker occurs in the data as ANSI text or as UTF-16.
bool ContainsMarker(const VTByteBuffer& data, const VTString& marker) {
    const int ansiLength =
        WideCharToMultiByte(CP_ACP, 0, marker.GetText(), marker.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(std::max(ansiLength, 0)), '\0');
    WideCharToMultiByte(CP_ACP, 0, marker.GetText(), marker.GetLength(), ansi.data(), ansiLength, nullptr, nullptr);
    if (!ansi.empty() && data.FindBytes(reinterpret_cast<const uint8_t*>(ansi.data()), ansiLength) >= 0) return true;
    const auto* utf16 = reinterpret_cast<const uint8_t*>(marker.GetText());
    return data.FindBytes(utf16, int64_t{marker.GetLength()} * int64_t{sizeof(wchar_t)}) >= 0;
}

/// Tells a progress object about a load, in steps that are worth showing.
class ProgressThrottle {
public:
    explicit ProgressThrottle(IVTLoadProgress* progress) : m_progress(progress) {}

    void Report(int64_t done, int64_t total) {
        if (!m_progress) return;
        const float fraction = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
        const bool changed = fraction != m_last;
        const bool worthShowing =
            fraction == 0.0f || fraction == 1.0f
                ? changed
                : std::abs(fraction - m_last) >= kProgressStep && m_sinceReport.GetElapsedMs() > kProgressIntervalMs;
        if (m_reports == 0 || worthShowing) {
            ++m_reports;
            m_last = fraction;
            m_sinceReport.Reset();
            m_progress->SetProgress(fraction);
        }
    }

private:
    IVTLoadProgress* m_progress;
    VTTimer m_sinceReport;
    int m_reports = 0;
    float m_last = -1.0f;
};

bool ReadWhole(HANDLE file, uint8_t* bytes, int64_t count) {
    while (count > 0) {
        const DWORD step = static_cast<DWORD>(std::min<int64_t>(count, kLargestLocalRead));
        DWORD read = 0;
        if (!ReadFile(file, bytes, step, &read, nullptr) || read != step) return false;
        bytes += read;
        count -= read;
    }
    return true;
}

}  // namespace

CFileLoader::CFileLoader() {
    Reset();
}

CFileLoader::~CFileLoader() {
    const VTScopedLock lock(m_lock);
    m_reader.Reset();
}

void CFileLoader::Reset() {
    infoPairs.RemoveAll();
    SetHeaders(VTStringArray());
    requestBuffer.Free();
    requestBody = nullptr;
    requestBodyLength = 0;
}

bool CFileLoader::SetHeaders(const VTStringArray& lines) {
    VTStringArray kept = lines;
    kept.Add(kAcceptGzip);
    for (int i = kept.GetCount() - 1; i >= 0; --i) {
        if (kept[i].IsEmpty()) kept.RemoveAt(i);
    }
    RemoveRepeatedLines(kept);

    VTString joined;
    kept.Join(joined, L"\n");
    if (!joined.IsEmpty()) SetInfoPair(infoPairs, kHeadersInfo, joined);
    return true;
}

bool CFileLoader::Load(const VTFileName& name, VTByteBuffer* out, IVTLoadWriter* writer, const VTFileName& localCopy,
                       bool* prepareWriter, const double* knownDate) {
    if (cancelState != &m_ownCancel && cancelState->cancelled) return false;
    if (m_busy.exchange(true)) return false;

    {
        const VTScopedLock lock(m_lock);
        m_reader.Reset();
        cancelState->callback = this;
        if (m_ownCancel.cancelled.exchange(false) && m_ownCancel.callback) m_ownCancel.callback->SetCancelled(false);
    }
    if (out) out->Free();

    VTOwned<IVTWaitMessage> waitMessage;
    if (showWaitMessage) {
        if (displayName.IsEmpty()) {
            displayName = TranslateText(IsURL(name.name.GetText()) ? L"Internet resource" : L"Local resource");
        }
        if (IVTUIServices* ui = ToolsService(&IVTTools::GetUIServices, /*create=*/true)) {
            waitMessage.reset(ui->CreateWaitMessage(waitText.GetText(), waitDelayMs, 0, waitCancelButton, 0, 0, this));
        }
    }

    bool loaded = false;
    try {
        bool noPreparation = false;
        loaded = useReaderModule || writer
                     ? LoadThroughReader(name, out, writer, localCopy, prepareWriter ? prepareWriter : &noPreparation,
                                         waitMessage.get(), knownDate)
                     : LoadLocalFile(name, out);
    } catch (...) {
        loaded = false;
    }
    waitMessage.reset();
    if (!loaded && out) out->Free();

    Reset();
    {
        const VTScopedLock lock(m_lock);
        m_reader.Reset();
        cancelState->callback = nullptr;
    }
    m_busy = false;
    return loaded;
}

bool CFileLoader::LoadLocalFile(const VTFileName& name, VTByteBuffer* out) {
    VTFile file;
    file.name = name;
    file.access = VTFile::kRead;
    file.share = VTFile::kShareRead | VTFile::kShareWrite;
    file.disposition = VTFile::OpenExisting;
    file.sequentialScan = true;
    if (!file.Open()) return false;

    LARGE_INTEGER fileSize{};
    if (!GetFileSizeEx(file.handle, &fileSize)) return false;
    int64_t size = fileSize.QuadPart;
    if (startOffset != 0) {
        startOffset = std::min<uint64_t>(startOffset, static_cast<uint64_t>(size));
        size -= static_cast<int64_t>(startOffset);
        LARGE_INTEGER position{.QuadPart = static_cast<LONGLONG>(startOffset)};
        if (!SetFilePointerEx(file.handle, position, nullptr, FILE_BEGIN)) return false;
    }

    int64_t count = size;
    if (maxBytes > 0 && maxBytes < size) {
        if (failIfLarger) return false;
        count = maxBytes;
    }
    if (count == 0 || !out) return count == 0;
    uint8_t* bytes = out->Grow(count);
    return bytes && ReadWhole(file.handle, bytes, count);
}

void CFileLoader::PrepareWebReader(IVTReader& reader) {
    reader.SetTimeout(static_cast<int>(std::min<uint32_t>(timeoutMs, INT_MAX)));
    reader.SetRequestBody(requestBody, static_cast<int>(std::clamp<int64_t>(requestBodyLength, 0, INT_MAX)));
    if (!infoPairs.IsEmpty()) {
        VTString info;
        infoPairs.Join(info, L"|");
        reader.SetInfo(info.GetText());
    }
}

void CFileLoader::ReadAnswerInfo(IVTReader& reader) {
    location = ReaderInfo(reader, L"Location");
    allHeaders = ReaderInfo(reader, L"AllHeaders");
    statusCode = ReaderInfo(reader, L"StatusCode");
}

bool CFileLoader::IsNotModified(IVTReader& reader, const VTFileName& localCopy, double knownDate) {
    VTString modified = allHeaders.GetBetween(L"Last-Modified:", L"\n", 0, /*include=*/false, /*nested=*/false,
                                              /*toEnd=*/true);
    modified.Trim();
    if (modified.IsEmpty()) return false;
    IVTDateParser* parser = ToolsService(&IVTTools::GetDateParser, /*create=*/true);
    const double date = parser ? parser->Parse(modified.GetText()) : 0;
    return date != 0 && date <= knownDate && reader.GetSize() == localCopy.GetFileSize(/*allowNetwork=*/false);
}

bool CFileLoader::LoadThroughReader(const VTFileName& name, VTByteBuffer* out, IVTLoadWriter* writer,
                                    const VTFileName& localCopy, bool* prepareWriter, IVTWaitMessage* waitMessage,
                                    const double* knownDate) {
    const bool askWriter = std::exchange(*prepareWriter, false);
    const bool isWeb = IsURL(name.name.GetText());
    if (isWeb && !allowInternet) return false;

    IVTReader* reader = nullptr;
    {
        const VTScopedLock lock(m_lock);
        m_reader.Reset(CreateGenericReader(name.GetXMLFN().GetText()).release());
        reader = m_reader.Get();
    }
    if (!reader) return false;

    if (isWeb) PrepareWebReader(*reader);
    const bool isOpen = reader->IsOpen();
    ReadAnswerInfo(*reader);
    if (isOpen && knownDate && *knownDate != 0 && IsNotModified(*reader, localCopy, *knownDate)) {
        statusCode = kNotModified;
        return false;
    }

    if (askWriter) {
        if (!isOpen || !writer || !writer->Prepare()) return false;
        *prepareWriter = true;
    } else if (!isOpen) {
        if (writer) writer->Finish();
        return false;
    }

    int64_t size = reader->GetSize();
    if (startOffset != 0 && size >= 0) {
        startOffset = std::min<uint64_t>(startOffset, static_cast<uint64_t>(size));
        size -= static_cast<int64_t>(startOffset);
    }
    reader->Seek(static_cast<int64_t>(startOffset), SeekOrigin::Start);

    bool loaded = Transfer(*reader, out, writer, size, isWeb, waitMessage);
    if (writer) writer->Finish();
    if (loaded && !cancelState->cancelled) loaded = Decode(*reader, out, writer, localCopy);
    return loaded;
}

bool CFileLoader::Transfer(IVTReader& reader, VTByteBuffer* out, IVTLoadWriter* writer, int64_t size, bool isWeb,
                           IVTWaitMessage* waitMessage) {
    const bool sizeKnown = size >= 0;
    int64_t total = sizeKnown ? size : kUnknownTotal;
    const int chunk = isWeb || !sizeKnown ? kWebChunk : kFileChunk;
    if (maxBytes > 0 && (!sizeKnown || size > maxBytes)) {
        if (sizeKnown && failIfLarger) return false;
        total = maxBytes;
    }
    if (out && size > 0 && !out->Grow(total, /*zeroFill=*/false, /*growBy=*/0, /*setSize=*/false)) return false;

    ProgressThrottle throttle(progress);
    bool firstPartDone = false;
    std::unique_ptr<uint8_t[]> scratch;
    int64_t done = 0;
    while (true) {
        int64_t wanted = std::min<int64_t>(chunk, total - done);
        if (!firstPartDone && done < checkAfterBytes) wanted = std::min<int64_t>(wanted, checkAfterBytes - done);
        const int n = static_cast<int>(std::max<int64_t>(wanted, 0));

        int count = 0;
        if (n > 0 && out) {
            // Doubling, so that data of unknown size is not copied over and over.
            uint8_t* room = out->Grow(n, /*zeroFill=*/false, std::max<int64_t>(out->GetCapacity(), n));
            if (!room) return false;
            count = reader.Read(room, n);
            out->SetSize(out->GetSize() - n + std::clamp(count, 0, n));
        } else if (n > 0 && writer) {
            if (!scratch) scratch = std::make_unique<uint8_t[]>(chunk);
            std::memset(scratch.get(), 0, static_cast<size_t>(n));
            count = reader.Read(scratch.get(), n);
            if (count > 0 && writer->Write(scratch.get(), count) != count) return false;
        } else if (n > 0) {
            return false;
        }
        // A reader that fails says so with a negative count, which is no length.
        if (count < 0 || count > n) return false;
        done += count;

        if (waitMessage) ShowProgress(*waitMessage, isWeb, done, sizeKnown ? total : -1);
        throttle.Report(done, total);
        if (progress && progress->IsCancelled() && !cancelState->cancelled) {
            cancelState->cancelled = true;
            if (cancelState->callback) cancelState->callback->SetCancelled(true);
        }

        if (out && !firstPartDone && (done >= checkAfterBytes || (done >= total && checkAtEnd))) {
            firstPartDone = true;
            if (!PassesFirstPartChecks(*out)) return false;
        }
        if (cancelState->cancelled) return false;
        if (done >= total) return true;
        if (count < n) return !sizeKnown && done > 0;
    }
}

bool CFileLoader::PassesFirstPartChecks(VTByteBuffer& data) const {
    if (validator && !validator->Check(&data, validatorArgument)) return false;
    return requiredMarker.IsEmpty() || ContainsMarker(data, requiredMarker);
}

void CFileLoader::ShowProgress(IVTWaitMessage& waitMessage, bool isWeb, int64_t done, int64_t total) const {
    const VTString verb = TranslateText(isWeb ? L"Downloading" : L"Reading");
    const VTString doneText = FormatFileSize(done);
    VTString text = hideNameInProgress && !displayName.IsEmpty() ? Format(L"%s  (%s", verb, doneText)
                                                                 : Format(L"%s '%s'  (%s", verb, displayName, doneText);
    if (total > 0) text += L" " + TranslateText(L"of") + L" " + FormatFileSize(total);
    text += L")";
    waitMessage.SetText(text.GetText(), L"");
}

bool CFileLoader::Decode(IVTReader& reader, VTByteBuffer* out, IVTLoadWriter* writer, const VTFileName& localCopy) {
    const VTString encoding = ReaderInfo(reader, L"ContentEncoding");
    IVTStringServices* strings = ToolsService(&IVTTools::GetStringServices, /*create=*/true);
    if (encoding.IsEmpty() || !strings ||
        strings->Find(encoding.GetText(), L"gzip", IVTStringServices::kIgnoreCase) < 0) {
        return true;
    }

    CGzipHelper gzip;
    if (out) {
        VTByteBuffer decoded;
        const bool fits = out->GetSize() <= INT_MAX;
        const bool ok =
            fits && gzip.DecompressBuffer(&decoded, out->GetData(), static_cast<int32_t>(out->GetSize()), maxBytes);
        *out = std::move(decoded);
        return ok;
    }
    return writer && gzip.DecompressFile(localCopy.name, {});
}

void CFileLoader::OnCancel() {
    const VTScopedLock lock(m_lock);
    cancelState->cancelled = true;
    AbortIfCancelled();
}

bool CFileLoader::SetCancelled(bool cancelled) {
    const VTScopedLock lock(m_lock);
    cancelState->cancelled = cancelled;
    AbortIfCancelled();
    return true;
}

void CFileLoader::AbortIfCancelled() {
    if (cancelState->cancelled && m_reader && !m_reader->IsFinished()) m_reader->Abort();
}

bool LoadFileToBuffer(VTByteBuffer* out, const VTFileName& name) {
    CFileLoader loader;
    bool prepareWriter = false;
    const double knownDate = 0;
    return loader.Load(name, out, nullptr, VTFileName(), &prepareWriter, &knownDate);
}
