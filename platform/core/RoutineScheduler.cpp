/*
 * Keeps started routines as records in one vector, each owning its coroutine frame until Finish
 * destroys it. Start and the passes lead to Resume, which runs a routine to its next wait and
 * stamps the record with the values Due tests later. Finish also resumes whoever waited on the
 * ended routine. Routine code may start or stop others as it runs, so records are addressed by
 * index and erased only while passDepth_ is zero.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"
#include "platform/services/Log.h"

namespace zd {

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, std::string_view name, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().scheduler = this;
    Record r;
    r.id = nextId_++;
    r.owner = owner;
    r.name = std::string(name);
    r.handle = h;
    records_.push_back(std::move(r));
    // The id is copied first because Resume can finish the routine and compact its record away;
    // the returned handle then already reads as finished.
    const std::uint64_t id = records_.back().id;
    Resume(records_.size() - 1);  // runs synchronously up to its first wait
    return RoutineHandle{id};
}

std::size_t RoutineScheduler::IndexOf(std::uint64_t id) const {
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].id == id) return i;
    return records_.size();
}

void RoutineScheduler::Resume(std::size_t index) {
    Record& r = records_[index];
    if (r.done) return;
    r.running = true;
    r.handle.promise().wait = WaitKind::None;
    Routine::Handle h = r.handle;
    // Nothing is compacted while the routine runs, so `index` still names its
    // record afterwards (the vector may only have grown).
    ++passDepth_;
    h.resume();
    --passDepth_;
    Record& after = records_[index];
    after.running = false;
    // Must come before Finish, which destroys the promise holding the exception.
    if (h.promise().failure) ReportFailure(after);
    if (h.done() || after.stopped) {
        Finish(index);
        return;
    }
    const auto& p = h.promise();
    after.suspendFrame = time_.frameCount;
    after.serial = serial_++;
    // A 0.5 second wait begun at time 2.0 gives wakeAt 2.5, and the first later frame's pass at or
    // beyond that resumes it.
    if (p.wait == WaitKind::Seconds) after.wakeAt = static_cast<double>(time_.time) + p.waitSeconds;
    if (p.wait == WaitKind::RealSeconds)
        after.wakeAt = static_cast<double>(time_.realtimeSinceStartup) + p.waitSeconds;
    if (p.wait == WaitKind::Routine && !IsRunning(RoutineHandle{p.waitFor})) {
        // Waiting on a routine that has already ended: go on at once.
        Resume(index);
        return;
    }
    if (passDepth_ == 0) Compact();  // routines the run stopped
}

void RoutineScheduler::ReportFailure(const Record& r) {
    std::string what = "an exception that is not a std::exception";
    try {
        std::rethrow_exception(r.handle.promise().failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string who = "a routine";
    if (r.owner) who = std::string(r.owner->GetType().name) + " on '" + r.owner->node().name + "'";
    const std::string routine = r.name.empty() ? std::string(r.handle.promise().function) : r.name;
    log_.Error("Routine '" + routine + "' of " + who + " ended by an exception: " + what);
}

void RoutineScheduler::Finish(std::size_t index) {
    Record& r = records_[index];
    if (r.done) return;
    // Marked done and detached before destroy, since destructors in the frame can call back into
    // Stop, and that nested Finish must return at the check above.
    r.done = true;
    const std::uint64_t id = r.id;
    Routine::Handle h = std::exchange(r.handle, {});
    if (h) h.destroy();
    WakeWaitersOf(id);
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::WakeWaitersOf(std::uint64_t id) {
    // Waiters resume here, inside Finish, not at a frame point. The raised depth keeps indexes
    // steady while they start or end routines.
    ++passDepth_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.done || r.running || !r.handle) continue;
        const auto& p = r.handle.promise();
        if (p.wait == WaitKind::Routine && p.waitFor == id) Resume(i);
    }
    --passDepth_;
}

void RoutineScheduler::StopAt(std::size_t index) {
    // A running coroutine's frame cannot be destroyed under it, so it is only marked; Resume
    // finishes it once control returns.
    if (records_[index].running) {
        records_[index].stopped = true;
    } else {
        Finish(index);
    }
}

template <class Match>
void RoutineScheduler::StopWhere(Match match) {
    ++passDepth_;
    // The size is read again each turn, so a matching routine started meanwhile, say by a waiter
    // that Finish woke, is stopped too.
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (!records_[i].done && match(records_[i])) StopAt(i);
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Ids start at 1, so an empty handle matches no record and nothing happens.
    const std::size_t i = IndexOf(handle.id);
    if (i < records_.size()) StopAt(i);
}

void RoutineScheduler::Stop(const Behaviour* owner, std::string_view name) {
    StopWhere([&](const Record& r) { return r.owner == owner && r.name == name; });
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    StopWhere([owner](const Record& r) { return r.owner == owner; });
}

void RoutineScheduler::StopEverything() {
    StopWhere([](const Record&) { return true; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // Compacted records are not found and ids are not reused, so an old handle gives false.
    const std::size_t i = IndexOf(handle.id);
    return i < records_.size() && !records_[i].done;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.done; }));
}

bool RoutineScheduler::Due(const Record& r, WaitKind kind, std::uint64_t passStart) const {
    // done is tested first because a finished record's handle is empty and has no promise to read.
    if (r.done || r.running || r.serial >= passStart) return false;
    const WaitKind w = r.handle.promise().wait;
    if (w != kind) return false;
    switch (w) {
        case WaitKind::NextFrame:
            return r.suspendFrame < time_.frameCount;
        case WaitKind::Seconds:
            // The frame test makes even a zero-second wait last until a later frame.
            return r.suspendFrame < time_.frameCount && static_cast<double>(time_.time) >= r.wakeAt;
        case WaitKind::RealSeconds:
            return r.suspendFrame < time_.frameCount &&
                   static_cast<double>(time_.realtimeSinceStartup) >= r.wakeAt;
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
            return true;
        default:
            return false;
    }
}

void RoutineScheduler::Pass(WaitKind a, WaitKind b, WaitKind c) {
    // With serial_ at 7 here, a routine that waits again during this pass is stamped 7 or more and
    // Due refuses it.
    const std::uint64_t passStart = serial_;
    ++passDepth_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        if (Due(r, a, passStart) || Due(r, b, passStart) || Due(r, c, passStart)) Resume(i);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
    Pass(WaitKind::NextFrame, WaitKind::Seconds, WaitKind::RealSeconds);
}
void RoutineScheduler::ResumeEndOfFrame() {
    // None fills the unused slots; Due answers false for it.
    Pass(WaitKind::EndOfFrame, WaitKind::None, WaitKind::None);
}
void RoutineScheduler::ResumeAfterFixedStep() {
    Pass(WaitKind::FixedStep, WaitKind::None, WaitKind::None);
}

void RoutineScheduler::Compact() {
    // Finish has already freed these frames. Erasing keeps start order, the order in which passes
    // resume.
    std::erase_if(records_, [](const Record& r) { return r.done; });
}

}  // namespace zd
