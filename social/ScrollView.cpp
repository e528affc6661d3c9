/*
 * Draws a scrolling list of friends' scores with the immediate-mode GUI. Enabling the screen while
 * logged in requests the list; OnScores numbers it, prepares the row texts and asks for pictures.
 * Update turns touch movement into scrollPosition, and OnImmediateGui draws from this stored
 * state. The row texts are indexed by entry, so mLeaderboard and rowTexts_ must be refilled
 * together.
 */
#include "social/ScrollView.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/presentation/gui/Gui.h"
#include "platform/presentation/render/TextMesh.h"
#include "social/FacebookManager.h"
#include "social/GuiStyleFields.h"
#include "social/MockGiveResults.h"
#include "social/ScoreRows.h"
#include "social/ScoreText.h"

ZD_DEFINE_COMPONENT(ScrollView)

void ScrollView::Visit(zd::Fields& f) {
    GuiSkinFields skin{ScrollSkin};
    f.Field("ScrollSkin", skin);
    f.Field("Results", Results);
}

void ScrollView::OnEnable() {
    FacebookManager& fb = FacebookManager::Instance(engine());
    if (!fb.LoggedIn()) return;
    const zd::Ref<ScrollView> self(this);
    fb.RequestScores(
        [self](std::vector<Facebook::LeaderboardEntry> list) {
            if (self) self->OnScores(std::move(list));
        },
        [](std::string) {});
}

void ScrollView::OnScores(std::vector<Facebook::LeaderboardEntry> list) {
    FacebookManager& fb = FacebookManager::Instance(engine());
    // Without a results panel or its text the best is 0, which raises no score of 0 or more.
    const int best = Results && Results->ScoreBest ? ParseScoreText(Results->ScoreBest->text) : 0;
    NumberEntries(fb, list, entrycount, best);
    mLeaderboard = std::move(list);
    hasList_ = true;
    waitingLogged_ = false;
    rowTexts_.clear();
    // Three texts per entry, so entry i owns i * 3 to i * 3 + 2: entry 2 has 6, 7 and 8. They are
    // made after NumberEntries to include the raised score, and kept so that drawing formats
    // nothing.
    for (std::size_t i = 0; i < mLeaderboard.size(); ++i) {
        rowTexts_.push_back(std::to_string(i + 1));
        rowTexts_.push_back(mLeaderboard[i].Name());
        rowTexts_.push_back(std::to_string(mLeaderboard[i].Score()));
    }
    const std::uint32_t generation = ++listGeneration_;
    const zd::Ref<ScrollView> self(this);
    RequestEntryPictures(fb, mLeaderboard, [self, generation](std::size_t i, Facebook::Texture picture) {
        if (!self || self->listGeneration_ != generation || i >= self->mLeaderboard.size()) return;
        self->mLeaderboard[i].SetPicture(std::move(picture));
    });
}

void ScrollView::Update() {
    zd::Input& input = engine().input();
    if (input.touchCount() < 1) return;
    touch = input.GetTouch(0);
    if (touch.phase == zd::TouchPhase::Moved) scrollPosition.y += touch.deltaPosition.y;
}

void ScrollView::OnImmediateGui() {
    zd::Gui& gui = engine().Get<zd::Gui>();
    if (!hasList_) {
        // Logged once per wait, not at every draw.
        if (!waitingLogged_) engine().log().Message(kWaitingMessage);
        waitingLogged_ = true;
        return;
    }
    // The skin is this screen's own: the screens drawn after it keep theirs
    // (swapped in and out, which copies nothing).
    std::swap(gui.skin, ScrollSkin);
    const float W = static_cast<float>(engine().application().screenWidth);
    const float H = static_cast<float>(engine().application().screenHeight);
    // Hundredths of the screen's height and width: at 1000 x 500, a is 5 and b is 10, which puts
    // the view at (180, 175) with size 500 x 150.
    const float a = H / 100.0f, b = W / 100.0f;
    const zd::Rect view{18.0f * b, 35.0f * a, 50.0f * b, 30.0f * a};
    const zd::Rect content{0.0f, 0.0f, 700.0f, 64.0f * static_cast<float>(mLeaderboard.size())};
    // Scrolling is the first touch's vertical movement (Update): the GUI's own
    // dragging would add the pointer's sideways movement, so it is kept out.
    const bool wasEnabled = gui.enabled;
    gui.enabled = false;
    scrollPosition = gui.BeginScrollView(view, scrollPosition, content);
    // Restored before the rows, so that only the start of the scroll view runs disabled.
    gui.enabled = wasEnabled;
    for (std::size_t i = 0; i < mLeaderboard.size(); ++i) {
        const Facebook::LeaderboardEntry& entry = mLeaderboard[i];
        // One position is 8% of the screen height: at H = 800 that is 64 pixels, so RankLoc 3 is
        // drawn at y = 192.
        const float y = 8.0f * a * static_cast<float>(entry.RankLoc);
        gui.Box(zd::Rect{0.0f, y, 64.0f, 64.0f}, rowTexts_[i * 3]);
        gui.Box(zd::Rect{12.0f * b, y, 400.0f, 64.0f}, rowTexts_[i * 3 + 1]);
        gui.Box(zd::Rect{44.0f * b, y, 64.0f, 64.0f}, rowTexts_[i * 3 + 2]);
        // Checked at each draw, so a picture appears at the first draw after it is stored.
        if (entry.Picture())
            gui.DrawTexture(zd::Rect{5.0f * b, y, 8.0f * a, 8.0f * a}, entry.Picture(),
                            zd::ScaleMode::ScaleToFit);
    }
    gui.EndScrollView();
    // Must be reached whenever the first swap was, or the GUI would keep this screen's skin; a new
    // early return belongs above that swap.
    std::swap(gui.skin, ScrollSkin);
}
