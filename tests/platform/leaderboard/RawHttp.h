#pragma once
// HTTP on a bare loopback socket, for what a well-behaved client never sends:
// broken headers, pipelined requests, requests that trickle in. A signal that
// interrupts a wait (a fuzzer's timer, say) is not taken for the service's
// silence: every call is resumed until its own deadline.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zd::test {

struct RawAnswer {
    int status = 0;  // 0: no answer (closed or timed out)
    std::string headers;
    std::string body;
    bool Closes() const { return headers.find("Connection: close") != std::string::npos; }
};

// Takes one whole answer off the front of `pending`; status 0 when it holds none yet.
inline RawAnswer TakeAnswer(std::string& pending) {
    RawAnswer a;
    const std::size_t headEnd = pending.find("\r\n\r\n");
    if (headEnd == std::string::npos) return a;
    const std::string headers = pending.substr(0, headEnd + 2);
    std::size_t length = 0;
    if (const std::size_t at = headers.find("Content-Length: "); at != std::string::npos)
        length = std::strtoul(headers.c_str() + at + 16, nullptr, 10);
    if (pending.size() < headEnd + 4 + length) return a;
    a.headers = headers;
    a.status = std::atoi(headers.c_str() + 9);
    a.body = pending.substr(headEnd + 4, length);
    pending.erase(0, headEnd + 4 + length);
    return a;
}

// A connected socket to 127.0.0.1:port (closed with the object), or fd() < 0.
class RawConnection {
  public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && !ConnectResumed()) {
            close(fd_);
            fd_ = -1;
        }
        const int on = 1;
        if (fd_ >= 0) setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    int fd() const { return fd_; }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // The next answer, waiting at most `limit` for it.
    RawAnswer Read(std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (RawAnswer a = TakeAnswer(pending_); a.status != 0) return a;
            if (!Wait(end)) return {};
            char buffer[4096];
            const ssize_t n = Receive(buffer, sizeof buffer);
            if (n <= 0) return {};
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Whether the server closed the connection (or reset it) within `limit`;
    // what it sent meanwhile is kept (received()).
    bool ClosedWithin(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (!Wait(end)) return false;
            char buffer[8192];
            const ssize_t n = Receive(buffer, sizeof buffer);
            if (n <= 0) return true;
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // What arrived and was not taken as an answer yet.
    const std::string& received() const { return pending_; }

  private:
    // Until the socket is readable (true) or `end` passes (false).
    bool Wait(std::chrono::steady_clock::time_point end) { return WaitFor(POLLIN, end); }

    bool WaitFor(short events, std::chrono::steady_clock::time_point end) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, events, 0};
            const int n = poll(&p, 1, static_cast<int>(left.count()));
            if (n == 1) return true;
            if (n < 0 && errno != EINTR) return false;
        }
    }

    ssize_t Receive(char* buffer, std::size_t size) {
        for (;;) {
            const ssize_t n = recv(fd_, buffer, size, 0);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    // A connect a signal interrupted goes on in the background: wait for its outcome.
    bool ConnectResumed() {
        if (errno != EINTR) return false;
        if (!WaitFor(POLLOUT, std::chrono::steady_clock::now() + std::chrono::seconds(5))) return false;
        int error = 0;
        socklen_t length = sizeof error;
        return getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }

    int fd_ = -1;
    std::string pending_;
};

}  // namespace zd::test
