#pragma once
// What the drive mode's spawners share: the layer test of trigger callers
// and the one way they place a pooled copy.

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Fields.h"

namespace zd {
class Behaviour;
class Collider;
class Node;
}  // namespace zd

// Layers named in the drive scenes.
inline constexpr std::string_view kPlayerLayer = "Player";  // the player's car
inline constexpr std::string_view kTrafficLayer = "kocsi";  // traffic cars' bodies
// The player's car carries this tag.
inline constexpr std::string_view kCarTag = "kocsi";
// The scene node carrying the pool manager and the two template lists.
inline constexpr std::string_view kPoolsManagerNode = "PoolsManager";

// Whether the collider's node is on the named layer (false for an unknown name).
bool OnLayer(const zd::Collider& collider, std::string_view layerName);

// Picks one of `templates` at random, takes a copy from the first pool that
// keeps it, placed at `position` with the identity rotation, and makes it a
// child of the spawner's parent (keeping its world position). Null when the
// list is empty, the entry unset, or the pool hands out nothing.
zd::Node* SpawnPooled(zd::Behaviour& spawner, const std::vector<zd::TemplateRef>& templates,
                      const glm::vec3& position);
