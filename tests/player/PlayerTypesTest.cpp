/*
 * Fills a fresh registry and checks that each listed name finds a type whose created object
 * reports that same name.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "player/PlayerTypes.h"

namespace {

// Data files name the player's behaviours and trigger volumes by these names.
TEST(PlayerTypes, RegisteredByTheirNames) {
    zd::TypeRegistry registry;
    Corvane::Player::RegisterPlayerTypes(registry);
    // InputController and matrix carry no prefix, as both classes live in the global namespace.
    for (const char* name :
         {"Corvane.Player.PlayerController", "InputController", "Corvane.Player.ChaseController",
          "Corvane.Player.CameraController", "Corvane.Player.TurnTrigger", "Corvane.Player.TutorialTrigger",
          "Corvane.Player.DeathTrigger", "Corvane.Player.CoinMagnetTrigger", "Corvane.Player.matrixTrigger",
          "matrix", "Corvane.Player.PlayerAnimation", "Corvane.Player.ProjectileManager",
          "Corvane.Player.ProjectileObject"}) {
        const zd::TypeInfo* type = registry.Find(name);
        // A missing name ends the test here, before the null type is dereferenced below.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->create()->GetType().name, name);
    }
}

}  // namespace
