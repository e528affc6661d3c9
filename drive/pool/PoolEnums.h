#pragma once
// The pool library's enumerations. Their numbers are stored in scene data.

#include <array>

#include "platform/core/Fields.h"

namespace Stashbay {

// How a pool parks a copy it takes back.
enum class DespawnMode {
    Deactivate = 0,  // the parked copy is deactivated
    Move = 1,        // the parked copy stays active, moved to the pool's parking position
};

// What a pool's template carries, as far as the pool's handling goes.
enum class PoolType {
    Node = 0,  // a plain node
    AudioSource = 1,
    ParticleSystem = 2,
};

// Bit flags: what the pool does with a copy's audio source or particle system.
enum ComponentHandlingType : int {
    playOnSpawn = 1,    // play it when the copy is handed out
    stopOnDespawn = 2,  // stop it when the copy is parked
};

inline constexpr std::array<zd::EnumName, 2> kDespawnModeNames{{{"Deactivate", 0}, {"Move", 1}}};

}  // namespace Stashbay
