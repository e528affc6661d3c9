/*
 * Adds the five track generation types to the registry that the caller passes in.
 */
#include "generation/GenerationTypes.h"

#include "generation/InfiniteObjectGenerator.h"
#include "generation/InfiniteObjectHistory.h"
#include "generation/InfiniteObjectManager.h"
#include "generation/InfiniteObjectPersistence.h"
#include "generation/SectionSelection.h"
#include "platform/core/TypeInfo.h"

// A further type needs its header included above and its own Add line to be registered by this
// call.
void RegisterGenerationTypes(zd::TypeRegistry& registry) {
    registry.Add<Corvane::InfiniteGenerator::InfiniteObjectHistory>();
    registry.Add<Corvane::InfiniteGenerator::InfiniteObjectGenerator>();
    registry.Add<Corvane::InfiniteGenerator::InfiniteObjectPersistence>();
    registry.Add<Corvane::InfiniteGenerator::InfiniteObjectManager>();
    registry.Add<Corvane::InfiniteGenerator::SectionSelection>();
}
