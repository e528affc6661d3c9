// The scenes' screens at window sizes other than the one they were laid out
// for: every control and text the player can see stays whole on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFileFixture.h"
#include "TestEngine.h"
#include "drive/DriveSetup.h"
#include "drive/Manager_Game.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/data/AssetSource.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Graphic.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Selectable.h"

namespace {

class ScreenSizes : public zd::test::SceneFileFixture {
  protected:
    void SetUp() override {
        // The fixed seed makes random choices repeat from run to run.
        engine = zd::test::EngineBuilder().Log(log).Settings(settings).Seed(3u).Online().Social().Make();
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) << Logged();
        engine->Get<zd::Advertising>().SetNetwork(std::make_unique<zd::ScriptedAdNetwork>());
    }
    // Both tests call this before Load, so the scene starts out at the new size instead of being
    // resized while it is shown.
    void Screen(int w, int h) {
        engine->application().screenWidth = w;
        engine->application().screenHeight = h;
    }
    // The shown controls and graphics that stick out of the screen, by name.
    std::vector<std::string> OffScreen() const {
        std::vector<std::string> out;
        const zd::Rect screen{0, 0, static_cast<float>(engine->application().screenWidth),
                              static_cast<float>(engine->application().screenHeight)};
        engine->ForEachLiveNode([&](zd::Node& n) {
            // Hidden nodes are left out because a panel that isn't shown may lie anywhere.
            if (!n.activeInHierarchy()) return;
            const auto* rt = n.GetComponent<zd::RectTransform>();
            // Canvas nodes themselves are skipped; only what they hold is measured.
            if (!rt || n.GetComponent<zd::Canvas>()) return;
            // A plain layout container draws nothing and takes no input, so it may reach past the
            // edge.
            if (!n.GetComponent<zd::Graphic>() && !n.GetComponent<zd::Selectable>()) return;
            const zd::Rect r = rt->screenRect();
            // Leaves room for rounding: an edge at -0.4 passes, one at -0.6 is reported.
            constexpr float kSlack = 0.5f;
            if (r.xMin() < -kSlack || r.yMin() < -kSlack || r.xMax() > screen.width + kSlack ||
                r.yMax() > screen.height + kSlack)
                out.push_back(n.name);
        });
        // Returning names instead of a count makes a failed comparison with the empty list print
        // the offenders.
        return out;
    }
    zd::MemorySettings* settings = nullptr;
};

// Two 16:9 sizes, one portrait and one wide at about 2.37:1, so both the scale and the shape of
// the screen change.
const glm::ivec2 kSizes[] = {{1280, 720}, {800, 450}, {480, 800}, {2560, 1080}};

TEST_F(ScreenSizes, TheMenuAndTheCarChoiceStayWholeOnScreen) {
    for (const glm::ivec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        Screen(size.x, size.y);
        // A fatal failure inside Load only leaves Load itself; this wrapper makes the test stop
        // too, so the later steps don't run on a scene that failed to load.
        ASSERT_NO_FATAL_FAILURE(Load("RaceCarmenu"));
        Seconds(2.1);
        EXPECT_EQ(OffScreen(), std::vector<std::string>{});
        Click("Canvas/Menu/Play");
        // No time passes after the click, so the panel has to be shown by the time Click returns.
        // Without this assertion a click that did nothing would measure the menu twice and still
        // pass.
        ASSERT_TRUE(Shown("Canvas/CarChoice"));
        EXPECT_EQ(OffScreen(), std::vector<std::string>{});
        Seconds(0.3);
    }
}

TEST_F(ScreenSizes, TheRaceAndItsResultsStayWholeOnScreen) {
    for (const glm::ivec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        Screen(size.x, size.y);
        ASSERT_NO_FATAL_FAILURE(Load("RaceCar2"));
        Seconds(0.5);
        EXPECT_EQ(OffScreen(), std::vector<std::string>{});
        engine->FindComponent<Manager_Game>()->Die();
        // The leaderboard isn't asked for at once: the results get 1.1 s after Die to appear
        // before they are measured.
        Seconds(1.1);
        ASSERT_TRUE(Shown("Canvas/Leaderboard"));
        EXPECT_EQ(OffScreen(), std::vector<std::string>{});
    }
}

}  // namespace
