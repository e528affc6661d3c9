/*
 * Registers three behaviours; Pool is a plain record saved inside its owners and is not among
 * them.
 */
#include "drive/pool/PoolTypes.h"

#include "drive/pool/DespawnIn.h"
#include "drive/pool/PoolSpawner.h"
#include "drive/pool/PoolsManager.h"
#include "platform/core/TypeInfo.h"

void RegisterPoolTypes(zd::TypeRegistry& registry) {
    registry.Add<Stashbay::PoolsManager>();
    registry.Add<Stashbay::DespawnIn>();
    registry.Add<PoolSpawner>();
}
