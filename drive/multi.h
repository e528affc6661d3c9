#pragma once
// Offers the rewarded video when its scene starts; a video watched to the end
// earns the next drive run a 500-point head start (stored "multi" = 1).

#include "platform/ads/AdNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"

class multi : public zd::Behaviour {
    ZD_COMPONENT(multi)
  public:
    zd::Ref<zd::Node> multiad;  // setting: the offer to watch the video, hidden on success
    zd::Ref<zd::Node> multis;   // setting: the confirmation of the head start, shown on success

    void Visit(zd::Fields& f) override;
    void Start() override;
    void HandleShowResult(zd::ShowResult result);
};
