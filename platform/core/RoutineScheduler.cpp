#include "platform/core/RoutineScheduler.h"

#include <algorithm>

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
    const std::uint64_t id = r.id;
    Routine::Handle h = r.handle;
    h.resume();
    // The vector may have grown while the routine ran.
    index = IndexOf(id);
    Record& after = records_[index];
    after.running = false;
    if (h.done() || after.stopped) {
        Finish(index);
        return;
    }
    const auto& p = h.promise();
    after.suspendFrame = time_.frameCount;
    after.serial = serial_++;
    if (p.wait == WaitKind::Seconds) after.wakeAt = static_cast<double>(time_.time) + p.waitSeconds;
    if (p.wait == WaitKind::RealSeconds)
        after.wakeAt = static_cast<double>(time_.realtimeSinceStartup) + p.waitSeconds;
    if (p.wait == WaitKind::Routine && !IsRunning(RoutineHandle{p.waitFor})) {
        // Waiting on a routine that has already ended: go on at once.
        Resume(index);
    }
}

void RoutineScheduler::Finish(std::size_t index) {
    Record& r = records_[index];
    if (r.done) return;
    r.done = true;
    const std::uint64_t id = r.id;
    Routine::Handle h = std::exchange(r.handle, {});
    if (h) h.destroy();
    WakeWaitersOf(id);
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::WakeWaitersOf(std::uint64_t id) {
    ++passDepth_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.done || r.running || !r.handle) continue;
        const auto& p = r.handle.promise();
        if (p.wait == WaitKind::Routine && p.waitFor == id) Resume(i);
    }
    --passDepth_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    const std::size_t i = IndexOf(handle.id);
    if (i == records_.size()) return;
    if (records_[i].running) {
        records_[i].stopped = true;
    } else {
        Finish(i);
    }
}

void RoutineScheduler::Stop(const Behaviour* owner, std::string_view name) {
    ++passDepth_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.done || r.owner != owner || r.name != name) continue;
        if (r.running) {
            r.stopped = true;
        } else {
            Finish(i);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    ++passDepth_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.done || r.owner != owner) continue;
        if (r.running) {
            r.stopped = true;
        } else {
            Finish(i);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    ++passDepth_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].running) {
            records_[i].stopped = true;
        } else {
            Finish(i);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const std::size_t i = IndexOf(handle.id);
    return i < records_.size() && !records_[i].done;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.done; }));
}

bool RoutineScheduler::Due(const Record& r, WaitKind kind, std::uint64_t passStart) const {
    if (r.done || r.running || r.serial >= passStart) return false;
    const WaitKind w = r.handle.promise().wait;
    if (w != kind) return false;
    switch (w) {
        case WaitKind::NextFrame:
            return r.suspendFrame < time_.frameCount;
        case WaitKind::Seconds:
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
    Pass(WaitKind::EndOfFrame, WaitKind::None, WaitKind::None);
}
void RoutineScheduler::ResumeAfterFixedStep() {
    Pass(WaitKind::FixedStep, WaitKind::None, WaitKind::None);
}

void RoutineScheduler::Compact() {
    std::erase_if(records_, [](const Record& r) { return r.done; });
}

}  // namespace zd
