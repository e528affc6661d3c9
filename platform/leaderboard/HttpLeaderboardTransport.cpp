#include "platform/leaderboard/HttpLeaderboardTransport.h"

#include <httplib.h>

#include <algorithm>
#include <utility>

#include "platform/leaderboard/LeaderboardProtocol.h"

namespace zd {

namespace proto = leaderboard_protocol;

HttpLeaderboardTransport::HttpLeaderboardTransport(ServiceAddress address, Limits limits)
    : address_(std::move(address)), limits_(limits) {
    client_ = std::make_unique<httplib::Client>(address_.SchemeHostPort());
    client_->set_connection_timeout(limits_.ioTimeout);
    client_->set_read_timeout(limits_.ioTimeout);
    client_->set_write_timeout(limits_.ioTimeout);
    client_->set_follow_location(false);
    client_->set_decompress(false);
    client_->set_keep_alive(true);
    // A request's headers and body may go out as two writes; without this the
    // second waits for the service's delayed acknowledgement (tens of ms).
    client_->set_tcp_nodelay(true);
}

HttpLeaderboardTransport::~HttpLeaderboardTransport() = default;

void HttpLeaderboardTransport::Cancel() {
    client_->stop();
}

HttpLeaderboardTransport::Answer HttpLeaderboardTransport::Send(const char* method,
                                                                const std::string& pathAndQuery,
                                                                std::string body) {
    Answer answer;
    const auto deadline = std::chrono::steady_clock::now() + limits_.totalTimeout;
    bool tooLarge = false, tooSlow = false;

    httplib::Request req;
    req.method = method;
    req.path = address_.basePath + pathAndQuery;
    req.set_header("Accept", std::string(proto::kJsonType));
    if (!body.empty()) {
        req.body = std::move(body);
        req.set_header("Content-Type", std::string(proto::kFormType));
    }
    req.response_handler = [&](const httplib::Response& res) {
        // A declared length over the bound is refused before any of it is read.
        if (res.has_header("Content-Length")) {
            const auto length = proto::ParseWholeNumber(res.get_header_value("Content-Length"));
            if (!length || *length < 0 ||
                static_cast<unsigned long long>(*length) > limits_.maxResponseBytes) {
                tooLarge = true;
                return false;
            }
        }
        return true;
    };
    req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (answer.body.size() + length > limits_.maxResponseBytes) {
            tooLarge = true;
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            tooSlow = true;
            return false;
        }
        answer.body.append(data, length);
        return true;
    };

    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool sent = client_->send(req, res, error);
    if (tooLarge) {
        answer.error =
            "the service's answer is larger than " + std::to_string(limits_.maxResponseBytes) + " bytes";
    } else if (tooSlow) {
        answer.error =
            "the service's answer took longer than " + std::to_string(limits_.totalTimeout.count()) + " ms";
    } else if (!sent) {
        answer.error = "cannot reach the leaderboard service at " + address_.SchemeHostPort() + " (" +
                       httplib::to_string(error) + ")";
    } else {
        answer.status = res.status;
        if (res.status == 200) {
            answer.ok = true;
        } else {
            const std::string why = proto::RefusalReason(answer.body);
            answer.error = "the leaderboard service answered " + std::to_string(res.status) +
                           (why.empty() ? "" : ": " + why);
        }
    }
    if (!answer.ok) answer.body.clear();
    return answer;
}

LeaderboardReply HttpLeaderboardTransport::Submit(std::string_view playerName, int score) {
    LeaderboardReply reply;
    Answer a = Send("POST", std::string(proto::kScoresPath), proto::AddScoreForm(playerName, score));
    if (!a.ok) {
        reply.error = std::move(a.error);
        return reply;
    }
    reply.ok = proto::DecodeAdded(a.body, reply.best, reply.error);
    return reply;
}

LeaderboardReply HttpLeaderboardTransport::Fetch(int limit) {
    LeaderboardReply reply;
    const int n = std::clamp(limit, 1, 100);
    Answer a = Send("GET", std::string(proto::kScoresPath) + "?limit=" + std::to_string(n), {});
    if (!a.ok) {
        reply.error = std::move(a.error);
        return reply;
    }
    reply.ok = proto::DecodeList(a.body, n, reply.records, reply.error);
    if (!reply.ok) reply.error = "the leaderboard service's list was refused: " + reply.error;
    return reply;
}

}  // namespace zd
