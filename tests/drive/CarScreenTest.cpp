// The car screen of the menu: each car's model and name, the price on a
// locked car's badge, the balance, and what a tap on a locked car does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SceneFileFixture.h"
#include "TestEngine.h"
#include "drive/CarLockBadge.h"
#include "drive/DriveSetup.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/data/AssetSource.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/ui/Text.h"
#include "platform/services/MemorySettings.h"

namespace {

// Ends in a slash so that a tile's name can be appended directly. The Classic tile lies outside
// this folder and needs its full path.
constexpr const char* kTiles = "Canvas/CarChoice/CarSelection/";

// Builds an engine with in-memory settings and leads it from the menu to the car screen. SetUp
// prepares the engine without loading a scene, so a test first stores its coins and unlock flags
// and then calls Open, which lets the screen come up with those values.
class CarScreen : public zd::test::SceneFileFixture {
  protected:
    // Filled in by the builder during SetUp; null before that.
    zd::MemorySettings* settings = nullptr;

    void SetUp() override {
        engine = zd::test::EngineBuilder().Log(log).Settings(settings).Seed(5u).Online().Social().Make();
        // The size is fixed before any scene loads, so that tile rectangles and projected model
        // corners are measured on the same screen.
        engine->application().screenWidth = 1280;
        engine->application().screenHeight = 720;
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) << Logged();
        engine->Get<zd::Advertising>().SetNetwork(std::make_unique<zd::ScriptedAdNetwork>());
    }
    // A failed assertion in here only returns from Open, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Open() {
        ASSERT_NO_FATAL_FAILURE(Load("RaceCarmenu"));
        Seconds(2.1);
        Click("Canvas/Menu/Play");
        ASSERT_TRUE(Shown("Canvas/CarChoice"));
        Seconds(0.3);
    }
    // A missing text gives a marker instead of a null access, so the comparison fails with a
    // readable message.
    std::string TextAt(const std::string& path) const {
        const auto* t = Get<zd::Text>(path);
        return t ? t->text : "<none>";
    }
    // Relative luminance, 0 (black) to 1 (white).
    static float Luminance(const zd::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
};

TEST_F(CarScreen, EachCarShowsItsModelAndNameAndEachLockedOneWhatUnlocksIt) {
    settings->SetInt("coin", 12660);
    ASSERT_NO_FATAL_FAILURE(Open());
    // An empty price marks a car that needs no unlocking; the lock is expected exactly where a
    // price is given.
    struct Tile {
        std::string path, name, price;
    };
    const Tile tiles[] = {{"Canvas/CarChoice/Classic", "Classic", ""},
                          {std::string(kTiles) + "Chevy", "Chevy", "25,000 coins"},
                          {std::string(kTiles) + "Lama", "Lama", "50,000 coins"},
                          {std::string(kTiles) + "Nascar", "NASCAR", "75,000 coins"},
                          {std::string(kTiles) + "F1", "F1", "120,000 coins"}};
    const zd::Camera* camera = zd::Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    for (const Tile& t : tiles) {
        SCOPED_TRACE(t.path);
        EXPECT_EQ(TextAt(t.path + "/Name"), t.name);
        // The car's own model, standing in its tile's picture frame as it turns.
        const auto* model = Get<zd::MeshRenderer>(t.path + "/Model");
        ASSERT_NE(model, nullptr);
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        EXPECT_EQ(model->meshAsset.name.rfind("models/cars/", 0), 0u);
        ASSERT_NE(model->meshData(), nullptr) << "loaded with the scene";
        EXPECT_TRUE(model->node().activeInHierarchy());
        const zd::Rect frame = ScreenRect(t.path + "/Picture");
        const zd::Rect tile = ScreenRect(t.path);
        // Four looks, 0.7 s apart, catch the turning model at different angles, since a box that
        // fits from one side may stick out from another.
        for (int turn = 0; turn < 4; ++turn) {
            Seconds(0.7);
            const zd::MeshAsset& mesh = *model->meshData();
            // The three low bits of the number choose the smaller or larger bound on x, y and z.
            // Corner 5, binary 101, takes the largest x, the smallest y and the largest z.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 own(corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                                    corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                                    corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z);
                const glm::vec3 p = camera->WorldToScreenPoint(model->node().TransformPoint(own));
                // A positive depth means the corner is in front of the camera; without it the
                // screen position would mean nothing.
                EXPECT_GT(p.z, 0.0f);
                // The box around the model stays on its tile, above the name.
                EXPECT_TRUE(p.x >= tile.xMin() && p.x <= tile.xMax() && p.y >= frame.yMin() - 8.0f &&
                            p.y <= tile.yMax())
                    << "corner " << corner << " at " << p.x << ", " << p.y;
            }
        }
        EXPECT_EQ(Shown(t.path + "/Lock"), !t.price.empty());
        if (!t.price.empty()) {
            EXPECT_EQ(TextAt(t.path + "/Lock/Price"), t.price);
        }
        // Names and the picture stay inside the tile.
        for (const char* part : {"/Name", "/Picture"}) {
            const zd::Rect r = ScreenRect(t.path + part);
            EXPECT_TRUE(r.xMin() >= tile.xMin() && r.xMax() <= tile.xMax() && r.yMin() >= tile.yMin() &&
                        r.yMax() <= tile.yMax())
                << part;
        }
    }
    // The balance: the stored coins, bright on the dark screen.
    EXPECT_EQ(TextAt(std::string(kTiles) + "Balance"), "12660");
    // A mid grey of 0.5 in each channel has a luminance of 0.5 and would fail here, while white
    // reaches 1.
    EXPECT_GT(Luminance(Get<zd::Text>(std::string(kTiles) + "Balance")->color), 0.6f);
    // Off the car screen the models are not shown.
    At("Canvas/CarChoice")->SetActive(false);
    // Asked through the hierarchy, because it is the screen above the model that was switched off.
    EXPECT_FALSE(Get<zd::MeshRenderer>("Canvas/CarChoice/Classic/Model")->node().activeInHierarchy());
    EXPECT_EQ(Problems(), 0u) << Logged();
}

