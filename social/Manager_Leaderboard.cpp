/*
 * Shows the run's scores, then fills a friends' list in two steps that run side by side.
 * CallLeaderboard sends the score request and at once starts LoadEntries; the reply stores the
 * list through OnScores, while the routine waits a fixed delay and builds rows from whatever
 * mLeaderboard holds by then. Pictures come in separately, are stored in the entries and are read
 * when the rows are built.
 */
#include "social/Manager_Leaderboard.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/Text.h"
#include "social/BestScore.h"
#include "social/FacebookManager.h"
#include "social/LoginWatch.h"
#include "social/ScoreRows.h"
#include "social/ScoreText.h"

ZD_DEFINE_COMPONENT(Manager_Leaderboard)

void Manager_Leaderboard::Describe(zd::TypeBuilder<Manager_Leaderboard>& t) {
    t.Method("CallLeaderboard", &Manager_Leaderboard::CallLeaderboard);
    t.Method(kFacebookLoginMessage, &Manager_Leaderboard::OnFacebookLogin);
}

void Manager_Leaderboard::Visit(zd::Fields& f) {
    f.Field("GC", GC);
    f.Field("Score", Score);
    f.Field("ScoreBest", ScoreBest);
    f.Field("templateEntry", templateEntry);
}

int Manager_Leaderboard::BestShown() const {
    return ScoreBest ? ParseScoreText(ScoreBest->text) : 0;
}

void Manager_Leaderboard::Start() {
    if (!GC || !Score || !ScoreBest) {
        engine().log().Error(
            "Manager_Leaderboard on '" + node().name +
            "': GC, Score and ScoreBest must all be set; the results panel is left as it is");
        return;
    }
    // Comes before the request because OnScores reads the best score back out of ScoreBest's text.
    KeepBestScore(engine(), GC->RunScoreText(), Score->text, ScoreBest->text, GC->SocialScore());
    CallLeaderboard();
}

void Manager_Leaderboard::CallLeaderboard() {
    FacebookManager& fb = FacebookManager::Instance(engine());
    if (!fb.LoggedIn()) return;
    // Set only past the login check, so a call made while logged out leaves OnFacebookLogin free
    // to ask later.
    asked_ = true;
    const zd::Ref<Manager_Leaderboard> self(this);
    fb.RequestScores(
        [self](std::vector<Facebook::LeaderboardEntry> list) {
            if (self) self->OnScores(std::move(list));
        },
        [](std::string) {});
    StartRoutine("LoadEntries", &Manager_Leaderboard::LoadEntries);
}

void Manager_Leaderboard::OnFacebookLogin() {
    // Only a panel that has started (its scores are kept) shows the list; one
    // that asked already has its rows on the way.
    if (started() && !asked_) CallLeaderboard();
}

void Manager_Leaderboard::OnScores(std::vector<Facebook::LeaderboardEntry> list) {
    FacebookManager& fb = FacebookManager::Instance(engine());
    // Numbering works on the list before it is moved, so the stored entries already carry their
    // positions and the player's raised score.
    NumberEntries(fb, list, entrycount, BestShown());
    mLeaderboard = std::move(list);
    // Each picture callback keeps the number of the list it was requested for: once a second list
    // has made the counter 2, a picture requested under 1 is dropped instead of landing on another
    // entry.
    const std::uint32_t generation = ++listGeneration_;
    const zd::Ref<Manager_Leaderboard> self(this);
    RequestEntryPictures(fb, mLeaderboard, [self, generation](std::size_t i, Facebook::Texture picture) {
        if (!self || self->listGeneration_ != generation || i >= self->mLeaderboard.size()) return;
        self->mLeaderboard[i].SetPicture(std::move(picture));
    });
}

zd::Routine Manager_Leaderboard::LoadEntries() {
    co_await zd::WaitForSeconds(kRowsDelay);
    // Empty covers both a reply that has not come and a reply without entries.
    if (mLeaderboard.empty()) {
        engine().log().Error(kNoListError);
        co_return;
    }
    if (!templateEntry) {
        engine().log().Error("Manager_Leaderboard on '" + node().name +
                             "': templateEntry is not set; no rows are made");
        co_return;
    }
    zd::Node* panel = engine().Find(kRowParent);
    if (!panel)
        engine().log().Warning(std::string("Manager_Leaderboard: no active node named \"") + kRowParent +
                               "\"; the rows stay at the scene's top level");
    std::vector<zd::Text*> texts;
    // Counted from 1 for each build, unlike RankLoc, which goes on counting across lists.
    int row = 1;
    for (const Facebook::LeaderboardEntry& entry : mLeaderboard) {
        zd::Node* made = engine().Instantiate(*templateEntry, node().position(), node().rotation());
        instantiatedEntry = made;
        // The row keeps its local placement, now relative to the panel.
        if (panel) made->SetParent(panel, false);
        // A row template kept hidden in the scene still gives visible rows.
        made->SetActive(true);
        texts.clear();
        made->GetComponentsInChildren(texts);
        // Texts are matched by the order they are found in: row number, name, score. A template
        // with fewer texts just leaves out the later values.
        if (texts.size() > 0) texts[0]->text = std::to_string(row);
        if (texts.size() > 1) texts[1]->text = entry.Name();
        if (texts.size() > 2) texts[2]->text = std::to_string(entry.Score());
        if (auto* image = made->GetComponentInChildren<zd::Image>(); image && entry.Picture())
            image->sprite = WholeTextureSprite(entry.Picture());
        made->name = "Entry" + std::to_string(row);
        ++row;
    }
}
