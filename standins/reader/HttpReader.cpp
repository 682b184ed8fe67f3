/*
 * Fetches one URL through WinHTTP and hands out the body as a stream that only runs forward.
 * Method, headers and body must be set first, because the first call that needs the answer sends
 * the request, and it is sent once. `m_state` then leads from `Unsent` to `Answered` and on to
 * `Ended`, or to `Failed`. `Abort` may come from another thread, so the request handle is stored,
 * fetched and closed under `m_requestLock`.
 */
#include "standins/reader/HttpReader.h"

#include "foundation/Win32.h"

#include <winhttp.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string_view>

#include "foundation/text/VTStringArray.h"

namespace {

constexpr wchar_t kUserAgent[] = L"Corvel Reader";
constexpr wchar_t kHeadersInfo[] = L"INFO_HEADERS";
constexpr int kFirstSuccess = 200;
constexpr int kFirstNonSuccess = 300;
constexpr int kSkipStep = 65536;

}  // namespace

void InternetCloser::operator()(HINTERNET handle) const {
    WinHttpCloseHandle(handle);
}

void HttpReader::SetRequestBody(const void* data, int length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Null data or a length of 0 or less leaves the body empty, which makes GET the default
    // method.
    m_body.assign(bytes, bytes && length > 0 ? bytes + length : bytes);
}

void HttpReader::SetInfo(const wchar_t* text) {
    VTStringArray pieces;
    pieces.Split(text, L"|", /*trim=*/false);
    // The text is a row of names and values, as in `INFO_HEADERS|A: 1`. A last name without a
    // value is passed over, and a later headers entry replaces an earlier one.
    for (int i = 0; i + 1 < pieces.GetCount(); i += 2) {
        if (pieces[i] != kHeadersInfo) continue;
        m_headers = pieces[i + 1];
        // Windows wants CR LF between the lines.
        m_headers.Replace(L"\r\n", L"\n", /*caseSensitive=*/true);
        // Going down to bare LF first keeps a CR LF that was already there from becoming CR CR LF.
        m_headers.Replace(L"\n", L"\r\n", /*caseSensitive=*/true);
    }
}

void HttpReader::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (std::wstring_view(name ? name : L"") == L"HTTPREQUEST_TYPE") m_method = value;
}

bool HttpReader::Connect() {
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(URL_COMPONENTS);
    // A length of -1 with a null pointer asks for a pointer into the URL itself. Such parts do not
    // end in a null, so they are used with their lengths below.
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(m_url.GetText(), 0, 0, &parts)) return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;

    const VTString host(std::wstring_view(parts.lpszHostName, parts.dwHostNameLength));
    VTString path(std::wstring_view(parts.lpszUrlPath, parts.dwUrlPathLength));
    path += std::wstring_view(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.IsEmpty()) path = L"/";

    m_session.reset(
        WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!m_session) return false;
    // The one limit applies separately to resolving, connecting, sending and receiving. Without it
    // WinHTTP keeps its defaults.
    if (m_timeoutMs > 0) WinHttpSetTimeouts(m_session.get(), m_timeoutMs, m_timeoutMs, m_timeoutMs, m_timeoutMs);
    m_connection.reset(WinHttpConnect(m_session.get(), host.GetText(), parts.nPort, 0));
    if (!m_connection) return false;

    const VTString method = !m_method.IsEmpty() ? m_method : m_body.empty() ? L"GET" : L"POST";
    const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    // Checking `m_aborted` and storing the request under one lock leaves `Abort` no gap: either it
    // is seen here, or it finds the request and closes it.
    const std::scoped_lock lock(m_requestLock);
    if (m_aborted) return false;
    m_request.reset(WinHttpOpenRequest(m_connection.get(), method.GetText(), path.GetText(), nullptr,
                                       WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
    return m_request != nullptr;
}

HINTERNET HttpReader::Request() {
    const std::scoped_lock lock(m_requestLock);
    return m_aborted ? nullptr : m_request.get();
}

void HttpReader::Send() {
    if (m_state != State::Unsent) return;
    // Assumed until the answer is there, so that each early return below leaves the reader failed.
    m_state = State::Failed;
    if (!Connect()) return;

    HINTERNET request = Request();
    if (!m_headers.IsEmpty()) {
        WinHttpAddRequestHeaders(request, m_headers.GetText(), static_cast<DWORD>(-1),
                                 WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
    }
    const DWORD bodyLength = static_cast<DWORD>(m_body.size());
    void* body = m_body.empty() ? WINHTTP_NO_REQUEST_DATA : m_body.data();
    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, body, bodyLength, bodyLength, 0) ||
        !WinHttpReceiveResponse(request, nullptr)) {
        return;
    }

    // An answer such as 404 still counts as `Answered`, which keeps its headers within reach of
    // `GetInfo`; `IsOpen` is what turns it down.
    m_statusCode = _wtoi(QueryHeader(WINHTTP_QUERY_STATUS_CODE).GetText());
    const VTString length = QueryHeader(WINHTTP_QUERY_CONTENT_LENGTH);
    // -1 stands for a size that the server did not tell.
    m_size = length.IsEmpty() ? -1 : _wcstoi64(length.GetText(), nullptr, 10);
    m_state = m_aborted ? State::Failed : State::Answered;
}

