/*
 * Adapts the host's reader to the file interface that the tag object expects. Reads, writes, seeks
 * and size queries are passed to the reader, with `uint32_t` counts narrowed to `int` and the
 * reader's counts checked before they are reported. The adapter keeps no position of its own, so
 * the tag object and the reader's owner move the same one.
 */
#include "plugin/tags/CAPEReaderIO.h"

#include <algorithm>
#include <climits>

using APE::Result;

namespace {

constexpr wchar_t kName[] = L"Vantrel Reader";
// The size includes the terminator, which `GetName` copies along with the text.
static_assert(std::size(kName) <= APE::IAPEIO::kNameCapacity);

/// The reader counts in `int`, the tag object in `uint32_t`.
constexpr uint32_t kLargestTransfer = INT_MAX;

}  // namespace

Result CAPEReaderIO::Open(const wchar_t* /*name*/) {
    return Result::Failure;
}

Result CAPEReaderIO::Close() {
    return Result::Failure;
}

// A short read is a success: if 32 bytes are wanted and 10 remain, `bytesRead` is 10, and the
// caller has to compare. A request above `INT_MAX` is also served only up to that limit, in one
// call.
Result CAPEReaderIO::Read(void* buffer, uint32_t bytes, uint32_t& bytesRead) {
    bytesRead = 0;
    const int wanted = static_cast<int>(std::min(bytes, kLargestTransfer));
    const int count = m_reader.Read(buffer, wanted);
    // A count above the request cannot be true of the buffer, so it is treated like an error, and
    // `bytesRead` stays 0.
    if (count < 0 || count > wanted) return Result::Failure;
    bytesRead = static_cast<uint32_t>(count);
    return Result::Success;
}

Result CAPEReaderIO::Write(const void* buffer, uint32_t bytes, uint32_t* bytesWritten) {
    const auto* data = static_cast<const char*>(buffer);
    uint32_t done = 0;
    // 3,000,000,000 bytes go out as 2,147,483,647 and then 852,516,353. Zero bytes succeed without
    // touching the reader.
    while (done < bytes) {
        const int wanted = static_cast<int>(std::min(bytes - done, kLargestTransfer));
        const int count = m_reader.Write(data + done, wanted);
        if (count < 0 || count > wanted) break;
        done += static_cast<uint32_t>(count);
        // A short write ends the loop, as a reader that keeps returning 0 would otherwise hold it
        // forever. What was written before is still reported.
        if (count < wanted) break;
    }
    if (bytesWritten) *bytesWritten = done;
    return APE::SuccessIf(done == bytes);
}

Result CAPEReaderIO::Seek(int64_t distance, APE::SeekMethod method) {
    // From the end, either sign means a place before it: 128 and -128 both seek to 128 bytes
    // before the end.
    switch (method) {
        case APE::SeekMethod::Current: m_reader.Seek(distance, SeekOrigin::Current); break;
        // Negated only when positive, as the most negative distance has no positive counterpart.
        case APE::SeekMethod::End: m_reader.Seek(distance > 0 ? -distance : distance, SeekOrigin::End); break;
        case APE::SeekMethod::Begin:
        default: m_reader.Seek(distance, SeekOrigin::Start); break;
    }
    return Result::Success;
}

Result CAPEReaderIO::Create(const wchar_t* /*name*/) {
    return Result::Failure;
}

Result CAPEReaderIO::Delete() {
    return Result::Failure;
}

Result CAPEReaderIO::SetEOF() {
    return APE::SuccessIf(m_reader.Truncate());
}

uint8_t* CAPEReaderIO::GetBuffer() {
    return nullptr;
}

int64_t CAPEReaderIO::GetPosition() {
    return m_reader.GetPosition();
}

int64_t CAPEReaderIO::GetSize() {
    return m_reader.GetSize();
}

Result CAPEReaderIO::GetName(wchar_t* buffer) {
    if (!buffer) return Result::Failure;
    // The caller's buffer must hold the whole array, 15 characters with the terminator.
    std::ranges::copy(kName, buffer);
    return Result::Success;
}
