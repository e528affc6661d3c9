#pragma once
// A trigger volume on a turn or branch platform that turns the player when
// the player enters it: to a side drawn at random if the platform turns
// that way, otherwise to the other side (the player controller may replace
// the side by the player's own request). Once per entry: ready -> turned
// when the player enters -> ready again when the player leaves, or when the
// pooled platform is handed out again (the trigger is enabled anew).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::InfiniteObjects {
class PlatformObject;
}

namespace Corvane::Player {

class TurnTrigger : public zd::Behaviour {
    ZD_COMPONENT(TurnTrigger)
  public:
    zd::Ref<InfiniteObjects::PlatformObject> platform;  // on the parent node, taken before the first frame
    bool hasTurned = false;                             // the player has turned since entering

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnVolumeEnter(zd::Collider& other) override;
    void OnVolumeExit(zd::Collider& other) override;

  private:
    bool IsPlayer(const zd::Collider& other) const;

    int playerLayer_ = -1;  // number of the layer "Player"
};

}  // namespace Corvane::Player
