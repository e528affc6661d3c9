/*
 * Passes the text's settings through Fields under fixed names, with the anchor and alignment enums
 * going through their name tables.
 */
#include "platform/presentation/render/TextMesh.h"

namespace zd {

ZD_DEFINE_COMPONENT(TextMesh)

void TextMesh::Visit(Fields& f) {
    f.Field("text", text);
    f.Field("font", font);
    f.Field("fontSize", fontSize);
    f.Field("characterSize", characterSize);
    f.Field("lineSpacing", lineSpacing);
    f.Field("anchor", anchor, kTextAnchorNames);
    f.Field("alignment", alignment, kTextAlignmentNames);
    f.Field("color", color);
}

}  // namespace zd
