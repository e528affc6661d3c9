#pragma once
// A UI slider: a value kept within [minValue, maxValue] (rounded when
// wholeNumbers), reporting changes to onValueChanged, and moving its fill and
// handle rectangles to match. Dragging the pointer along it sets the value.

#include "platform/core/Ref.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Selectable.h"
#include "platform/presentation/ui/UiEvent.h"

namespace zd {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline constexpr EnumName kSliderDirectionNames[] = {
    {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};

class Slider final : public Selectable {
    ZD_COMPONENT(Slider)
  public:
    Ref<RectTransform> fillRect;    // stretched from the start to the value; optional
    Ref<RectTransform> handleRect;  // placed at the value; optional
    SliderDirection direction = SliderDirection::LeftToRight;  // where the minimum is

  private:
    float minValue_ = 0.0f;      // lower end, default 0
    float maxValue_ = 1.0f;      // upper end, default 1 (may be below minValue for a reversed slider)
    bool wholeNumbers_ = false;  // round the value to integers
    float value_ = 0.0f;         // current value, default 0

  public:
    UiEvent<float>
        onValueChanged;  // fired with the new value on every change; designer-bound calls are a setting

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    // The value as a fraction from minValue (0) to maxValue (1).
    float normalizedValue() const;

    // Each re-clamps the value and reports a change to onValueChanged.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    void SetValue(float v);
    void SetNormalizedValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDown(glm::vec2 screen) override { OnDrag(screen); }
    void OnDrag(glm::vec2 screen) override;
    void Visit(Fields& f) override;

  protected:
    void EngineCreate() override { UpdateVisuals(); }

  private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
};

}  // namespace zd
