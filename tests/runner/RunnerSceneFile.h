#pragma once
// The runner scene loaded from assets/scenes/Runner.json with every type the
// app registers, and ways to reach its GUI by the node names the file gives.

#include <filesystem>
#include <memory>
#include <string>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd {
class Text;
}

namespace Corvane::Game {
class DataManager;
class GameManager;
class GUIManager;
}  // namespace Corvane::Game

namespace runner_test {

struct RunnerSceneFile {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;

    // In-memory settings, or the stored settings in `settingsFile`.
    explicit RunnerSceneFile(const std::filesystem::path& settingsFile = {});
    // Loads "Runner" and runs its first frame; false when the file was refused.
    bool Load();

    // The framework on its own: takes the scene's per-frame driver and its
    // keys out, so that only the test moves the run.
    void RemoveDriver();

    // Everything logged, one entry a line.
    std::string LogText() const;
    // The node at a path of names from a root node ("GUI/MainMenu/Play"), or null.
    zd::Node* Node(const std::string& path) const;
    // Its text, or null.
    zd::Text* Text(const std::string& path) const;
    // Presses the button at `path` as a click would, after enough time for the click delay.
    void Press(const std::string& path);

    Corvane::Game::GameManager& gm() const;
    Corvane::Game::DataManager& dm() const;
    Corvane::Game::GUIManager& gui() const;
};

}  // namespace runner_test
