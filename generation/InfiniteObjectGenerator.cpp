/*
 * Builds an endless track from pooled pieces and slides it past the player. Placed pieces are
 * recorded in InfiniteObjectHistory, where the newest piece of a location is the parent of the
 * older ones, so moving one node moves a whole chain. MoveObjects drives the flow: it shifts the
 * chains, retires the oldest pieces and calls SpawnObjectRun to fill the gap ahead, while
 * UpdateSpawnDirection switches that flow onto a branch. One ObjectSpawnData is shared by the
 * choices of platforms, scenery and collidables, so its fields are set before a choice. On a
 * restart, ResetValues comes before the new track and ReadyFromReset after it.
 */
#include "generation/InfiniteObjectGenerator.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/Chaser.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/RunnerCharacter.h"
#include "generation/InfiniteObjectHistory.h"
#include "generation/InfiniteObjectManager.h"
#include "generation/InfiniteObjectPersistence.h"
#include "generation/SectionSelection.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "track_objects/CoinObject.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/SceneObject.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(InfiniteObjectGenerator, "Corvane.InfiniteGenerator.InfiniteObjectGenerator")

zd::Ref<InfiniteObjectGenerator> InfiniteObjectGenerator::instance;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr ObjectLocation kLocations[] = {ObjectLocation::Center, ObjectLocation::Left, ObjectLocation::Right};
// The values double as the history's scenery flag, so a loop over kGroups passes each one straight
// to the queries.
constexpr bool kGroups[] = {true, false};  // scenery first, then platforms

// The yaw in degrees. The history stores it per spawned piece, and UpdateSpawnDirection later
// compares it with the heading of a turn.
float HeadingOf(const glm::quat& rotation) {
    return zd::EulerAngles(rotation).y;
}

