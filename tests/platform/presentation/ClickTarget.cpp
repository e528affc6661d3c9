/*
 * Gives the ClickTarget component its definition, outside the header that tests include.
 */
#include "tests/platform/presentation/ClickTarget.h"

namespace zd::test {

ZD_DEFINE_COMPONENT(ClickTarget)

}  // namespace zd::test
