/*
 * Compares the wanted state with the recorded one, so that create runs once, before the first
 * enable, and enable and disable alternate.
 */
#include "platform/core/Component.h"

#include "platform/core/Node.h"

namespace zd {

Engine& Component::engine() const {
    return node_->engine();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshTakingPart();
}

void Component::RefreshTakingPart() {
    if (destroyed_ || !node_) return;
    const bool nodeActive = node_->activeInHierarchy();  // false for template and staged nodes
    if (nodeActive && !created_) {
        created_ = true;
        EngineCreate();
        if (destroyed_) return;  // OnCreate may destroy its own component
    }
    const bool want = nodeActive && enabled_;
    if (want != taking_part_) {
        // Recorded before the call, so that a hook which switches this component again re-enters
        // with the state already up to date.
        taking_part_ = want;
        if (want) {
            EngineEnable();
        } else {
            EngineDisable();
        }
    }
    if (!nodeActive && created_) EngineNodeInactive();
}

}  // namespace zd
