// A run of the drive scene driven by a scripted player (the accelerator key
// in spells, a tilt that changes every half second, a press on the on-screen
// pedal that a lost focus lets go), recorded to a file and replayed: every
// check and the result are the same. The recording's text edited by hand
// must diverge at the first check its edit can reach, and a file cut short,
// damaged or from another version is refused saying which.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "drive/DriveSetup.h"
#include "drive/HeadlessDrive.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Random.h"
#include "platform/services/Reachability.h"
#include "replay/HeadlessReplay.h"
#include "replay/ProgramVersion.h"
#include "replay/Recorder.h"
#include "replay/RecordingFile.h"
#include "social/SaveManager.h"

namespace {

constexpr long long kFrames = 1500;
constexpr long long kFocusLost = 450;  // before this frame, the window loses focus; it comes back at 470

bool PrepareDrive(zd::Engine& engine) {
    return PrepareDriveEngine(engine, zd::DefaultAssetsFolder());
}

// The player's input before frame `frame` (1 is the first).
void FeedPlayer(zd::Engine& engine, long long frame) {
    zd::Input& in = engine.input();
    in.SetKey(zd::KeyCode::UpArrow, (frame >= 10 && frame < 300) || frame >= 700);
    static constexpr float kTilts[] = {0.0f, 0.13f, -0.07f, 0.21f, -0.18f, 0.05f, -0.11f};
    in.SetAcceleration({kTilts[(frame / 30) % 7], 0.0f, -0.97f});
    // On the pedal button (bottom right at 1280 x 720) while the key is up.
    in.SetMouse({1150.5f, 130.5f}, frame >= 320 && frame < 650);
    if (frame == kFocusLost) engine.NotifyAppFocus(false);
    if (frame == kFocusLost + 20) engine.NotifyAppFocus(true);
}

struct RecordedRun {
    std::string text;  // the recording's file
    HeadlessDriveResult result;
};

RecordedRun RecordPlayer(const std::filesystem::path& file) {
    SaveManager::bestScore = 0;
    zd::EngineOptions options;
    options.services.log = std::make_unique<zd::CapturedLog>();
    options.services.settings = std::make_unique<zd::MemorySettings>();
    options.services.random = std::make_unique<zd::Random>(11u);
    options.services.reachability = std::make_unique<zd::ScriptedReachability>();
    zd::Engine engine(std::move(options));
    // The rewarded head start: the score starts at 500 only if the replay
    // starts from the recorded settings.
    engine.settings().SetInt("multi", 1);
    engine.settings().SetString("player", "tester \"one\"");

    Recorder recorder(engine, 1.0 / 60.0);
    std::string error;
    EXPECT_TRUE(recorder.Start(file, kDriveSceneName, RunDriver::Player, 1.0f, error)) << error;
    Manager_Game* game = LoadRaceScene(engine, zd::DefaultAssetsFolder());
    EXPECT_NE(game, nullptr);
    HeadlessDriveWatch watch(engine, game);
    for (long long frame = 1; frame <= kFrames; ++frame) {
        FeedPlayer(engine, frame);
        engine.Tick();
        watch.AfterFrame();
    }
    EXPECT_TRUE(recorder.Finish(error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {text.str(), watch.Result()};
}

ReplayOutcome Replay(const std::string& text) {
    std::string error;
    const auto recording = ParseRecording(text, ProgramVersion(), error);
    EXPECT_TRUE(recording) << error;
    if (!recording) return {};
    SaveManager::bestScore = 0;
    return ReplayHeadless(*recording, PrepareDrive);
}

// The text with the first line that starts with `start` changed by `edit`.
template <class Edit>
std::string EditLine(std::string text, const std::string& start, Edit edit) {
    std::size_t at = 0;
    if (text.rfind(start, 0) != 0) {
        at = text.find("\n" + start);
        EXPECT_NE(at, std::string::npos) << "no line starts with " << start;
        if (at == std::string::npos) return text;
        ++at;
    }
    const std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    edit(line);
    return text.replace(at, end - at, line);
}

void Replace(std::string& line, const std::string& from, const std::string& to) {
    const std::size_t at = line.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << line;
    line.replace(at, from.size(), to);
}

// The value after `"key":` up to the next comma, bracket or brace, replaced.
void SetFirst(std::string& line, const std::string& key, const std::string& value) {
    std::size_t at = line.find("\"" + key + "\":");
    ASSERT_NE(at, std::string::npos) << key << " is not in " << line;
    at += key.size() + 3;
    if (line[at] == '[') ++at;
    line.replace(at, line.find_first_of(",]}", at) - at, value);
}

// One digit of the line's hash changed.
void FlipHash(std::string& line) {
    const std::size_t at = line.find("\"hash\":\"");
    ASSERT_NE(at, std::string::npos);
    char& digit = line[at + 8];
    digit = digit == '0' ? '1' : '0';
}

class RecordReplay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Each test runs in a process of its own, side by side: a file each.
        const std::filesystem::path file =
            std::filesystem::path(::testing::TempDir()) / ("player-" + std::to_string(::getpid()) + ".zdr");
        run_ = new RecordedRun(RecordPlayer(file));
        std::filesystem::remove(file);
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static RecordedRun* run_;
};
RecordedRun* RecordReplay::run_ = nullptr;

TEST_F(RecordReplay, ThePlayersRunReplaysWithEveryCheckAndTheResult) {
    const RecordedRun& run = *run_;
    std::string error;
    const auto recording = ParseRecording(run.text, ProgramVersion(), error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->frames, kFrames);
    EXPECT_EQ(recording->checks.size(), static_cast<std::size_t>(kFrames / 60));
    EXPECT_GE(run.result.score, 500) << "the head start from the stored settings";
    EXPECT_LT(recording->inputs.size(), 200u) << "a line only where the input changed";
    ASSERT_EQ(recording->header.settings.size(), 2u);
    EXPECT_EQ(std::get<std::string>(recording->header.settings[1].value), "tester \"one\"");

    const ReplayOutcome outcome = ReplayHeadless(*recording, PrepareDrive);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.divergence, "");
    EXPECT_EQ(outcome.checksMatched, static_cast<int>(recording->checks.size()) + 1);
    EXPECT_EQ(outcome.frames, kFrames);
    EXPECT_EQ(outcome.result.score, run.result.score);
    EXPECT_EQ(outcome.result.coinsBanked, run.result.coinsBanked);
    EXPECT_EQ(outcome.result.crashed, run.result.crashed);
    EXPECT_EQ(outcome.result.gameSeconds, run.result.gameSeconds);
}

TEST_F(RecordReplay, AHandEditedRecordingDivergesAtTheFirstCheckItReaches) {
    struct Case {
        const char* what;
        std::string text;
        long long frame;  // where the replay must report the divergence
    };
    const std::string& text = run_->text;
    const Case cases[] = {
        // The tilt of frames 330 to 359: the car's pose differs by the check of 360.
        {"a tilt", EditLine(text, "{\"frame\":330,", [](std::string& l) { SetFirst(l, "tilt", "0.4"); }),
         360},
        // Without the focus notice the pedal stays pressed from 450 on.
        {"a notice",
         EditLine(text, "{\"frame\":450,", [](std::string& l) { Replace(l, ",\"notices\":\"b\"", ""); }),
         480},
        {"a check's hash", EditLine(text, "{\"check\":600,", [](std::string& l) { FlipHash(l); }), 600},
        {"the end's score",
         EditLine(text, "{\"end\":", [](std::string& l) { Replace(l, "\"score\":", "\"score\":1"); }),
         kFrames},
    };
    for (const Case& c : cases) {
        const ReplayOutcome outcome = Replay(c.text);
        EXPECT_EQ(outcome.frames, c.frame) << c.what;
        EXPECT_EQ(outcome.divergence.rfind("replay diverged at frame " + std::to_string(c.frame), 0), 0u)
            << c.what << ": " << outcome.divergence;
    }
}

TEST_F(RecordReplay, ARecordingCutShortDamagedOrFromAnotherVersionIsRefusedSayingWhich) {
    const std::string& text = run_->text;
    const std::size_t lastLine = text.rfind("{\"end\"");
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // the start of the refusal
    };
    const Case cases[] = {
        {"cut in a line", text.substr(0, text.size() / 2 + 7), "truncated: "},
        {"cut before its end line", text.substr(0, lastLine), "truncated: the file stops after frame "},
        {"another version",
         EditLine(text, "{\"zendrift-recording\"",
                  [](std::string& l) { Replace(l, "\"program\":\"", "\"program\":\"0.0.0-"); }),
         "recorded by zendrift 0.0.0-"},
        {"another format",
         EditLine(text, "{\"zendrift-recording\":1,",
                  [](std::string& l) { Replace(l, "\"zendrift-recording\":1", "\"zendrift-recording\":2"); }),
         "a recording in format 2; this program reads format 1"},
        {"a line of noise", EditLine(text, "{\"check\":600,", [](std::string& l) { l = "\x01\x02garbage"; }),
         "damaged: line "},
        {"an unknown key",
         EditLine(text, "{\"frame\":10,", [](std::string& l) { Replace(l, "\"Up\"", "\"Jump\""); }),
         "damaged: line "},
        {"frames out of order",
         EditLine(text, "{\"frame\":330,",
                  [](std::string& l) { Replace(l, "\"frame\":330", "\"frame\":3"); }),
         "damaged: line "},
        {"an empty file", "", "not a zendrift recording"},
        {"another file", "P6\n1 1\n255\n", "not a zendrift recording"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, ProgramVersion(), error)) << c.what;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
}

