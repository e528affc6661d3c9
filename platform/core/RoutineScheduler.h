#pragma once
// Owns every started routine and resumes each at the frame point its wait
// names. Passes only resume routines that were waiting before the pass began,
// so a routine that waits again during a pass is not resumed twice. An
// exception escaping a routine is logged and ends that routine alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace zd {

class Behaviour;
class Log;

class RoutineScheduler {
  public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* owner, std::string_view name, Routine routine);
    void Stop(RoutineHandle handle);
    void Stop(const Behaviour* owner, std::string_view name);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    void ResumeAfterFixedStep();
    void StopEverything();

  private:
    struct Record {
        std::uint64_t id = 0;
        const Behaviour* owner = nullptr;
        std::string name;  // empty for routines started without a name
        Routine::Handle handle;
        int suspendFrame = 0;
        std::uint64_t serial = 0;
        double wakeAt = 0.0;
        bool running = false;
        bool stopped = false;  // stop asked while running; ended at its next wait
        bool done = false;
    };

    void Resume(std::size_t index);
    void ReportFailure(const Record& r);
    void Finish(std::size_t index);
    // Ends the routine at `index`, or marks it to end at its next wait while it runs.
    void StopAt(std::size_t index);
    template <class Match>
    void StopWhere(Match match);
    void WakeWaitersOf(std::uint64_t id);
    bool Due(const Record& r, WaitKind kind, std::uint64_t passStart) const;
    void Pass(WaitKind a, WaitKind b, WaitKind c);
    void Compact();
    std::size_t IndexOf(std::uint64_t id) const;

    const Time& time_;
    Log& log_;
    std::vector<Record> records_;
    std::uint64_t nextId_ = 1;
    std::uint64_t serial_ = 1;
    int passDepth_ = 0;
};

}  // namespace zd
