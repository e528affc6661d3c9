#pragma once
// Lets a screen list an immediate-mode GUI style or skin among its settings:
//
//     zd::GuiStyle box;
//     void Visit(zd::Fields& f) override { GuiStyleFields r{box}; f.Field("box", r); }

#include "platform/core/Fields.h"
#include "platform/presentation/gui/GuiStyle.h"
#include "platform/presentation/gui/RectOffsetFields.h"

struct GuiStyleFields {
    zd::GuiStyle& s;
    void Visit(zd::Fields& f) {
        f.Field("name", s.name);
        f.Field("fontSize", s.fontSize);
        f.Field("alignment", s.alignment, zd::kTextAnchorNames);
        f.Field("textColor", s.textColor);
        zd::RectOffsetFields padding{s.padding};
        f.Field("padding", padding);
        zd::RectOffsetFields margin{s.margin};
        f.Field("margin", margin);
        f.Field("fixedWidth", s.fixedWidth);
        f.Field("fixedHeight", s.fixedHeight);
        f.Field("stretchWidth", s.stretchWidth);
        f.Field("stretchHeight", s.stretchHeight);
    }
};

struct GuiSkinFields {
    zd::GuiSkin& skin;
    void Visit(zd::Fields& f) {
        GuiStyleFields label{skin.label}, button{skin.button}, box{skin.box}, scrollView{skin.scrollView};
        f.Field("label", label);
        f.Field("button", button);
        f.Field("box", box);
        f.Field("scrollView", scrollView);
    }
};
