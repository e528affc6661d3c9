#pragma once

namespace zd {
class TypeRegistry;
}

// Adds the pool library's behaviours, so that data files can make them by name.
void RegisterPoolTypes(zd::TypeRegistry& registry);
