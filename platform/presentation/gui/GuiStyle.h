#pragma once
// How an immediate-mode GUI control looks and sizes itself. Sizes are GUI
// pixels.

#include <string>

#include "platform/math/Color.h"
#include "platform/presentation/TextAnchor.h"

namespace zd {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

struct GuiStyle {
    std::string name;                              // for dumps ("label", "button", ...)
    int fontSize = 14;                             // pixels, > 0, default 14
    TextAnchor alignment = TextAnchor::UpperLeft;  // where content sits inside the padding
    Color textColor = Color::white;                // text colour before GUI.color tints it
    RectOffset padding;                            // space between the edge and the content
    RectOffset margin;                             // space kept free around the control in layouts
    float fixedWidth = 0.0f;                       // > 0: the layout width, whatever the content
    float fixedHeight = 0.0f;                      // > 0: the layout height, whatever the content
    bool stretchWidth = true;                      // takes the spare width of its layout group
    bool stretchHeight = false;                    // takes the spare height of its layout group
};

// The styles the GUI draws with unless a call passes its own.
struct GuiSkin {
    GuiStyle label{"label", 14, TextAnchor::UpperLeft, Color::white, {2, 2, 2, 2}, {4, 4, 4, 4}};
    GuiStyle button{"button", 14, TextAnchor::MiddleCenter, Color::white, {6, 6, 3, 3}, {4, 4, 4, 4}};
    GuiStyle box{"box", 14, TextAnchor::UpperCenter, Color::white, {4, 4, 4, 4}, {4, 4, 4, 4}};
    GuiStyle scrollView{
        "scrollview", 14,  TextAnchor::UpperLeft, Color::white, {0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f, 0.0f,
        true,         true};
};

}  // namespace zd
