#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "player/InputController.h"
#include "player/PlayerController.h"

namespace Corvane::Player::test {
namespace {

using Game::GameOverType;

// A fall into a pit (or a slide) keeps the vertical speed; anything else
// stops it. The controller stays on while the player is in the air, so that
// a fall can finish, and switches off on the ground.
TEST(PlayerControllerGameOver, VerticalSpeedAndEnabledFlag) {
    struct Case {
        GameOverType type;
        bool sliding, onGround;
        float jumpSpeedAfter;
        bool enabledAfter;
    };
    const Case cases[] = {
        {GameOverType::Pit, false, true, 4.0f, false},  {GameOverType::Pit, false, false, 4.0f, true},
        {GameOverType::Wall, false, true, 0.0f, false}, {GameOverType::Wall, true, false, 4.0f, true},
        {GameOverType::Quit, false, false, 0.0f, true},
    };
    auto engine = zd::test::EngineBuilder().Make();
    for (const Case& c : cases) {
        auto* p = engine->CreateNode("Player")->AddComponent<PlayerController>();
        p->jumpSpeed = 4.0f;
        p->isSliding = c.sliding;
        p->onGround = c.onGround;
        p->SetEnabled(!c.enabledAfter);
        p->GameOver(c.type);
        EXPECT_FLOAT_EQ(p->jumpSpeed, c.jumpSpeedAfter) << static_cast<int>(c.type);
        EXPECT_EQ(p->enabled(), c.enabledAfter) << static_cast<int>(c.type);
        EXPECT_EQ(PlayerController::instance.get(), p);  // the newest controller holds the slot
    }
}

TEST(InputControllerRun, StartGameTakesThePlayerAndSwitchesOn) {
    auto engine = zd::test::EngineBuilder().Make();
    auto* player = engine->CreateNode("Player")->AddComponent<PlayerController>();
    auto* input = engine->CreateNode("Input")->AddComponent<::InputController>();
    input->touchStartPosition = {3.0f, 4.0f};
    input->SetEnabled(false);
    input->StartGame();
    EXPECT_TRUE(input->enabled());
    EXPECT_TRUE(input->acceptInput);
    EXPECT_EQ(input->touchStartPosition, glm::vec2(0.0f));
    EXPECT_EQ(input->playerController.get(), player);
    input->GameOver();
    EXPECT_FALSE(input->enabled());
}

}  // namespace
}  // namespace Corvane::Player::test
