#pragma once
// The physics component types, by name, for data files.

namespace zd {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace zd
