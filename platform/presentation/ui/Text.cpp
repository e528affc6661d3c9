/*
 * Visits the Graphic fields before Text's own, each under a fixed name, with name tables for the
 * two enums.
 */
#include "platform/presentation/ui/Text.h"

namespace zd {

ZD_DEFINE_COMPONENT(Text)

void Text::Visit(Fields& f) {
    Graphic::Visit(f);
    f.Field("text", text);
    f.Field("font", font);
    f.Field("fontSize", fontSize);
    f.Field("fontStyle", fontStyle, kFontStyleNames);
    f.Field("alignment", alignment, kTextAnchorNames);
    f.Field("lineSpacing", lineSpacing);
}

}  // namespace zd
