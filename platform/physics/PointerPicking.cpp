// Press and release over a collider: the first finger that goes down picks
// the collider under it (OnPointerDown on that node's behaviours); when that
// finger comes up over the same collider, OnPointerRelease. Rays come from
// the main camera; 2D press targets are tested on the screen.

#include <cmath>
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/ui/RectTransform.h"

namespace zd {

namespace {

float Cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Inside a convex quadrilateral given in order (either winding).
bool InsideQuad(const glm::vec2 (&q)[4], glm::vec2 p) {
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross2(q[(i + 1) % 4] - q[i], p - q[i]);
        if (c == 0.0f) continue;
        if (sign == 0.0f) {
            sign = c;
        } else if ((c > 0.0f) != (sign > 0.0f)) {
            return false;
        }
    }
    return sign != 0.0f;
}

// Calls a pointer hook on the enabled behaviours of an active node.
template <class Call>
void SendPointer(Node& n, Call&& call) {
    for (std::size_t i = 0; i < n.components().size(); ++i) {
        if (!n.activeInHierarchy() || n.destroyed()) return;
        auto* b = dynamic_cast<Behaviour*>(n.components()[i].get());
        if (b && !b->destroyed() && b->isActiveAndEnabled()) call(*b);
    }
}

}  // namespace

Collider* PhysicsWorldImpl::Pick(glm::vec2 pixel) {
    Camera* cam = Camera::main(engine);
    // 2D press targets: the one nearest the camera wins.
    Collider* best2d = nullptr;
    float bestDepth = std::numeric_limits<float>::infinity();
    for (const ColliderRecord& r : colliders) {
        if (!r.collider || !r.built || r.kind != Collider::Shape::Box2D || r.collider->destroyed()) continue;
        if (cam && !((cam->cullingMask >> r.node->layer) & 1)) continue;
        float depth = 0.0f;
        bool inside = false;
        if (const auto* rt = r.node->GetComponent<RectTransform>()) {
            inside = rt->screenRect().Contains(pixel);
        } else if (cam) {
            const auto& box = static_cast<const BoxCollider2D&>(*r.collider);
            const glm::vec2 h = box.size * 0.5f;
            const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            glm::vec2 screen[4];
            bool inFront = true;
            for (int i = 0; i < 4; ++i) {
                const glm::vec3 w = r.node->TransformPoint(glm::vec3(box.offset + corners[i], 0.0f));
                const glm::vec3 s = cam->WorldToScreenPoint(w);
                if (s.z <= 0.0f) inFront = false;
                screen[i] = glm::vec2(s);
                depth += s.z * 0.25f;
            }
            inside = inFront && InsideQuad(screen, pixel);
        }
        if (inside && depth < bestDepth) {
            bestDepth = depth;
            best2d = r.collider;
        }
    }
    if (best2d) return best2d;
    if (!cam) return nullptr;
    const Ray ray = cam->ScreenPointToRay(pixel);
    RayFilter f;
    f.layerMask = cam->cullingMask;
    f.hitTriggers = owner.queriesHitTriggers;
    RaycastHit hit;
    const float reach = cam->farClipPlane - cam->nearClipPlane;
    if (!RaycastInternal(ray.origin, ray.direction, reach > 0.0f ? reach : 0.0f, f, hit)) return nullptr;
    return hit.collider;
}

void PhysicsWorldImpl::ProcessPointer() {
    Input& input = engine.input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (!pressActive) {
            if (t.phase != TouchPhase::Began) continue;
            pressActive = true;
            pressFinger = t.fingerId;
            owner.SyncTransforms();
            Collider* c = Pick(t.position);
            pressed = c;
            if (c) SendPointer(c->node(), [](Behaviour& b) { b.OnPointerDown(); });
            continue;
        }
        if (t.fingerId != pressFinger) continue;
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        pressActive = false;
        Collider* down = pressed.get();
        pressed.Reset();
        if (!down || t.phase == TouchPhase::Canceled) continue;
        owner.SyncTransforms();
        if (Pick(t.position) == down && !down->destroyed())
            SendPointer(down->node(), [](Behaviour& b) { b.OnPointerRelease(); });
    }
    // A finger that vanished without an end (input reset) ends the press.
    if (pressActive) {
        bool present = false;
        for (int i = 0; i < input.touchCount(); ++i)
            present = present || input.GetTouch(i).fingerId == pressFinger;
        if (!present) {
            pressActive = false;
            pressed.Reset();
        }
    }
}

}  // namespace zd
