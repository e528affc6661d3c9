#include "platform/core/Behaviour.h"

#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd {

void Behaviour::EngineCreate() {
    const TypeInfo& type = GetType();
    // A subclass that does not describe itself answers with its base's type: call it all.
    frameCalls_ = type.cppType && *type.cppType == typeid(*this) ? type.frameCalls : std::uint8_t{kCallsAll};
    OnCreate();
}

void Behaviour::EngineEnable() {
    engine().BehaviourEnabled(*this);
    OnEnable();
}

void Behaviour::EngineDisable() {
    OnDisable();
}

// Routines belong to the node's activity: deactivation ends them, disabling alone does not.
void Behaviour::EngineNodeInactive() {
    engine().routines().StopAll(this);
}

void Behaviour::EngineDestroy() {
    OnDestroy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return StartRoutine({}, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view name, Routine routine) {
    if (!node().activeInHierarchy() || destroyed()) {
        engine().log().Error("Coroutine couldn't be started because the node '" + node().name +
                             "' is inactive");
        return {};
    }
    return engine().routines().Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) {
    engine().routines().Stop(this, name);
}
void Behaviour::StopRoutine(RoutineHandle handle) {
    engine().routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    engine().routines().StopAll(this);
}

const Time& Behaviour::time() const {
    return engine().time();
}

}  // namespace zd
