#pragma once
// A platform's appearance rules: while a section change is pending only a
// transition platform that joins the two sections may come; otherwise no
// transition platform, and no turn while a turn is still pending.

#include "track_objects/AppearanceRules.h"

namespace Corvane::InfiniteObjects {
class PlatformObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

class PlatformAppearanceRules : public AppearanceRules {
    ZD_COMPONENT(PlatformAppearanceRules)
  public:
    void Init() override;
    bool CanSpawnObject(float distance, const ObjectSpawnData& spawnData) override;

  private:
    InfiniteObjects::PlatformObject* platformObject = nullptr;  // the platform on the same template
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::PlatformAppearanceRules;
}  // namespace Corvane::InfiniteObjects
