#pragma once
// What the spawn history and the scenery appearance rules ask of the object
// catalogue. A template's local index is its position within its kind's
// template array; its object index is its position in one numbering over all
// templates: platforms, scenery, obstacles, coins, power-ups. The catalogue,
// InfiniteObjectManager, implements it and keeps its live instance in `live`
// while it is alive.

#include "game/shared/SharedEnums.h"

namespace Corvane::InfiniteObjects {
class InfiniteObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

class ObjectCatalogue {
  public:
    virtual ~ObjectCatalogue() = default;

    // -1 for a kind that is none of the five.
    virtual int ObjectIndexToLocalIndex(int objectIndex, InfiniteObjects::ObjectType objectType) const = 0;
    // The track object on the template of that kind at that local index;
    // none for another kind or an index outside the kind.
    virtual InfiniteObjects::InfiniteObject* LocalIndexToInfiniteObject(
        int localIndex, InfiniteObjects::ObjectType objectType) const = 0;

    static inline const ObjectCatalogue* live = nullptr;  // the catalogue's live instance, or none
};

}  // namespace Corvane::InfiniteGenerator
