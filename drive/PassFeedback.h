#pragma once
// The moment of a pass, as the player sees and hears it: each time the
// run's score grows while the run goes on, a "+10" (the points the pass
// gave) rises from the score and fades out, and the pass sound plays. It
// only watches the drive game controller's score; the head start a run
// begins with shows nothing. It sits on the text that rises, beside an
// audio source for the sound.

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"

class PassFeedback final : public zd::Behaviour {
    ZD_COMPONENT(PassFeedback)
  public:
    // --- settings, in declared order
    zd::AssetRef sound{"audio/coin"};  // played once per pass; default "audio/coin"
    float rise = 70.0f;                // canvas units the text rises; default 70
    float duration = 0.8f;             // seconds it takes to rise and fade; default 0.8

    // --- run state
    float shownFor = -1.0f;  // seconds since the latest pass was shown, -1 when none is

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    void Show(int points);
    void Place(float progress);

    int lastScore_ = -1;    // the score seen at the previous frame, -1 before the first
    glm::vec2 rest_{0.0f};  // where the text sits before it rises
    int shownPoints_ = 0;   // the points the text shows
};