VTString HttpReader::QueryHeader(unsigned long query) {
    HINTERNET request = Request();
    DWORD bytes = 0;
    WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                        WINHTTP_NO_HEADER_INDEX);
    // The first call is meant to fail and tell the size needed. Another error, as for a header
    // that is not there, gives an empty text.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};

    VTString text;
    // The first size includes the closing null, the second does not: for "200" it is 8 bytes, or 4
    // units, and then 6 bytes, or 3 units.
    const int units = static_cast<int>(bytes / sizeof(wchar_t));
    wchar_t* buffer = text.GetBuffer(units, /*exact=*/true, /*keepContents=*/false);
    const bool ok =
        WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, buffer, &bytes, WINHTTP_NO_HEADER_INDEX);
    text.ReleaseBuffer(ok ? static_cast<int>(bytes / sizeof(wchar_t)) : 0);
    return text;
}

bool HttpReader::IsOpen() {
    Send();
    return m_state != State::Failed && m_statusCode >= kFirstSuccess && m_statusCode < kFirstNonSuccess;
}

void HttpReader::Abort() {
    const std::scoped_lock lock(m_requestLock);
    m_aborted = true;
    // Closing the request ends a call that waits on it, on another thread.
    m_request.reset();
}

bool HttpReader::IsFinished() {
    // Read once, so that the three comparisons see the same state even if another thread changes
    // it.
    const State state = m_state;
    return state == State::Unsent || state == State::Ended || state == State::Failed;
}

int HttpReader::Read(void* buffer, int bytes) {
    if (!IsOpen() || bytes < 0 || (bytes > 0 && !buffer)) return -1;
    auto* out = static_cast<uint8_t*>(buffer);
    int done = 0;
    // WinHTTP may deliver less than asked for, so a request for 100 bytes can take a read of 60
    // and one of 40.
    while (done < bytes && m_state == State::Answered) {
        DWORD read = 0;
        HINTERNET request = Request();
        if (!request || !WinHttpReadData(request, out + done, static_cast<DWORD>(bytes - done), &read) || m_aborted) {
            m_state = State::Failed;
        } else if (read == 0) {
            // A successful read of nothing is the end of the body. Later reads skip the loop and
            // answer 0.
            m_state = State::Ended;
        }
        done += static_cast<int>(read);
    }
    m_position += done;
    // The bytes before a failure are handed out; the failure comes with the next read.
    return done > 0 || m_state != State::Failed ? done : -1;
}

int64_t HttpReader::GetSize() {
    Send();
    return m_size;
}

void HttpReader::Seek(int64_t offset, SeekOrigin origin) {
    const int64_t target = origin == SeekOrigin::Current ? m_position + offset : offset;
    // Bytes that were handed out are not kept, so going back is ignored, as is a place counted
    // from the end.
    if (origin == SeekOrigin::End || target <= m_position) return;
    std::vector<uint8_t> skipped(static_cast<size_t>(std::min<int64_t>(target - m_position, kSkipStep)));
    while (m_position < target) {
        // Skips by reading and dropping. From 0 to 100000 it takes steps of 65536 and 34464, or
        // more when reads fall short.
        const int step = static_cast<int>(std::min<int64_t>(target - m_position, kSkipStep));
        // At the end of the body or on a failure, the position stays short of the target.
        if (Read(skipped.data(), step) <= 0) return;
    }
}

BSTR HttpReader::GetInfo(const wchar_t* name) {
    struct Fact {
        std::wstring_view name;
        DWORD query;
    };
    static constexpr Fact kFacts[] = {{L"StatusCode", WINHTTP_QUERY_STATUS_CODE},
                                      {L"AllHeaders", WINHTTP_QUERY_RAW_HEADERS_CRLF},
                                      {L"Location", WINHTTP_QUERY_LOCATION},
                                      {L"ContentEncoding", WINHTTP_QUERY_CONTENT_ENCODING}};
    const std::wstring_view wanted = name ? name : L"";
    const auto fact = std::ranges::find(kFacts, wanted, &Fact::name);
    // Names match exactly, including case; an unknown one returns before anything is sent.
    if (fact == std::end(kFacts)) return nullptr;
    Send();
    // Without a status no answer came. A transfer that broke off later has one, and goes on to the
    // query.
    if (m_state == State::Failed && m_statusCode == 0) return nullptr;
    const VTString value = QueryHeader(fact->query);
    // The caller owns the string and frees it with `SysFreeString`.
    return value.IsEmpty() ? nullptr : SysAllocStringLen(value.GetText(), static_cast<UINT>(value.GetLength()));
}
