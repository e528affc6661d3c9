#pragma once

namespace zd {
class TypeRegistry;
}

namespace Corvane::Player {

// Adds the runner player's component types, so that data files can create them by name.
void RegisterPlayerTypes(zd::TypeRegistry& registry);

}  // namespace Corvane::Player
