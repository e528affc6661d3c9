/*
 * Serves a LeaderboardStore over HTTP: POST adds a score and GET lists the best ones, both on one
 * path, and failures are answered as JSON errors. The constructor ties the routes to an Impl that
 * owns the HTTP server. Requests may be handled on several threads at once; they share the store,
 * which takes calls from any thread, and a cache of finished list bodies guarded by a mutex. Bind
 * has to succeed before Run, which blocks until Stop.
 */
#include "platform/leaderboard/LeaderboardServer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/leaderboard/LeaderboardProtocol.h"
#include "platform/leaderboard/LeaderboardStore.h"
#include "platform/leaderboard/PolledHttpServer.h"

namespace zd {

namespace proto = leaderboard_protocol;

// Lives on the heap behind impl_, so the reference the handlers capture stays good as long as the
// server does. options must be declared before http: members are initialised in that order and
// http is built from options.limits. The store is not owned and must outlive this.
struct LeaderboardServer::Impl {
    LeaderboardStore& store;
    Options options;
    PolledHttpServer http;

    Impl(LeaderboardStore& s, Options o)
        : store(s),
          options(std::move(o)),
          http(options.limits, [](int, std::string_view why) { return proto::EncodeError(why); }) {}

    void Reply(httplib::Response& res, int status, const std::string& body) {
        res.status = status;
        res.set_content(body, std::string(proto::kJsonType));
    }
    void Refuse(httplib::Response& res, int status, std::string_view why) {
        Reply(res, status, proto::EncodeError(why));
    }
    // The detail goes to the log, if one is set, while the client gets a fixed text that tells
    // nothing about the database.
    void Fail(httplib::Response& res, const std::string& detail) {
        if (options.log) options.log("leaderboard: " + detail);
        Refuse(res, 500, "the leaderboard could not be read or written; try again later");
    }
    // The store cannot be reached (its server is gone): the client may try again soon.
    void Unavailable(httplib::Response& res, const std::string& detail) {
        if (options.log) options.log("leaderboard: " + detail);
        res.set_header("Retry-After", "1");
        Refuse(res, 503, "the leaderboard is unavailable; try again shortly");
    }

    void AddScore(const httplib::Request& req, httplib::Response& res) {
        const std::string type = req.get_header_value("Content-Type");
        // Compares the start of the header only, so a parameter after the type, such as ";
        // charset=UTF-8", is accepted.
        if (type.rfind(proto::kFormType, 0) != 0) {
            Refuse(res, 415, "send the score as a form (application/x-www-form-urlencoded)");
            return;
        }
        const auto fields = proto::ParseForm(req.body);
        if (!fields) {
            Refuse(res, 400, "the form is malformed");
            return;
        }
        // These point into `fields`, which lives until the end of the function. Null means not
        // given yet, which is how a repeated key is noticed.
        const std::string* name = nullptr;
        const std::string* score = nullptr;
        for (const auto& [key, value] : *fields) {
            const std::string** slot = key == "name" ? &name : key == "score" ? &score : nullptr;
            if (!slot) continue;  // fields of later versions are ignored
            if (*slot) {
                Refuse(res, 400, "\"" + key + "\" is given twice");
                return;
            }
            *slot = &value;
        }
        // Tests presence, not content: "name=" passes here and is refused by the store as an empty
        // name.
        if (!name || !score) {
            Refuse(res, 400, "the form needs \"name\" and \"score\"");
            return;
        }
        // Only the notation is checked here; the range is left to Add, so "-5" parses and comes
        // back as BadScore.
        const auto number = proto::ParseWholeNumber(*score);
        if (!number) {
            Refuse(res, 400, "the score must be a whole number");
            return;
        }
        const LeaderboardStore::AddResult added = store.Add(*name, *number);
        switch (added.status) {
            case LeaderboardStore::AddStatus::Stored:
            // A score that does not beat the kept one is still a success: 50 against a kept 80
            // answers 200 with best 80 and stored false.
            case LeaderboardStore::AddStatus::Kept:
                Reply(res, 200,
                      proto::EncodeAdded(*name, added.best,
                                         added.status == LeaderboardStore::AddStatus::Stored));
                return;
            case LeaderboardStore::AddStatus::BadName:
            case LeaderboardStore::AddStatus::BadScore:
                Refuse(res, 400, added.error);
                return;
            case LeaderboardStore::AddStatus::Failed:
                Fail(res, added.error);
                return;
            case LeaderboardStore::AddStatus::Unavailable:
                Unavailable(res, added.error);
                return;
        }
    }

