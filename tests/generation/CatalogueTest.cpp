/*
 * Checks the object catalogue on templates built in code: how it numbers them, fills and reuses
 * its pools, measures sizes and start positions, makes startup layouts and stops on an incomplete
 * template. The tests add and adjust their templates first, call Ready, and then question the
 * catalogue. Numbers come in two forms, a local index within one kind and an object index across
 * the kinds. Copies hang under a parent node for their kind, so counting that node's children
 * shows whether the pool made a new copy or reused one.
 */
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "generation/InfiniteObjectPersistence.h"

namespace catalogue_test {

namespace {

struct CatalogueTest : CatalogueFixture {};

// The kinds get different counts, 3, 2, 4, 2 and 1, so that a wrong order or offset shows up.
// Their first object indices are 0, 3, 5, 9 and 11.
TEST_F(CatalogueTest, NumbersPlatformsSceneryObstaclesCoinsThenPowerUps) {
    for (int i = 0; i < 3; ++i) Add(ObjectType::Platform, "P" + std::to_string(i));
    for (int i = 0; i < 2; ++i) Add(ObjectType::Scene, "S" + std::to_string(i));
    for (int i = 0; i < 4; ++i) Add(ObjectType::Obstacle, "O" + std::to_string(i));
    Add(ObjectType::Coin, "C0");
    const Piece coin1 = Add(ObjectType::Coin, "C1");
    const Piece power = Add(ObjectType::PowerUp, "U0");
    Ready();

    EXPECT_EQ(catalogue->GetTotalObjectCount(), 12);
    struct Case {
        int local;
        ObjectType kind;
        int objectIndex;
    };
    // An object index is the kind's first index plus the local one: scenery 1 is 3 + 1 = 4.
    // Scenery 3 must give -1 and not 3 + 3 = 6, which belongs to an obstacle. Last is no kind of
    // its own and gives -1 as well.
    for (const Case& c :
         {Case{0, ObjectType::Platform, 0}, Case{2, ObjectType::Platform, 2}, Case{1, ObjectType::Scene, 4},
          Case{0, ObjectType::Obstacle, 5}, Case{0, ObjectType::Coin, 9}, Case{1, ObjectType::Coin, 10},
          Case{0, ObjectType::PowerUp, 11}, Case{3, ObjectType::Scene, -1}, Case{0, ObjectType::Last, -1}}) {
        SCOPED_TRACE(std::to_string(c.local) + " of kind " + std::to_string(static_cast<int>(c.kind)));
        EXPECT_EQ(catalogue->LocalIndexToObjectIndex(c.local, c.kind), c.objectIndex);
        // The way back is tried just for valid numbers, as -1 stands for no object.
        if (c.objectIndex >= 0) {
            EXPECT_EQ(catalogue->ObjectIndexToLocalIndex(c.objectIndex, c.kind), c.local);
        }
    }
    // 9 is a valid object index, the first coin, so the -1 here comes from the kind alone.
    EXPECT_EQ(catalogue->ObjectIndexToLocalIndex(9, ObjectType::Last), -1);
    EXPECT_EQ(catalogue->ObjectIndexToObject(10), coin1.object);
    EXPECT_EQ(catalogue->ObjectIndexToObject(11), power.object);
    // Indices run from 0 to 11, so 12 is the first one past the end.
    EXPECT_EQ(catalogue->ObjectIndexToObject(12), nullptr);
    EXPECT_EQ(catalogue->LocalIndexToInfiniteObject(1, ObjectType::Coin), coin1.object);
    EXPECT_EQ(catalogue->LocalIndexToInfiniteObject(2, ObjectType::Coin), nullptr);
}

TEST_F(CatalogueTest, InitMakesFreeCopiesOfPlatformsAndSceneryOnly) {
    Add(ObjectType::Platform, "P0");
    Add(ObjectType::Platform, "P1");
    Add(ObjectType::Scene, "S0");
    Add(ObjectType::Obstacle, "O0");
    Add(ObjectType::Coin, "C0");
    const Piece stored = Add(ObjectType::Scene, "StoredInactive");
    // Copies take over the active state of their template, so this one's copies come out already
    // free.
    stored.tmpl->root().SetActive(false);
    catalogue->prespawnCache = 2;
    Ready();

    // Two platform templates times a prespawnCache of 2.
    EXPECT_EQ(CopiesUnder(ObjectType::Platform), 4);
    // S0 gives 2 copies. StoredInactive gives 1, because its second request finds the first copy
    // free at the cursor: 2 + 1 = 3.
    EXPECT_EQ(CopiesUnder(ObjectType::Scene), 3);  // the inactive template's one copy was offered again
    EXPECT_EQ(CopiesUnder(ObjectType::Obstacle), 0);
    EXPECT_EQ(CopiesUnder(ObjectType::Coin), 0);
    for (ObjectType kind : {ObjectType::Platform, ObjectType::Scene})
        for (zd::Node* copy : parents[static_cast<int>(kind)]->children()) {
            // A prespawned copy has to end up inactive, or the pool would take it for one in use
            // and make another.
            EXPECT_FALSE(copy->GetComponent<InfiniteObject>()->IsActive()) << copy->name;
            EXPECT_NE(copy->GetComponent<InfiniteObject>()->GetLocalIndex(), -1) << copy->name;
        }
}

TEST_F(CatalogueTest, PoolIsARingThatGrowsAtACopyInUse) {
    // Three templates, with the middle one requested below, so that a mix-up with a neighbouring
    // pool would show in the name and local index.
    Add(ObjectType::Obstacle, "O0");
    const Piece second = Add(ObjectType::Obstacle, "O1");
    Add(ObjectType::Obstacle, "O2");
    Ready();

    // Copies come out active (as their template is): each call finds the
    // copy at the cursor in use and makes another in front of it.
    InfiniteObject* a = catalogue->ObjectFromPool(1, ObjectType::Obstacle);
    InfiniteObject* b = catalogue->ObjectFromPool(1, ObjectType::Obstacle);
    InfiniteObject* c = catalogue->ObjectFromPool(1, ObjectType::Obstacle);
    EXPECT_EQ(a->node().name, second.tmpl->root().name + "(Clone)");
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(a->GetLocalIndex(), 1);
    EXPECT_EQ(a->node().parent(), parents[static_cast<int>(ObjectType::Obstacle)]);
    // Three requests, three copies: this also settles that the first and third differ.
    EXPECT_EQ(CopiesUnder(ObjectType::Obstacle), 3);

    // Released, they are handed out again without new copies, each once.
    for (InfiniteObject* copy : {a, b, c}) copy->Deactivate();
    std::vector<InfiniteObject*> again;
    for (int i = 0; i < 3; ++i) {
        again.push_back(catalogue->ObjectFromPool(1, ObjectType::Obstacle));
        // Marks the copy as in use, so that after the loop the whole ring is taken.
        again.back()->Activate();
    }
    EXPECT_EQ(CopiesUnder(ObjectType::Obstacle), 3);
    EXPECT_NE(again[0], again[1]);
    EXPECT_NE(again[1], again[2]);
    EXPECT_NE(again[0], again[2]);

    // The ring comes round to the first again; still in use, it does not
    // block: a fourth copy is made in front of it.
    again[1]->Deactivate();
    again[2]->Deactivate();
    // Two copies are free further round, but the pool looks just at the one under its cursor,
    // again[0], which is active. It does not search on, and the count goes from 3 to 4.
    InfiniteObject* next = catalogue->ObjectFromPool(1, ObjectType::Obstacle);
    EXPECT_EQ(CopiesUnder(ObjectType::Obstacle), 4);
    EXPECT_TRUE(next != again[0] && next != again[1] && next != again[2]);

    // Local indices here are 0 to 2. A bad index or kind gives null and, as the count below shows,
    // adds no copy.
    EXPECT_EQ(catalogue->ObjectFromPool(3, ObjectType::Obstacle), nullptr);
    EXPECT_EQ(catalogue->ObjectFromPool(0, ObjectType::Last), nullptr);
    EXPECT_EQ(CopiesUnder(ObjectType::Obstacle), 4);
}

TEST_F(CatalogueTest, DestroyedCopyIsReplacedInItsPlace) {
    Add(ObjectType::Coin, "C0");
    Ready();
    InfiniteObject* first = catalogue->ObjectFromPool(0, ObjectType::Coin);
    first->Deactivate();
    // The ring still has a place for this copy, so the next request must notice that the object
    // there is gone.
    engine->Destroy(&first->node());
    InfiniteObject* made = catalogue->ObjectFromPool(0, ObjectType::Coin);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, first);
    // Freed so that the next request can return it. Had the dead entry stayed in the ring beside
    // the new one, the cursor could reach it and yet another copy would be made.
    made->Deactivate();
    EXPECT_EQ(catalogue->ObjectFromPool(0, ObjectType::Coin), made);  // one copy in the ring, not two
}

TEST_F(CatalogueTest, MeasuresPlatformsBySlopeAndOverride) {
    // A zero override means none is given, so the size comes from the renderer, here equal to the
    // root's scale.
    const Piece down = Add(ObjectType::Platform, "Down", glm::vec3(0.0f));
    static_cast<PlatformObject*>(down.object)->slope = Corvane::InfiniteObjects::PlatformSlope::Down;
    down.tmpl->root().AddComponent<zd::MeshRenderer>();
    down.tmpl->root().SetLocalScale({4.0f, 2.0f, 12.0f});
    const Piece up = Add(ObjectType::Platform, "Up", glm::vec3(0.0f));
    static_cast<PlatformObject*>(up.object)->slope = Corvane::InfiniteObjects::PlatformSlope::Up;
    up.tmpl->root().AddComponent<zd::MeshRenderer>();
    up.tmpl->root().SetLocalScale({4.0f, 3.0f, 12.0f});
    const Piece over = Add(ObjectType::Platform, "Override", {3.0f, 2.0f, 10.0f});
    // The slope is set to show that it has no effect on an overridden size: y stays 2 and is not
    // turned into -2.
    static_cast<PlatformObject*>(over.object)->slope = Corvane::InfiniteObjects::PlatformSlope::Down;
    Add(ObjectType::Platform, "Bare", glm::vec3(0.0f));
    Ready();

    std::vector<glm::vec3> platformSizes, sceneSizes;
    // Starts at a value no length can have, so the 0 expected below proves that the call writes it
    // even without scenery.
    float largest = -1.0f;
    catalogue->GetObjectSizes(platformSizes, sceneSizes, largest);
    ASSERT_EQ(platformSizes.size(), 4u);
    // A downward slope turns the measured height negative, 2 to -2, while the upward one below
    // keeps its 3.
    EXPECT_EQ(platformSizes[0], glm::vec3(4.0f, -2.0f, 12.0f));
    EXPECT_EQ(platformSizes[1], glm::vec3(4.0f, 3.0f, 12.0f));
    EXPECT_EQ(platformSizes[2], glm::vec3(3.0f, 2.0f, 10.0f));
    // With neither renderer nor override the size is zero and an error is logged, but the entry
    // keeps its place, so the list still lines up with the local indices.
    EXPECT_EQ(platformSizes[3], glm::vec3(0.0f));
    EXPECT_EQ(
        log->Count("Error: platform Bare has no renderer attached and does not override the size. Add a "
                   "renderer or override the size to remove this error."),
        1u);
    EXPECT_TRUE(sceneSizes.empty());
    EXPECT_EQ(largest, 0.0f);
}

TEST_F(CatalogueTest, MeasuresSceneryBesideItsLinkedPlatform) {
    const Piece flat = Add(ObjectType::Platform, "Flat", {3.0f, 0.0f, 10.0f});
    const Piece slope = Add(ObjectType::Platform, "Slope", glm::vec3(0.0f));
    static_cast<PlatformObject*>(slope.object)->slope = Corvane::InfiniteObjects::PlatformSlope::Down;
    slope.tmpl->root().AddComponent<zd::MeshRenderer>();
    slope.tmpl->root().SetLocalScale({3.0f, 2.5f, 10.0f});
    // Moves the template off the origin for the start positions checked at the end; its measured
    // size does not depend on it.
    slope.tmpl->root().SetLocalPosition({0.0f, 0.0f, -5.0f});

    // Measured by its renderer, linked to the sloped platform: its rise.
    const Piece wall = Add(ObjectType::Scene, "Wall", glm::vec3(0.0f));
    wall.tmpl->root().AddComponent<zd::MeshRenderer>();
    wall.tmpl->root().SetLocalScale({7.0f, 5.0f, 20.0f});
    // The sideways offset adds to the measured width: 7 + 1 = 8.
    static_cast<SceneObject*>(wall.object)->centerOffset = {1.0f, 0.0f, 0.0f};
    static_cast<SceneAppearanceRules*>(wall.rules)->linkedPlatforms = {{slope.Ref(), true}};
    // Overridden, linked to the flat platform: level.
    const Piece hedge = Add(ObjectType::Scene, "Hedge", {2.0f, 4.0f, 25.0f});
    static_cast<SceneAppearanceRules*>(hedge.rules)->linkedPlatforms = {{flat.Ref(), true}};
    // Overridden without links: its y stays; the longest piece.
    Add(ObjectType::Scene, "Tower", {2.0f, 4.0f, 30.0f});
    // No renderer: zero, and not counted for the longest length.
    Add(ObjectType::Scene, "Bare", glm::vec3(0.0f));
    Ready();

    std::vector<glm::vec3> platformSizes, sceneSizes;
    float largest = 0.0f;
    catalogue->GetObjectSizes(platformSizes, sceneSizes, largest);
    ASSERT_EQ(sceneSizes.size(), 4u);
    // The height is not the wall's own 5 but the linked platform's signed one, -2.5, so the
    // scenery follows the slope.
    EXPECT_EQ(sceneSizes[0], glm::vec3(8.0f, -2.5f, 20.0f));
    // The link replaces an overridden height too: the hedge's 4 becomes the flat platform's 0.
    EXPECT_EQ(sceneSizes[1], glm::vec3(2.0f, 0.0f, 25.0f));
    EXPECT_EQ(sceneSizes[2], glm::vec3(2.0f, 4.0f, 30.0f));
    EXPECT_EQ(sceneSizes[3], glm::vec3(0.0f));
    // The greatest z among 20, 25, 30 and 0.
    EXPECT_EQ(largest, 30.0f);
    EXPECT_EQ(log->CountContaining("Error: scene Bare has no renderer attached"), 1u);

    std::vector<glm::vec3> platformStarts, sceneStarts;
    catalogue->GetObjectStartPositions(platformStarts, sceneStarts);
    ASSERT_EQ(platformStarts.size(), 2u);
    ASSERT_EQ(sceneStarts.size(), 4u);
    // A start position is the template root's own local position, listed by local index; Slope is
    // platform 1.
    EXPECT_EQ(platformStarts[1], glm::vec3(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(sceneStarts[0], glm::vec3(0.0f));
}

TEST_F(CatalogueTest, StartupLayoutsAreNewInstancesOrNone) {
    Add(ObjectType::Platform, "P0");
    zd::Template* layout = engine->CreateTemplate("Startup");
    layout->root().AddComponent<Corvane::InfiniteGenerator::InfiniteObjectPersistence>();
    catalogue->startupObjects = zd::TemplateRef{layout, {}};
    Ready();

    // A layout is set, so the null comes from the argument and not from a missing template.
    EXPECT_EQ(catalogue->CreateStartupObjects(true), nullptr);
    zd::Node* first = catalogue->CreateStartupObjects(false);
    zd::Node* second = catalogue->CreateStartupObjects(false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The result has to be a live node in the scene, not the template's own root.
    EXPECT_TRUE(first->live());
    EXPECT_NE(first->GetComponent<Corvane::InfiniteGenerator::InfiniteObjectPersistence>(), nullptr);
}

TEST_F(CatalogueTest, TemplateWithoutItsBehavioursStopsInit) {
    Add(ObjectType::Platform, "P0");
    const Piece bad = Add(ObjectType::Coin, "NoRules");
    // Taken away before Ready, so that Init meets a coin that has its probability but no rules.
    engine->Destroy(bad.rules);
    // With a working catalogue this would put three platform copies under the parent, which gives
    // the zero below its meaning.
    catalogue->prespawnCache = 3;
    Ready();

    // The message names the list, the position in it and the template's name, and appears once.
    EXPECT_EQ(log->Count("InfiniteObjectManager: coins[0] (NoRules) has no AppearanceRules"), 1u);
    // The platform itself is complete, yet one bad coin leaves the whole catalogue unusable: no
    // copies, no index to pick (-1) and nothing from the pool.
    EXPECT_EQ(CopiesUnder(ObjectType::Platform), 0);
    EXPECT_EQ(catalogue->GetNextObjectIndex(ObjectType::Platform, {}), -1);
    EXPECT_EQ(catalogue->ObjectFromPool(0, ObjectType::Platform), nullptr);
}

}  // namespace
}  // namespace catalogue_test
