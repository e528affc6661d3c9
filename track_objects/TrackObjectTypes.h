#pragma once

namespace zd {
class TypeRegistry;
}  // namespace zd

// The track objects' component types, so data files can create them by name.
void RegisterTrackObjectTypes(zd::TypeRegistry& registry);
