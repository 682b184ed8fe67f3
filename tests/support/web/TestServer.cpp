/*
 * Runs one background thread that accepts a connection, answers it and closes it before it takes
 * the next, so a held response keeps later clients waiting. Tests change the responses and read
 * the requests from their own threads under m_mutex. Every change that someone may wait for is
 * made under that mutex and then announced through m_changed. Release and the destructor use this
 * to wake a held answer, and Run and Answer use it to tell the waiting test how far they are.
 */
#include "tests/support/web/TestServer.h"

#include "foundation/Win32.h"

#include <winsock2.h>

#include <chrono>
#include <stdexcept>

namespace {

constexpr auto kWaitLimit = std::chrono::minutes(2);

const char* ReasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        default: return "Status";
    }
}

bool SendAll(SOCKET socket, const char* data, size_t length) {
    // send may take only part of the data, so the rest is offered again until nothing is left.
    while (length > 0) {
        const int sent = send(socket, data, static_cast<int>(length), 0);
        if (sent <= 0) return false;
        data += sent;
        length -= static_cast<size_t>(sent);
    }
    return true;
}

/// The request line and headers, up to the blank line.
std::string ReceiveHead(SOCKET socket) {
    // Reads single bytes so as not to run past the blank line. If the client closes early, what
    // has arrived so far is returned.
    std::string head;
    char unit = 0;
    while (head.find("\r\n\r\n") == std::string::npos && recv(socket, &unit, 1, 0) == 1) head += unit;
    return head;
}

}  // namespace

TestServer::TestServer() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("no Winsock");
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The port stays 0, which lets the system choose a free one; getsockname then reads it back
    // for Url.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, SOMAXCONN) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length)) {
        throw std::runtime_error("no listening socket");
    }
    m_listener = listener;
    m_port = ntohs(address.sin_port);
    // Started last, because Run uses m_listener at once.
    m_thread = std::thread([this] { Run(); });
}

TestServer::~TestServer() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_released = true;
    }
    m_changed.notify_all();
    // Closing the listener makes the blocked accept fail, which ends Run. The flags are set before
    // this, so that a held answer also returns and the join cannot wait for it forever.
    closesocket(m_listener);
    m_thread.join();
    WSACleanup();
}

void TestServer::Serve(const std::string& path, Response response) {
    const std::scoped_lock lock(m_mutex);
    m_responses[path] = std::move(response);
}

std::wstring TestServer::Url(const std::string& path) const {
    // Widens the path character by character, which suits ASCII only.
    return L"http://127.0.0.1:" + std::to_wstring(m_port) + std::wstring(path.begin(), path.end());
}

std::vector<std::string> TestServer::Requests() const {
    const std::scoped_lock lock(m_mutex);
    return m_requests;
}

void TestServer::KeepRequests(bool keep) {
    const std::scoped_lock lock(m_mutex);
    m_keepRequests = keep;
}

void TestServer::Release() {
    {
        const std::scoped_lock lock(m_mutex);
        // Stays set, so responses that would be held after this go through without waiting.
        m_released = true;
    }
    m_changed.notify_all();
}

bool TestServer::WaitUntilHolding() {
    std::unique_lock lock(m_mutex);
    // False means that the limit passed. m_holding is not cleared again, so once one response has
    // been held, later calls return at once.
    return m_changed.wait_for(lock, kWaitLimit, [this] { return m_holding; });
}

bool TestServer::WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, kWaitLimit, [this] { return m_answering == 0; });
}

void TestServer::Run() {
    while (true) {
        const SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        {
            const std::scoped_lock lock(m_mutex);
            ++m_answering;
        }
        // Everything that answering allocates is freed when Answer returns.
        Answer(client);
        closesocket(client);
        {
            // Counted down only after Answer has returned and the socket is closed, so an idle
            // server has given back the memory of its last answer.
            const std::scoped_lock lock(m_mutex);
            --m_answering;
        }
        m_changed.notify_all();
    }
}

void TestServer::Answer(uintptr_t client) {
    const std::string head = ReceiveHead(client);
    const size_t pathStart = head.find(' ') + 1;
    // For "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, which leaves "/a".
    const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);

    Response response;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_keepRequests) m_requests.push_back(head);
        const auto found = m_responses.find(path);
        if (found != m_responses.end()) {
            // Copied, so that Serve can replace the entry while this answer is still being sent or
            // held.
            response = found->second;
        } else {
            response.status = 404;
        }
    }

    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonOf(response.status) + "\r\n";
    for (const std::string& header : response.headers) text += header + "\r\n";
    if (response.sendLength) text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    const bool isHead = head.starts_with("HEAD ");
    // A HEAD request gets the headers alone, though Content-Length still tells the body's size.
    // Otherwise a body of 10 bytes with holdAfter 4 sends 4 now and 6 after the release; the
    // default holdAfter exceeds any body, so all of it goes at once.
    const size_t first = isHead ? 0 : std::min(response.holdAfter, response.body.size());
    if (!SendAll(client, text.data(), text.size()) || !SendAll(client, response.body.data(), first)) return;

    if (first < response.body.size() && !isHead) {
        // Run then closes the connection, and the client sees fewer bytes than Content-Length
        // announced, if it was sent.
        if (response.cut) return;
        std::unique_lock lock(m_mutex);
        m_holding = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        if (m_stopping) return;
        // Sending can block, and the tests' calls need the mutex meanwhile.
        lock.unlock();
        SendAll(client, response.body.data() + first, response.body.size() - first);
    }
    // Marks the end of the data for the client before Run closes the socket.
    shutdown(client, SD_SEND);
}
