#pragma once
// The road-piece templates of a drive scene, on the "PoolsManager" node.
// Each must be the template of a pool in the manager's list.

#include <vector>

#include "drive/pool/PoolsManager.h"
#include "platform/core/Behaviour.h"

class DemoScene1 final : public zd::Behaviour {
    ZD_COMPONENT(DemoScene1)
  public:
    zd::Ref<Stashbay::PoolsManager> poolObj;  // the scene's pool manager, found before the first frame
    std::vector<zd::TemplateRef> templates;   // road-piece templates, one drawn at random per spawn

    void Visit(zd::Fields& f) override;
    void Start() override;
};
