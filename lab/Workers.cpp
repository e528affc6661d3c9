/*
 * Forks the workers, feeds them job indices and gathers their results in one poll loop. A job
 * travels as its index alone, since each worker inherits the job list at the fork; a result comes
 * back as a fixed record followed by its error text. Closed pipes act as the stop signal both
 * ways: one ends a worker's loop, the other tells the lab that a worker is gone. Failed starts and
 * broken streams leave through the same cleanup at the end as a full run.
 */
#include "lab/Workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// A result on the wire: fixed fields, then the error text's bytes.
struct WireResult {
    std::int32_t index;
    std::int32_t score;
    std::int32_t passes;
    std::int32_t crashed;
    std::int32_t coins;
    std::uint32_t errorLength;
    std::int64_t frames;
    double seconds;
};

constexpr int kRunsInFlight = 2;  // handed to a worker ahead, so it never waits for the next

// Loops because write may take only part of the bytes; a zero size succeeds at once, as an empty
// error text needs.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// False at the end of the stream or on an error before `size` bytes came.
bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The worker: plays each job index it reads until its job pipe closes.
[[noreturn]] void WorkerMain(const std::vector<LabJob>& jobs, const std::filesystem::path& assets, int jobFd,
                             int resultFd) {
    std::int32_t index = 0;
    while (ReadAll(jobFd, &index, sizeof index)) {
        if (index < 0 || static_cast<std::size_t>(index) >= jobs.size()) break;
        const LabRunResult r = PlayLabRun(jobs[static_cast<std::size_t>(index)], assets);
        const WireResult wire{r.index,           r.score,  r.passes,
                              r.crashed ? 1 : 0, r.coins,  static_cast<std::uint32_t>(r.error.size()),
                              r.frames,          r.seconds};
        if (!WriteAll(resultFd, &wire, sizeof wire) || !WriteAll(resultFd, r.error.data(), r.error.size()))
            break;
    }
    // No exit handlers: they belong to the lab (or to a test runner) that forked this.
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int jobFd = -1;     // the lab writes job indices here
    int resultFd = -1;  // and reads results here
    // Kept in hand-out order, which is also the order the worker plays them, so the front is the
    // oldest run not yet reported.
    std::vector<int> inFlight;
};

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::string Describe(const LabJob& job) {
    char text[160];
    std::snprintf(text, sizeof text, "the run with seed %u at skill %.2f in %s", job.seed,
                  static_cast<double>(job.skill), job.scene.c_str());
    return text;
}

// Blocks until the process ends and reaps it, so the caller must clear the pid afterwards or the
// cleanup would wait for it again.
std::string HowItEnded(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "its end is unknown";
    if (WIFSIGNALED(status)) return std::string("it was ended by signal ") + strsignal(WTERMSIG(status));
    if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
    return "its end is unknown";
}

}  // namespace

