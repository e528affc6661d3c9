/*
 * Rebuilds the starting conditions of a recorded run. ReplayEngineOptions comes first, since its
 * clock, settings, random seed and network go into the making of the engine; StartRecordedScene
 * then loads the scene on that engine and adds the self-driver if the run had one. Feeding the
 * recorded input and comparing the checks are not done here.
 */
#include "replay/ReplaySetup.h"

#include <memory>

#include "drive/AutoDriver.h"
#include "drive/DriveCommon.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Random.h"
#include "platform/services/Reachability.h"

zd::EngineOptions ReplayEngineOptions(const Recording& recording) {
    zd::EngineOptions options;
    options.fixedFrameTime = recording.header.frameTime;
    auto settings = std::make_unique<zd::MemorySettings>();
    for (const RecordedSetting& s : recording.header.settings) {
        switch (zd::KindOf(s.value)) {
            case zd::SettingKind::Int:
                settings->SetInt(s.key, std::get<int>(s.value));
                break;
            case zd::SettingKind::Float:
                settings->SetFloat(s.key, std::get<float>(s.value));
                break;
            case zd::SettingKind::String:
                settings->SetString(s.key, std::get<std::string>(s.value));
                break;
        }
    }
    options.services.settings = std::move(settings);
    options.services.random = std::make_unique<zd::Random>(recording.header.seed);
    // The scene loads before the first frame: it sees the network of that frame.
    options.services.reachability = std::make_unique<zd::ScriptedReachability>(
        recording.inputs.empty() ? zd::NetworkReachability::ReachableViaLocalAreaNetwork
                                 : recording.inputs.front().input.network);
    return options;
}

bool PutRecordedDriver(zd::Engine& engine, RunDriver driver, float skill) {
    // The player's driving is already in the recorded input, so no component is added.
    if (driver == RunDriver::Player) return true;
    zd::Node* car = engine.FindWithTag(kCarTag);
    if (!car) {
        engine.log().Error("the self-driver needs a race scene (one with a car tagged \"kocsi\")");
        return false;
    }
    auto* self = car->AddComponent<AutoDriver>();
    self->skill = skill;
    // A single lane at 0 replaces the component's own lanes; plain SelfDriving leaves those as
    // they are.
    if (driver == RunDriver::SelfDrivingStraight) self->lanes = {0.0f};
    return true;
}

bool StartRecordedScene(zd::Engine& engine, const RecordingHeader& header) {
    // The scene must load first, because the driver is attached to a car found in it; if loading
    // fails, the search is skipped.
    return engine.LoadSceneNow(header.scene) && PutRecordedDriver(engine, header.driver, header.skill);
}
