/*
 * Takes connections from httplib's accepting thread and answers their requests on a pool of
 * workers that share one epoll set. process_and_close_socket passes a new socket to Poller::Add,
 * which registers it; a worker woken for it runs Turn, and Serve reads, frames and answers through
 * RequestStream and httplib's routes. Turn then arms the socket again or closes it, and between
 * turns the workers sweep out late connections. The connection table is shared under one mutex,
 * and a connection's busy flag marks the time when its other fields belong to a single worker.
 */
#include "platform/leaderboard/PolledHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/leaderboard/HttpRequestFrame.h"

namespace zd {

namespace {

using Clock = std::chrono::steady_clock;

// How often expired requests and idle connections are looked for.
constexpr std::chrono::milliseconds kSweepInterval{25};
// Bytes taken from a socket in one read.
constexpr std::size_t kReadChunk = 16 * 1024;
// An answer larger than this is a fault of the routes, not something to send.
constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

const char* Reason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

// Leaves ip and port as they were when the socket call fails; a family other than IPv4 and IPv6
// gives an empty ip.
void AddressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? getpeername(fd, raw, &length) : getsockname(fd, raw, &length)) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// Held by the Poller's table, but it does not close its fd: whoever takes it out of the table
// must. busy changes only under the Poller's mutex; while it is set, the other fields are the
// worker's.
struct Connection {
    int fd = -1;
    std::uint64_t id = 0;
    std::string in;   // received and not yet answered
    std::string out;  // the answer being sent
    Clock::time_point opened;
    std::optional<Clock::time_point> requestStart;  // the first byte of the request under way
    Clock::time_point idleSince;                    // the last answer (or the accept)
    bool continueSent = false;                      // "100 Continue" went out for the request under way
    int requests = 0;                               // answered so far
    bool busy = false;                              // a worker has it
    std::string remoteIp, localIp;
    int remotePort = 0, localPort = 0;
};

// One request's bytes in, the answer's bytes out to the connection's buffer.
class RequestStream final : public httplib::Stream {
  public:
    // Holds only a view of the request, so the connection's input buffer must stay unchanged until
    // httplib has finished with the stream.
    RequestStream(Connection& connection, std::string_view request) : c_(connection), request_(request) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const std::size_t n = std::min(size, request_.size() - read_);
        std::copy_n(request_.data() + read_, n, ptr);
        read_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        const std::string_view bytes(ptr, size);
        // The interim answer already went out while the body was arriving.
        if (c_.continueSent && c_.out.empty() && bytes.starts_with("HTTP/1.1 100 "))
            return static_cast<ssize_t>(size);
        // Bytes are only gathered here; Flush sends them after the routes have returned. The check
        // comes before the append, so the buffer never grows past the cap.
        if (c_.out.size() + size > kMaxAnswerBytes) return -1;
        c_.out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.remoteIp;
        port = c_.remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.localIp;
        port = c_.localPort;
    }
    socket_t socket() const override { return c_.fd; }

  private:
    Connection& c_;
    std::string_view request_;
    std::size_t read_ = 0;
};

}  // namespace

// Takes the place of httplib's thread pool, and owns the workers, the epoll set and the accepted
// connections.
struct PolledHttpServer::Poller final : httplib::TaskQueue {
    PolledHttpServer& server;
    const ConnectionLimits& limits;
    int epoll = -1;
    int wake = -1;
    std::mutex mutex;
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections;
    // Starts at 1 because 0 in an epoll event stands for wake. Ids are not reused as descriptors
    // are, so a late event for a closed connection finds nothing instead of a newer connection
    // with the same fd.
    std::uint64_t nextId = 1;
    std::atomic<bool> stopping{false};
    std::atomic<Clock::rep> lastSweep{0};
    std::vector<std::thread> workers;

