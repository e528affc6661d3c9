/*
 * Runs a drive with no one at the wheel: loads the race scene, puts an AutoDriver on the car,
 * ticks the engine until the watch says the run is over, and gathers the outcome.
 * HeadlessDriveWatch carries the state between frames, so Over is asked before a tick and
 * AfterFrame called after it. It notes the balance, frame count and real time when constructed, so
 * it must exist before the first tick it is to count.
 */
#include "drive/HeadlessDrive.h"

#include <ostream>

#include "drive/AutoDriver.h"
#include "drive/DriveCommon.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/data/MeshReader.h"

Manager_Game* LoadRaceScene(zd::Engine& engine, const std::filesystem::path& assetsFolder,
                            const std::string& scene) {
    const std::filesystem::path assets = assetsFolder.empty() ? zd::DefaultAssetsFolder() : assetsFolder;
    if (!PrepareDriveEngine(engine, assets)) return nullptr;
    zd::ReadMeshesOnFirstUse(engine);
    if (!engine.LoadSceneNow(scene)) return nullptr;
    zd::Node* car = engine.FindWithTag(kCarTag);
    Manager_Game* game = engine.FindComponent<Manager_Game>();
    if (!car || !game) {
        engine.log().Error("The scene has no car tagged \"kocsi\" or no Manager_Game: " + scene);
        return nullptr;
    }
    return game;
}

AutoDriver* PutSelfDriver(zd::Engine& engine, float skill) {
    zd::Node* car = engine.FindWithTag(kCarTag);
    if (!car) return nullptr;
    auto* driver = car->AddComponent<AutoDriver>();
    driver->skill = skill;
    return driver;
}

Manager_Game* BeginHeadlessDrive(zd::Engine& engine, const std::filesystem::path& assetsFolder) {
    Manager_Game* game = LoadRaceScene(engine, assetsFolder);
    if (game) PutSelfDriver(engine);
    return game;
}

HeadlessDriveWatch::HeadlessDriveWatch(zd::Engine& engine, Manager_Game* game)
    : engine_(engine),
      game_(game),
      loaded_(game != nullptr),
      balanceBefore_(engine.settings().GetInt("coin")),
      startFrame_(engine.time().frameCount),
      startReal_(engine.time().unscaledTime) {}

HeadlessDriveWatch HeadlessDriveWatch::FindingTheGame(zd::Engine& engine) {
    HeadlessDriveWatch watch(engine, engine.FindComponent<Manager_Game>());
    // The constructor takes a null game for a failed load; here the game may still turn up in a
    // later AfterFrame, so the watch counts as loaded regardless.
    watch.loaded_ = true;
    watch.finding_ = true;
    return watch;
}

// A null game counts as over, so RunHeadlessDrive does not tick after a failed load.
bool HeadlessDriveWatch::Over(double timeLimit) const {
    // Frozen means the crash reaction has run its course: time scale 0. Real
    // time bounds the run too, in case something else stops game time.
    if (!game_ || (game_->ended() && engine_.time().timeScale == 0.0f)) return true;
    // With a limit of 60 the run ends at 60 s of game time, or after 70 s of real time since the
    // watch was made.
    return engine_.time().time >= timeLimit || engine_.time().unscaledTime - startReal_ >= timeLimit + 10.0;
}

void HeadlessDriveWatch::AfterFrame() {
    if (finding_ && !game_) game_ = engine_.FindComponent<Manager_Game>();
    // A negative crashSeconds_ means no end seen yet. Only the first ended frame is stamped, so
    // the frames that run on until the time scale reaches 0 do not move it.
    if (crashSeconds_ < 0.0 && game_ && game_->ended()) crashSeconds_ = engine_.time().time;
}

HeadlessDriveResult HeadlessDriveWatch::Result() const {
    HeadlessDriveResult result;
    result.loaded = loaded_;
    if (!loaded_) return result;
    result.frames = engine_.time().frameCount - startFrame_;
    result.gameSeconds = engine_.time().time;
    // Without a recorded end this equals gameSeconds; the crashed flag tells the two cases apart.
    result.crashSeconds = crashSeconds_ >= 0.0 ? crashSeconds_ : result.gameSeconds;
    if (!game_) return result;
    result.crashed = game_->ended();
    result.score = game_->score;
    // The stored balance now less the one at construction: 120 before and 155 after gives 35.
    result.coinsBanked = engine_.settings().GetInt("coin") - balanceBefore_;
    // An unlock is read from its notice being active at this moment, not from the stored flag, and
    // the keys come out in this order.
    const std::pair<const char*, const zd::Ref<zd::Node>*> notices[] = {
        {"blokk1", &game_->unlockchev},
        {"blokkf1", &game_->unlockf1},
        {"blokklama", &game_->unlocklama},
        {"blokknascar", &game_->unlocknascar}};
    for (const auto& [key, notice] : notices)
        if (*notice && (*notice)->activeSelf()) result.unlocks.emplace_back(key);
    return result;
}

HeadlessDriveResult RunHeadlessDrive(zd::Engine& engine, const HeadlessDriveOptions& options) {
    Manager_Game* game = LoadRaceScene(engine, options.assetsFolder, options.scene);
    if (game) PutSelfDriver(engine, options.skill);
    HeadlessDriveWatch watch(engine, game);
    while (!watch.Over(options.timeLimit)) {
        engine.Tick();
        watch.AfterFrame();
    }
    return watch.Result();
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
    // The separator goes before each key but the first: "blokk1, blokkf1".
    for (std::size_t i = 0; i < result.unlocks.size(); ++i) out << (i ? ", " : "") << result.unlocks[i];
    out << "\n";
    out << "frames " << result.frames << "\n";
}
