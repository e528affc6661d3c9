#pragma once
// The tap-score screen's results panel: keeps and shows the best score,
// offers the login or the share button, and glides into place at the world
// origin.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class MockGameController;

namespace zd {
class TextMesh;
}

class MockGiveResults final : public zd::Behaviour {
    ZD_COMPONENT(MockGiveResults)
  public:
    static constexpr float kGlideRate =
        5.0f;  // fraction of the way to the origin per second (times frame time)

    std::string Scene;                 // setting: the scene Restart loads
    zd::Ref<MockGameController> GC;    // setting: the tap-score controller read for the score
    zd::Ref<zd::TextMesh> Score;       // setting: shows the run's score
    zd::Ref<zd::TextMesh> ScoreBest;   // setting: shows the best score
    zd::Ref<zd::Node> bragButton;      // setting: the share button, hidden when logged out
    zd::Ref<zd::Node> facebookButton;  // setting: the login button, hidden when logged in
    zd::Ref<zd::Node> EnableFB;        // setting: shown once the panel is filled

    static void Describe(zd::TypeBuilder<MockGiveResults>& t);
    void Visit(zd::Fields& f) override;
    void Update() override;

    void OnActivate();
    void Fill();
    void Restart();
};
