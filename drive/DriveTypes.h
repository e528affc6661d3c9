#pragma once

namespace zd {
class TypeRegistry;
}

// Adds the drive mode's behaviours, so that data files can make them by name.
// The pool library registers its own (RegisterPoolTypes).
void RegisterDriveTypes(zd::TypeRegistry& registry);
