// The runner scene in the desktop front end: its screens drawn where their
// panels are, clicked through with the mouse. Each screen is also written as
// a PNG: into $ZD_RUNNER_SHOTS when that names a folder (to look at), else
// into a temporary folder that is removed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RunnerSceneFile.h"
#include "desktop/DesktopFixture.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/math/Rect.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/ui/RectTransform.h"

namespace runner_test {
namespace {

using Corvane::Game::GUIState;

constexpr int kW = 640, kH = 360;  // half the canvas's reference size

class RunnerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zd::test::UseHeadlessDrivers();
        ASSERT_TRUE(scene.Load()) << scene.LogText();
        zd::DesktopOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        o.realTime = false;
        o.vsync = false;
        o.maxFramesPerSecond = 0;
        session = std::make_unique<zd::DesktopSession>(*scene.engine, o);
        ASSERT_TRUE(session->ok()) << session->error();
        if (const char* keep = std::getenv("ZD_RUNNER_SHOTS"); keep && std::filesystem::is_directory(keep)) {
            shots = keep;
        } else {
            shots =
                std::filesystem::temp_directory_path() / ("zd_runner_shots_" + std::to_string(::getpid()));
            std::filesystem::create_directories(shots);
            removeShots = true;
        }
        session->Frame();
    }
    void TearDown() override {
        session.reset();
        if (removeShots) std::filesystem::remove_all(shots);
    }

    zd::Rect ScreenRect(const std::string& path) const {
        const zd::Node* n = scene.Node(path);
        const auto* r = n ? n->GetComponent<zd::RectTransform>() : nullptr;
        EXPECT_TRUE(r) << path;
        return r ? r->screenRect() : zd::Rect{};
    }
    // A click at the middle of the control, as the mouse makes it.
    void Click(const std::string& path) {
        scene.engine->RunFrames(15);  // past the click delay
        const glm::vec2 c = ScreenRect(path).center();
        const int x = static_cast<int>(c.x), y = kH - 1 - static_cast<int>(c.y);
        zd::test::PushMouse(*session, SDL_MOUSEMOTION, x, y);
        zd::test::PushMouse(*session, SDL_MOUSEBUTTONDOWN, x, y);
        session->Frame();
        zd::test::PushMouse(*session, SDL_MOUSEBUTTONUP, x, y);
        session->Frame();
        session->Frame();
    }
    void Shot(const std::string& name) {
        session->Frame();
        EXPECT_TRUE(session->SaveScreenshot(shots / (name + ".png")));
        session->ReadPixels(pixels);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kW * kH));
    }
    zd::Color32 At(glm::vec2 p) const {
        return pixels[static_cast<std::size_t>(static_cast<int>(p.y) * kW + static_cast<int>(p.x))];
    }
    // The share of a rect's pixels that are bright: the glyphs of white text on a dark panel.
    double WhiteShare(const zd::Rect& r) const {
        int white = 0, total = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const zd::Color32 p = pixels[static_cast<std::size_t>(y * kW + x)];
                ++total;
                if (p.r > 150 && p.g > 150 && p.b > 150) ++white;
            }
        return total ? static_cast<double>(white) / total : 0.0;
    }
    // White text drawn inside its own rect, which lies inside its panel.
    void ExpectTextInPanel(const std::string& text, const std::string& panel) {
        const zd::Rect t = ScreenRect(text), p = ScreenRect(panel);
        EXPECT_TRUE(p.x <= t.x && t.xMax() <= p.xMax() && p.y <= t.y && t.yMax() <= p.yMax())
            << text << " lies outside " << panel;
        const double share = WhiteShare(t);
        EXPECT_GT(share, 0.01) << text << ": no glyphs drawn";
        EXPECT_LT(share, 0.6) << text << ": a white block, not text";
    }
    static bool Orange(zd::Color32 c) { return c.r > 140 && c.r > c.g + 30 && c.g > c.b + 30; }

    RunnerSceneFile scene;
    std::unique_ptr<zd::DesktopSession> session;
    std::filesystem::path shots;
    bool removeShots = false;
    std::vector<zd::Color32> pixels;
};

TEST_F(RunnerWindowTest, ScreensDrawnAndClickedWithTheMouse) {
    Shot("menu");
    ExpectTextInPanel("GUI/MainMenu/Play/Label", "GUI/MainMenu/Play");

    // The store: its price line inside its box, the character on offer beside it.
    Click("GUI/MainMenu/Store");
    ASSERT_EQ(scene.gui().guiState, GUIState::Store);
    Shot("store");
    ExpectTextInPanel("GUI/Store/Box/Coins", "GUI/Store/Box");
    ExpectTextInPanel("GUI/Store/Box/Title", "GUI/Store/Box");
    const zd::Node* preview = scene.gui().storeItemPreview.get();
    ASSERT_TRUE(preview);
    const zd::Camera* previewCamera = scene.Node("GUI/Store/PreviewCamera")->GetComponent<zd::Camera>();
    const glm::vec3 body = previewCamera->WorldToScreenPoint(preview->Find("Body")->position());
    EXPECT_TRUE(Orange(At(body))) << "the Runner's orange body in the preview";
    EXPECT_GT(body.x, ScreenRect("GUI/Store/Box").xMax()) << "beside the store's box";

    Click("GUI/Store/Box/Back");
    ASSERT_EQ(scene.gui().guiState, GUIState::MainMenu);
    Click("GUI/MainMenu/Missions");
    Shot("missions");
    ExpectTextInPanel("GUI/Missions/Box/Mission1", "GUI/Missions/Box");
    Click("GUI/Missions/Box/Back");

    // A run: the counters over the world, the character in the middle.
    Click("GUI/MainMenu/Play");
    ASSERT_EQ(scene.gui().guiState, GUIState::InGame);
    Shot("ingame");
    ExpectTextInPanel("GUI/InGameTop/Score", "GUI/InGameTop/Backing");
    ExpectTextInPanel("GUI/InGameLeft/Coins", "GUI/InGameLeft/Backing");
    const zd::Camera* main = zd::Camera::main(*scene.engine);
    const zd::Node* runner = scene.gm().character.get();
    ASSERT_TRUE(main && runner);
    EXPECT_TRUE(Orange(At(main->WorldToScreenPoint(runner->Find("Body")->position()))));

    Click("GUI/InGameRight/Pause");
    ASSERT_TRUE(scene.gm().gamePaused);
    Shot("pause");
    ExpectTextInPanel("GUI/Pause/Box/Title", "GUI/Pause/Box");
    Click("GUI/Pause/Box/Resume");
    ASSERT_FALSE(scene.gm().gamePaused);

    // The run ends (no defib to revive with) on the end-of-run screen.
    scene.gm().GameOver(Corvane::Game::GameOverType::Pit, true);
    scene.engine->RunFrames(2 * 60 + 5);
    ASSERT_EQ(scene.gui().guiState, GUIState::EndGame);
    Shot("endgame");
    ExpectTextInPanel("GUI/EndGame/Box/Title", "GUI/EndGame/Box");
    Click("GUI/EndGame/Box/PlayAgain");
    EXPECT_EQ(scene.gui().guiState, GUIState::InGame);
}

}  // namespace
}  // namespace runner_test
