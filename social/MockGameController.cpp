/*
 * Runs a tap-scoring round whose playing state is the node's BoxCollider2D: LoadGame enables it,
 * OnPointerDown counts while it is enabled, and Die disables it and opens the results. Score lists
 * are requested in Start, to learn the player's own social score, and in LoadGame, to choose the
 * next friend to beat. A list arriving in OnScores and a counted tap both end in ClosestOpponent,
 * which refreshes the friend display from score and mLeaderboard.
 */
#include "social/MockGameController.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/presentation/render/SpriteRenderer.h"
#include "platform/presentation/render/TextMesh.h"
#include "social/FacebookManager.h"
#include "social/MockGiveResults.h"
#include "social/NextToBeat.h"
#include "social/SaveManager.h"
#include "social/ScoreRows.h"

ZD_DEFINE_COMPONENT(MockGameController)

void MockGameController::Describe(zd::TypeBuilder<MockGameController>& t) {
    t.Method("LoadGame", &MockGameController::LoadGame);
    t.Method("Die", &MockGameController::Die);
}

void MockGameController::Visit(zd::Fields& f) {
    f.Field("MainMenu", MainMenu);
    f.Field("ScoreCount", ScoreCount);
    f.Field("KillButton", KillButton);
    f.Field("Scores", Scores);
    f.Field("ScoreWhite", ScoreWhite);
    f.Field("nextPlayer", nextPlayer);
    f.Field("nextPlayerText", nextPlayerText);
}

void MockGameController::Start() {
    // Done before the login check, so a logged-out player has the stored best score too.
    SaveManager::CreateAndLoadData(engine().settings());
    FacebookManager& fb = FacebookManager::Instance(engine());
    if (!fb.LoggedIn()) return;
    const zd::Ref<MockGameController> self(this);
    fb.RequestScores(
        [self](std::vector<Facebook::LeaderboardEntry> list) {
            if (!self) return;
            FacebookManager& m = FacebookManager::Instance(self->engine());
            for (const auto& entry : list)
                if (m.IsCurrentUser(entry.Id())) self->FBUserscore = entry.Score();
        },
        [](std::string) {});
}

bool MockGameController::Playing() const {
    const auto* box = GetComponent<zd::BoxCollider2D>();
    return box && box->enabled();
}

void MockGameController::LoadGame() {
    if (MainMenu) MainMenu->SetActive(false);
    if (auto* box = GetComponent<zd::BoxCollider2D>()) box->SetEnabled(true);
    if (ScoreCount) ScoreCount->SetActive(true);
    FacebookManager& fb = FacebookManager::Instance(engine());
    if (!fb.LoggedIn()) {
        HideNextPlayer();
        return;
    }
    const zd::Ref<MockGameController> self(this);
    fb.RequestScores(
        [self](std::vector<Facebook::LeaderboardEntry> list) {
            if (self) self->OnScores(std::move(list));
        },
        [](std::string) {});
}

void MockGameController::OnScores(std::vector<Facebook::LeaderboardEntry> list) {
    mLeaderboard = std::move(list);
    // The pointer aims into the replaced list's storage. ShowClosestOpponent skips its refresh
    // when the choice equals currentNext, so an old address must not be left to compare against.
    currentNext = nullptr;  // a new list holds new entries
    ClosestOpponent();
}

void MockGameController::OnPointerDown() {
    if (!Playing()) return;
    ++score;
    if (ScoreWhite) ScoreWhite->text = std::to_string(score);
    // Only strictly higher scores count as ahead: with friends at 5 and 9, the tap that makes the
    // score 5 moves the display from 5 to 9.
    ClosestOpponent();
}

void MockGameController::Die() {
    auto* box = GetComponent<zd::BoxCollider2D>();
    // The disabled collider makes a second call do nothing, so the results are filled once per
    // round.
    if (!box || !box->enabled()) return;
    box->SetEnabled(false);
    if (Scores) {
        Scores->node().SetActive(true);
        Scores->OnActivate();
        Scores->Fill();
    }
    if (KillButton) KillButton->SetEnabled(false);
}

void MockGameController::ClosestOpponent() {
    Facebook::ShowClosestOpponent(*this);
}

void MockGameController::ShowNextPlayer() {
    Facebook::SetNextPlayerShown(nextPlayer, nextPlayerText, true);
}

void MockGameController::HideNextPlayer() {
    Facebook::SetNextPlayerShown(nextPlayer, nextPlayerText, false);
}
