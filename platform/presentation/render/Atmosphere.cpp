/*
 * One list of named settings serves loading and saving alike, so these names are the stored ones.
 */
#include "platform/presentation/render/Atmosphere.h"

namespace zd {

ZD_DEFINE_COMPONENT(Atmosphere)

void Atmosphere::Visit(Fields& f) {
    f.Field("ambientColor", ambientColor);
    f.Field("skyColor", skyColor);
    f.Field("horizonColor", horizonColor);
    f.Field("fogStart", fogStart);
    f.Field("fogEnd", fogEnd);
}

}  // namespace zd
