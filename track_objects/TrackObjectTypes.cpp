/*
 * Enters the track's component classes into a type registry supplied by the caller: the placeable
 * objects, their appearance rules and probability, and an animation event. It keeps no state of
 * its own, so the call has to come before loading any data that creates these types by name.
 */
#include "track_objects/TrackObjectTypes.h"

#include "platform/core/TypeInfo.h"
#include "track_objects/AppearanceProbability.h"
#include "track_objects/AppearanceRules.h"
#include "track_objects/CoinObject.h"
#include "track_objects/CollidableAppearanceRules.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/MovingObstacleObject.h"
#include "track_objects/MovingObstacleTrigger.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PlatformAppearanceRules.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/PlayAnimationEvent.h"
#include "track_objects/PowerUpAppearanceRules.h"
#include "track_objects/PowerUpObject.h"
#include "track_objects/SceneAppearanceRules.h"
#include "track_objects/SceneObject.h"

// Types are passed as template arguments, fixed at compile time, so a new component needs its
// header included above and its own line here.
void RegisterTrackObjectTypes(zd::TypeRegistry& registry) {
    registry.Add<Corvane::InfiniteObjects::PlatformObject>();
    registry.Add<Corvane::InfiniteObjects::SceneObject>();
    registry.Add<Corvane::InfiniteObjects::CollidableObject>();
    registry.Add<Corvane::InfiniteObjects::ObstacleObject>();
    registry.Add<Corvane::InfiniteObjects::MovingObstacleObject>();
    registry.Add<Corvane::InfiniteObjects::MovingObstacleTrigger>();
    registry.Add<Corvane::InfiniteObjects::CoinObject>();
    registry.Add<Corvane::InfiniteObjects::PowerUpObject>();
    registry.Add<Corvane::InfiniteGenerator::AppearanceProbability>();
    registry.Add<Corvane::PlayAnimationEvent>();
    // The general rules type is registered alongside the four specific ones, so data can name any
    // of the five.
    registry.Add<Corvane::InfiniteGenerator::AppearanceRules>();
    registry.Add<Corvane::InfiniteGenerator::PlatformAppearanceRules>();
    registry.Add<Corvane::InfiniteGenerator::SceneAppearanceRules>();
    registry.Add<Corvane::InfiniteGenerator::CollidableAppearanceRules>();
    registry.Add<Corvane::InfiniteGenerator::PowerUpAppearanceRules>();
}
