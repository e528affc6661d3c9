// The HTTP client module: HttpExchange on the HTTP library's client. Built
// as libzendrift-http.so, loaded by HttpModule.cpp; only
// zd_make_http_exchange is exported.

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/leaderboard/HttpExchange.h"

namespace zd {
namespace {

// One client for one service, with every transfer held to the size and time limits. Send runs the
// request synchronously and turns the result into a single outcome.
class ClientExchange final : public HttpExchange {
  public:
    ClientExchange(const char* schemeHostPort, const HttpExchangeLimits& limits)
        : limits_(limits), client_(schemeHostPort) {
        client_.set_connection_timeout(limits_.ioTimeout);
        client_.set_read_timeout(limits_.ioTimeout);
        client_.set_write_timeout(limits_.ioTimeout);
        // A redirect is therefore reported as an ordinary answer with its own status.
        client_.set_follow_location(false);
        // The size bound then counts the bytes as they were sent, not an expanded form.
        client_.set_decompress(false);
        client_.set_keep_alive(true);
        // A request's headers and body may go out as two writes; without this
        // the second waits for the service's delayed acknowledgement (tens of ms).
        client_.set_tcp_nodelay(true);
    }

    HttpExchangeAnswer Send(const char* method, const std::string& path, std::string_view accept,
                            std::string_view contentType, std::string body) override {
        using Outcome = HttpExchangeAnswer::Outcome;
        HttpExchangeAnswer answer;
        const auto deadline = std::chrono::steady_clock::now() + limits_.totalTimeout;
        bool tooLarge = false, tooSlow = false;

        httplib::Request req;
        req.method = method;
        req.path = path;
        req.set_header("Accept", std::string(accept));
        if (!body.empty()) {
            req.body = std::move(body);
            req.set_header("Content-Type", std::string(contentType));
        }
        // The callbacks capture locals by reference, which is sound because send returns only
        // after it has finished with them.
        req.response_handler = [&](const httplib::Response& res) {
            // A declared length over the bound is refused before any of it is read.
            if (res.has_header("Content-Length")) {
                const std::string declared = res.get_header_value("Content-Length");
                if (!WholeNumberAtMost(declared, limits_.maxResponseBytes)) {
                    tooLarge = true;
                    return false;
                }
            }
            return true;
        };
        req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
            // Checked before appending, so the body never passes the bound: with a bound of 1000
            // and 900 bytes held, a piece of 100 fits and one of 200 ends the transfer.
            if (answer.body.size() + length > limits_.maxResponseBytes) {
                tooLarge = true;
                return false;
            }
            // Looked at as each piece arrives; a service that goes silent is caught by the read
            // time-out instead.
            if (std::chrono::steady_clock::now() > deadline) {
                tooSlow = true;
                return false;
            }
            answer.body.append(data, length);
            return true;
        };

        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        const bool sent = client_.send(req, res, error);
        // A callback that returns false also makes send fail, so the flags are tested before
        // `sent`; otherwise a refused body would be reported as Unreachable.
        if (tooLarge) {
            answer.outcome = Outcome::TooLarge;
        } else if (tooSlow) {
            answer.outcome = Outcome::TooSlow;
        } else if (!sent) {
            answer.outcome = Outcome::Unreachable;
            answer.detail = httplib::to_string(error);
        } else {
            // Any HTTP status counts as answered, errors such as 404 or 500 included.
            answer.outcome = Outcome::Answered;
            answer.status = res.status;
        }
        // A partial body is dropped, so callers only ever see a complete one.
        if (answer.outcome != Outcome::Answered) answer.body.clear();
        return answer;
    }

    void Stop() override { client_.stop(); }

  private:
    // Digits only, with a value of at most `bound`.
    static bool WholeNumberAtMost(const std::string& text, std::size_t bound) {
        if (text.empty()) return false;
        std::size_t value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<std::size_t>(c - '0');
            // Testing after each digit ends a long number early: with a bound of 1000, "1001"
            // passes at 1, 10 and 100 and fails at 1001. The bound itself is accepted.
            if (value > bound) return false;
        }
        return true;
    }

    HttpExchangeLimits limits_;
    httplib::Client client_;
};

}  // namespace
}  // namespace zd

// C linkage keeps the name unmangled for lookup in the loaded library. The caller owns the
// returned object, and the limits are copied into it.
extern "C" __attribute__((visibility("default"))) zd::HttpExchange* zd_make_http_exchange(
    int version, const char* schemeHostPort, const zd::HttpExchangeLimits* limits) {
    // The version is compared first, so limits from a caller built for another version are never
    // read.
    if (version != zd::kHttpExchangeVersion || !schemeHostPort || !limits) return nullptr;
    try {
        return new zd::ClientExchange(schemeHostPort, *limits);
    } catch (const std::exception&) {
        // Failures become null because an exception should not cross the C boundary.
        return nullptr;
    }
}

// The loader calls it through this type.
static_assert(std::is_same_v<decltype(zd_make_http_exchange), zd::MakeHttpExchangeFunction>);
