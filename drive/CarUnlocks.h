#pragma once
// The cars that the coin balance unlocks: each car's stored flag and the
// balance it must be more than. The drive game unlocks by this table at
// start-up and at game over; the car screen shows from it what each locked
// car costs.

#include <array>
#include <string_view>

struct CarUnlock {
    std::string_view key;  // the stored flag, 2 once unlocked
    int bound;             // coins; the car unlocks once the balance is more than this
};

inline constexpr std::array<CarUnlock, 4> kCarUnlocks{{
    {"blokk1", 24999},
    {"blokkf1", 119999},
    {"blokklama", 49999},
    {"blokknascar", 74999},
}};

// The bound of the car whose flag is `key`; -1 for a key that is no car's.
constexpr int UnlockBound(std::string_view key) {
    for (const CarUnlock& u : kCarUnlocks)
        if (u.key == key) return u.bound;
    return -1;
}
