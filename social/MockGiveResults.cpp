/*
 * Fills the results panel from the finished run and moves it into place. OnActivate settles the
 * two social buttons, Fill passes the run's score and both text objects to KeepBestScore, and
 * Update glides the node frame by frame, independently of the other two.
 */
#include "social/MockGiveResults.h"

#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "platform/presentation/render/TextMesh.h"
#include "social/BestScore.h"
#include "social/FacebookManager.h"
#include "social/MockGameController.h"

ZD_DEFINE_COMPONENT(MockGiveResults)

void MockGiveResults::Describe(zd::TypeBuilder<MockGiveResults>& t) {
    t.Method("OnActivate", &MockGiveResults::OnActivate);
    t.Method("Fill", &MockGiveResults::Fill);
    t.Method("Restart", &MockGiveResults::Restart);
}

void MockGiveResults::Visit(zd::Fields& f) {
    f.Field("Scene", Scene);
    f.Field("GC", GC);
    f.Field("Score", Score);
    f.Field("ScoreBest", ScoreBest);
    f.Field("bragButton", bragButton);
    f.Field("facebookButton", facebookButton);
    f.Field("EnableFB", EnableFB);
}

void MockGiveResults::OnActivate() {
    const bool loggedIn = FacebookManager::Instance(engine()).LoggedIn();
    // The button that does not fit the login state is hidden; the other keeps whatever state it
    // had.
    const zd::Ref<zd::Node>& hidden = loggedIn ? facebookButton : bragButton;
    if (hidden) hidden->SetActive(false);
}

void MockGiveResults::Fill() {
    if (!GC || !Score || !ScoreBest) {
        engine().log().Error("MockGiveResults on '" + node().name +
                             "': GC, Score and ScoreBest must all be set");
        return;
    }
    // The displayed text wins over the counter, which is used only when no ScoreWhite is set.
    const std::string run = GC->ScoreWhite ? GC->ScoreWhite->text : std::to_string(GC->score);
    KeepBestScore(engine(), run, Score->text, ScoreBest->text, GC->FBUserscore);
    if (EnableFB) EnableFB->SetActive(true);
}

void MockGiveResults::Restart() {
    engine().LoadScene(Scene);
}

void MockGiveResults::Update() {
    // At 60 frames per second the fraction is 5 / 60, so each frame covers a twelfth of the
    // distance left and the panel slows as it nears the origin.
    node().SetPosition(zd::Lerp(node().position(), glm::vec3(0.0f), kGlideRate * time().deltaTime));
}
