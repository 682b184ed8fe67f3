#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/text/VTString.h"
#include "standins/reader/ReaderBase.h"

using HINTERNET = void*;

struct InternetCloser {
    void operator()(HINTERNET handle) const;
};
using VTInternetHandle = std::unique_ptr<void, InternetCloser>;

/// Reads an http or https resource with WinHTTP. The request goes out at the first call that needs its answer, so
/// that the settings come first; the body is read as it is asked for, and a forward seek skips it.
///
/// Facts for `GetInfo`: "StatusCode", "AllHeaders" (each line ending in CR LF), "Location" and "ContentEncoding".
/// `SetInfo` takes names and values separated by "|"; "INFO_HEADERS" gives request headers, one to a line. The
/// property "HTTPREQUEST_TYPE" names the method, which is otherwise GET, or POST with a body.
class HttpReader final : public ReaderBase {
public:
    explicit HttpReader(const wchar_t* url) : m_url(url) {}

    /// Only a successful answer opens the reader.
    bool IsOpen() override;
    /// May come from another thread, and ends a read that waits for data.
    void Abort() override;
    int Read(void* buffer, int bytes) override;
    /// The announced length; negative without one.
    int64_t GetSize() override;
    int64_t GetPosition() override { return m_position; }
    void Seek(int64_t offset, SeekOrigin origin) override;
    bool CanAbort() override { return true; }
    BSTR GetInfo(const wchar_t* name) override;
    void SetTimeout(int milliseconds) override { m_timeoutMs = milliseconds; }
    void SetRequestBody(const void* data, int length) override;
    void SetInfo(const wchar_t* text) override;
    void SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool IsFinished() override;

private:
    enum class State { Unsent, Answered, Ended, Failed };

    /// Sends the request once, and waits for the answer's headers.
    void Send();
    bool Connect();
    VTString QueryHeader(unsigned long query);
    /// The request handle, unless the reader has been aborted.
    HINTERNET Request();

    VTString m_url;
    VTString m_method;
    VTString m_headers;
    std::vector<uint8_t> m_body;
    int m_timeoutMs = 0;

    VTInternetHandle m_session;
    VTInternetHandle m_connection;
    std::mutex m_requestLock;
    VTInternetHandle m_request;
    std::atomic<bool> m_aborted = false;

    std::atomic<State> m_state = State::Unsent;
    int m_statusCode = 0;
    int64_t m_size = -1;
    int64_t m_position = 0;
};
