#pragma once
// Every component type a runner scene file uses, from each runner folder's
// own registration: the game flow, the track objects, the generator, the
// player and the GUI, and the per-frame driver, keys and self-player of
// this project's own that make a run go.

namespace zd {
class TypeRegistry;
}

namespace Corvane {

void RegisterRunnerTypes(zd::TypeRegistry& registry);

}  // namespace Corvane
