#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// An HTTP server on the loopback address, on a port of its own, that answers each path with a fixed response and
/// closes the connection after it.
class TestServer {
public:
    struct Response {
        int status = 200;
        /// Lines such as "Content-Encoding: gzip", without their line ends.
        std::vector<std::string> headers;
        std::string body;
        /// Announces the body's length; without it the end of the connection ends the body.
        bool sendLength = true;
        /// Sends this much of the body, and then waits until `Release` before it closes the connection.
        size_t holdAfter = std::string::npos;
        /// Closes the connection where it would wait.
        bool cut = false;
    };

    TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer();

    void Serve(const std::string& path, Response response);
    /// "http://127.0.0.1:port" and the path.
    std::wstring Url(const std::string& path) const;
    /// The request lines and headers of every request so far.
    std::vector<std::string> Requests() const;
    /// Whether requests are kept for `Requests`; keeping them costs memory.
    void KeepRequests(bool keep);
    /// Lets every held response end.
    void Release();
    /// Waits, with a generous limit, until a held response has sent its first part.
    bool WaitUntilHolding();
    /// Waits, with a generous limit, until no connection is being answered. A client may have its whole response
    /// while the server still holds the memory of answering it, which a count of allocations must not take for the
    /// client's.
    bool WaitUntilIdle();

private:
    void Run();
    void Answer(uintptr_t client);

    uintptr_t m_listener;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, Response> m_responses;
    std::vector<std::string> m_requests;
    bool m_keepRequests = true;
    bool m_released = false;
    bool m_holding = false;
    int m_answering = 0;
    bool m_stopping = false;
    std::thread m_thread;
};
