/*
 * Keeps Recorder's component definition in one source file for all tests.
 */
#include "CallLog.h"

namespace zd::test {
ZD_DEFINE_COMPONENT(Recorder)
}