    explicit Poller(PolledHttpServer& s) : server(s), limits(s.limits_) {
        epoll = epoll_create1(EPOLL_CLOEXEC);
        wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        epoll_event event{};
        event.events = EPOLLIN;  // level-triggered: once written, it wakes every worker
        event.data.u64 = 0;
        epoll_ctl(epoll, EPOLL_CTL_ADD, wake, &event);
        const int threads = WorkerCount(limits);
        workers.reserve(static_cast<std::size_t>(threads));
        for (int i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
        server.poller_ = this;
    }
    ~Poller() override { shutdown(); }

    // httplib's accepting thread posts each connection here; it is taken in at once.
    void enqueue(std::function<void()> fn) override { fn(); }

    void shutdown() override {
        if (workers.empty()) return;
        server.poller_ = nullptr;
        stopping = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
        // The join comes before the sockets are closed: a worker in the middle of an answer
        // finishes its turn first, and afterwards no worker is left to touch the table.
        for (std::thread& t : workers) t.join();
        workers.clear();
        for (auto& [id, c] : connections) ::close(c->fd);
        connections.clear();
        ::close(wake);
        ::close(epoll);
    }

    void Add(int fd) {
        const int flags = fcntl(fd, F_GETFL);
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->opened = c->idleSince = Clock::now();
        c->requestStart = c->opened;  // the first request is due from the connect on
        AddressOf(fd, true, c->remoteIp, c->remotePort);
        AddressOf(fd, false, c->localIp, c->localPort);

        std::unique_lock lock(mutex);
        // The refusal goes out after the lock is given up, and with one non-blocking send, so a
        // full table neither holds up the workers nor lets a slow client delay accepting.
        if (stopping || connections.size() >= limits.maxConnections) {
            lock.unlock();
            const std::string answer =
                Refusal(503, "the service is at its limit of connections; try again shortly");
            [[maybe_unused]] const auto sent = send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            Close(fd);
            return;
        }
        c->id = nextId++;
        epoll_event event{};
        // One-shot: after one event the socket stays quiet until Turn arms it again, so two
        // workers never serve the same connection at once.
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        event.data.u64 = c->id;
        // Entered in the table before epoll knows the socket, so that the first event finds its
        // entry.
        connections.emplace(c->id, std::move(c));
        epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
    }

    std::string Refusal(int status, std::string_view why) const {
        const std::string body = server.errorBody_ ? server.errorBody_(status, why) : std::string(why);
        return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
               "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    static void Close(int fd) {
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    void Work() {
        epoll_event event{};
        while (!stopping) {
            const int n = epoll_wait(epoll, &event, 1, static_cast<int>(kSweepInterval.count()));
            if (stopping) break;
            if (n == 1 && event.data.u64 != 0) Turn(event.data.u64);
            SweepIfDue();
        }
    }

    void Turn(std::uint64_t id) {
        Connection* c = nullptr;
        {
            const std::lock_guard lock(mutex);
            const auto it = connections.find(id);
            if (it == connections.end()) return;  // closed by the sweep meanwhile
            c = it->second.get();
            // From here the sweep passes this connection over, so the pointer stays good without
            // the lock; the table holds the Connection by unique_ptr, so adding others does not
            // move it.
            c->busy = true;
        }
        bool again = false;
        const bool keep = Serve(*c, again);
        int closing = -1;
        {
            const std::lock_guard lock(mutex);
            c->busy = false;
            if (!keep || stopping) {
                closing = c->fd;
                connections.erase(id);
            } else {
                epoll_event event{};
                // A request already whole in the buffer comes back round at once
                // (the socket is writable), after the connections already waiting.
                event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT | (again ? EPOLLOUT : 0u);
                event.data.u64 = id;
                epoll_ctl(epoll, EPOLL_CTL_MOD, c->fd, &event);
            }
        }
        if (closing >= 0) Close(closing);
    }

    // Reads what has arrived and answers the whole requests in it; false when
    // the connection is to be closed. `again`: whole requests are left for
    // the next turn.
    bool Serve(Connection& c, bool& again) {
        bool peerDone = false;
        char buffer[kReadChunk];
        // One read per turn; what is left in the socket raises a new event once Turn arms it
        // again. Finding nothing is normal on a turn that came round for buffered requests.
        const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            // Add has already set requestStart on a new connection, so its first request is timed
            // from the accept; later ones are timed from here.
            if (c.in.empty() && !c.requestStart) c.requestStart = Clock::now();
            c.in.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            peerDone = true;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }

        const HttpFrameLimits frameLimits{limits.maxHeaderBytes, limits.maxBodyBytes};
        for (int answered = 0; !c.in.empty(); ++answered) {
            const HttpRequestFrame frame = FrameHttpRequest(c.in, frameLimits);
            if (frame.state == HttpRequestFrame::State::Refused) {
                c.out = Refusal(frame.status, frame.why);
                Flush(c);
                return false;
            }
            if (frame.state == HttpRequestFrame::State::Incomplete) {
                // A client that sent "Expect: 100-continue" may hold back its body until told to
                // go on. continueSent keeps this to one interim answer per request, however many
                // turns the body takes.
                if (frame.expectsContinue && !c.continueSent) {
                    c.out = "HTTP/1.1 100 Continue\r\n\r\n";
                    if (!Flush(c)) return false;
                    c.continueSent = true;
                }
                break;
            }
            // Tested only once a further whole request has been found, so `again` is never set for
            // a partial one. With requestsPerTurn 4 and 6 requests buffered, this turn answers 4
            // and the next turn the other 2.
            if (answered == limits.requestsPerTurn) {
                again = true;
                return true;
            }
            const Clock::time_point now = Clock::now();
            ++c.requests;
            // The count was raised first, so with a limit of 100 the 100th answer is itself the
            // one that announces the close.
            const bool last = c.requests >= limits.maxRequestsPerConnection ||
                              now - c.opened >= limits.maxConnectionAge || peerDone;
            bool clientCloses = false;
            RequestStream stream(c, std::string_view(c.in).substr(0, frame.length));
            const bool answeredWell = server.Answer(stream, last, clientCloses);
            c.in.erase(0, frame.length);
            c.continueSent = false;
            c.requestStart.reset();
            if (!c.in.empty()) c.requestStart = now;
            c.idleSince = Clock::now();
            // Flush stands first so that the answer goes out even when the connection is to be
            // closed afterwards.
            if (!Flush(c) || !answeredWell || clientCloses || last) return false;
        }
        if (peerDone) return false;
        // The sweep skips busy connections, so a request that trickles in and keeps waking workers
        // is timed here too.
        if (c.requestStart && Clock::now() - *c.requestStart >= limits.requestTimeout) {
            c.out = Refusal(408, "the request did not arrive in time");
            Flush(c);
            return false;
        }
        return true;
    }

    // Sends the connection's answer, waiting at most the write time-out for the client to take it.
    bool Flush(Connection& c) {
        const Clock::time_point deadline = Clock::now() + limits.writeTimeout;
        std::size_t sent = 0;
        while (sent < c.out.size()) {
            const ssize_t n = send(c.fd, c.out.data() + sent, c.out.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            pollfd p{c.fd, POLLOUT, 0};
            poll(&p, 1, static_cast<int>(left.count()));
        }
        const bool done = sent == c.out.size();
        c.out.clear();
        return done;
    }

    void SweepIfDue() {
        const Clock::time_point now = Clock::now();
        // Every worker comes here after each wait, but the exchange lets just one of them do a
        // given sweep; the others find lastSweep changed and leave.
        Clock::rep last = lastSweep.load();
        if (now.time_since_epoch().count() - last < Clock::duration(kSweepInterval).count()) return;
        if (!lastSweep.compare_exchange_strong(last, now.time_since_epoch().count())) return;

        // Late connections are only moved out under the lock; the sends and closes follow outside
        // it. An event still on its way for one of them finds no entry in Turn.
        std::vector<std::unique_ptr<Connection>> expired;
        {
            const std::lock_guard lock(mutex);
            for (auto it = connections.begin(); it != connections.end();) {
                const Connection& c = *it->second;
                // A busy connection's times are its worker's to change: not read here.
                const bool late = !c.busy && (c.requestStart ? now - *c.requestStart >= limits.requestTimeout
                                                             : now - c.idleSince >= limits.idleTimeout);
                if (late) {
                    expired.push_back(std::move(it->second));
                    it = connections.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const auto& c : expired) {
            // A request under way gets a last word; an idle connection is just closed.
            if (c->requestStart && !c->in.empty()) {
                const std::string answer = Refusal(408, "the request did not arrive in time");
                [[maybe_unused]] const auto sent = send(c->fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            Close(c->fd);
        }
    }
};

// Twice the hardware threads, but at least 4: 8 give 16, and an unknown count, reported as 0,
// gives 4.
int WorkerCount(const ConnectionLimits& limits) {
    if (limits.threads > 0) return limits.threads;
    return std::max(4, 2 * static_cast<int>(std::thread::hardware_concurrency()));
}

PolledHttpServer::PolledHttpServer(ConnectionLimits limits, ErrorBody errorBody)
    : limits_(limits), errorBody_(std::move(errorBody)) {
    new_task_queue = [this] { return new Poller(*this); };
    // What the "Keep-Alive" header of an answer tells the client.
    set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, limits_.maxRequestsPerConnection)));
    // Rounded up to whole seconds, with 1 as the least: 1500 ms becomes (1500 + 999) / 1000 = 2,
    // and 0 becomes 1.
    set_keep_alive_timeout(
        static_cast<time_t>(std::max<long long>(1, (limits_.idleTimeout.count() + 999) / 1000)));
}

PolledHttpServer::~PolledHttpServer() = default;

// A second listen on a listening socket only changes its queue length. Before a bind there is no
// socket and nothing happens.
void PolledHttpServer::WidenBacklog() {
    const socket_t sock = svr_sock_;
    if (sock != INVALID_SOCKET) ::listen(sock, SOMAXCONN);
}

void PolledHttpServer::StopListening() {
    // The exchange gives the descriptor to one caller alone, so a second or simultaneous call does
    // not close it twice. The shutdown wakes an accept that is blocked on the socket.
    const socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
    if (sock == INVALID_SOCKET) return;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

bool PolledHttpServer::process_and_close_socket(socket_t sock) {
    // Null once the Poller has begun to shut down; a socket accepted that late is closed here.
    // Otherwise Add takes the socket over, even when it then refuses it.
    Poller* poller = poller_;
    if (poller == nullptr) {
        ::close(sock);
        return false;
    }
    poller->Add(sock);
    return true;
}

bool PolledHttpServer::Answer(httplib::Stream& strm, bool closeAfter, bool& clientCloses) {
    return process_request(strm, closeAfter, clientCloses, nullptr);
}

}  // namespace zd
