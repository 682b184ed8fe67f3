#include "standins/tools/CallRecord.h"

#include <algorithm>
#include <cwchar>

#include "foundation/system/VTExclusiveLock.h"
#include "foundation/system/VTModuleHandle.h"

namespace {

/// Room for thousands of loads; a longer record keeps its beginning. A static without a destructor, like the services.
constexpr size_t kRecordRoom = 1 << 16;
constinit wchar_t g_record[kRecordRoom] = {};
constinit size_t g_length = 0;
constinit SRWLOCK g_lock = SRWLOCK_INIT;

void Append(const wchar_t* text) {
    const size_t length = std::min(std::wcslen(text), kRecordRoom - 1 - g_length);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the record is counted by its length, not terminated.
    std::wmemcpy(g_record + g_length, text, length);
    g_length += length;
}

}  // namespace

void RecordCall(const wchar_t* call, HMODULE client) {
    const VTString name = GetModulePath(client).AfterLastOf(L"\\");
    const VTExclusiveLock lock(g_lock);
    Append(call);
    Append(L" ");
    Append(name.GetText());
    Append(L"\n");
}

int CopyCallRecord(wchar_t* out, int room) {
    const VTExclusiveLock lock(g_lock);
    if (out && room > 0) {
        const size_t copied = std::min(g_length, static_cast<size_t>(room) - 1);
        std::wmemcpy(out, g_record, copied);
        out[copied] = L'\0';
    }
    return static_cast<int>(g_length);
}

void ClearCallRecord() {
    const VTExclusiveLock lock(g_lock);
    g_length = 0;
}
