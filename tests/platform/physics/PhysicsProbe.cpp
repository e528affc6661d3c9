/*
 * Keeps the PhysicsProbe component definition in one source file, outside the shared header.
 */
#include "PhysicsFixture.h"

namespace zd::test {
ZD_DEFINE_COMPONENT(PhysicsProbe)
}
