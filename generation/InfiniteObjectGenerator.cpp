#include "generation/InfiniteObjectGenerator.h"

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/RunnerCharacter.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(InfiniteObjectGenerator, "Corvane.InfiniteGenerator.InfiniteObjectGenerator")

zd::Ref<InfiniteObjectGenerator> InfiniteObjectGenerator::instance;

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
    const Game::GameManager* gm = Game::GameManager::instance.get();
    playerController = gm ? gm->playerController : nullptr;
    if (Game::RunnerCharacter* player = playerController.get()) playerTransform = &player->node();
}

bool InfiniteObjectGenerator::ShowStartupObjects(bool /*tutorial*/) {
    return false;  // no saved layout without a catalogue
}

void InfiniteObjectGenerator::SpawnObjectRun(bool /*activateImmediately*/) {}

void InfiniteObjectGenerator::MoveObjects(float moveDistance) {
    if (moveDistance == 0.0f) return;
    if (!zd::VecEqual(moveDirection, spawnDirection)) wrongMoveDistance += moveDistance;
    if (stopObjectSpawns) return;
    if (Game::DataManager* dm = dataManager.get()) dm->AddToScore(moveDistance);
    SpawnObjectRun(true);
}

void InfiniteObjectGenerator::PrepareForRevive(bool retry) {
    if (retry) {
        MoveObjects(reviveMoveBackDistance * -0.1f);
        return;
    }
    MoveObjects(-wrongMoveDistance);
    moveDirection = spawnDirection;
    MoveObjects(reviveMoveBackDistance);
}

void InfiniteObjectGenerator::ResetValues() {
    moveDirection = spawnDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    wrongMoveDistance = 0.0f;
    stopObjectSpawns = false;
}

void InfiniteObjectGenerator::ReadyFromReset() {}

}  // namespace Corvane::InfiniteGenerator
