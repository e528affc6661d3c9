/*
 * Keeps a number inside a range and shows it by moving the anchors of the fill and handle.
 * Programmatic setters and pointer drags meet in Set(), which constrains the value, lays out the
 * visuals and then notifies if asked. Loading bypasses Set(), and EngineCreate() brings the
 * visuals in line.
 */
#include "platform/presentation/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/math/Scalar.h"

namespace zd {

ZD_DEFINE_COMPONENT(Slider)

float Slider::Constrain(float v) const {
    // The ends may be given in either order, but std::clamp needs lo <= hi.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    // NaN would pass through std::clamp and never equal value_, so each Set() would count as a
    // change.
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (Approximately(minValue_, maxValue_)) return 0.0f;
    return InverseLerp(minValue_, maxValue_, value_);
}

void Slider::Set(float v, bool notify) {
    const float next = Constrain(v);
    if (next == value_) {
        UpdateVisuals();  // the direction or range may have changed all the same
        return;
    }
    value_ = next;
    // Done before the event, so listeners find the rectangles already matching the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetNormalizedValue(float v) {
    // The lerp follows the ends as given: from 10 to 0, v = 0.25 sets 7.5.
    Set(LerpUnclamped(minValue_, maxValue_, Clamp01(v)), true);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::OnDrag(glm::vec2 screen) {
    const auto* rt = node().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->screenRect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // A rect without extent yields 0 instead of dividing by zero.
    float t = horizontal ? (r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f)
                         : (r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f);
    // Pointer fractions grow rightwards and upwards, so these two directions flip them: 0.2 from
    // the left becomes 0.8.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

// The fill spans from the minimum's edge to the value; the handle sits at the value.
void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // For t = 0.25 the fill covers 0 to 0.25, or 0.75 to 1 when reversed. The other axis keeps
        // its anchors.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::Visit(Fields& f) {
    Selectable::Visit(f);
    f.Field("fillRect", fillRect);
    f.Field("handleRect", handleRect);
    f.Field("direction", direction, kSliderDirectionNames);
    f.Field("minValue", minValue_);
    f.Field("maxValue", maxValue_);
    f.Field("wholeNumbers", wholeNumbers_);
    f.Field("value", value_);
    // Waits until the range and wholeNumbers have been read. Assigning directly keeps loading from
    // firing onValueChanged.
    if (f.Reading()) value_ = Constrain(value_);
    f.Field("onValueChanged", onValueChanged.persistentCalls);
}

}  // namespace zd