    void ListScores(const httplib::Request& req, httplib::Response& res) {
        int limit = proto::kDefaultListLength;
        if (req.get_param_value_count("limit") > 1) {
            Refuse(res, 400, "\"limit\" is given twice");
            return;
        }
        if (req.has_param("limit")) {
            const auto n = proto::ParseWholeNumber(req.get_param_value("limit"));
            // Checked before the cast and before `limit` is used as an index into the cache.
            if (!n || *n < 1 || *n > LeaderboardStore::kMaxListLength) {
                Refuse(res, 400,
                       "the limit must be from 1 to " + std::to_string(LeaderboardStore::kMaxListLength));
                return;
            }
            limit = static_cast<int>(*n);
        }
        // Read before the list. An add in between makes the body newer than its version, which
        // costs one needless rebuild; read afterwards, an old list could be filed under the new
        // version and served until the next change.
        const std::uint64_t version = store.Version();
        {
            const std::lock_guard lock(cache.mutex);
            // Even an empty board encodes to {"scores":[]}, so an empty string can stand for a
            // body not made yet. The lock is let go before the store is asked, so a slow store
            // does not block cached answers.
            if (cache.version == version && !cache.bodies[limit].empty()) {
                Reply(res, 200, cache.bodies[limit]);
                return;
            }
        }
        std::vector<LeaderboardRecord> records;
        std::string error;
        switch (store.Top(limit, records, error)) {
            case LeaderboardStore::ListStatus::Listed:
                break;
            // The limit was checked above, so a BadLimit here is the service's own fault and is
            // answered as 500, not 400.
            case LeaderboardStore::ListStatus::BadLimit:
            case LeaderboardStore::ListStatus::Failed:
                Fail(res, error);
                return;
            case LeaderboardStore::ListStatus::Unavailable:
                Unavailable(res, error);
                return;
        }
        std::string body = proto::EncodeList(records);
        {
            // Made after `version` was read, so it holds at least every change up to it.
            const std::lock_guard lock(cache.mutex);
            // Bodies of different versions are never mixed. A slow request may arrive with an
            // older version and empty the newer bodies; the next request then sees a mismatch and
            // makes its list afresh.
            if (cache.version != version) {
                for (std::string& b : cache.bodies) b.clear();
                cache.version = version;
            }
            cache.bodies[limit] = body;
        }
        Reply(res, 200, body);
    }

    // List answers by length, kept while the store's version stays the same,
    // so that lists between two adds cost the store nothing.
    struct ListCache {
        std::mutex mutex;
        std::uint64_t version = 0;  // the store's version the bodies were made at (0: none yet)
        // Indexed by the list length itself, hence one more slot than the longest list; slot 0
        // stays unused.
        std::array<std::string, LeaderboardStore::kMaxListLength + 1> bodies;  // empty: not made
    } cache;
};

LeaderboardServer::LeaderboardServer(LeaderboardStore& store) : LeaderboardServer(store, Options{}) {}

LeaderboardServer::LeaderboardServer(LeaderboardStore& store, Options options) {
    // Replaces whatever the caller set, and must come before Impl is made, because http takes its
    // limits there.
    options.limits.maxBodyBytes = proto::kMaxRequestBytes;
    impl_ = std::make_unique<Impl>(store, std::move(options));
    Impl& im = *impl_;
    // Connections, time-outs and the worker pool are PolledHttpServer's; these
    // apply to the requests it hands on.
    im.http.set_payload_max_length(proto::kMaxRequestBytes);
    im.http.set_tcp_nodelay(true);  // answers are small: send them at once

    const std::string path(proto::kScoresPath);
    im.http.Post(path, [&im](const httplib::Request& req, httplib::Response& res) { im.AddScore(req, res); });
    im.http.Get(path,
                [&im](const httplib::Request& req, httplib::Response& res) { im.ListScores(req, res); });
    // Without these routes httplib would answer 404, as if the path were wrong. HEAD is allowed
    // because httplib serves it from the GET route.
    const httplib::Server::Handler wrongMethod = [&im](const httplib::Request&, httplib::Response& res) {
        res.set_header("Allow", "GET, HEAD, POST");
        im.Refuse(res, 405, "use GET to list and POST to add");
    };
    im.http.Options(path, wrongMethod);
    im.http.Put(path, wrongMethod);
    im.http.Patch(path, wrongMethod);
    im.http.Delete(path, wrongMethod);
    // Answers httplib made itself (unknown path, body too large) get a JSON body too.
    im.http.set_error_handler([&im](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for error statuses set by the handlers too; those already carry a
        // body from Refuse, which must not be replaced.
        if (!res.body.empty()) return;
        const char* why = res.status == 404   ? "no such path; the leaderboard is at /scores"
                          : res.status == 413 ? "the request body is too large"
                                              : "the request was refused";
        im.Refuse(res, res.status, why);
    });
    im.http.set_exception_handler([&im](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        im.Fail(res, "a request handler threw");
    });
}

// A thread still inside Run uses impl_, so it has to be joined before the server is destroyed.
LeaderboardServer::~LeaderboardServer() {
    Stop();
}

int LeaderboardServer::Bind(std::string& error) {
    const Options& o = impl_->options;
    // bind_to_any_port returns the port the system chose, bind_to_port only success or failure;
    // both are brought to a port number or -1.
    const int bound = o.port == 0 ? impl_->http.bind_to_any_port(o.host)
                                  : (impl_->http.bind_to_port(o.host, o.port) ? o.port : -1);
    if (bound < 0) {
        error = "cannot listen on " + o.host + ":" + std::to_string(o.port);
        return -1;
    }
    impl_->http.WidenBacklog();
    port_ = bound;
    return bound;
}

bool LeaderboardServer::Run() {
    // port_ stays -1 until Bind has succeeded.
    if (port_ < 0) return false;
    return impl_->http.listen_after_bind();
}

void LeaderboardServer::Stop() {
    impl_->http.StopListening();
}

}  // namespace zd
