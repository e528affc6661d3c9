/*
 * Fetches both texts through the caches and compares them before writing, so a call in every frame
 * costs little while the label stands still.
 */
#include "drive/TextMirror.h"

#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Text.h"

void TextMirror::Copy(const zd::Component& mirror, const zd::Node* source) {
    if (!source) return;
    const zd::Text* label = label_.Get(*source);
    zd::TextMesh* shown = shown_.Get(mirror.node());
    if (!label || !shown || shown->text == label->text) return;
    shown->text = label->text;
}
