#pragma once
// A behaviour that writes every hook it receives to a shared log, with
// optional actions to run inside Update, for checking call order.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace zd::test {

using CallLog = std::vector<std::string>;

class Recorder : public Behaviour {
    ZD_COMPONENT(Recorder)
  public:
    std::string label = "?";
    CallLog* log = nullptr;
    std::function<void(Recorder&)> onUpdate;  // run state: not a setting

    void Visit(Fields& f) override { f.Field("label", label); }

    void OnCreate() override { Add("OnCreate"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void OnPhysicsStep() override { Add("OnPhysicsStep"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate(*this);
    }
    void AfterUpdate() override { Add("AfterUpdate"); }
    void OnImmediateGui() override { Add("OnImmediateGui"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

    void Add(const char* hook) {
        if (log) log->push_back(label + ":" + hook);
    }
};

}  // namespace zd::test
