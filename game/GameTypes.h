#pragma once

namespace zd {
class TypeRegistry;
}

namespace Corvane::Game {

// Adds the runner game flow's component types, so that data files can create them by name.
void RegisterGameTypes(zd::TypeRegistry& registry);

}  // namespace Corvane::Game
