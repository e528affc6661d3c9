#pragma once
// One entry of the immediate-mode GUI's draw list. Rectangles are screen
// pixels in GUI space: origin at the top left, y down, after GUI.matrix.

#include <cstdint>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/presentation/TextAnchor.h"
#include "platform/presentation/gui/GuiStyle.h"

namespace zd {

class Texture2D;

enum class GuiDrawKind {
    Label,       // text and/or image, no frame
    Box,         // framed text and/or image
    Button,      // a clickable frame
    Texture,     // DrawTexture
    Background,  // the frame of a styled area or layout group
};

enum class GuiControlState { Normal, Hover, Active, Disabled };

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GuiDrawCommand {
    GuiDrawKind kind = GuiDrawKind::Label;
    Rect rect;                     // where the control is
    Rect clip;                     // draw only inside this
    std::uint32_t textOffset = 0;  // into the GUI's text store; read with Gui::TextOf
    std::uint32_t textLength = 0;
    std::shared_ptr<Texture2D> texture;  // image content or DrawTexture's texture
    int assetTexture = -1;               // DrawTexture of a file: index for Gui::AssetName
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    bool alphaBlend = true;           // Texture: blend with what is beneath, else draw opaque
    Rect drawRect;                    // Texture: the part of rect covered (fitted when the aspect is known)
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // Texture: the part of the texture shown
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::white;
    RectOffset padding;          // content inset, already scaled by GUI.matrix
    Color color = Color::white;  // GUI.color at the call
    GuiControlState state = GuiControlState::Normal;
    int controlId = -1;  // buttons: position among the pass's controls
};

}  // namespace zd