bool PlayInWorkers(const std::vector<LabJob>& jobs, int workerCount, const std::filesystem::path& assets,
                   const std::function<void(int done)>& progress, std::vector<LabRunResult>& results,
                   std::string& error) {
    results.assign(jobs.size(), {});
    if (jobs.empty()) return true;
    // The list is not empty here, so the upper bound is at least 1: 8 workers asked for 3 jobs
    // become 3, and 0 becomes 1.
    const int count = std::clamp(workerCount, 1, static_cast<int>(jobs.size()));
    // A worker that dies leaves its job pipe without a reader: the write must
    // fail, not end the lab.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    // fork copies unwritten buffers into the child, so text still pending here could come out
    // twice.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<Worker> workers;
    workers.reserve(static_cast<std::size_t>(count));
    bool ok = true;
    for (int w = 0; w < count && ok; ++w) {
        int jobPipe[2], resultPipe[2];
        if (pipe(jobPipe) != 0) {
            error = std::string("cannot make a pipe for a lab worker: ") + std::strerror(errno);
            ok = false;
            break;
        }
        if (pipe(resultPipe) != 0) {
            error = std::string("cannot make a pipe for a lab worker: ") + std::strerror(errno);
            close(jobPipe[0]);
            close(jobPipe[1]);
            ok = false;
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            error = std::string("cannot start a lab worker: ") + std::strerror(errno);
            for (int fd : {jobPipe[0], jobPipe[1], resultPipe[0], resultPipe[1]}) close(fd);
            ok = false;
            break;
        }
        if (pid == 0) {
            // The earlier workers' pipes belong to the lab, not to this worker.
            for (Worker& other : workers) {
                // A copy of an earlier job pipe held here would keep it open after the lab closes
                // its own end, and that earlier worker would never see the end of its jobs.
                CloseFd(other.jobFd);
                CloseFd(other.resultFd);
            }
            close(jobPipe[1]);
            close(resultPipe[0]);
            WorkerMain(jobs, assets, jobPipe[0], resultPipe[1]);
        }
        // The lab must drop its copies of the worker's ends: with them open, a dead worker would
        // cause neither a failed write nor an end of stream.
        close(jobPipe[0]);
        close(resultPipe[1]);
        workers.push_back({pid, jobPipe[1], resultPipe[0], {}});
    }

    std::size_t next = 0;
    int done = 0;
    // Advances next only when the write succeeds, so an index that a dead worker could not take
    // stays available for another one.
    auto handOut = [&](Worker& w) {
        if (next < jobs.size()) {
            const auto index = static_cast<std::int32_t>(next);
            if (WriteAll(w.jobFd, &index, sizeof index)) {
                w.inFlight.push_back(static_cast<int>(next++));
                return;
            }
        }
        CloseFd(w.jobFd);  // nothing more: the worker ends once its runs are back
    };
    // Filling goes worker by worker and can leave some without work: with 4 jobs and 3 workers the
    // first two take two each, and the third gets a closed pipe and exits.
    if (ok)
        for (Worker& w : workers)
            for (int i = 0; i < kRunsInFlight; ++i) handOut(w);

    std::vector<pollfd> fds;
    while (ok && done < static_cast<int>(jobs.size())) {
        fds.clear();
        for (const Worker& w : workers)
            if (w.resultFd >= 0) fds.push_back({w.resultFd, POLLIN, 0});
        if (fds.empty()) break;
        // The 250 ms limit lets progress be called even while no result arrives. After an
        // interrupted wait the revents are still 0 from above, so the pass below reads nothing.
        const int ready = poll(fds.data(), fds.size(), 250);
        if (ready < 0 && errno != EINTR) {
            error = std::string("waiting for the lab workers failed: ") + std::strerror(errno);
            ok = false;
            break;
        }
        for (const pollfd& p : fds) {
            if (p.revents == 0) continue;
            Worker& w = *std::find_if(workers.begin(), workers.end(),
                                      [&](const Worker& x) { return x.resultFd == p.fd; });
            WireResult wire{};
            std::string text;
            bool read = ReadAll(w.resultFd, &wire, sizeof wire);
            if (read && wire.errorLength > 0) {
                // The cap bounds the allocation: a length of 70000 gives a text of 65536 bytes,
                // the sizes differ, and the stream counts as broken.
                text.resize(std::min<std::uint32_t>(wire.errorLength, 1u << 16));
                read = text.size() == wire.errorLength && ReadAll(w.resultFd, text.data(), text.size());
            }
            const auto it = std::find(w.inFlight.begin(), w.inFlight.end(), wire.index);
            if (!read || it == w.inFlight.end()) {
                // Both pipes close before HowItEnded, because a worker still running must meet a
                // closed pipe to exit, or the wait would not return.
                CloseFd(w.resultFd);
                CloseFd(w.jobFd);
                // With nothing in flight this is a normal exit, such as a worker that got no job,
                // and just its pipes are closed.
                if (!w.inFlight.empty()) {
                    error = "a lab worker stopped during " +
                            Describe(jobs[static_cast<std::size_t>(w.inFlight.front())]) + ": " +
                            HowItEnded(w.pid);
                    w.pid = -1;
                    ok = false;
                }
                continue;
            }
            w.inFlight.erase(it);
            LabRunResult& r = results[static_cast<std::size_t>(wire.index)];
            r.index = wire.index;
            r.score = wire.score;
            r.passes = wire.passes;
            r.crashed = wire.crashed != 0;
            r.coins = wire.coins;
            r.frames = wire.frames;
            r.seconds = wire.seconds;
            r.error = std::move(text);
            ++done;
            // Refills before the check below, so an empty list there means this worker gets no
            // more work and its pipe can leave the poll set.
            handOut(w);
            if (w.inFlight.empty()) CloseFd(w.resultFd);
        }
        if (progress) progress(done);
    }

    for (Worker& w : workers) {
        CloseFd(w.jobFd);
        CloseFd(w.resultFd);
        // The check matters: a pid of -1 given to kill would signal every process the lab may
        // signal. On success the closed job pipe is enough to make the worker exit by itself.
        if (w.pid > 0) {
            if (!ok) kill(w.pid, SIGTERM);
            int status = 0;
            waitpid(w.pid, &status, 0);
        }
    }
    sigaction(SIGPIPE, &previous, nullptr);
    // Covers a loop that ended because no result pipe was left open; runs not played keep their
    // default results.
    if (ok && done < static_cast<int>(jobs.size())) {
        error = "the lab workers stopped with " +
                std::to_string(jobs.size() - static_cast<std::size_t>(done)) + " runs not played";
        ok = false;
    }
    return ok;
}