TEST(RecordingFile, EveryFieldOfAFrameReadsBackExactly) {
    InputChange change;
    change.frame = 1;
    zd::InputFeed& f = change.input.feed;
    f.keys = 1u << static_cast<int>(zd::KeyCode::Escape) | 1u << static_cast<int>(zd::KeyCode::A);
    f.acceleration = {0.1f, -1.0f / 3.0f, 1e-7f};
    f.mouse = {12.25f, 700.5f};
    f.mouseHeld = true;
    f.mouseAsTouch = false;
    f.fingers[3] = {true, {1.0f / 7.0f, 400.0f}};
    f.fingers[9] = {false, {5.0f, 6.0f}};
    f.scroll = {0.0f, -2.0f};
    change.input.screen = {390, 844};
    change.input.network = zd::NetworkReachability::NotReachable;
    change.input.notices = {AppNotice::Blur, AppNotice::Pause, AppNotice::Resume, AppNotice::Focus};
    RecordingHeader header;
    header.program = ProgramVersion();
    header.scene = "RaceCar2";
    header.frameTime = 1.0 / 30.0;
    header.driver = RunDriver::SelfDrivingStraight;
    header.skill = 0.3f;
    header.settings = {{"f", 0.7f}, {"i", -4}, {"s", "a\\b\n"}};

    std::string error;
    const auto read =
        ParseRecording(HeaderLine(header) + InputLine(change) + EndLine(1, {7, 10}), ProgramVersion(), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->inputs.size(), 1u);
    const FrameInput& back = read->inputs[0].input;
    EXPECT_TRUE(back.feed == f);
    EXPECT_EQ(back.screen, change.input.screen);
    EXPECT_EQ(back.network, change.input.network);
    EXPECT_EQ(back.notices, change.input.notices);
    EXPECT_EQ(read->header.frameTime, header.frameTime);
    EXPECT_EQ(read->header.driver, header.driver);
    EXPECT_EQ(read->header.skill, header.skill);
    ASSERT_EQ(read->header.settings.size(), 3u);
    EXPECT_EQ(read->header.settings[0].value, zd::SettingValue(0.7f));
    EXPECT_EQ(read->header.settings[1].value, zd::SettingValue(-4));
    EXPECT_EQ(read->header.settings[2].value, zd::SettingValue(std::string("a\\b\n")));
    EXPECT_EQ(read->last, (RunCheck{7, 10}));
}

}  // namespace
