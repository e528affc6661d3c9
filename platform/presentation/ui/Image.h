#pragma once
// A UI picture in its RectTransform, optionally only partly drawn (a filled
// gauge).

#include <memory>

#include "platform/presentation/render/Sprite.h"
#include "platform/presentation/ui/Graphic.h"

namespace zd {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

inline constexpr EnumName kImageTypeNames[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
inline constexpr EnumName kFillMethodNames[] = {
    {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};

class Image final : public Graphic {
    ZD_COMPONENT(Image)
  public:
    std::shared_ptr<Sprite> sprite;      // the picture; none draws a plain colour (files: asset name)
    ImageType type = ImageType::Simple;  // how the sprite fills the rect
    bool preserveAspect = false;         // keep the sprite's aspect inside the rect
    FillMethod fillMethod = FillMethod::Radial360;  // Filled only: how the partial fill grows
    int fillOrigin = 0;                             // Filled only: the edge or corner the fill starts from
    bool fillClockwise = true;                      // Filled radial only: direction of growth

  private:
    float fillAmount_ = 1.0f;  // Filled only: how much is drawn, [0, 1], default 1

  public:
    // Filled only: how much is drawn, [0, 1], default 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Visit(Fields& f) override;
};

}  // namespace zd
