#include "drive/HeadlessDrive.h"

#include <ostream>

#include "drive/AutoDriver.h"
#include "drive/DriveCommon.h"
#include "drive/DriveSetup.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"

Manager_Game* BeginHeadlessDrive(zd::Engine& engine, const std::filesystem::path& assetsFolder) {
    const std::filesystem::path assets = assetsFolder.empty() ? zd::DefaultAssetsFolder() : assetsFolder;
    if (!PrepareDriveEngine(engine, assets) || !engine.LoadSceneNow(kDriveSceneName)) return nullptr;
    zd::Node* car = engine.FindWithTag(kCarTag);
    Manager_Game* game = engine.FindComponent<Manager_Game>();
    if (!car || !game) {
        engine.log().Error(std::string("The drive scene has no car tagged \"kocsi\" or no Manager_Game: ") +
                           kDriveSceneName);
        return nullptr;
    }
    car->AddComponent<AutoDriver>();
    return game;
}

HeadlessDriveResult RunHeadlessDrive(zd::Engine& engine, const HeadlessDriveOptions& options) {
    HeadlessDriveResult result;
    const zd::Ref<Manager_Game> watched(BeginHeadlessDrive(engine, options.assetsFolder));
    if (!watched) return result;
    result.loaded = true;
    const int balanceBefore = engine.settings().GetInt("coin");

    const int startFrame = engine.time().frameCount;
    const float startReal = engine.time().unscaledTime;
    // Frozen means the crash reaction has run its course: time scale 0. Real
    // time bounds the loop too, in case something else stops game time.
    auto running = [&] {
        if (!watched || (watched->ended() && engine.time().timeScale == 0.0f)) return false;
        return engine.time().time < options.timeLimit &&
               engine.time().unscaledTime - startReal < options.timeLimit + 10.0;
    };
    while (running()) engine.Tick();

    result.frames = engine.time().frameCount - startFrame;
    result.gameSeconds = engine.time().time;
    if (!watched) return result;
    result.crashed = watched->ended();
    result.score = watched->score;
    result.coinsBanked = engine.settings().GetInt("coin") - balanceBefore;
    const std::pair<const char*, const zd::Ref<zd::Node>*> notices[] = {
        {"blokk1", &watched->unlockchev},
        {"blokkf1", &watched->unlockf1},
        {"blokklama", &watched->unlocklama},
        {"blokknascar", &watched->unlocknascar}};
    for (const auto& [key, notice] : notices)
        if (*notice && (*notice)->activeSelf()) result.unlocks.emplace_back(key);
    return result;
}

void PrintHeadlessDriveResult(std::ostream& out, const HeadlessDriveResult& result) {
    if (!result.loaded) {
        out << "the drive scene could not be loaded\n";
        return;
    }
    out << (result.crashed ? "crashed" : "time limit reached") << " after " << result.gameSeconds << " s\n";
    out << "score " << result.score << "\n";
    out << "coins banked " << result.coinsBanked << "\n";
    out << "unlocks ";
    if (result.unlocks.empty()) out << "none";
    for (std::size_t i = 0; i < result.unlocks.size(); ++i) out << (i ? ", " : "") << result.unlocks[i];
    out << "\n";
    out << "frames " << result.frames << "\n";
}