TEST_F(CarScreen, TappingALockedCarShakesItAndSaysHowManyCoinsAreMissing) {
    settings->SetInt("coin", 12660);
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string chevy = std::string(kTiles) + "Chevy";
    auto* tile = Get<zd::RectTransform>(chevy);
    // Remembered before the tap, as every later check of the shake measures from this position.
    const float rest = tile->anchoredPosition.x;
    EXPECT_FALSE(Shown(chevy + "/Hint"));

    Click(chevy + "/Button");  // under the lock: the tap reaches the badge
    EXPECT_EQ(Scene(), "RaceCarmenu");
    // An unlocked car's race is loaded one tick after its tap, so looking only before the tick
    // would miss a race started by mistake.
    engine->Tick();
    EXPECT_EQ(Scene(), "RaceCarmenu") << "a locked car does not race";
    ASSERT_TRUE(Shown(chevy + "/Hint"));
    // The price less the balance: 25,000 - 12,660 = 12,340.
    EXPECT_EQ(TextAt(chevy + "/Hint"), "12,340 more coins");
    float furthest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine->Tick();
        // The largest offset is kept because a shaking tile may be crossing its rest position in
        // any single frame.
        furthest = std::max(furthest, std::abs(tile->anchoredPosition.x - rest));
    }
    EXPECT_GT(furthest, 4.0f) << "the tile shook";
    EXPECT_LE(furthest, CarLockBadge::kShakeDistance);
    Seconds(0.3);
    // Compared exactly, so a shake must restore the position itself; small leftovers would add up
    // over repeated taps.
    EXPECT_EQ(tile->anchoredPosition.x, rest) << "and came back to rest";
    Seconds(CarLockBadge::kHintSeconds);
    EXPECT_FALSE(Shown(chevy + "/Hint")) << "the hint goes after a while";

    // Hiding the screen mid-shake puts the tile back.
    Click(chevy + "/Button");
    engine->Tick();
    // Makes sure the tile really is off its place; otherwise the last check would pass without
    // testing anything.
    ASSERT_NE(tile->anchoredPosition.x, rest);
    At("Canvas/CarChoice")->SetActive(false);
    EXPECT_EQ(tile->anchoredPosition.x, rest);
}

