#pragma once
// Registers the presentation components (rendering, UI, animation, audio)
// with an engine's type registry, so that designer data can name them.

namespace zd {

class TypeRegistry;

void RegisterPresentationTypes(TypeRegistry& types);

}  // namespace zd
