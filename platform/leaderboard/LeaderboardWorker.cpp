/*
 * Runs leaderboard calls one after another, in posting order, and hands their replies to callbacks
 * in BeginFrame. A job moves from queued_ through the running call to finished_, and pending_
 * counts it until BeginFrame takes it. In the browser the transport's asynchronous calls are
 * chained on one thread; elsewhere a worker thread makes blocking calls and a mutex guards the
 * queues.
 */
#include "platform/leaderboard/LeaderboardWorker.h"

#include <chrono>
#include <utility>

#include "platform/core/Engine.h"

namespace zd {

LeaderboardWorker::LeaderboardWorker(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this, SystemRank::Leaderboard);
}

#ifdef __EMSCRIPTEN__

LeaderboardWorker::~LeaderboardWorker() {
    engine_.RemoveSystem(this);
    stopping_ = true;
    // stopping_ is set first, so the reply that Cancel brings about does not start another job.
    if (running_) running_->Cancel();  // ends it at once; the reply is dropped
}

void LeaderboardWorker::Post(Job job) {
    queued_.push_back(std::move(job));
    ++pending_;
    if (!starting_) StartNext();
}

void LeaderboardWorker::StartNext() {
    // A transport may finish inside the Start call. The flag then keeps the callback from calling
    // StartNext again, and this loop takes the next job instead of recursing.
    starting_ = true;
    while (!running_ && !queued_.empty() && !stopping_) {
        auto job = std::make_shared<Job>(std::move(queued_.front()));
        queued_.pop_front();
        // Set before the call starts, because a call that finishes at once resets it.
        running_ = job->transport;
        auto finished = [this, job](LeaderboardReply& reply) {
            running_.reset();
            if (stopping_) return;
            job->reply = std::move(reply);
            finished_.push_back(std::move(*job));
            if (!starting_) StartNext();
        };
        if (job->submit)
            job->transport->StartSubmit(job->playerName, job->score, std::move(finished));
        else
            job->transport->StartFetch(job->score, std::move(finished));
    }
    starting_ = false;
}

#else

LeaderboardWorker::~LeaderboardWorker() {
    engine_.RemoveSystem(this);
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    // A cancel that comes just before the call has opened its connection
    // finds nothing to cancel, so it is repeated until the thread is out.
    while (!threadDone_) {
        if (running_) running_->Cancel();
        // Waiting releases the mutex, which the worker needs to store its reply and see stopping_.
        threadExit_.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    thread_.join();
}

void LeaderboardWorker::Post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
        ++pending_;
        // The thread starts with the first job, so a worker never used has none to join.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void LeaderboardWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Tested before the queue, so jobs still waiting at shutdown are dropped.
        if (stopping_) {
            threadDone_ = true;
            threadExit_.notify_all();
            return;
        }
        Job job = std::move(queued_.front());
        queued_.pop_front();
        // A shared copy, set under the lock, lets the destructor cancel the call while the mutex
        // is free.
        running_ = job.transport;
        lock.unlock();
        // Only the job and its transport are touched here: no engine state.
        job.reply =
            job.submit ? job.transport->Submit(job.playerName, job.score) : job.transport->Fetch(job.score);
        lock.lock();
        running_.reset();
        finished_.push_back(std::move(job));
    }
}

#endif

void LeaderboardWorker::PostSubmit(std::shared_ptr<LeaderboardTransport> transport, std::string playerName,
                                   int score, Done done) {
    Job job;
    job.transport = std::move(transport);
    job.submit = true;
    job.playerName = std::move(playerName);
    job.score = score;
    job.done = std::move(done);
    Post(std::move(job));
}

void LeaderboardWorker::PostFetch(std::shared_ptr<LeaderboardTransport> transport, int limit, Done done) {
    Job job;
    job.transport = std::move(transport);
    // A fetch carries its limit in the score field, where the code that makes the call reads it.
    job.score = limit;
    job.done = std::move(done);
    Post(std::move(job));
}

std::size_t LeaderboardWorker::pending() const {
    const std::lock_guard lock(mutex_);
    return pending_;
}

void LeaderboardWorker::BeginFrame() {
    {
        const std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // handing_ is empty here, so the swap also empties finished_. Jobs that finish during the
        // callbacks wait there for the next frame.
        handing_.swap(finished_);
        pending_ -= handing_.size();
    }
    // Outside the lock: a callback may post again.
    for (Job& job : handing_)
        if (job.done) job.done(job.reply);
    handing_.clear();
}

}  // namespace zd