TEST_F(CarScreen, TheUnlockCoversStillDecideWhichCarsRace) {
    // Enough for the Chevy's 25,000 but not for the Lama's 50,000, so one tile is open while the
    // other stays locked.
    settings->SetInt("coin", 30000);
    settings->SetInt("blokk1", 2);  // the Chevy was unlocked at a race's end
    ASSERT_NO_FATAL_FAILURE(Open());
    // The lock of an unlocked car is gone from the scene, not merely hidden, so the lookup itself
    // finds nothing.
    EXPECT_EQ(At(std::string(kTiles) + "Chevy/Lock"), nullptr);
    EXPECT_TRUE(Shown(std::string(kTiles) + "Lama/Lock"));
    Click(std::string(kTiles) + "Chevy/Button");
    engine->Tick();
    EXPECT_EQ(Scene(), "RaceCar3");
}

// Checks the badge's wording without the menu scene: first the grouping of digits, on both sides
// of the first comma and with two commas, then prices and hints for given balances, and last a key
// that belongs to no car.
TEST(CarLockBadge, PricesAndHintsFromTheUnlockTable) {
    EXPECT_EQ(CarLockBadge::GroupedCoins(0), "0");
    EXPECT_EQ(CarLockBadge::GroupedCoins(999), "999");
    EXPECT_EQ(CarLockBadge::GroupedCoins(1000), "1,000");
    EXPECT_EQ(CarLockBadge::GroupedCoins(120000), "120,000");
    EXPECT_EQ(CarLockBadge::GroupedCoins(1234567), "1,234,567");

    struct Case {
        const char* key;
        int balance;
        const char* price;
        const char* hint;
    };
    // The hint counts price less balance, so 50,000 - 12,660 gives 37,340. A difference of 1 takes
    // the singular, and a difference of 0 changes the sentence altogether.
    const Case cases[] = {
        {"blokk1", 0, "25,000 coins", "25,000 more coins"},
        {"blokk1", 24999, "25,000 coins", "1 more coin"},
        // Past the price but not yet unlocked (the flag is set when a race starts or ends).
        {"blokk1", 25000, "25,000 coins", "Unlocked at your next race"},
        {"blokklama", 12660, "50,000 coins", "37,340 more coins"},
        {"blokknascar", 74000, "75,000 coins", "1,000 more coins"},
        {"blokkf1", 100, "120,000 coins", "119,900 more coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.balance));
        zd::CapturedLog* log = nullptr;
        zd::MemorySettings* settings = nullptr;
        auto engine = zd::test::EngineBuilder().Log(log).Settings(settings).Make();
        settings->SetInt("coin", c.balance);
        zd::Node* lock = engine->CreateNode("Lock");
        auto* badge = lock->AddComponent<CarLockBadge>();
        // The key and both texts are set before the first tick, since by the end of that tick the
        // price must be written and the hint hidden.
        badge->unlockKey = c.key;
        badge->priceText = engine->CreateNode("Price", lock)->AddComponent<zd::Text>();
        badge->hint = engine->CreateNode("Hint", lock)->AddComponent<zd::Text>();
        engine->Tick();
        EXPECT_EQ(badge->priceText->text, c.price);
        EXPECT_FALSE(badge->hint->node().activeSelf());
        badge->Tapped();
        EXPECT_TRUE(badge->hint->node().activeSelf());
        EXPECT_EQ(badge->hint->text, c.hint);
        // This lock does not stand in a tile as in the menu, and the tap must still give its hint
        // without logging anything.
        EXPECT_TRUE(log->Empty());
    }

    zd::CapturedLog* log = nullptr;
    auto engine = zd::test::EngineBuilder().Log(log).Make();
    // Neither text is connected here, so both the tick and the tap must cope with a badge that has
    // nowhere to write.
    auto* badge = engine->CreateNode("Lock")->AddComponent<CarLockBadge>();
    badge->unlockKey = "blokk9";
    engine->Tick();
    EXPECT_EQ(log->CountContaining("unlockKey \"blokk9\" is no car's unlock flag"), 1u);
    badge->Tapped();  // nothing to say, nothing to shake
}

}  // namespace
