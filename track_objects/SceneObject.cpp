/*
 * Marks a piece as scenery and exposes its size and section settings as data fields; placement and
 * activation come unchanged from the base class.
 */
#include "track_objects/SceneObject.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(SceneObject, "SceneObject")

void SceneObject::Init() {
    InfiniteObject::Init();
    objectType = ObjectType::Scene;
}

void SceneObject::Visit(zd::Fields& f) {
    InfiniteObject::Visit(f);
    f.Field("overrideSize", overrideSize);
    f.Field("sectionTransition", sectionTransition);
    f.Field("centerOffset", centerOffset);
}

}  // namespace Corvane::InfiniteObjects
