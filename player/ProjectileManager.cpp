/*
 * Turns accepted Fire calls into delayed launches. Fire checks the reload clock and starts DoFire,
 * which waits, takes a projectile from the pool and sends it off from the player's position.
 * fireData carries the wait between DoFire and GamePaused, so a pause can stop the routine and a
 * resume can start it again with what is left. The pause event is subscribed to only from an
 * accepted Fire until its routine ends or the component is destroyed.
 */
#include "player/ProjectileManager.h"

#include <algorithm>

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "player/PlayerController.h"
#include "player/ProjectileObject.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(ProjectileManager, "Corvane.Player.ProjectileManager")

namespace {
// Fire and GamePaused must use the same routine name, or a pause would not stop the waiting
// launch.
constexpr const char* kDoFire = "DoFire";
}

void ProjectileManager::Visit(zd::Fields& f) {
    f.Field("projectileTemplate", projectileTemplate);
    f.Field("spawnPositionOffset", spawnPositionOffset);
    f.Field("reloadTime", reloadTime);
    f.Field("fireDelay", fireDelay);
}

void ProjectileManager::Start() {
    // The player this sits on; the controller slot when it sits elsewhere.
    const PlayerController* own = GetComponent<PlayerController>();
    const PlayerController* player = own ? own : PlayerController::instance.get();
    // With no controller at all, launches start from this component's own node.
    playerTransform = player ? &player->node() : &node();
    gameManager_ = Game::GameManager::instance;
    pool.clear();
    poolIndex = 0;
    // Makes the first shot ready at once: with reloadTime 2 this is -2, so Fire accepts any time
    // above 0.
    fireTime = -reloadTime;
    fireData = Game::CoroutineData{};
}

void ProjectileManager::OnDestroy() {
    Subscribe(false);
}

void ProjectileManager::Subscribe(bool subscribe) {
    Game::GameManager* gm = gameManager_.get();
    // subscribed_ makes repeated calls harmless, so a second Fire during a wait adds no second
    // subscription.
    if (!gm || subscribe == subscribed_) return;
    subscribed_ = subscribe;
    if (subscribe) {
        gm->OnPauseGame.Subscribe(this, &ProjectileManager::GamePaused);
    } else {
        gm->OnPauseGame.Unsubscribe(this, &ProjectileManager::GamePaused);
    }
}

bool ProjectileManager::CanFire() const {
    return fireTime + reloadTime < time().time;
}

void ProjectileManager::Fire() {
    const float now = time().time;
    // The comparison is strict: after a shot at 10 with reloadTime 0.5, a call at 10.5 is refused
    // and a later one accepted. Even with reloadTime 0, a second call at the same game time is
    // refused.
    if (!(now > fireTime + reloadTime)) return;
    fireTime = now;
    Subscribe(true);
    fireData.duration = fireDelay;
    StartRoutine(kDoFire, &ProjectileManager::DoFire);
}

zd::Routine ProjectileManager::DoFire() {
    // Taken afresh on every start, including a resume, so the next pause measures only the current
    // stretch of waiting.
    fireData.startTime = time().time;
    co_await zd::WaitForSeconds(fireData.duration);
    ProjectileObject* projectile = ProjectileFromPool();
    const zd::Node* player = playerTransform.get();
    if (projectile && player) {
        // The template's own turn, swung round to the player's heading.
        glm::vec3 euler = projectileTemplate.target->root().eulerAngles();
        // Only the heading is added: a template yaw of 10 and a player yaw of 90 give 100, while
        // the template's other two angles stay.
        euler.y += player->eulerAngles().y;
        const glm::vec3 position = player->position() + player->rotation() * spawnPositionOffset;
        projectile->Fire(position, zd::Euler(euler), player->forward());
    }
    Subscribe(false);
}

// Looks only at the cursor's slot and does not search for an idle projectile elsewhere. With A
// flying at 0 and B idle at 1, a launch at cursor 0 inserts C, giving C, A, B and cursor 1. On
// failure it returns null and leaves the pool and cursor as they were.
ProjectileObject* ProjectileManager::ProjectileFromPool() {
    const zd::Template* tmpl = projectileTemplate.target.get();
    if (!tmpl) return nullptr;
    const auto at = static_cast<std::size_t>(poolIndex);
    ProjectileObject* projectile = at < pool.size() ? pool[at].get() : nullptr;
    if (!projectile || projectile->IsActive()) {
        zd::Node* made = engine().Instantiate(*tmpl, playerTransform.get());
        ProjectileObject* fresh = made->GetComponentInChildren<ProjectileObject>(true);
        if (!fresh) {
            engine().log().Error("ProjectileManager: the projectile template \"" + tmpl->name() +
                                 "\" has no ProjectileObject");
            engine().Destroy(made);
            return nullptr;
        }
        // Must come before the first launch: it looks up the layers and the game manager the
        // flight relies on.
        fresh->Init();
        fresh->SetStartParent(playerTransform.get());
        if (at < pool.size() && !projectile) {
            pool[at] = fresh;  // one destroyed with its scene is replaced in place
        } else {
            pool.insert(pool.begin() + static_cast<std::ptrdiff_t>(std::min(at, pool.size())), fresh);
        }
        projectile = fresh;
    }
    // The pool holds at least one entry here, so the modulo never divides by zero.
    poolIndex = (poolIndex + 1) % static_cast<int>(pool.size());
    return projectile;
}

// Idle projectiles are skipped, since their next launch sets their position outright.
void ProjectileManager::TransitionHeight(float amount) {
    for (const auto& ref : pool)
        if (ProjectileObject* p = ref.get(); p && p->IsActive()) p->TransitionHeight(amount);
}

void ProjectileManager::ResetValues() {
    fireData.duration = 0.0f;
}

void ProjectileManager::GamePaused(bool paused) {
    // A repeated notice would take the paused time off twice, or start a second launch.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Stopping midway skips DoFire's closing Subscribe(false), so the notice that ends the
        // pause still arrives.
        StopRoutine(kDoFire);
        fireData.CalcuateNewDuration(time().time);
    } else {
        StartRoutine(kDoFire, &ProjectileManager::DoFire);
    }
}

}  // namespace Corvane::Player
