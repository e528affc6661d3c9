/*
 * Follows a track piece from template to copy, through placement by Orient, removal from play by
 * Deactivate and return by Activate. The template's pose is recorded as a start pose and added to
 * each placement. Deactivation also hands the piece back to the parent it remembers. Depending on
 * optimizeDeactivation, a piece is switched through its gathered renderers and colliders or
 * through the flags of its nodes. A piece marked for destruction is deleted instead, after letting
 * go of the player's particles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TrackTestEngine.h"
#include "platform/physics/Collider.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/SceneObject.h"
#include "track_objects/SectionList.h"

namespace {

using Corvane::InfiniteObjects::InfiniteObject;
using Corvane::InfiniteObjects::PlatformObject;
using Corvane::InfiniteObjects::SceneObject;
using Corvane::InfiniteObjects::SectionList;

struct InfiniteObjectFixture : ::testing::Test {
    track_test::TestEngine e;

    // A scenery template whose own pose is the placement offset, and a
    // pooled copy of it made the way the catalogue makes them.
    SceneObject* Copy(const glm::vec3& offset, const glm::quat& rotation = zd::kIdentityRotation) {
        zd::Template* t = e->CreateTemplate("Piece");
        // The pose has to be set before Init, which records it. Init runs on the template and not
        // on the copy, so the recorded pose must come along with the copying.
        t->root().SetPositionAndRotation(offset, rotation);
        t->root().AddComponent<SceneObject>()->Init();
        return e->Instantiate(*t)->GetComponent<SceneObject>();
    }
};

TEST_F(InfiniteObjectFixture, OrientTurnsTheStartOffsetByTheHeadingOnly) {
    struct Case {
        glm::vec3 offset;
        glm::quat startRotation;
        glm::vec3 placementEuler;
        glm::vec3 expectedOffset;
    };
    const glm::quat roll = zd::Euler(0, 0, 30);
    // The heading turns the offset about the y axis, so the height stays. At 90 degrees +x becomes
    // -z and +z becomes +x, which takes (0, 2, 3) to (3, 2, 0). At 45 degrees (1, 0, 2) gives x =
    // (1 + 2) * 0.7071 = 2.1213 and z = (2 - 1) * 0.7071 = 0.7071.
    const std::vector<Case> cases = {
        {{1, 0, 0}, zd::kIdentityRotation, {0, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, zd::kIdentityRotation, {0, 90, 0}, {0, 0, -1}},
        {{1, 0, 0}, zd::kIdentityRotation, {0, 180, 0}, {-1, 0, 0}},
        {{1, 0, 0}, zd::kIdentityRotation, {0, 270, 0}, {0, 0, 1}},
        {{0, 2, 3}, zd::kIdentityRotation, {0, 90, 0}, {3, 2, 0}},
        {{0, 2, 3}, roll, {15, 90, 5}, {3, 2, 0}},  // pitch and roll of the placement are ignored
        {{1, 0, 2}, roll, {0, 45, 0}, {2.1213203f, 0, 0.7071068f}},
    };
    const glm::vec3 at(10, 1, 20);
    for (const Case& c : cases) {
        SceneObject* piece = Copy(c.offset, c.startRotation);
        // Read back from the quaternion and not taken from the table, because the quaternion is
        // what Orient is given.
        const float yaw = zd::EulerAngles(zd::Euler(c.placementEuler)).y;
        piece->Orient(at, zd::Euler(c.placementEuler));
        track_test::ExpectNear(piece->node().position(), at + c.expectedOffset, "position");
        // The order of the product matters: with the start rotation on the left, the heading turns
        // the piece about its own axis, which the 30 degree roll has tilted.
        track_test::ExpectSameRotation(piece->node().rotation(), c.startRotation * zd::Euler(0, yaw, 0),
                                       "rotation");
    }
}

TEST_F(InfiniteObjectFixture, OrientOnAPlatformHangsUnderItAtTheSameWorldPose) {
    auto* platform = e->CreateNode("Platform")->AddComponent<PlatformObject>();
    // The turn and the scale of 2 make local and world poses differ, so a placement written as a
    // local pose would not match the loose piece, which serves as the reference.
    platform->node().SetPositionAndRotation({5, 1, 5}, zd::Euler(0, 45, 0));
    platform->node().SetLocalScale({2, 2, 2});
    SceneObject* loose = Copy({1, 0, 2});
    SceneObject* onPlatform = Copy({1, 0, 2});

    const glm::quat rotation = zd::Euler(0, 90, 0);
    loose->Orient({3, 0, 7}, rotation);
    onPlatform->Orient(*platform, {3, 0, 7}, rotation);

    EXPECT_EQ(onPlatform->node().parent(), &platform->node());
    track_test::ExpectNear(onPlatform->node().position(), loose->node().position(), "world position");
    track_test::ExpectSameRotation(onPlatform->node().rotation(), loose->node().rotation(), "world rotation");
}

TEST_F(InfiniteObjectFixture, DeactivateReturnsThePieceToItsStartParent) {
    zd::Node* rest = e->CreateNode("Scenery");
    SceneObject* piece = Copy({0, 0, 0});
    SceneObject* newer = Copy({0, 0, 0});
    // Moves the node at once and also sets the parent that Deactivate goes back to.
    // SetInfiniteObjectParent below moves the node too, but leaves that remembered parent as it
    // is.
    piece->SetParent(rest);
    EXPECT_EQ(piece->node().parent(), rest);

    piece->SetInfiniteObjectParent(*newer);
    EXPECT_EQ(piece->node().parent(), &newer->node());
    EXPECT_EQ(piece->GetInfiniteObjectParent(), newer);

    piece->Deactivate();
    EXPECT_EQ(piece->node().parent(), rest);
    EXPECT_EQ(piece->GetInfiniteObjectParent(), nullptr);
    EXPECT_FALSE(piece->IsActive());

    // SetStartParent only remembers: the node moves at the next deactivation.
    zd::Node* other = e->CreateNode("Other");
    piece->SetStartParent(other);
    EXPECT_EQ(piece->node().parent(), rest);
    // The piece is already inactive, yet a second Deactivate still moves it to the remembered
    // parent.
    piece->Deactivate();
    EXPECT_EQ(piece->node().parent(), other);
}

// Root with a renderer and a collider, an active child with a renderer, and
// an inactive child with a renderer.
struct StyledPiece {
    // These point into one copy that the engine owns, so they must not be used after the piece is
    // destroyed.
    SceneObject* piece;
    zd::MeshRenderer* rootRenderer;
    zd::MeshRenderer* childRenderer;
    zd::MeshRenderer* hiddenRenderer;
    zd::BoxCollider* collider;
    zd::Node* child;
    zd::Node* hidden;
};

StyledPiece MakeStyled(track_test::TestEngine& e, bool optimize) {
    zd::Template* t = e->CreateTemplate("Styled");
    zd::Node& root = t->root();
    root.AddComponent<zd::MeshRenderer>();
    root.AddComponent<zd::BoxCollider>();
    // Set on the template, so the copy already has it when it comes alive.
    root.AddComponent<SceneObject>()->optimizeDeactivation = optimize;
    e->CreateNode("Child", &root)->AddComponent<zd::MeshRenderer>();
    zd::Node* hidden = e->CreateNode("Hidden", &root);
    hidden->AddComponent<zd::MeshRenderer>();
    // Switched off before the template is copied, so the copy comes alive with this node inactive
    // and its renderer is not gathered.
    hidden->SetActive(false);

    zd::Node* copy = e->Instantiate(*t);
    StyledPiece s{};
    s.piece = copy->GetComponent<SceneObject>();
    s.rootRenderer = copy->GetComponent<zd::MeshRenderer>();
    s.collider = copy->GetComponent<zd::BoxCollider>();
    s.child = copy->Find("Child");
    s.hidden = copy->Find("Hidden");
    s.childRenderer = s.child->GetComponent<zd::MeshRenderer>();
    s.hiddenRenderer = s.hidden->GetComponent<zd::MeshRenderer>();
    return s;
}

TEST_F(InfiniteObjectFixture, OptimizedDeactivationTogglesTheGatheredComponentsOnly) {
    StyledPiece s = MakeStyled(e, true);
    ASSERT_TRUE(s.piece->IsActive());

    s.piece->Deactivate();
    EXPECT_FALSE(s.piece->IsActive());
    EXPECT_FALSE(s.rootRenderer->enabled());
    EXPECT_FALSE(s.childRenderer->enabled());
    EXPECT_FALSE(s.collider->enabled());
    EXPECT_FALSE(s.piece->enabled());
    EXPECT_TRUE(s.hiddenRenderer->enabled())
        << "not gathered: its node was inactive when the piece came alive";
    // Both nodes keep their own flags here, since this mode switches components and leaves the
    // tree alone.
    EXPECT_TRUE(s.piece->node().activeSelf());
    EXPECT_TRUE(s.child->activeSelf());

    s.piece->Activate();
    EXPECT_TRUE(s.piece->IsActive());
    EXPECT_TRUE(s.rootRenderer->enabled() && s.childRenderer->enabled() && s.collider->enabled());
    EXPECT_TRUE(s.piece->enabled());
    EXPECT_FALSE(s.hidden->activeSelf());

    // IsActive reads the first renderer gathered and nothing else.
    s.childRenderer->SetEnabled(false);
    EXPECT_TRUE(s.piece->IsActive());
    s.childRenderer->SetEnabled(true);
    // Code that switches the root's renderer directly therefore also changes what IsActive
    // reports.
    s.rootRenderer->SetEnabled(false);
    EXPECT_FALSE(s.piece->IsActive());
}

TEST_F(InfiniteObjectFixture, TreeDeactivationSetsEveryNodesOwnFlag) {
    StyledPiece s = MakeStyled(e, false);
    s.piece->Deactivate();
    EXPECT_FALSE(s.piece->IsActive());
    EXPECT_FALSE(s.piece->node().activeSelf());
    EXPECT_FALSE(s.child->activeSelf());
    // The components keep their own flags while their nodes are off, so nothing has to be restored
    // on them later.
    EXPECT_TRUE(s.rootRenderer->enabled() && s.childRenderer->enabled() && s.collider->enabled());

    // A child that was hidden in the template ends up visible after this call, whereas the
    // optimized mode leaves it hidden.
    s.piece->Activate();
    EXPECT_TRUE(s.piece->IsActive());
    EXPECT_TRUE(s.child->activeSelf());
    EXPECT_TRUE(s.hidden->activeSelf()) << "activation walks every node of the tree";
    EXPECT_TRUE(s.collider->isActiveAndEnabled());
}

TEST_F(InfiniteObjectFixture, DestroyedPieceHandsThePlayersParticlesToTheSceneRoot) {
    SceneObject* piece = Copy({0, 0, 0});
    // The particles hang one level deeper than the piece's direct children, so the piece has to
    // look through its whole tree to find the player's.
    zd::Node* holder = e->CreateNode("Holder", &piece->node());
    auto* playerParticles = e->CreateNode("PlayerCollision", holder)->AddComponent<zd::ParticleSystem>();
    auto* ownParticles = e->CreateNode("Sparks", holder)->AddComponent<zd::ParticleSystem>();
    // This pointer is static and shared by all pieces, so the test sets it to null again before it
    // ends, or a later test would find it still set.
    InfiniteObject::playerCollisionParticleSystem = playerParticles;

    // A Ref reads as false once its object is gone, while the raw pointer would dangle, so the
    // checks after the deletion go through these.
    const zd::Ref<SceneObject> pieceRef(piece);
    const zd::Ref<zd::ParticleSystem> ownRef(ownParticles);
    piece->EnableDestroyOnDeactivation();
    piece->Deactivate();
    e->Tick();

    EXPECT_FALSE(pieceRef);
    EXPECT_FALSE(ownRef);
    ASSERT_TRUE(InfiniteObject::playerCollisionParticleSystem);
    // A node without a parent sits at the scene root, out of reach of the piece's deletion.
    EXPECT_EQ(playerParticles->node().parent(), nullptr);

    // Without a player the piece simply goes.
    InfiniteObject::playerCollisionParticleSystem = nullptr;
    SceneObject* lone = Copy({0, 0, 0});
    const zd::Ref<SceneObject> loneRef(lone);
    lone->EnableDestroyOnDeactivation();
    lone->Deactivate();
    // No tick comes before this check, so the piece must be gone as soon as Deactivate returns.
    EXPECT_FALSE(loneRef);
}

TEST_F(InfiniteObjectFixture, SectionsLimitWherePiecesMaySpawn) {
    // The repeated 1 counts once, hence a count of 2.
    const SectionList set({1, 1, 2});
    EXPECT_EQ(set.Count(), 2);
    EXPECT_TRUE(set.ContainsSection(1) && set.ContainsSection(2));
    EXPECT_FALSE(set.ContainsSection(3));

    auto* anywhere = e->CreateNode("Anywhere")->AddComponent<SceneObject>();
    anywhere->Init();
    auto* some = e->CreateNode("Some")->AddComponent<SceneObject>();
    // Filled before Init, unsorted and with a repeat, and still just 2 and 5 let the piece spawn.
    // The other piece names no sections, which means no limit, even for -1.
    some->sections = {5, 2, 5};
    some->Init();
    for (int section = -1; section <= 6; ++section) {
        EXPECT_TRUE(anywhere->CanSpawnInSection(section)) << section;
        EXPECT_EQ(some->CanSpawnInSection(section), section == 2 || section == 5) << section;
    }
}

TEST_F(InfiniteObjectFixture, InitRecordsTheTemplatePoseAndKind) {
    SceneObject* piece = Copy({1, 2, 3}, zd::Euler(0, 0, 30));
    // Init was never called on this copy, so the position it reports was recorded on the template.
    track_test::ExpectNear(piece->GetStartPosition(), {1, 2, 3}, "start position of the copy");
    EXPECT_EQ(piece->GetObjectType(), Corvane::InfiniteObjects::ObjectType::Scene);
    EXPECT_EQ(piece->GetTransform(), &piece->node());
    // Nothing in this test has given the copy an index, so it still reports -1.
    EXPECT_EQ(piece->GetLocalIndex(), -1);
}

}  // namespace
