#pragma once

namespace zd {
class TypeRegistry;
}  // namespace zd

// The track generation's component types, so data files can create them by name.
void RegisterGenerationTypes(zd::TypeRegistry& registry);
