/*
 * Stores an image's settings and keeps its fill amount within 0 to 1, both when set from code and
 * when read from data.
 */
#include "platform/presentation/ui/Image.h"

#include "platform/math/Scalar.h"

namespace zd {

ZD_DEFINE_COMPONENT(Image)

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

void Image::Visit(Fields& f) {
    Graphic::Visit(f);
    VisitSprite(f, "sprite", sprite);
    f.Field("type", type, kImageTypeNames);
    f.Field("preserveAspect", preserveAspect);
    f.Field("fillMethod", fillMethod, kFillMethodNames);
    f.Field("fillOrigin", fillOrigin);
    f.Field("fillClockwise", fillClockwise);
    f.Field("fillAmount", fillAmount_);
    // Field writes the member directly, bypassing SetFillAmount, so a stored 1.4 is brought down
    // to 1 here.
    if (f.Reading()) fillAmount_ = Clamp01(fillAmount_);
}

}  // namespace zd
