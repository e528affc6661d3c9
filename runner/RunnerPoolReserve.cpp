/*
 * Draws a set number of copies of each template in the catalogue's five kinds, holds them in use
 * together, then releases the lot. Start does this in one pass, with the counts that Visit ties to
 * named fields. It needs the catalogue's instance to be set by then; without one it leaves the
 * pools alone.
 */
#include "runner/RunnerPoolReserve.h"

#include <vector>

#include "generation/InfiniteObjectManager.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace Corvane::Runner {

ZD_DEFINE_COMPONENT_NAMED(RunnerPoolReserve, "Corvane.Runner.RunnerPoolReserve")

using InfiniteGenerator::InfiniteObjectManager;
using InfiniteObjects::InfiniteObject;
using InfiniteObjects::ObjectType;

void RunnerPoolReserve::Visit(zd::Fields& f) {
    f.Field("platforms", platforms);
    f.Field("scenery", scenery);
    f.Field("obstacles", obstacles);
    f.Field("coins", coins);
    f.Field("powerUps", powerUps);
}

void RunnerPoolReserve::Start() {
    InfiniteObjectManager* catalogue = InfiniteObjectManager::instance;
    if (!catalogue) return;
    catalogue->Init();
    // Built after Init, so the sizes are those Init leaves behind.
    const struct {
        ObjectType type;
        int templates;
        int copies;
    } kinds[] = {
        {ObjectType::Platform, static_cast<int>(catalogue->platforms.size()), platforms},
        {ObjectType::Scene, static_cast<int>(catalogue->scenes.size()), scenery},
        {ObjectType::Obstacle, static_cast<int>(catalogue->obstacles.size()), obstacles},
        {ObjectType::Coin, static_cast<int>(catalogue->coins.size()), coins},
        {ObjectType::PowerUp, static_cast<int>(catalogue->powerUps.size()), powerUps},
    };
    std::vector<InfiniteObject*> taken;
    for (const auto& kind : kinds) {
        for (int local = 0; local < kind.templates; ++local) {
            taken.clear();
            // With copies = 3 and one free copy in the ring, the first pass switches that one on
            // and the next two add 2 to madeCopies. A setting of 0 takes nothing.
            for (int i = 0; i < kind.copies; ++i) {
                InfiniteObject* copy = catalogue->ObjectFromPool(local, kind.type);
                // Null ends the draw for this template only; copies already taken are still
                // released below.
                if (!copy) break;
                // A new copy comes in use; a free one is put in use so the ring moves past it.
                if (copy->IsActive()) {
                    ++madeCopies;
                } else {
                    copy->Activate();
                }
                taken.push_back(copy);
            }
            for (InfiniteObject* copy : taken) copy->Deactivate();
        }
    }
}

}  // namespace Corvane::Runner
