#pragma once
// What the spawn history asks of the object catalogue: the local index (the
// position within its kind's template array) of the template with a given
// object index (its position in one numbering over all templates: platforms,
// scenery, obstacles, coins, power-ups). No class of the game implements it
// yet (the history's tests use a fake one); whichever catalogue does keeps its
// live instance in `live` while it is alive, and the history takes it from
// there in Init.

#include "game/shared/SharedEnums.h"

namespace Corvane::InfiniteGenerator {

class ObjectCatalogue {
  public:
    virtual ~ObjectCatalogue() = default;

    // -1 for a kind that is none of the five.
    virtual int ObjectIndexToLocalIndex(int objectIndex, InfiniteObjects::ObjectType objectType) const = 0;

    static inline const ObjectCatalogue* live = nullptr;  // the catalogue's live instance, or none
};

}  // namespace Corvane::InfiniteGenerator
