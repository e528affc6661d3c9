/*
 * Fills a fresh registry and checks that each listed name leads to a type whose created component
 * reports that same name.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "track_objects/TrackObjectTypes.h"

namespace {

TEST(TrackObjectTypes, RegisteredByTheirNames) {
    zd::TypeRegistry registry;
    RegisterTrackObjectTypes(registry);
    for (const char* name : {"PlatformObject", "SceneObject", "AppearanceProbability", "PlayAnimationEvent",
                             "AppearanceRules", "PlatformAppearanceRules", "SceneAppearanceRules"}) {
        const zd::TypeInfo* type = registry.Find(name);
        // Stops the test on a missing name, so neither create below nor the later
        // PlayAnimationEvent lookup goes through a null pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->create()->GetType().name, name);
    }
    const zd::TypeInfo* animationEvent = registry.Find("PlayAnimationEvent");
    EXPECT_NE(animationEvent->FindMethod("Play"), nullptr) << "reachable from controls and animation events";
}

}  // namespace
