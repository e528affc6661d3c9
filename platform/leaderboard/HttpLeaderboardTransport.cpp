/*
 * Turns a score submission or a list request into one HTTP exchange and the answer back into a
 * LeaderboardReply. Submit and Fetch build the path and body, Send runs the exchange and sorts its
 * outcome into a body or an error text, and the protocol functions decode a body only when the
 * status was 200. The exchange is made on the first Send and reused after that. The mutex covers
 * making it and stopping it but not the wait for an answer, so Cancel can get through from another
 * thread.
 */
#include "platform/leaderboard/HttpLeaderboardTransport.h"

#include <algorithm>
#include <utility>

#include "platform/leaderboard/LeaderboardProtocol.h"

namespace zd {

namespace proto = leaderboard_protocol;

HttpLeaderboardTransport::HttpLeaderboardTransport(ServiceAddress address, Limits limits, ModuleSource module)
    : address_(std::move(address)), limits_(limits), module_(std::move(module)) {}

HttpLeaderboardTransport::~HttpLeaderboardTransport() = default;

// A cancel that comes before the first exchange exists has nothing to stop and is not remembered.
void HttpLeaderboardTransport::Cancel() {
    const std::lock_guard lock(mutex_);
    if (exchange_) exchange_->Stop();
}

HttpExchange* HttpLeaderboardTransport::Exchange(std::string& error) {
    const std::lock_guard lock(mutex_);
    // Once set, exchange_ is not replaced, which is why the raw pointer stays usable after the
    // lock is released.
    if (exchange_) return exchange_.get();
    const std::optional<HttpModule> module = module_(error);
    // A failure leaves exchange_ null, so the next call asks module_ again; ProcessHttpModule then
    // repeats its stored error.
    if (!module) return nullptr;
    exchange_.reset(module->make(kHttpExchangeVersion, address_.SchemeHostPort().c_str(), &limits_));
    if (!exchange_) error = "the HTTP client module " + module->file.string() + " made no client";
    return exchange_.get();
}

HttpLeaderboardTransport::Answer HttpLeaderboardTransport::Send(const char* method,
                                                                const std::string& pathAndQuery,
                                                                std::string body) {
    using Outcome = HttpExchangeAnswer::Outcome;
    Answer answer;
    std::string error;
    HttpExchange* exchange = Exchange(error);
    if (!exchange) {
        answer.error = "cannot reach the leaderboard service at " + address_.SchemeHostPort() + ": " + error;
        return answer;
    }
    // Outside the lock, so that Cancel can stop it.
    HttpExchangeAnswer got = exchange->Send(method, address_.basePath + pathAndQuery, proto::kJsonType,
                                            proto::kFormType, std::move(body));
    switch (got.outcome) {
        case Outcome::TooLarge:
            answer.error =
                "the service's answer is larger than " + std::to_string(limits_.maxResponseBytes) + " bytes";
            break;
        case Outcome::TooSlow:
            answer.error = "the service's answer took longer than " +
                           std::to_string(limits_.totalTimeout.count()) + " ms";
            break;
        case Outcome::Unreachable:
            answer.error = "cannot reach the leaderboard service at " + address_.SchemeHostPort() + " (" +
                           got.detail + ")";
            break;
        case Outcome::Answered:
            answer.status = got.status;
            // Any status but 200 is a failure, other 2xx codes included. A 503 whose body yields
            // the reason "busy" becomes "the leaderboard service answered 503: busy"; without a
            // reason the text ends at the number.
            if (got.status == 200) {
                answer.ok = true;
                answer.body = std::move(got.body);
            } else {
                const std::string why = proto::RefusalReason(got.body);
                answer.error = "the leaderboard service answered " + std::to_string(got.status) +
                               (why.empty() ? "" : ": " + why);
            }
            break;
    }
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
    // A limit of 0 asks for 1 record and 250 asks for 100. The decoder below gets the same clamped
    // number that went into the query.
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
