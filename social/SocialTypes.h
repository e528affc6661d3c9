#pragma once

namespace zd {
class TypeRegistry;
}

// Lists the social folder's component types so that data files can create them by name.
void RegisterSocialTypes(zd::TypeRegistry& registry);
