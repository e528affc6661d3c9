/*
 * Sends one leaderboard call at a time through emscripten's asynchronous fetch. StartSubmit and
 * StartFetch describe the request, Start stores it in members and launches it, and Done decodes
 * the outcome for Finish to hand to the caller's handler. A non-null inFlight_ marks a running
 * call; Done and Cancel clear it before Finish, so the handler can start the next call.
 */
#include "platform/web/FetchLeaderboardTransport.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/leaderboard/LeaderboardProtocol.h"

namespace zd {

namespace proto = leaderboard_protocol;

FetchLeaderboardTransport::FetchLeaderboardTransport(ServiceAddress address, Limits limits)
    : address_(std::move(address)), limits_(limits) {}

FetchLeaderboardTransport::~FetchLeaderboardTransport() {
    // A call still running is answered with the cancelled error, so its handler can run during
    // destruction.
    Cancel();
}

LeaderboardReply FetchLeaderboardTransport::Submit(std::string_view, int) {
    LeaderboardReply reply;
    reply.error = "the browser's leaderboard calls cannot block";
    return reply;
}

LeaderboardReply FetchLeaderboardTransport::Fetch(int) {
    return Submit({}, 0);
}

void FetchLeaderboardTransport::StartSubmit(std::string_view playerName, int score, Finished finished) {
    Start("POST", std::string(proto::kScoresPath), proto::AddScoreForm(playerName, score), true, 0,
          std::move(finished));
}

void FetchLeaderboardTransport::StartFetch(int limit, Finished finished) {
    // A limit of 0 asks for 1 record and 500 for 100; Done decodes the list with the same clamped
    // n.
    const int n = std::clamp(limit, 1, 100);
    Start("GET", std::string(proto::kScoresPath) + "?limit=" + std::to_string(n), {}, false, n,
          std::move(finished));
}

void FetchLeaderboardTransport::Start(const char* method, const std::string& pathAndQuery, std::string body,
                                      bool submit, int limit, Finished finished) {
    // The refused caller's handler runs before Start returns, and the running call keeps its own
    // handler and buffers.
    if (inFlight_) {
        LeaderboardReply busy;
        busy.error = "a leaderboard call is already in progress";
        finished(busy);
        return;
    }
    url_ = address_.SchemeHostPort() + address_.basePath + pathAndQuery;
    body_ = std::move(body);
    submit_ = submit;
    limit_ = limit;
    finished_ = std::move(finished);

    static const std::string accept(proto::kJsonType), form(proto::kFormType);
    const char* headers[] = {"Accept", accept.c_str(), "Content-Type", form.c_str(), nullptr};
    // Ends the list after Accept, so a request without a body names no Content-Type.
    if (body_.empty()) headers[2] = nullptr;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.timeout.count());
    attr.requestHeaders = headers;
    if (!body_.empty()) {
        attr.requestData = body_.data();
        attr.requestDataSize = body_.size();
    }
    attr.userData = this;
    attr.onsuccess = &FetchLeaderboardTransport::Done;
    attr.onerror = &FetchLeaderboardTransport::Done;
    inFlight_ = emscripten_fetch(&attr, url_.c_str());
}

void FetchLeaderboardTransport::Done(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchLeaderboardTransport*>(fetch->userData);
    // Cancel closes the call itself and answers it; this is that close.
    if (self->inFlight_ != fetch) return;
    self->inFlight_ = nullptr;

    LeaderboardReply reply;
    const std::size_t bytes = static_cast<std::size_t>(fetch->numBytes);
    // Success and failure both arrive here and are told apart by status; 0 means no HTTP answer
    // came.
    if (fetch->status == 0) {
        reply.error = "cannot reach the leaderboard service at " + self->address_.SchemeHostPort();
    } else if (bytes > self->limits_.maxResponseBytes) {
        reply.error = "the service's answer is larger than " +
                      std::to_string(self->limits_.maxResponseBytes) + " bytes";
    } else {
        const std::string_view body(fetch->data ? fetch->data : "", fetch->data ? bytes : 0);
        if (fetch->status != 200) {
            // Status 429 with the reason "too many" gives "the leaderboard service answered 429:
            // too many"; an empty reason leaves out the colon.
            const std::string why = proto::RefusalReason(body);
            reply.error = "the leaderboard service answered " + std::to_string(fetch->status) +
                          (why.empty() ? "" : ": " + why);
        } else if (self->submit_) {
            reply.ok = proto::DecodeAdded(body, reply.best, reply.error);
        } else {
            reply.ok = proto::DecodeList(body, self->limit_, reply.records, reply.error);
            if (!reply.ok) reply.error = "the leaderboard service's list was refused: " + reply.error;
        }
    }
    // The body is a view of the fetch's own memory, so decoding has to be finished before this
    // frees it.
    emscripten_fetch_close(fetch);
    self->Finish(reply);
}

void FetchLeaderboardTransport::Finish(LeaderboardReply& reply) {
    // Emptied before the call because the handler may start another request, which fills finished_
    // again.
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(reply);
}

void FetchLeaderboardTransport::Cancel() {
    emscripten_fetch_t* fetch = inFlight_;
    if (!fetch) return;
    // Closing an unfinished fetch calls onerror, hence Done; with inFlight_ already null Done
    // returns, and the handler is answered once.
    inFlight_ = nullptr;
    emscripten_fetch_close(fetch);
    LeaderboardReply reply;
    reply.error = "the leaderboard call was cancelled";
    Finish(reply);
}

}  // namespace zd
