#include "drive/Manager_Game.h"

#include <array>

#include "drive/CarUnlocks.h"
#include "drive/DriveCommon.h"
#include "drive/RunScoring.h"
#include "platform/core/Engine.h"
#include "platform/json/JsonMap.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/Text.h"
#include "platform/social/SocialSdk.h"
#include "social/FacebookManager.h"
#include "social/NextToBeat.h"
#include "social/SaveManager.h"

ZD_DEFINE_COMPONENT(Manager_Game)

namespace {

// The four lockable cars (bounds in CarUnlocks.h): the balance must be more
// than `bound` to unlock. Start-up and game over check them in this order.
struct Unlock {
    const char* key;
    int bound;
    int Manager_Game::*flag;
    zd::Ref<zd::Node> Manager_Game::*notice;
};
constexpr std::array<Unlock, 4> kUnlocks{{
    {"blokk1", UnlockBound("blokk1"), &Manager_Game::blokk1, &Manager_Game::unlockchev},
    {"blokkf1", UnlockBound("blokkf1"), &Manager_Game::blokkf1, &Manager_Game::unlockf1},
    {"blokklama", UnlockBound("blokklama"), &Manager_Game::blokklama, &Manager_Game::unlocklama},
    {"blokknascar", UnlockBound("blokknascar"), &Manager_Game::blokknascar, &Manager_Game::unlocknascar},
}};
static_assert(kUnlocks[0].bound > 0 && kUnlocks[1].bound > 0 && kUnlocks[2].bound > 0 &&
              kUnlocks[3].bound > 0);
constexpr int kUnlocked = 2;

void SetActive(const zd::Ref<zd::Node>& n, bool active) {
    if (n) n->SetActive(active);
}

}  // namespace

void Manager_Game::Describe(zd::TypeBuilder<Manager_Game>& t) {
    t.Method("AddOnePoint", &Manager_Game::AddOnePoint);
    t.Method("Die", &Manager_Game::Die);
}

void Manager_Game::Visit(zd::Fields& f) {
    f.Field("ScoreCount", ScoreCount);
    f.Field("Leaderboard", Leaderboard);
    f.Field("pause", pause);
    f.Field("ScoreText", ScoreText);
    f.Field("nextPlayerText", nextPlayerText);
    f.Field("nextPlayer", nextPlayer);
    f.Field("unlockchev", unlockchev);
    f.Field("unlockf1", unlockf1);
    f.Field("unlocklama", unlocklama);
    f.Field("unlocknascar", unlocknascar);
    f.Field("post", post);
}

void Manager_Game::OnCreate() {
    fname = "No_FB";
    fname2 = "Login";
    instance = this;
}

void Manager_Game::Start() {
    zd::Settings& settings = engine().settings();
    SaveManager::CreateAndLoadData(settings);
    car = engine().FindWithTag(kCarTag);

    FacebookManager& fb = FacebookManager::Instance(engine());
    if (fb.LoggedIn()) {
        const zd::Ref<Manager_Game> self(this);
        engine().Get<zd::SocialSdk>().network().GraphGet("/me?fields=first_name,last_name",
                                                         [self](const zd::GraphResult& r) {
                                                             if (self) self->UserCallBack(r);
                                                         });
        fb.RequestScores(
            [self](std::vector<Facebook::LeaderboardEntry> list) {
                if (self) self->OnScores(std::move(list));
            },
            [](std::string) {});
    } else {
        HideNextPlayer();
    }

    for (const Unlock& u : kUnlocks) this->*u.flag = settings.GetInt(u.key);
    coins = settings.GetInt("coin");

    // Silent unlocks for the balance already banked; the flag fields keep
    // the values read above, so this run's end still announces them.
    for (const Unlock& u : kUnlocks)
        if (coins > u.bound && this->*u.flag == 0) settings.SetInt(u.key, kUnlocked);

    szoroz = settings.GetInt("multi");
    if (szoroz == 1)
        for (int i = 0; i < kHeadStartPasses; ++i) AddOnePoint();
}

std::string Manager_Game::RunScoreText() const {
    return ScoreText ? ScoreText->text : std::to_string(score);
}

void Manager_Game::AddOnePoint() {
    // The crash ends the run: the pinned car sliding past traffic scores nothing.
    if (ended_) return;
    score += kPointsPerPass;
    if (ScoreText) ScoreText->text = std::to_string(score);
    ClosestOpponent();
}

void Manager_Game::Die() {
    // The first contact fixes the run's score and banks it once; the bank,
    // the best score, the results panel and the offer all read that score.
    // Further contacts of the same crash change nothing.
    if (ended_) return;
    ended_ = true;
    engine().settings().SetInt("coin", coins + score);
    StartRoutine("var", &Manager_Game::var);
}

zd::Routine Manager_Game::var() {
    co_await zd::WaitForSeconds(1.0);
    zd::Settings& settings = engine().settings();
    coins = settings.GetInt("coin");
    for (const Unlock& u : kUnlocks) {
        if (coins > u.bound && this->*u.flag == 0) {
            SetActive(this->*u.notice, true);
            settings.SetInt(u.key, kUnlocked);
        }
    }
    SetActive(ScoreCount, false);
    SetActive(Leaderboard, true);
    if (pause)
        if (auto* button = pause->GetComponent<zd::Button>()) button->SetEnabled(false);
    if (SaveManager::GetBestScore() < score) SetActive(post, true);
}

void Manager_Game::ClosestOpponent() {
    Facebook::ShowClosestOpponent(*this);
}

void Manager_Game::ShowNextPlayer() {
    Facebook::SetNextPlayerShown(nextPlayer, nextPlayerText, true);
}

void Manager_Game::HideNextPlayer() {
    Facebook::SetNextPlayerShown(nextPlayer, nextPlayerText, false);
}

void Manager_Game::OnScores(std::vector<Facebook::LeaderboardEntry> list) {
    // The list names the player's own entry "me"; the user id is matched too.
    FacebookManager& fb = FacebookManager::Instance(engine());
    for (const auto& entry : list)
        if (fb.IsCurrentUser(entry.Id())) FBUserscore = entry.Score();
    mLeaderboard = std::move(list);
    currentNext = nullptr;  // a new list holds new entries
    ClosestOpponent();
}

void Manager_Game::UserCallBack(const zd::GraphResult& result) {
    get_data = result.text;
    const auto members = zd::ReadJsonObject(get_data);
    if (!members) return;
    if (const std::string* first = zd::FindMember(*members, "first_name")) fname = *first;
    if (const std::string* last = zd::FindMember(*members, "last_name")) fname2 = *last;
}
