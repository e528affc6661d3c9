#include "generation/InfiniteObjectGenerator.h"

#include <cstdio>
#include <string>

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "player/PlayerController.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(InfiniteObjectGenerator, "Corvane.InfiniteGenerator.InfiniteObjectGenerator")

zd::Ref<InfiniteObjectGenerator> InfiniteObjectGenerator::instance;

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

void InfiniteObjectGenerator::Visit(zd::Fields& f) {
    f.Field("sqrHorizon", sqrHorizon);
    f.Field("removeHorizon", removeHorizon);
    f.Field("slotDistance", slotDistance);
    f.Field("spawnFullLength", spawnFullLength);
    f.Field("heightReposition", heightReposition);
    f.Field("reviveMoveBackDistance", reviveMoveBackDistance);
}

void InfiniteObjectGenerator::OnCreate() {
    instance = this;
}

void InfiniteObjectGenerator::Start() {
    dataManager = Game::DataManager::instance;
    moveDirection = spawnDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    stopObjectSpawns = false;
    Game::GameManager* gm = Game::GameManager::instance.get();
    ShowStartupObjects(gm && gm->showTutorial);
    SpawnObjectRun(true);
    if (gm) gm->OnStartGame.Subscribe(this, &InfiniteObjectGenerator::StartGame);
}

void InfiniteObjectGenerator::OnDestroy() {
    if (Game::GameManager* gm = Game::GameManager::instance.get())
        gm->OnStartGame.Unsubscribe(this, &InfiniteObjectGenerator::StartGame);
}

void InfiniteObjectGenerator::StartGame() {
    playerController = Player::PlayerController::instance;
    if (Player::PlayerController* player = playerController.get()) playerTransform = &player->node();
}

bool InfiniteObjectGenerator::ShowStartupObjects(bool tutorial) {
    if (callLog)
        callLog->Add(std::string("InfiniteObjectGenerator.ShowStartupObjects(") + Bool(tutorial) + ")");
    return false;  // no saved layout without a catalogue
}

void InfiniteObjectGenerator::SpawnObjectRun(bool activateImmediately) {
    if (callLog)
        callLog->Add(std::string("InfiniteObjectGenerator.SpawnObjectRun(") + Bool(activateImmediately) +
                     ")");
}

void InfiniteObjectGenerator::MoveObjects(float moveDistance) {
    if (callLog) callLog->Add("InfiniteObjectGenerator.MoveObjects(" + Number(moveDistance) + ")");
    if (moveDistance == 0.0f) return;
    if (!zd::VecEqual(moveDirection, spawnDirection)) wrongMoveDistance += moveDistance;
    if (stopObjectSpawns) return;
    if (Game::DataManager* dm = dataManager.get()) dm->AddToScore(moveDistance);
    SpawnObjectRun(true);
}

void InfiniteObjectGenerator::PrepareForRevive(bool retry) {
    if (callLog) callLog->Add(std::string("InfiniteObjectGenerator.PrepareForRevive(") + Bool(retry) + ")");
    if (retry) {
        MoveObjects(reviveMoveBackDistance * -0.1f);
        return;
    }
    MoveObjects(-wrongMoveDistance);
    moveDirection = spawnDirection;
    MoveObjects(reviveMoveBackDistance);
}

void InfiniteObjectGenerator::ResetValues() {
    if (callLog) callLog->Add("InfiniteObjectGenerator.ResetValues");
    moveDirection = spawnDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    wrongMoveDistance = 0.0f;
    stopObjectSpawns = false;
}

void InfiniteObjectGenerator::ReadyFromReset() {
    if (callLog) callLog->Add("InfiniteObjectGenerator.ReadyFromReset");
}

}  // namespace Corvane::InfiniteGenerator
