/*
 * Copies one way, from label to 3D text, and quits at the first missing piece, so callers can run
 * it every frame without checking.
 */
#include "drive/TextMirror.h"

#include "platform/core/Node.h"
#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Text.h"

void MirrorText(const zd::Component& mirror, const zd::Node* source) {
    if (!source) return;
    const auto* label = source->GetComponent<zd::Text>();
    auto* shown = mirror.GetComponent<zd::TextMesh>();
    if (!label || !shown || shown->text == label->text) return;
    shown->text = label->text;
}
