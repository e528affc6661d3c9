#include "DriveFixture.h"

namespace drive_test {
ZD_DEFINE_COMPONENT(CarChaseCamera)
}