// The shortest decimal form of a float, up to seven significant digits.
std::string Number(float value) {
    // Seven digits, a sign, a point and an exponent fit easily in 32 characters. Large values
    // switch to exponent form: 12345678 becomes 1.234568e+07.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

// Degrees between two headings, the short way round.
float HeadingDifference(float a, float b) {
    // Headings of 359.995 and 0.001 differ by 359.994, which is more than 180, so the result is
    // 0.006 and the two count as neighbours. The fmod also takes care of inputs that are more than
    // a full turn apart.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// A bounds-checked read that yields a zero value for a bad index. The index may be -1, as when
// TemplateNamed finds no match, and a size or offset of zero then keeps the position sums defined.
// The fallback is static, so the returned reference stays valid after the call.
template <class T>
const T& At(const std::vector<T>& list, int index) {
    static const T none{};
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : none;
}

}  // namespace

// Ties the tunable members to their names in the data files, so renaming a string here breaks
// existing data. Run state such as spawnDirection is left out because Start sets it.
void InfiniteObjectGenerator::Visit(zd::Fields& f) {
    f.Field("sqrHorizon", sqrHorizon);
    f.Field("removeHorizon", removeHorizon);
    f.Field("slotDistance", slotDistance);
    f.Field("spawnFullLength", spawnFullLength);
    f.Field("heightReposition", heightReposition);
    f.Field("reviveMoveBackDistance", reviveMoveBackDistance);
    f.Field("noCollidableProbability", noCollidableProbability);
}

void InfiniteObjectGenerator::OnCreate() {
    instance = this;
}

void InfiniteObjectGenerator::OnDestroy() {
    if (Game::GameManager* gm = Game::GameManager::instance.get())
        gm->OnStartGame.Unsubscribe(this, &InfiniteObjectGenerator::StartGame);
    // A newer generator may have registered itself already, so the pointer is cleared only while
    // it still refers to this one.
    if (instance.get() == this) instance = nullptr;
}

// Start sets both pointers or neither, and the methods that touch the track return early or skip
// that part while this is false.
bool InfiniteObjectGenerator::Ready() const {
    return infiniteObjectManager && infiniteObjectHistory;
}

// --- preparation

void InfiniteObjectGenerator::Start() {
    dataManager = Game::DataManager::instance;
    infiniteObjectManager = InfiniteObjectManager::instance;
    infiniteObjectHistory = InfiniteObjectHistory::instance;
    // One missing partner clears both pointers, so Ready() is the single test needed later and no
    // code runs with half of the pair.
    if (!infiniteObjectManager || !infiniteObjectHistory) {
        engine().log().Error(
            "InfiniteObjectGenerator: the scene needs an InfiniteObjectManager and an InfiniteObjectHistory; "
            "no track is laid");
        infiniteObjectManager = nullptr;
        infiniteObjectHistory = nullptr;
    } else {
        // The manager goes first because the history is sized by the number of objects the manager
        // counts.
        infiniteObjectManager->Init();
        infiniteObjectHistory->Init(infiniteObjectManager->GetTotalObjectCount());
    }
    sectionSelection = SectionSelection::instance;
    Game::GameManager* gm = Game::GameManager::instance.get();
    if (gm) chaseController = gm->chaseController;

    moveDirection = spawnDirection = kForward;
    for (std::size_t l = 0; l < turnPlatform.size(); ++l) {
        turnPlatform[l] = nullptr;
        turnIndex[l] = 0;
        turnScene[l] = nullptr;
        sceneTurnIndex[l] = 0;
    }
    // Sizes and start offsets must be in place before the first piece is laid: every start point
    // below is computed from them, and At would answer zero for an empty list.
    if (infiniteObjectManager) {
        infiniteObjectManager->GetObjectSizes(platformSizes, sceneSizes, largestSceneLength);
        infiniteObjectManager->GetObjectStartPositions(platformStartPosition, sceneStartPosition);
    }
    stopObjectSpawns = false;
    spawnData = ObjectSpawnData{};
    spawnData.largestScene = largestSceneLength;
    spawnData.useWidthBuffer = true;
    noCollidableProbability.Init();

    // The result is not needed. With a layout placed, SpawnObjectRun continues from the newest
    // platform the history has; without one it begins at the origin.
    ShowStartupObjects(gm && gm->showTutorial);
    SpawnObjectRun(true);
    if (gm) gm->OnStartGame.Subscribe(this, &InfiniteObjectGenerator::StartGame);
}

// Runs when the game starts, since the player may not exist yet in Start. Until then
// playerTransform is empty and PlayerLocalZ falls back to the move direction. A chaser found in
// Start is kept if the game manager has none now.
void InfiniteObjectGenerator::StartGame() {
    const Game::GameManager* gm = Game::GameManager::instance.get();
    playerController = gm ? gm->playerController : nullptr;
    playerTransform = nullptr;
    if (Game::RunnerCharacter* player = playerController.get()) playerTransform = &player->node();
    if (gm && gm->chaseController) chaseController = gm->chaseController;
}

// --- saved layouts

int InfiniteObjectGenerator::TemplateNamed(const zd::Node& node, ObjectType objectType) const {
    constexpr std::string_view kCopy = "(Clone)";
    std::string_view name = node.name;
    // "Rock(Clone)" is looked up as "Rock". A node named just "(Clone)" keeps its name, because
    // the length must exceed that of the suffix.
    if (name.size() > kCopy.size() && name.substr(name.size() - kCopy.size()) == kCopy)
        name.remove_suffix(kCopy.size());
    // Local indices are dense from 0, so the first index without a template ends the search and
    // the answer is -1.
    for (int l = 0;; ++l) {
        const InfiniteObject* t = infiniteObjectManager->LocalIndexToInfiniteObject(l, objectType);
        if (!t) return -1;
        if (t->node().name == name) return l;
    }
}

// Walks the layout's two containers, hands their pieces to the catalogue's parents and rebuilds
// what normal spawning would have recorded: template index, chain parent and pending turn. The
// layout node is an empty shell afterwards and is destroyed. Returns false, with nothing changed
// here, when there is no layout.
bool InfiniteObjectGenerator::ShowStartupObjects(bool tutorial) {
    if (!Ready()) return false;
    zd::Node* layout = infiniteObjectManager->CreateStartupObjects(tutorial);
    if (!layout) return false;

    // A layout's pieces are instances of the catalogue's templates; each
    // learns its template by name, which the height levelling and a first
    // branch after a turn in the layout need.
    struct Container {
        const char* name;
        ObjectType kind;
    };
    std::vector<InfiniteObject*> pieces;
    for (const Container& c :
         {Container{"Scene", ObjectType::Scene}, Container{"Platforms", ObjectType::Platform}}) {
        zd::Node* container = layout->Find(c.name);
        if (!container) continue;
        // Each child moves to its catalogue parent as it is walked.
        for (int i = container->childCount() - 1; i >= 0; --i) {
            zd::Node* child = container->GetChild(i);
            if (InfiniteObject* own = child->GetComponent<InfiniteObject>())
                infiniteObjectManager->AssignParent(*own, c.kind);
            pieces.clear();
            child->GetComponentsInChildren(pieces);
            for (InfiniteObject* piece : pieces) {
                // Pieces of another kind are nested in the hierarchy, such as coins on a platform.
                // They get no template index or chain parent, but coins under a platform are still
                // marked to be destroyed.
                if (piece->GetObjectType() != c.kind) {
                    if (c.kind == ObjectType::Platform && dynamic_cast<InfiniteObjects::CoinObject*>(piece))
                        piece->EnableDestroyOnDeactivation();
                    continue;
                }
                // Layout pieces did not come out of a pool, so deactivating one destroys it
                // instead of keeping it for reuse. ReadyFromReset has to allow for that.
                piece->EnableDestroyOnDeactivation();
                piece->SetLocalIndex(TemplateNamed(piece->node(), c.kind));
                // The layout already nests older pieces under newer ones, so the node above a
                // piece is its chain parent if it carries an InfiniteObject.
                if (zd::Node* above = piece->node().parent())
                    if (InfiniteObject* chainParent = above->GetComponent<InfiniteObject>())
                        piece->SetInfiniteObjectParent(*chainParent);
                if (c.kind != ObjectType::Platform) continue;
                auto* platform = static_cast<PlatformObject*>(piece);
                if (platform->leftTurn || platform->rightTurn) {
                    // Registers the turn so that SpawnObjectRun stops or branches there. If a
                    // layout held several turn platforms, the last one walked would be kept.
                    turnPlatform[Loc(ObjectLocation::Center)] = platform;
                    turnIndex[Loc(ObjectLocation::Center)] = platform->GetLocalIndex();
                }
            }
        }
    }
    // The snapshot is a component of the layout, so it is read before the layout is destroyed. It
    // also has to be loaded before the fallback below, which asks the history for its newest
    // platform.
    if (const auto* snapshot = layout->GetComponent<InfiniteObjectPersistence>())
        infiniteObjectHistory->LoadInfiniteObjectPersistence(*snapshot);
    // A turn platform whose template has another name: the newest platform's
    // template, as the snapshot has it.
    if (turnPlatform[Loc(ObjectLocation::Center)] && turnIndex[Loc(ObjectLocation::Center)] < 0)
        turnIndex[Loc(ObjectLocation::Center)] =
            infiniteObjectHistory->GetLastLocalIndex(ObjectLocation::Center, ObjectType::Platform);
    engine().Destroy(layout);
    return true;
}

// --- extending the track

glm::vec3 InfiniteObjectGenerator::GetPrevPlatformStartPosition(const InfiniteObject& platform,
                                                                int platformIndex,
                                                                const glm::vec3& direction) const {
    // The offset's x runs across the piece and its z along the given direction. With an offset of
    // (1, 0, 2) on a platform facing +x, the 2 is applied along world x rather than world z.
    const glm::vec3& p = At(platformStartPosition, platformIndex);
    return platform.node().right() * p.x + kUp * p.y + direction * p.z;
}

// Two stages: the centre is filled up to the horizon, then each open side of a pending turn gets
// at most one platform. Repeated calls from MoveObjects therefore grow the branches step by step
// while the player approaches. Each platform goes through SpawnObjects and then PlatformSpawned,
// which adds its scenery and registers a turn.
void InfiniteObjectGenerator::SpawnObjectRun(bool activateImmediately) {
    if (!Ready()) return;
    InfiniteObjectHistory& history = *infiniteObjectHistory;
    constexpr ObjectLocation center = ObjectLocation::Center;
    InfiniteObject* top = history.GetTopInfiniteObject(center, false);
    for (;;) {
        // Scaling by the direction leaves the coordinate along the track, measured from the world
        // origin and squared. The default of 38000 stops the run once the newest platform's centre
        // is about 195 units out.
        if (top && zd::SqrMagnitude(zd::Scale(top->node().position(), spawnDirection)) >= sqrHorizon) break;
        // Nothing continues straight ahead of a turn.
        if (const PlatformObject* turn = turnPlatform[Loc(center)].get(); turn && !turn->straight) break;
        glm::vec3 start(0.0f);
        if (top) {
            const int l = history.GetLastLocalIndex(center, ObjectType::Platform);
            const glm::vec3& s = At(platformSizes, l);
            // From the centre of the last platform to its far end, raised by its rise. A flat
            // platform centred at 50 with length 20 and no offset gives a start of 60; a next
            // piece of length 10 is then centred at 65.
            start = top->node().position() - GetPrevPlatformStartPosition(*top, l, spawnDirection) +
                    spawnDirection * (s.z * 0.5f) + kUp * s.y;
        }
        PlatformObject* platform = SpawnObjects(center, start, spawnDirection, activateImmediately);
        // No template was allowed or no copy was available. Looping again would ask the same
        // question, so the run ends here and the next move retries.
        if (!platform) return;
        PlatformSpawned(*platform, center, spawnDirection, activateImmediately);
        // The nested call does the whole job again, branches included, from the platform just
        // placed. This loop then usually finds the horizon reached.
        if (spawnFullLength) SpawnObjectRun(activateImmediately);
        // After a nested run too: the next platform follows the newest one.
        top = history.GetTopInfiniteObject(center, false);
    }

    PlatformObject* turn = turnPlatform[Loc(center)].get();
    if (!turn) return;
    for (const ObjectLocation branch : {ObjectLocation::Right, ObjectLocation::Left}) {
        const bool right = branch == ObjectLocation::Right;
        // A branch is skipped if the turn does not open to that side, or if the branch already
        // ends in a turn of its own. Nothing is built past that second turn until the player takes
        // the first.
        if (!(right ? turn->rightTurn : turn->leftTurn) || turnPlatform[Loc(branch)]) continue;
        const glm::vec3 d = right ? turn->node().right() : -turn->node().right();
        InfiniteObject* b = history.GetTopInfiniteObject(branch, false);
        if (b && zd::SqrMagnitude(zd::Scale(b->node().position(), d)) >= sqrHorizon) continue;
        // Distance queries without a location argument answer for the active location. It has to
        // be the branch while its platform and scenery are chosen, and the centre again before
        // control leaves this method.
        history.SetActiveLocation(branch);
        glm::vec3 start;
        if (b) {
            const int l = history.GetLastLocalIndex(branch, ObjectType::Platform);
            const glm::vec3& s = At(platformSizes, l);
            start =
                b->node().position() - GetPrevPlatformStartPosition(*b, l, d) + d * (s.z * 0.5f) + kUp * s.y;
        } else {
            // The branch's first platform starts at the turn's centre.
            const int k = turnIndex[Loc(center)];
            const glm::vec3& p = At(platformStartPosition, k);
            const glm::vec3& c = turn->centerOffset;
            // Takes the template's own start offset out of the turn's position, then adds the
            // turn's centre offset, x along the branch and z along the track that leads into it.
            // The rise lifts the branch to the turn's upper end.
            start = turn->node().position() - d * p.x - kUp * p.y - spawnDirection * p.z + d * c.x +
                    spawnDirection * c.z + kUp * At(platformSizes, k).y;
        }
        PlatformObject* platform = SpawnObjects(branch, start, d, activateImmediately);
        if (!platform) {
            // The other queries read the active location: give it back.
            history.SetActiveLocation(center);
            return;
        }
        PlatformSpawned(*platform, branch, d, activateImmediately);
    }
    history.SetActiveLocation(center);
}

// Undoes the placement of the branch's first platform: SpawnPlatform put its centre half a length
// past the start, so the same half length is taken off again. Gives the origin if the branch has
// no platform yet.
glm::vec3 InfiniteObjectGenerator::BranchStart(ObjectLocation branch, const glm::vec3& direction) const {
    const InfiniteObject* first = infiniteObjectHistory->GetBottomInfiniteObject(branch, false);
    if (!first) return glm::vec3(0.0f);
    const int l = first->GetLocalIndex();
    return first->node().position() - GetPrevPlatformStartPosition(*first, l, direction) -
           direction * (At(platformSizes, l).z * 0.5f);
}

void InfiniteObjectGenerator::LogNoPlatform() const {
    std::string message =
        "Unable to spawn platform. No platforms can be spawned based on the probability rules at distance " +
        Number(infiniteObjectHistory->GetTotalDistance(false)) + " within section " +
        std::to_string(spawnData.section);
    if (spawnData.sectionTransition)
        message += " (Transitioning from section " + std::to_string(spawnData.prevSection) + ")";
    engine().log().Message(message);
}

InfiniteObjects::PlatformObject* InfiniteObjectGenerator::SpawnObjects(ObjectLocation location,
                                                                       const glm::vec3& position,
                                                                       const glm::vec3& direction,
                                                                       bool activateImmediately) {
    // The section and the turn flag feed the choice in the next step, so both are refreshed for
    // this location first.
    SetupSection(location, false);
    spawnData.turnSpawned = static_cast<bool>(turnPlatform[Loc(location)]);
    const int i = infiniteObjectManager->GetNextObjectIndex(ObjectType::Platform, spawnData);
    if (i == -1) {
        LogNoPlatform();
        return nullptr;
    }
    PlatformObject* platform = SpawnPlatform(i, location, position, direction, activateImmediately);
    if (!platform) return nullptr;
    if (platform->CanSpawnCollidable()) {
        const float r = engine().random().Value();
        // The value is the chance of an empty platform at the current distance. At 0.25, a draw of
        // 0.1 leaves the platform bare and a draw of 0.6 goes on to place collidables.
        if (r >= noCollidableProbability.GetValue(infiniteObjectHistory->GetTotalDistance(false))) {
            // The order matters: obstacles get the free positions first, then coins, then
            // power-ups, until the platform accepts no more.
            for (const ObjectType kind : {ObjectType::Obstacle, ObjectType::Coin, ObjectType::PowerUp}) {
                if (!platform->CanSpawnCollidable()) break;
                SpawnCollidable(kind, position, direction, location, *platform, i, activateImmediately);
            }
        }
    }
    return platform;
}

// A reset builds its new track without activating it, but the pools hand
// out copies that are not active: a piece left inactive until the swap could
// be handed out a second time for the same track. So every piece is active
// from its placement on; the swap (ReadyFromReset) comes within the same
// step, so nothing shows the new track before the old one has gone.
InfiniteObjects::PlatformObject* InfiniteObjectGenerator::SpawnPlatform(int localIndex,
                                                                        ObjectLocation location,
                                                                        const glm::vec3& position,
                                                                        const glm::vec3& direction,
                                                                        bool /*activateImmediately*/) {
    auto* copy = dynamic_cast<PlatformObject*>(
        infiniteObjectManager->ObjectFromPool(localIndex, ObjectType::Platform));
    if (!copy) return nullptr;
    const glm::quat rotation = zd::LookRotation(direction);
    copy->Orient(position + direction * (At(platformSizes, localIndex).z * 0.5f), rotation);
    copy->Activate();
    InfiniteObjectHistory& history = *infiniteObjectHistory;
    // The history returns the piece that was newest until now. It becomes a child of the new one,
    // which is why moving the newest piece carries the rest. With no earlier piece, this one is
    // also the oldest, so it is the first to be removed.
    if (InfiniteObject* previous = history.ObjectSpawned(localIndex, 0.0f, location, HeadingOf(rotation),
                                                         ObjectType::Platform, copy)) {
        previous->SetInfiniteObjectParent(*copy);
    } else {
        history.SetBottomInfiniteObject(location, false, copy);
    }
    // Adds the length to the location's platform distance, which drives sections, probabilities
    // and the limit on scenery. The copy must be counted before the next choice is made.
    history.AddTotalDistance(At(platformSizes, localIndex).z, location, false, spawnData.section);
    return copy;
}

// Follows the same steps as SpawnPlatform, but on the scenery chain and with the scenery's sizes.
// A transition piece is reported at once, so the next SetupSection can end the transition.
InfiniteObjects::SceneObject* InfiniteObjectGenerator::SpawnSceneObject(int localIndex,
                                                                        ObjectLocation location,
                                                                        const glm::vec3& position,
                                                                        const glm::vec3& direction,
                                                                        bool /*activateImmediately*/) {
    auto* copy =
        dynamic_cast<SceneObject*>(infiniteObjectManager->ObjectFromPool(localIndex, ObjectType::Scene));
    if (!copy) return nullptr;
    const glm::quat rotation = zd::LookRotation(direction);
    copy->Orient(position + direction * (At(sceneSizes, localIndex).z * 0.5f), rotation);
    copy->Activate();  // see SpawnPlatform
    InfiniteObjectHistory& history = *infiniteObjectHistory;
    const int objectIndex = infiniteObjectManager->LocalIndexToObjectIndex(localIndex, ObjectType::Scene);
    if (InfiniteObject* previous = history.ObjectSpawned(objectIndex, 0.0f, location, HeadingOf(rotation),
                                                         ObjectType::Scene, copy)) {
        previous->SetInfiniteObjectParent(*copy);
    } else {
        history.SetBottomInfiniteObject(location, true, copy);
    }
    history.AddTotalDistance(At(sceneSizes, localIndex).z, location, true, spawnData.section);
    if (copy->sectionTransition) history.DidSpawnSectionTranition(location, true);
    return copy;
}

void InfiniteObjectGenerator::PlatformSpawned(PlatformObject& platform, ObjectLocation location,
                                              const glm::vec3& direction, bool activateImmediately) {
    InfiniteObjectHistory& history = *infiniteObjectHistory;
    const bool isTurn = platform.leftTurn || platform.rightTurn;
    // A turn is lined without the buffers for the widest scenery, since branches leave from its
    // sides. They are restored below once the turn's scenery is placed.
    if (isTurn || spawnFullLength) {
        spawnData.largestScene = 0.0f;
        spawnData.useWidthBuffer = false;
    }
    SetupSection(location, true);
    SceneObject* lastScene = nullptr;
    // Adds scenery until the manager refuses with -1, the pool gives nothing, or the distance
    // check at the end stops it. The section is set again after each piece because the scenery
    // distance has grown.
    for (;;) {
        const int j = infiniteObjectManager->GetNextObjectIndex(ObjectType::Scene, spawnData);
        if (j == -1) break;
        InfiniteObject* prev = history.GetTopInfiniteObject(location, true);
        int k = -1;
        bool across = false;  // measured by the piece's width: the first beside a branch
        if (prev) {
            k = history.GetLastLocalIndex(location, ObjectType::Scene);
        } else if (location != ObjectLocation::Center) {
            // The first scenery of a branch continues from the last piece beside the turn. That
            // piece faces the old direction, so its extent along the branch is its width: at 12
            // wide and 30 long, the branch scenery starts 6 from its centre, not 15.
            prev = turnScene[Loc(ObjectLocation::Center)].get();
            k = sceneTurnIndex[Loc(ObjectLocation::Center)];
            across = true;
        }
        glm::vec3 start(0.0f);
        if (prev) {
            const glm::vec3& s = At(sceneSizes, k);
            start = prev->node().position() - At(sceneStartPosition, k) +
                    direction * ((across ? s.x : s.z) * 0.5f) + kUp * s.y;
        } else if (location != ObjectLocation::Center) {
            // No scenery beside the turn: the branch's scenery begins where the
            // branch does, not at the world's origin.
            start = BranchStart(location, direction);
        }
        const float before = history.GetTotalDistance(true);
        SceneObject* placed = SpawnSceneObject(j, location, start, direction, activateImmediately);
        if (!placed) break;
        lastScene = placed;
        SetupSection(location, true);
        // Rules that never refuse, or a piece without length, would line the
        // track forever: scenery stops once it no longer advances or runs a
        // whole piece past the platforms.
        const float after = history.GetTotalDistance(true);
        // With platforms at 100 and a longest scenery piece of 30, the loop ends once scenery
        // passes 130.
        if (after <= before || after > history.GetTotalDistance(false) + largestSceneLength) break;
    }

    if (isTurn) {
        spawnData.largestScene = largestSceneLength;
        spawnData.useWidthBuffer = true;
        // From here SpawnObjectRun treats this platform as the location's open turn. The template
        // indices and the last scenery piece are kept with it because later spawns change the
        // history's newest entries before the branches are built.
        turnPlatform[Loc(location)] = &platform;
        turnIndex[Loc(location)] = history.GetLastLocalIndex(location, ObjectType::Platform);
        turnScene[Loc(location)] = lastScene;
        sceneTurnIndex[Loc(location)] = history.GetLastLocalIndex(location, ObjectType::Scene);
        if (location == ObjectLocation::Center) history.ResetTurnCount();
    } else if (platform.sectionTransition) {
        history.DidSpawnSectionTranition(location, false);
    }
}

void InfiniteObjectGenerator::SpawnCollidable(ObjectType objectType, const glm::vec3& position,
                                              const glm::vec3& direction, ObjectLocation location,
                                              PlatformObject& platform, int platformLocalIndex,
                                              bool /*activateImmediately*/) {
    // The platform's positions are evenly spaced inside the middle 80 % of its length. With length
    // 10 and three positions the offsets are 3, 5 and 7, so nothing sits on a seam between
    // platforms.
    const int n = platform.collidablePositions;
    if (n <= 0) return;
    const glm::vec3& s = At(platformSizes, platformLocalIndex);
    const glm::quat rotation = zd::LookRotation(direction);
    const glm::vec3 laneWidth = platform.node().right() * slotDistance;
    for (int q = 0; q < n; ++q) {
        if (!platform.CanSpawnCollidable(q)) continue;
        // The free lanes are read anew for each position, as an earlier collidable may have taken
        // some. The same mask limits the choice of template and then picks the lane.
        spawnData.slotPositions = platform.GetSlotsAvailable();
        const int j = infiniteObjectManager->GetNextObjectIndex(objectType, spawnData);
        if (j == -1) continue;
        InfiniteObject* copy = infiniteObjectManager->ObjectFromPool(j, objectType);
        if (!copy) continue;
        const float offset =
            s.z * 0.1f + (s.z * 0.8f / static_cast<float>(n + 1)) * static_cast<float>(q + 1);
        const auto* collidable = dynamic_cast<InfiniteObjects::CollidableObject*>(copy);
        const glm::vec3 lane =
            collidable ? collidable->GetSpawnSlot(laneWidth, spawnData.slotPositions) : glm::vec3(0.0f);
        copy->Orient(platform, position + direction * offset + lane, rotation);
        copy->Activate();  // see SpawnPlatform
        infiniteObjectHistory->ObjectSpawned(infiniteObjectManager->LocalIndexToObjectIndex(j, objectType),
                                             offset, location, HeadingOf(rotation), objectType);
        platform.CollidableSpawned(q);
        // On such a platform one collidable per kind is enough; the remaining positions are left
        // for the kinds that follow.
        if (platform.forceDifferentCollidableTypes) break;
    }
    // The spawn data is shared, so the lane mask must not leak into the next choice of a platform
    // or scenery piece.
    spawnData.slotPositions = 0;
}

// Without a section selection everything is in section 0. Suppose the previous section is 1 and
// the distance now gives 2: calls set sectionTransition with prevSection 1 until a transition
// piece has been spawned. The next call then clears the flag and stores 2 as the previous section.
// Platforms and scenery are tracked separately.
void InfiniteObjectGenerator::SetupSection(ObjectLocation location, bool isSceneObject) {
    InfiniteObjectHistory& history = *infiniteObjectHistory;
    const int previous = history.GetPreviousSection(location, isSceneObject);
    const int section = sectionSelection ? sectionSelection->GetSection(
                                               history.GetTotalDistance(isSceneObject), isSceneObject)
                                         : 0;
    spawnData.section = section;
    if (!sectionSelection || !sectionSelection->useSectionTransitions) return;
    if (previous == section) {
        spawnData.sectionTransition = false;
    } else if (history.HasSpawnedSectionTransition(location, isSceneObject)) {
        spawnData.sectionTransition = false;
        history.SetPreviousSection(location, isSceneObject, section);
    } else {
        spawnData.sectionTransition = true;
        spawnData.prevSection = previous;
    }
}

// --- moving

float InfiniteObjectGenerator::PlayerLocalZ(const glm::vec3& position) const {
    if (const zd::Node* player = playerTransform.get()) return player->InverseTransformPoint(position).z;
    // Before a run has a player: the player stands at the origin facing the move direction.
    return zd::Dot(position, moveDirection);
}

// The older pieces are children of the newest, so one position change moves them all. The delta is
// subtracted because the track runs against the player.
void InfiniteObjectGenerator::MoveChain(InfiniteObject* top, const glm::vec3& delta) const {
    if (!top) return;
    zd::Node& n = top->node();
    n.SetPosition(n.position() - delta);
}

void InfiniteObjectGenerator::MoveObjects(float moveDistance) {
    if (moveDistance == 0.0f) return;
    const glm::vec3 delta = moveDirection * moveDistance;
    // Distance run in a direction the track does not follow is counted, so that PrepareForRevive
    // can take exactly that much back.
    if (!zd::VecEqual(moveDirection, spawnDirection)) wrongMoveDistance += moveDistance;
    if (Ready()) {
        InfiniteObjectHistory& history = *infiniteObjectHistory;
        for (const bool scenery : kGroups) {
            for (const ObjectLocation location : kLocations) {
                InfiniteObject* top = history.GetTopInfiniteObject(location, scenery);
                if (!top) continue;
                MoveChain(top, delta);
                InfiniteObject* bottom = history.GetBottomInfiniteObject(location, scenery);
                // Local z is negative behind the player. With the default of -25, a piece at -26
                // is removed and one at -24 stays.
                if (!bottom || PlayerLocalZ(bottom->node().position()) >= removeHorizon) continue;
                if (!scenery) {
                    auto* platform = static_cast<PlatformObject*>(bottom);
                    // A sloped platform leaving the track lowers everything by its rise, player
                    // and chaser included, so a long run of slopes does not carry the track ever
                    // higher or lower.
                    if (heightReposition && platform->slope != InfiniteObjects::PlatformSlope::None)
                        TransitionHeight(At(platformSizes, platform->GetLocalIndex()).y);
                    // The piece is about to go back to its pool. A turn still pointing at it would
                    // keep SpawnObjectRun building branches from a platform that is no longer
                    // there.
                    if (turnPlatform[Loc(location)].get() == platform) turnPlatform[Loc(location)] = nullptr;
                }
                history.ObjectRemoved(location, scenery);
                bottom->Deactivate();
            }
            // After a turn, the track left behind is no longer part of any location but must keep
            // moving until its last piece has passed the player.
            MoveChain(history.GetTopTurnInfiniteObject(scenery), delta);
            InfiniteObject* leftover = history.GetBottomTurnInfiniteObject(scenery);
            if (leftover && PlayerLocalZ(leftover->node().position()) < removeHorizon) {
                history.TurnObjectRemoved(scenery);
                leftover->Deactivate();
            }
        }
    }
    // Set when the player turned where there was no turn. The track still moves, but neither score
    // nor new pieces follow until Start or ResetValues clears the flag.
    if (stopObjectSpawns) return;
    if (Game::DataManager* dm = dataManager.get()) dm->AddToScore(moveDistance);
    SpawnObjectRun(true);
}

void InfiniteObjectGenerator::TransitionHeight(float amount) {
    if (Ready()) {
        for (const bool scenery : kGroups)
            for (const ObjectLocation location : kLocations)
                MoveChain(infiniteObjectHistory->GetTopInfiniteObject(location, scenery),
                          glm::vec3(0.0f, amount, 0.0f));
    }
    if (Game::RunnerCharacter* player = playerController.get()) player->TransitionHeight(amount);
    if (Game::Chaser* chaser = chaseController.get()) chaser->TransitionHeight(amount);
}

// --- turns

bool InfiniteObjectGenerator::UpdateSpawnDirection(const glm::vec3& newDirection, bool setMoveDirection,
                                                   bool rightTurn, bool playerAboveTurn,
                                                   glm::vec3& turnOffset) {
    // Returns true only when the player takes an existing branch, and only then is turnOffset
    // filled. A turn that misses the platform stops spawning. A turn on the platform towards a
    // side whose recorded heading does not match changes the move direction alone, so the player
    // leaves the track and wrongMoveDistance starts to grow.
    turnOffset = glm::vec3(0.0f);
    if (setMoveDirection) moveDirection = newDirection;
    if (!playerAboveTurn) {
        stopObjectSpawns = true;
        return false;
    }
    if (!Ready()) return false;
    InfiniteObjectHistory& history = *infiniteObjectHistory;
    const ObjectLocation taken = rightTurn ? ObjectLocation::Right : ObjectLocation::Left;
    const float yaw = HeadingOf(zd::LookRotation(newDirection));
    // The short way round: headings either side of 0 degrees are neighbours.
    if (HeadingDifference(yaw, history.GetObjectLocationAngle(taken)) >= kTurnAngleTolerance) {
        moveDirection = newDirection;
        return false;
    }

    spawnDirection = newDirection;
    wrongMoveDistance = 0.0f;
    const std::size_t s = Loc(taken);
    const std::size_t c = Loc(ObjectLocation::Center);
    // The taken branch becomes the centre, along with any turn it already ends in, so building
    // goes on from there. Both side slots are then cleared, or SpawnObjectRun would skip the new
    // turn's branches as already ending in a turn.
    turnPlatform[c] = turnPlatform[s];
    turnIndex[c] = turnIndex[s];
    turnScene[c] = turnScene[s];
    sceneTurnIndex[c] = sceneTurnIndex[s];
    for (const ObjectLocation branch : {ObjectLocation::Left, ObjectLocation::Right}) {
        turnPlatform[Loc(branch)] = nullptr;
        turnScene[Loc(branch)] = nullptr;
    }
    // The untaken branch hangs behind the track being left.
    const ObjectLocation other = rightTurn ? ObjectLocation::Left : ObjectLocation::Right;
    // Must come before history.Turn, while the history still files these chains under their old
    // locations. Hung under the oldest centre piece, the untaken branch moves along with the track
    // being left.
    for (const bool scenery : kGroups) {
        InfiniteObject* otherTop = history.GetTopInfiniteObject(other, scenery);
        InfiniteObject* centerBottom = history.GetBottomInfiniteObject(ObjectLocation::Center, scenery);
        if (otherTop && centerBottom) otherTop->SetInfiniteObjectParent(*centerBottom);
    }
    history.Turn(taken);
    if (turnPlatform[c]) history.ResetTurnCount();
    // Read after the history has switched, so that the newest centre platform is the one on the
    // branch.
    turnOffset = GetTurnOffset();
    return true;
}

// Gives the sideways position of the newest centre platform, with its template's x offset taken
// into account. Running along +z, the cosine is 1 and the result is (p.x - sx, 0, 0); along +x,
// the sine is 1 and it is (0, 0, p.z + sx). The formula assumes directions along the axes, where
// one of the two terms vanishes.
glm::vec3 InfiniteObjectGenerator::GetTurnOffset() const {
    if (!Ready()) return glm::vec3(0.0f);
    const InfiniteObject* top = infiniteObjectHistory->GetTopInfiniteObject(ObjectLocation::Center, false);
    const glm::vec3 p = top ? top->node().position() : glm::vec3(0.0f);
    const float sx = At(platformStartPosition, infiniteObjectHistory->GetLastLocalIndex(
                                                   ObjectLocation::Center, ObjectType::Platform))
                         .x;
    const float yaw = HeadingOf(zd::LookRotation(spawnDirection)) * kDegreesToRadians;
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    const float sigmaZ = spawnDirection.z > 0.0f ? -1.0f : 1.0f;
    const float sigmaX = spawnDirection.x < 0.0f ? -1.0f : 1.0f;
    return glm::vec3(-((p.x + sx * sigmaZ) * c * sigmaZ), 0.0f, (p.z + sx * sigmaX) * s * sigmaX);
}

InfiniteObjects::PlatformObject* InfiniteObjectGenerator::GetTurnPlatform(ObjectLocation location) const {
    return turnPlatform[Loc(location)].get();
}

// --- revive and reset

void InfiniteObjectGenerator::PrepareForRevive(bool retry) {
    if (retry) {
        // A repeated try nudges the track forward by a tenth of the revive distance: with the
        // default of -20 that is 2 units.
        MoveObjects(reviveMoveBackDistance * -0.1f);
        return;
    }
    // The order counts. The wrong stretch is undone while moveDirection still points the wrong
    // way; 7 units run off the track are moved back by 7, and the counter returns to 0. Only then
    // is the direction corrected and the track moved back along its own line.
    MoveObjects(-wrongMoveDistance);
    moveDirection = spawnDirection;
    MoveObjects(reviveMoveBackDistance);
}

void InfiniteObjectGenerator::ResetValues() {
    moveDirection = spawnDirection = kForward;
    wrongMoveDistance = 0.0f;
    for (auto& turn : turnPlatform) turn = nullptr;
    stopObjectSpawns = false;
    spawnData.largestScene = largestSceneLength;
    spawnData.useWidthBuffer = true;
    spawnData.section = 0;
    spawnData.sectionTransition = false;
    // The new track's distances start again from 0.
    noCollidableProbability.ResetValues();
    // Gathers the old track in the history so that the new one can be built while the old is still
    // in place. ReadyFromReset retires it.
    if (infiniteObjectHistory) infiniteObjectHistory->SaveObjectsReset();
    if (sectionSelection) sectionSelection->ResetValues();
}

// Finishes a reset: the saved old track is deactivated first, then the chains of the new one are
// activated. Inactive pieces are included in both searches, so none is missed whatever state it
// was left in.
void InfiniteObjectGenerator::ReadyFromReset() {
    if (!Ready()) return;
    InfiniteObjectHistory& history = *infiniteObjectHistory;
    std::vector<SceneObject*>& scenery = resetScenery;
    std::vector<PlatformObject*>& platforms = resetPlatforms;
    if (InfiniteObject* saved = history.GetSavedInfiniteObjects()) {
        scenery.clear();
        platforms.clear();
        // Both lists are filled before the first piece is deactivated, because deactivating can
        // destroy nodes and change the hierarchy being searched.
        saved->node().GetComponentsInChildren(scenery, true);
        saved->node().GetComponentsInChildren(platforms, true);
        // A layout piece is destroyed with the older pieces hung under it.
        for (SceneObject* piece : scenery)
            if (!piece->node().destroyed()) piece->Deactivate();
        for (PlatformObject* piece : platforms)
            if (!piece->node().destroyed()) piece->Deactivate();
    }
    for (const bool isScenery : kGroups) {
        for (const ObjectLocation location : kLocations) {
            // Searching below the newest piece reaches the whole chain, since the older pieces
            // hang under it.
            InfiniteObject* top = history.GetTopInfiniteObject(location, isScenery);
            if (!top) continue;
            if (isScenery) {
                scenery.clear();
                top->node().GetComponentsInChildren(scenery, true);
                for (SceneObject* piece : scenery) piece->Activate();
            } else {
                platforms.clear();
                top->node().GetComponentsInChildren(platforms, true);
                for (PlatformObject* piece : platforms) piece->Activate();
            }
        }
    }
}

}  // namespace Corvane::InfiniteGenerator
