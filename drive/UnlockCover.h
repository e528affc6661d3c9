#pragma once
// What the four unlock covers of the car selection share: before its first
// frame a cover reads its car's stored flag and, when it is 2 (unlocked),
// destroys the lock cover so that the car's button can be used.

#include <string_view>

#include "platform/core/Ref.h"

namespace zd {
class Engine;
class Node;
}  // namespace zd

// Returns the stored flag of `key`.
int ApplyUnlockCover(zd::Engine& engine, std::string_view key, const zd::Ref<zd::Node>& cover);
