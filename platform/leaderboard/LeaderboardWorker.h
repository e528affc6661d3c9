#pragma once
// The thread that talks to leaderboards, so that no frame waits for one.
// `engine.Get<zd::LeaderboardWorker>()`.
//
// The main thread posts a call (submit or fetch) with the transport to make
// it on and a callback; the worker thread makes the calls one at a time in
// posting order and touches nothing but the transport and the job; finished
// jobs wait in a locked queue until the engine's next BeginFrame, where
// their callbacks run on the main thread. Destroying the worker (with the
// engine) cancels the call in progress, waits for the thread and drops the
// callbacks not yet run; a call still connecting is waited for (its
// connection time-out bounds that).
//
// In the browser there is no thread: calls are started on the main thread,
// one at a time in posting order, and the transport's reply joins the same
// queue for the next BeginFrame. Destroying the worker cancels the call in
// progress and drops its reply.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/EngineExtension.h"
#include "platform/core/EngineSystem.h"
#include "platform/leaderboard/LeaderboardTransport.h"

namespace zd {

class Engine;

class LeaderboardWorker final : public EngineExtension, public EngineSystem {
  public:
    using Done = std::function<void(LeaderboardReply&)>;

    explicit LeaderboardWorker(Engine& engine);
    ~LeaderboardWorker() override;
    LeaderboardWorker(const LeaderboardWorker&) = delete;
    LeaderboardWorker& operator=(const LeaderboardWorker&) = delete;

    void PostSubmit(std::shared_ptr<LeaderboardTransport> transport, std::string playerName, int score,
                    Done done);
    void PostFetch(std::shared_ptr<LeaderboardTransport> transport, int limit, Done done);

    // Posted and not yet handed back.
    std::size_t pending() const;

    void BeginFrame() override;

  private:
    struct Job {
        std::shared_ptr<LeaderboardTransport> transport;
        bool submit = false;
        std::string playerName;
        int score = 0;  // submit: the score; fetch: the list length
        Done done;
        LeaderboardReply reply;
    };
    void Post(Job job);
    void Run();
#ifdef __EMSCRIPTEN__
    void StartNext();
    bool starting_ = false;  // StartNext is running (a reply that comes at once does not recurse)
#endif

    Engine& engine_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queued_;                         // posted, not yet started
    std::vector<Job> finished_;                      // made, waiting for BeginFrame
    std::vector<Job> handing_;                       // BeginFrame's scratch, kept for its capacity
    std::shared_ptr<LeaderboardTransport> running_;  // the transport of the call in progress
    std::size_t pending_ = 0;
    bool stopping_ = false;
    bool threadDone_ = false;
    std::condition_variable threadExit_;
    std::thread thread_;
};

}  // namespace zd
