#include "RunnerStandIn.h"

namespace track_test {

ZD_DEFINE_COMPONENT(StandInPlayer)
ZD_DEFINE_COMPONENT(StandInAnimation)
ZD_DEFINE_COMPONENT(StandInPowerUps)

}  // namespace track_test
