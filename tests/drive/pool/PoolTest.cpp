/*
 * Checks object pools that park copies of a template, lend them out and take them back, both
 * directly and through a PoolsManager. Most tests register a pool with ManagedPool and then either
 * tick the engine, which starts the manager and fills its pools, or call Initialize by hand; until
 * one of these has happened the pool is empty. Spawn takes the copy at the front of the parked
 * list and Despawn puts it at the back. Results are read from those two lists, from the state of
 * the nodes, from the captured log and from a journal of messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "drive/pool/DespawnIn.h"
#include "drive/pool/Extentions.h"
#include "drive/pool/Pool.h"
#include "drive/pool/PoolSpawner.h"
#include "drive/pool/PoolsManager.h"
#include "drive/pool/Utils.h"
#include "platform/core/Engine.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/services/Log.h"

namespace {

using Stashbay::DespawnMode;
using Stashbay::Pool;
using Stashbay::PoolsManager;

// glm's quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Writes the pool messages it receives into a shared journal.
class MessageLog : public zd::Behaviour {
    ZD_COMPONENT(MessageLog)
  public:
    // Static because the engine makes the copies from the template, which leaves no point at which
    // to hand each one a pointer. It must be set before the first message arrives; the fixture's
    // constructor does so for its own journal.
    static inline std::vector<std::string>* journal = nullptr;
    static void Describe(zd::TypeBuilder<MessageLog>& t) {
        t.Method("OnSpawn", &MessageLog::OnSpawn);
        t.Method("OnDespawn", &MessageLog::OnDespawn);
    }
    void OnSpawn() { journal->push_back("OnSpawn"); }
    void OnDespawn() { journal->push_back("OnDespawn"); }
};
ZD_DEFINE_COMPONENT(MessageLog)

struct PoolFixture : ::testing::Test {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;
    zd::Template* cube = nullptr;
    std::vector<std::string> journal;

    PoolFixture() {
        engine = zd::test::EngineBuilder().Log(log).Make();
        cube = engine->CreateTemplate("Cube");
        // Put on the template's root, so that copies made from it carry the component and can
        // report their messages.
        cube->root().AddComponent<MessageLog>();
        MessageLog::journal = &journal;
    }

    // A manager in the scene holding one pool of `size` cubes, started.
    std::shared_ptr<Pool> ManagedPool(int size, bool allowGrowth = false,
                                      DespawnMode mode = DespawnMode::Deactivate) {
        // Made on the first call and then reused, so that several pools in one test share a
        // manager.
        if (!manager) manager = engine->CreateNode("PoolsManager")->AddComponent<PoolsManager>();
        auto pool = std::make_shared<Pool>();
        pool->template_.target = cube;
        pool->size = size;
        pool->allowGrowth = allowGrowth;
        pool->mode = mode;
        // The manager and the test share ownership. The pool is only registered here: it holds no
        // copies until the scene starts or Initialize is called.
        manager->pools.push_back(pool);
        return pool;
    }
    void StartScene() { engine->Tick(); }

    // Null until ManagedPool runs; a test that needs the manager without a managed pool sets it
    // itself.
    PoolsManager* manager = nullptr;
};

TEST_F(PoolFixture, InitializeParksSizeCopiesUnderTheirRoot) {
    auto pool = ManagedPool(3);
    StartScene();
    ASSERT_EQ(pool->leftCount(), 3);
    EXPECT_EQ(pool->spawnedCount(), 0);
    zd::Node* root = pool->m_Root.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Cube_Root");
    EXPECT_EQ(root->parent(), nullptr);  // not under "Instances"
    EXPECT_NE(engine->Find("Instances"), nullptr);
    for (auto& r : pool->despawned) {
        EXPECT_EQ(r->name, "Cube");
        EXPECT_EQ(r->parent(), root);
        EXPECT_FALSE(r->activeSelf());
    }
}

TEST_F(PoolFixture, ParkedCopiesAreReusedFirstParkedFirst) {
    auto pool = ManagedPool(3);
    StartScene();
    zd::Node* a = pool->Spawn({0, 0, 1}, kIdentity);
    zd::Node* b = pool->Spawn({0, 0, 2}, kIdentity);
    zd::Node* c = pool->Spawn({0, 0, 3}, kIdentity);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pool->Spawn({}, kIdentity), nullptr);  // dry, no growth

    // Handed back in the order b, c, a and expected out in that same order, so the parked list is
    // a queue. A stack would return a first.
    PoolsManager::Despawn(b);
    PoolsManager::Despawn(c);
    PoolsManager::Despawn(a);
    EXPECT_EQ(pool->Spawn({}, kIdentity), b);
    EXPECT_EQ(pool->Spawn({}, kIdentity), c);
    EXPECT_EQ(pool->Spawn({}, kIdentity), a);
}

TEST_F(PoolFixture, InUseCopyIsActiveAtTopLevelAndParkedCopyGoesBack) {
    struct Case {
        DespawnMode mode;
        bool activeWhenParked;
        glm::vec3 parkedAt;
    };
    const Case cases[] = {
        {DespawnMode::Deactivate, false, {0, 0, 7}},  // stays where it was used
        {DespawnMode::Move, true, {-100, -100, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto pool = ManagedPool(1, false, c.mode);
        // Called by hand because this test never ticks the engine, so the manager doesn't start
        // and fill its pools.
        pool->Initialize();
        zd::Node* copy = pool->Spawn({0, 0, 7}, kIdentity);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), nullptr);
        EXPECT_EQ(copy->position(), glm::vec3(0, 0, 7));
        // Only the node is passed, so the manager has to find the owning pool itself; on the
        // second pass it holds two pools of the same template.
        PoolsManager::Despawn(copy);
        EXPECT_EQ(copy->activeSelf(), c.activeWhenParked);
        EXPECT_EQ(copy->parent(), pool->m_Root.get());
        EXPECT_EQ(copy->position(), c.parkedAt);
        EXPECT_TRUE(pool->IsDespawned(copy));
    }
}

TEST_F(PoolFixture, EmptyPoolWithGrowthMakesExactlyOneCopyAndHandsItOut) {
    auto pool = ManagedPool(1, true);
    // The pool's own debugMessages is left at its default. The growth line needs both switches, so
    // the single line expected below also shows that this default is on.
    manager->debugMessages = true;
    StartScene();
    zd::Node* first = pool->Spawn({}, kIdentity);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool->size, 1);

    zd::Node* grown = pool->Spawn({0, 0, 5}, kIdentity);
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, first);
    // Growth raises size together with the number of copies, here from 1 to 2. The new copy is
    // handed out directly, so none is left parked.
    EXPECT_EQ(pool->size, 2);
    EXPECT_EQ(pool->totalCount(), 2);
    EXPECT_EQ(pool->leftCount(), 0);
    EXPECT_EQ(grown->name, "Cube");
    EXPECT_TRUE(grown->activeSelf());
    EXPECT_EQ(log->Count("New object of Cubeadded"), 1u);
}

TEST_F(PoolFixture, GrowthLineNeedsBothSwitches) {
    for (bool managerSwitch : {false, true})
        for (bool poolSwitch : {false, true}) {
            // With size 0 Initialize parks nothing, so the first Spawn has to take the growth path
            // on each pass.
            auto pool = ManagedPool(0, true);
            manager->debugMessages = managerSwitch;
            pool->debugMessages = poolSwitch;
            pool->Initialize();
            // Drops lines from earlier passes and from Initialize, so that the count covers this
            // Spawn alone.
            log->Clear();
            ASSERT_NE(pool->Spawn({}, kIdentity), nullptr);
            EXPECT_EQ(log->Count("New object of Cubeadded"), managerSwitch && poolSwitch ? 1u : 0u);
        }
}

TEST_F(PoolFixture, DryPoolWithoutGrowthReturnsNoneAndLogsOnlyWhereTheLibrarySays) {
    auto pool = ManagedPool(0);
    StartScene();
    struct Case {
        const char* what;
        bool debug;
        std::size_t lines;
        // A plain function pointer is enough because the lambdas below capture nothing; kIdentity
        // is reachable from them as a namespace constant.
        zd::Node* (*spawn)(zd::Engine&, Pool&, const zd::Template&);
    };
    const Case cases[] = {
        {"pool, debug off", false, 0,
         [](zd::Engine&, Pool& p, const zd::Template&) { return p.Spawn({}, kIdentity); }},
        {"pool, debug on", true, 1,
         [](zd::Engine&, Pool& p, const zd::Template&) { return p.Spawn({}, kIdentity); }},
        {"by name, debug on", true, 1,
         [](zd::Engine& e, Pool&, const zd::Template&) {
             return PoolsManager::Spawn(e, "Cube", {}, kIdentity);
         }},
        {"by name, debug off", false, 0,
         [](zd::Engine& e, Pool&, const zd::Template&) {
             return PoolsManager::Spawn(e, "Cube", {}, kIdentity);
         }},
        {"by template, debug on", true, 0,
         [](zd::Engine& e, Pool&, const zd::Template& t) {
             return PoolsManager::Spawn(e, t, {}, kIdentity);
         }},
        {"unknown name, debug on", true, 0,
         [](zd::Engine& e, Pool&, const zd::Template&) {
             return PoolsManager::Spawn(e, "Sphere", {}, kIdentity);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One manager serves all the cases, so its switch is set and the log cleared on each pass.
        // With debug on, the line is expected from the pool's own Spawn and from a spawn by a
        // known name, but not from a spawn by template or by an unknown name.
        manager->debugMessages = c.debug;
        log->Clear();
        EXPECT_EQ(c.spawn(*engine, *pool, *cube), nullptr);
        EXPECT_EQ(log->Count("No such object left"), c.lines);
    }
}

TEST_F(PoolFixture, DestroyedFirstParkedCopyBlocksEverySpawn) {
    auto pool = ManagedPool(2, true);
    StartScene();
    // The list keeps its entry for the destroyed copy. Spawn looks at the front, finds nothing
    // alive and returns null without removing the entry, so the live copy behind it is never
    // reached; growth needs an empty list and doesn't start either.
    engine->Destroy(pool->despawned.front().get());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->Spawn({}, kIdentity), nullptr);
    EXPECT_EQ(pool->leftCount(), 2);  // lists unchanged
    EXPECT_EQ(pool->size, 2);         // not empty, so it never grew
}

TEST_F(PoolFixture, SecondHandBackChangesNothing) {
    auto pool = ManagedPool(3);
    StartScene();
    zd::Node* a = pool->Spawn({}, kIdentity);
    zd::Node* b = pool->Spawn({}, kIdentity);
    pool->Despawn(a);
    // A snapshot of the whole list, so that the three further attempts below are checked for order
    // and duplicates as well as for the count.
    const auto parked = pool->despawned;
    pool->Despawn(a);
    PoolsManager::Despawn(a);
    pool->Push(a);
    EXPECT_EQ(pool->despawned, parked);
    EXPECT_EQ(pool->spawnedCount(), 1);
    EXPECT_EQ(pool->spawned.front().get(), b);

    // A node that no pool holds is ignored: it stays active and doesn't enter the lists.
    zd::Node* stranger = engine->CreateNode("Stranger");
    PoolsManager::Despawn(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(pool->totalCount(), 3);
}

TEST_F(PoolFixture, TemplateKeyedSpawnDrawsFromTheFirstPoolOfThatTemplate) {
    auto first = ManagedPool(2);
    auto second = ManagedPool(2);
    StartScene();
    // Both copies of the first pool are used up here. The next call returns null although the
    // second pool still has two parked, because the search stops at the first pool with a matching
    // template.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(first->IsSpawned(Stashbay::Extentions::Spawn(*cube, {}, kIdentity)));
    EXPECT_EQ(Stashbay::Extentions::Spawn(*cube, {}, kIdentity), nullptr);  // first is dry: no fall-through
    EXPECT_EQ(second->spawnedCount(), 0);
}

TEST_F(PoolFixture, PoolWithoutTemplateIsNamedNoneAndDoesNothing) {
    // Stands alone without a manager, so what follows is the pool's own behaviour.
    Pool pool;
    pool.size = 4;
    EXPECT_EQ(pool.poolName(), "None");
    pool.Initialize();
    EXPECT_EQ(pool.totalCount(), 0);
    EXPECT_FALSE(pool.m_Root);
    // Initialize gives up before it makes a root, so the shared "Instances" node isn't created
    // either.
    EXPECT_EQ(engine->Find("Instances"), nullptr);
    EXPECT_EQ(pool.Spawn({}, kIdentity), nullptr);
}

TEST_F(PoolFixture, InitializeAgainOnAFullPoolAddsOneCopy) {
    auto pool = ManagedPool(3);
    StartScene();
    ASSERT_EQ(pool->totalCount(), 3);
    // A pool that holds exactly its size still gets one more copy, 3 becoming 4; only above size
    // does the call do nothing. A pool should therefore be initialised from one place, or it ends
    // up with a copy too many.
    pool->Initialize();
    EXPECT_EQ(pool->totalCount(), 4);
    pool->Initialize();  // now more than size: nothing
    EXPECT_EQ(pool->totalCount(), 4);
}

TEST_F(PoolFixture, DespawnAllParksEveryCopyInUse) {
    auto pool = ManagedPool(6);
    StartScene();
    // Lends five of six, so that DespawnAll meets a pool with copies both in use and parked.
    for (int i = 0; i < 5; ++i) pool->Spawn({}, kIdentity);
    ASSERT_EQ(pool->leftCount(), 1);
    PoolsManager::DespawnAll(*engine);
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_EQ(pool->leftCount(), 6);
    for (auto& r : pool->despawned) EXPECT_FALSE(r->activeSelf());
}

TEST_F(PoolFixture, ManagerDespawnSendsOnDespawnTwiceWhileTheCopyCanHearIt) {
    // The first message comes while the copy is in use, the second after the
    // pool parked it; a deactivated copy cannot receive the second.
    struct Case {
        DespawnMode mode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {DespawnMode::Move, {"OnSpawn", "OnDespawn", "OnDespawn"}},
        {DespawnMode::Deactivate, {"OnSpawn", "OnDespawn"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // A spawn by template draws from the first matching pool. Without this, the second pass
        // would use the earlier pool, still in Move mode, and record three messages instead of
        // two.
        if (manager) manager->pools.clear();
        auto pool = ManagedPool(1, false, c.mode);
        manager->spawnDespawnMessages = true;
        pool->Initialize();
        zd::Node* copy = PoolsManager::Spawn(*engine, *cube, {}, kIdentity);
        ASSERT_NE(copy, nullptr);
        PoolsManager::Despawn(copy);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(PoolFixture, MessagesOffMeansNoMessages) {
    // Move keeps the parked copy active and able to hear both messages, so an empty journal shows
    // that none were sent, not that the copy couldn't receive them.
    auto pool = ManagedPool(1, false, DespawnMode::Move);
    StartScene();
    PoolsManager::Despawn(PoolsManager::Spawn(*engine, "Cube", {}, kIdentity));
    EXPECT_TRUE(journal.empty());
}

TEST_F(PoolFixture, ManagerLookUpsByNameAndRemoval) {
    zd::Template* sphere = engine->CreateTemplate("Sphere");
    auto cubes = ManagedPool(1);
    // Creates the pool and registers it in one step, with a size of 1 by default. It is done
    // before the scene starts, so that the tick below fills this pool too.
    auto spheres = PoolsManager::CreatePool(*engine, sphere);
    EXPECT_EQ(spheres->size, 1);
    EXPECT_EQ((*manager)["Sphere"], spheres.get());
    EXPECT_EQ((*manager)["Cube"], cubes.get());
    EXPECT_EQ((*manager)["cube"], nullptr);  // exact match only
    EXPECT_EQ(manager->Templates(), (std::vector<const zd::Template*>{cube, sphere}));

    PoolsManager::RegisterPool(*engine, spheres);  // already held
    EXPECT_EQ(manager->pools.size(), 2u);

    StartScene();
    zd::Node* s = PoolsManager::Spawn(*engine, "Sphere", {1, 2, 3}, kIdentity);
    ASSERT_NE(s, nullptr);
    // The manager drops its share, but the local pointer still keeps the pool object alive.
    // Removal doesn't destroy or park the copy that is in use.
    PoolsManager::RemovePool(*engine, "Sphere");
    EXPECT_EQ((*manager)["Sphere"], nullptr);
    EXPECT_EQ(manager->pools.size(), 1u);
    EXPECT_TRUE(s->Alive());  // its copies stay in the scene
}

TEST_F(PoolFixture, MissingManagerIsMadeOnDemand) {
    PoolsManager* made = PoolsManager::Instance(*engine);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node().name, "Pool manager");
    EXPECT_TRUE(made->pools.empty());
    EXPECT_EQ(PoolsManager::Instance(*engine), made);
    // The manager is created on demand but a pool isn't: spawning a template that no pool holds
    // returns null.
    EXPECT_EQ(PoolsManager::Spawn(*engine, *cube, {}, kIdentity), nullptr);
}

TEST_F(PoolFixture, ManagerFromAnEndedSceneIsNotReused) {
    zd::Node* n = engine->CreateNode("PoolsManager");
    auto* first = n->AddComponent<PoolsManager>();
    EXPECT_EQ(PoolsManager::Instance(*engine), first);
    engine->Destroy(n);
    // Lets the destruction finish, so that the pointer returned by the first Instance call no
    // longer names a live manager. Instance has to find the new one instead of handing back a
    // remembered one.
    engine->Tick();
    auto* second = engine->CreateNode("PoolsManager")->AddComponent<PoolsManager>();
    EXPECT_EQ(PoolsManager::Instance(*engine), second);
}

// Passes its own type to the base, which gives Instance its return type. It adds nothing else, so
// the test sees the base's plain behaviour.
class Lonely : public Stashbay::Singleton<Lonely> {
    ZD_COMPONENT(Lonely)
};
ZD_DEFINE_COMPONENT(Lonely)

TEST_F(PoolFixture, SingletonWithoutInstanceReportsAndReturnsNone) {
    // Where PoolsManager makes its own node, this lookup creates nothing: it logs one error and
    // returns null. The failure isn't remembered, since an instance added later is found.
    EXPECT_EQ(Lonely::Instance(*engine), nullptr);
    EXPECT_EQ(log->Count("An instance of Lonely is needed in the scene, but there is none."), 1u);
    auto* here = engine->CreateNode("L")->AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(*engine), here);
}

TEST_F(PoolFixture, CreateRootMakesInstancesOnce) {
    Stashbay::Utils::CreateRoot(*engine, "A");
    Stashbay::Utils::CreateRoot(*engine, "B");
    int instances = 0;
    // Adds 1 for each root with that name. Find would return a single node and couldn't reveal a
    // duplicate.
    for (zd::Node* r : engine->activeScene().roots) instances += r->name == "Instances";
    EXPECT_EQ(instances, 1);
    EXPECT_NE(engine->Find("A_Root"), nullptr);
    EXPECT_NE(engine->Find("B_Root"), nullptr);
}

TEST_F(PoolFixture, DespawnInHandsItsCopyBackAfterItsTime) {
    // Added to the template before the scene starts, because the copies are made at that point; a
    // copy made earlier wouldn't carry the timer.
    cube->root().AddComponent<Stashbay::DespawnIn>()->time = 0.5f;
    auto pool = ManagedPool(1);
    manager->spawnDespawnMessages = true;
    StartScene();
    zd::Node* copy = PoolsManager::Spawn(*engine, *cube, {}, kIdentity);
    ASSERT_NE(copy, nullptr);
    engine->RunFrames(25);  // 0.42 s
    EXPECT_TRUE(pool->IsSpawned(copy));
    // 25 + 10 = 35 frames are about 0.58 s, past the 0.5 s set above.
    engine->RunFrames(10);
    EXPECT_TRUE(pool->IsDespawned(copy));
}

TEST_F(PoolFixture, SoundAndParticleHandlingPlaysOnSpawnAndStopsOnDespawn) {
    auto* source = cube->root().AddComponent<zd::AudioSource>();
    source->clip = zd::AssetRef{"sounds/horn.wav"};
    // Turned off here, and for the particles below, so that whatever plays was started by the
    // pool's handling and not by the creation of the copy.
    source->playOnCreate = false;
    cube->root().AddComponent<zd::ParticleSystem>()->playOnCreate = false;
    // The handling values combine two bits: 1 plays on spawn, 2 stops on despawn, 3 does both.
    // With 2 alone nothing ever starts, so both columns stay false.
    struct Case {
        int audioHandling;
        int particleHandling;
        bool soundInUse, particlesInUse;
        bool soundParked, particlesParked;
    };
    const Case cases[] = {
        {0, 0, false, false, false, false},
        {1, 0, true, false, true, false},  // playOnSpawn alone: a parked copy keeps playing
        {0, 1, false, true, false, true},
        {3, 3, true, true, false, false},  // stopOnDespawn: a parked copy falls silent
        {2, 2, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Shows the pair as one number, for example 33 for {3, 3} and 1 for {0, 1}.
        SCOPED_TRACE(c.audioHandling * 10 + c.particleHandling);
        auto pool = std::make_shared<Pool>(cube);
        // Both flags are already set before Initialize, so the constructor reads them from the
        // template. With both components present, Type reports AudioSource.
        EXPECT_TRUE(pool->Audio);
        EXPECT_TRUE(pool->Particles);
        EXPECT_EQ(pool->Type(), Stashbay::PoolType::AudioSource);
        pool->mode = DespawnMode::Move;  // stays active, so only the handling decides
        pool->audioSourceHandling = c.audioHandling;
        pool->particleSystemHandling = c.particleHandling;
        PoolsManager::RegisterPool(*engine, pool);
        pool->Initialize();
        // Spawns through the pool itself: pools from earlier passes stay registered with the same
        // template, and a spawn through the manager would draw from the first of them.
        zd::Node* copy = pool->Spawn({}, kIdentity);
        ASSERT_NE(copy, nullptr);
        auto* sound = copy->GetComponent<zd::AudioSource>();
        auto* particles = copy->GetComponent<zd::ParticleSystem>();
        EXPECT_EQ(sound->isPlaying(), c.soundInUse);
        EXPECT_EQ(particles->isPlaying(), c.particlesInUse);
        pool->Despawn(copy);
        EXPECT_EQ(sound->isPlaying(), c.soundParked);
        EXPECT_EQ(particles->isPlaying(), c.particlesParked);
    }
}

TEST_F(PoolFixture, PoolSpawnerFillsItsPoolAndSpawnsNearTheOrigin) {
    manager = engine->CreateNode("PoolsManager")->AddComponent<PoolsManager>();
    engine->Tick();  // the manager has started: the spawner's pool is filled once, by the spawner
    zd::Node* n = engine->CreateNode("Spawner");
    auto* spawner = n->AddComponent<PoolSpawner>();
    // The spawner's pool exists as soon as the component is added, but it needs its template
    // before the first frame, when the spawner fills it.
    spawner->pool->template_.target = cube;
    spawner->delay = 0.1f;
    engine->RunFrames(60);
    auto& pool = *spawner->pool;
    EXPECT_EQ(manager->pools.front(), spawner->pool);
    // A delay of 0.1 s is 6 frames, so 60 frames give at most 1 + 10 = 11 spawns. If each wait ran
    // on to 7 frames it would be 1 + 8 = 9, still inside the range.
    const int afterOneSecond = pool.spawnedCount();
    EXPECT_GE(afterOneSecond, 8);  // one at once, then one per 0.1 s (whole frames)
    EXPECT_LE(afterOneSecond, 11);
    EXPECT_EQ(pool.totalCount(), 100);
    // 660 frames at six per spawn make about 111 spawns, more than the 100 copies made at the
    // start. Growth hands each new copy straight out, so none is left parked.
    engine->RunFrames(60 * 10);  // past 100 in use: the pool grows one copy at a time
    EXPECT_GT(pool.totalCount(), 100);
    EXPECT_EQ(pool.leftCount(), 0);
    // Distance is measured from the world origin, with a small allowance for float rounding at the
    // radius of 25.
    for (auto& r : pool.spawned) EXPECT_LE(glm::length(r->position()), 25.0f + 1e-4f);
}

}  // namespace
