/*
 * Builds an engine with a captured log and a fixed random seed, loads the "Runner" scene into it
 * and gives tests a handle on what was loaded. Construction only makes the engine; Load must
 * succeed before the node, text, button and manager lookups have a scene to work on. Text and
 * Press both find their target through Node, so they share its path rules.
 */
#include "RunnerSceneFile.h"

#include <gtest/gtest.h>

#include "drive/DriveSetup.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "platform/data/AssetSource.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Text.h"
#include "runner/RunnerDriver.h"
#include "runner/RunnerTypes.h"

namespace runner_test {

RunnerSceneFile::RunnerSceneFile(const std::filesystem::path& settingsFile) {
    zd::test::EngineBuilder b;
    // One track for every run of a test: the scene's driver plays the run, and
    // a track laid from the clock's seed could put an obstacle anywhere.
    b.Log(log).Seed(1);
    if (!settingsFile.empty()) b.SettingsFile(settingsFile);
    engine = b.Make();
}

bool RunnerSceneFile::Load() {
    if (!PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) return false;
    // The types go in before the scene is loaded, because the load has to make components from
    // them.
    Corvane::RegisterRunnerTypes(engine->types());
    if (!engine->LoadSceneNow("Runner")) return false;
    engine->Tick();
    return true;
}

void RunnerSceneFile::RemoveDriver() {
    if (Corvane::Runner::RunnerDriver* driver = Corvane::Runner::RunnerDriver::instance.get())
        driver->node().SetActive(false);
}

std::string RunnerSceneFile::LogText() const {
    std::string out;
    for (const auto& e : log->Entries()) out += e.text + "\n";
    return out;
}

// For "GUI/MainMenu/Play" the root is "GUI" and Find gets "MainMenu/Play". A path without a slash
// names a root itself. The first root with a matching name decides the result, even when Find
// comes back with null.
zd::Node* RunnerSceneFile::Node(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (zd::Node* r : engine->activeScene().roots)
        if (r->name == rootName) return slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
    return nullptr;
}

zd::Text* RunnerSceneFile::Text(const std::string& path) const {
    zd::Node* n = Node(path);
    return n ? n->GetComponent<zd::Text>() : nullptr;
}

void RunnerSceneFile::Press(const std::string& path) {
    engine->RunFrames(15);  // a quarter second: past the click delay
    zd::Node* n = Node(path);
    zd::Button* b = n ? n->GetComponent<zd::Button>() : nullptr;
    // A failed ASSERT leaves only this function, so the calling test runs on after a missing
    // button.
    ASSERT_TRUE(b) << path << " is no button";
    EXPECT_TRUE(b->Press()) << path << " is not interactable";
    engine->Tick();
}

// The three manager accessors dereference a static instance, so they need a scene that has loaded.
Corvane::Game::GameManager& RunnerSceneFile::gm() const {
    return *Corvane::Game::GameManager::instance;
}

Corvane::Game::DataManager& RunnerSceneFile::dm() const {
    return *Corvane::Game::DataManager::instance;
}

Corvane::Game::GUIManager& RunnerSceneFile::gui() const {
    return *Corvane::Game::GUIManager::instance;
}

}  // namespace runner_test
