/*
 * Draws a score screen in immediate mode. Start fixes the player's name and total; each GUI pass
 * then finds the scene's client, hands it that score and lists its records, or shows a loading
 * line while there is no list. Score texts are kept between passes, and the shared label font and
 * size are borrowed and given back.
 */
#include "social/LeaderBoardSample.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/leaderboard/LeaderboardClient.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/ui/Text.h"
#include "social/GuiStyleFields.h"
#include "social/ScoreText.h"
#include "social/ScoredRun.h"

ZD_DEFINE_COMPONENT(LeaderBoardSample)

void LeaderBoardSample::Visit(zd::Fields& f) {
    f.Field("font", font);
    GuiStyleFields style{box};
    f.Field("box", style);
    f.Field("best", best);
}

void LeaderBoardSample::Start() {
    // Read once, so the best text must be filled in before this runs; an unset text counts as 0.
    totalScore = best ? ParseScoreText(best->text) : 0;
    if (const ScoredRun* game = engine().FindComponent<ScoredRun>())
        playerName = game->FirstName() + "_" + game->LastName();
    scoreLine_ = "Score: " + std::to_string(totalScore);
}

void LeaderBoardSample::OnImmediateGui() {
    zd::Gui& gui = engine().Get<zd::Gui>();
    const int W = engine().application().screenWidth;
    const int H = engine().application().screenHeight;
    const float w = static_cast<float>(W), h = static_cast<float>(H);

    dl = zd::LeaderboardClient::FindSceneClient(engine());

    box.padding.left = static_cast<float>(W / 9);
    // At a width of 1080 the area is 1080 / 1.2 = 900 wide and starts at 540 - 450 = 90, which
    // centres it.
    gui.BeginArea(zd::Rect{static_cast<float>(W / 2) - (w / 1.2f) * 0.5f, 0.0f, w / 1.2f, h}, box);
    gui.BeginVertical();

    // The label style and font are this screen's own while it draws: the
    // screens drawn after it keep theirs (swapped back below, copying nothing).
    std::swap(gui.font, font);
    const int sharedSize = gui.skin.label.fontSize;
    gui.skin.label.fontSize = H / 35;
    gui.Label(playerName);
    gui.Label(scoreLine_);

    if (dl) dl->AddScore(playerName, totalScore);
    const std::vector<zd::LeaderboardRecord>* list = dl ? dl->ToListHighToLow() : nullptr;
    if (!list) {
        gui.Label("(loading...)");
    } else {
        const std::size_t shown = std::min<std::size_t>(list->size(), kRowsShown);
        // Rebuilding only for another client or a new list version avoids making strings on every
        // pass. The client is compared too, because two clients can have equal version numbers.
        if (recordsFrom_ != dl || recordsVersion_ != dl->listVersion()) {
            recordsFrom_ = dl;
            recordsVersion_ = dl->listVersion();
            recordScores_.clear();
            for (std::size_t i = 0; i < shown; ++i) recordScores_.push_back(std::to_string((*list)[i].score));
        }
        const float column = static_cast<float>(W / 2);
        for (std::size_t i = 0; i < shown; ++i) {
            gui.BeginHorizontal();
            gui.skin.label.fontSize = H / 20;
            gui.Label((*list)[i].playerName, zd::GuiLayout::Width(column));
            gui.Label(recordScores_[i], zd::GuiLayout::Width(column));
            gui.EndHorizontal();
        }
    }
    // Both branches above must reach these two lines: an early return would leave later screens
    // with this font and size.
    gui.skin.label.fontSize = sharedSize;
    std::swap(gui.font, font);

    gui.EndVertical();
    gui.EndArea();

    if (gui.Button(zd::Rect{static_cast<float>(W / 6), static_cast<float>(H - H / 6),
                            static_cast<float>(W / 2), static_cast<float>(H / 7)},
                   "Back")) {
        // The parent is taken as the whole screen; a node without one closes only itself.
        zd::Node* screen = node().parent() ? node().parent() : &node();
        screen->SetActive(false);
    }
}
