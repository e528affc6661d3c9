#pragma once
// The traffic-car templates of a drive scene, on the "PoolsManager" node.
// Each must be the template of a pool in the manager's list.

#include <vector>

#include "drive/pool/PoolsManager.h"
#include "platform/core/Behaviour.h"

class DemoScene final : public zd::Behaviour {
    ZD_COMPONENT(DemoScene)
  public:
    zd::Ref<Stashbay::PoolsManager> poolObj;  // the scene's pool manager, found before the first frame
    std::vector<zd::TemplateRef> templates;   // traffic-car templates, one drawn at random per spawn

    void Visit(zd::Fields& f) override;
    void Start() override;
};
