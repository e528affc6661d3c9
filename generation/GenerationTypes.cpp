/*
 * Registers the three component types of the track generation with the registry the caller passes
 * in; a further type needs its own Add line here.
 */
#include "generation/GenerationTypes.h"

#include "generation/InfiniteObjectGenerator.h"
#include "generation/InfiniteObjectHistory.h"
#include "generation/InfiniteObjectPersistence.h"
#include "platform/core/TypeInfo.h"

void RegisterGenerationTypes(zd::TypeRegistry& registry) {
    registry.Add<Corvane::InfiniteGenerator::InfiniteObjectHistory>();
    registry.Add<Corvane::InfiniteGenerator::InfiniteObjectGenerator>();
    registry.Add<Corvane::InfiniteGenerator::InfiniteObjectPersistence>();
}
