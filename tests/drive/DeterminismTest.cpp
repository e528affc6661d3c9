// The drive scene from its files, run twice in one process from the same
// seed with the self-driving controller: the car's pose and the score after
// every fixed step are the same, bit for bit. A third run, nudged by a
// millimetre part way, must differ from there on, so the comparison is seen
// to notice a difference.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "TestEngine.h"
#include "drive/HeadlessDrive.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "social/SaveManager.h"

namespace {

// After every fixed step: one hash of the car's position, rotation and the score.
class StepHasher : public zd::Behaviour {
    ZD_COMPONENT(StepHasher)
  public:
    zd::Ref<zd::Node> car;
    zd::Ref<Manager_Game> game;
    std::vector<std::uint64_t> hashes;
    std::int64_t nudgeAtStep = -1;  // moves the car 1 mm sideways after this step

    void Start() override { StartRoutine("Hash", &StepHasher::Hash); }

    zd::Routine Hash() {
        for (;;) {
            co_await zd::WaitForPhysicsStep();
            if (!car || !game) co_return;
            if (time().fixedStepCount == nudgeAtStep)
                car->SetPosition(car->position() + glm::vec3(0.001f, 0, 0));
            const glm::vec3 p = car->position();
            const glm::quat r = car->rotation();
            const float pose[] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w};
            std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the bytes
            auto mix = [&h](const void* data, std::size_t size) {
                const auto* bytes = static_cast<const unsigned char*>(data);
                for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
            };
            mix(pose, sizeof pose);
            mix(&game->score, sizeof game->score);
            hashes.push_back(h);
        }
    }
};
ZD_DEFINE_COMPONENT(StepHasher)

struct DriveRun {
    std::vector<std::uint64_t> hashes;
    int score = 0;
};

DriveRun DriveFor(double seconds, std::int64_t nudgeAtStep = -1) {
    SaveManager::bestScore = 0;
    zd::CapturedLog* log = nullptr;
    auto engine = zd::test::EngineBuilder().Log(log).Seed(1u).Online().Social().Make();
    Manager_Game* game = BeginHeadlessDrive(*engine, zd::DefaultAssetsFolder());
    EXPECT_NE(game, nullptr) << (log->Last() ? log->Last()->text : "");
    if (!game) return {};
    auto* hasher = engine->CreateNode("Hasher")->AddComponent<StepHasher>();
    hasher->car = engine->FindWithTag("kocsi");
    hasher->game = game;
    hasher->nudgeAtStep = nudgeAtStep;
    while (engine->time().time < seconds && !game->ended()) engine->Tick();
    EXPECT_EQ(log->CountAt(zd::LogLevel::Error), 0u) << log->Last()->text;
    return {hasher->hashes, game->score};
}

// The first step at which two runs differ, or -1.
long FirstDifference(const DriveRun& a, const DriveRun& b) {
    const std::size_t n = std::min(a.hashes.size(), b.hashes.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a.hashes[i] != b.hashes[i]) return static_cast<long>(i);
    return a.hashes.size() == b.hashes.size() ? -1 : static_cast<long>(n);
}

TEST(Determinism, TheDriveSceneRunsTheSameTwiceFromTheSameSeed) {
    const DriveRun first = DriveFor(30.0);
    const DriveRun second = DriveFor(30.0);
    ASSERT_GT(first.hashes.size(), 1000u);
    EXPECT_GT(first.score, 0) << "the run should pass traffic, so that the score takes part";
    EXPECT_EQ(FirstDifference(first, second), -1);
    EXPECT_EQ(first.score, second.score);

    const DriveRun nudged = DriveFor(30.0, 600);
    EXPECT_EQ(FirstDifference(first, nudged), 599) << "the same until the nudge, different from it on";
}

}  // namespace
