#pragma once

namespace zd {
class TypeRegistry;
}

namespace Corvane::Game {

// Adds the runner GUI's component types, so that data files can create them by name.
void RegisterGuiTypes(zd::TypeRegistry& registry);

}  // namespace Corvane::Game
