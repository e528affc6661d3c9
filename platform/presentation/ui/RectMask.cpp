/*
 * Tests a point against the enabled masks above a node and rejects it at the first whose rectangle
 * misses it, which makes nested masks intersect.
 */
#include "platform/presentation/ui/RectMask.h"

#include "platform/core/Node.h"
#include "platform/presentation/ui/RectTransform.h"

namespace zd {

ZD_DEFINE_COMPONENT(RectMask)

bool RectMask::Reaches(const Node& node, glm::vec2 screen) {
    // Starting at the parent leaves a mask's own node unclipped by it.
    for (const Node* p = node.parent(); p; p = p->parent()) {
        const auto* mask = p->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const auto* rt = p->GetComponent<RectTransform>();
        if (rt && !rt->screenRect().Contains(screen)) return false;
    }
    return true;
}

}  // namespace zd
