// Who meets whom, and trigger enter and exit.
//
// Solid pairs get Bullet's contact points for the solver. A pair with a
// trigger on one side only needs to know whether the shapes overlap: when the
// broadphase finds their boxes overlapping, the exact shape test of
// ShapeQueries decides, collider by collider (a rigid body stands for all its
// solid colliders), and no contact points are made. After the step the
// colliders that overlapped are compared with the pairs already overlapping.

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace zd {

namespace {

struct Side {
    bool isBody = false;  // the Bullet object is a rigid body (a compound of its solid colliders)
    int slot = -1;        // collider slot, or body slot when isBody
    int body = -1;        // the body that carries it, -1 for static
    bool trigger = false;
    bool dynamic = false;
    bool empty = false;  // a body with no solid collider meets nothing
};

}  // namespace

static Side Describe(const PhysicsWorldImpl& w, const btCollisionObject* o) {
    Side s;
    s.slot = o->getUserIndex();
    if (o->getUserIndex2() == kBodyObject) {
        const BodyRecord& b = w.bodies[static_cast<std::size_t>(s.slot)];
        s.isBody = true;
        s.body = s.slot;
        s.dynamic = !b.kinematic;
        s.empty = b.solids.empty();
    } else {
        const ColliderRecord& r = w.colliders[static_cast<std::size_t>(s.slot)];
        s.body = r.body;
        s.trigger = r.trigger;
        s.dynamic = r.body >= 0 && !w.bodies[static_cast<std::size_t>(r.body)].kinematic && !r.trigger;
    }
    return s;
}

// Pairs that can never meet: two static colliders, a body without colliders.
bool ZdPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const Side sa = Describe(*impl, oa);
    const Side sb = Describe(*impl, ob);
    if (sa.empty || sb.empty) return false;
    if (sa.body < 0 && sb.body < 0) return false;
    if (sa.body >= 0 && sa.body == sb.body) return false;
    return true;
}

int PhysicsWorldImpl::ResolveCollider(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex2() == kColliderObject) return o->getUserIndex();
    const BodyRecord& b = bodies[static_cast<std::size_t>(o->getUserIndex())];
    if (childIndex < 0 || childIndex >= static_cast<int>(b.solids.size())) return -1;
    return b.solids[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorldImpl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                    const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Side s0 = Describe(*this, o0);
    const Side s1 = Describe(*this, o1);
    bool meet = !s0.empty && !s1.empty && !(s0.body >= 0 && s0.body == s1.body);
    if (meet) {
        if (s0.trigger || s1.trigger) {
            meet = s0.body >= 0 || s1.body >= 0;  // a trigger needs a rigid body on one side
        } else {
            meet = s0.dynamic || s1.dynamic;  // solids push only when one side can move
        }
    }
    if (meet && !s0.isBody && !s1.isBody) {
        meet = LayersMeet(colliders[static_cast<std::size_t>(s0.slot)].node->layer,
                          colliders[static_cast<std::size_t>(s1.slot)].node->layer);
    }
    if (!meet) {
        // Leave no stale points behind for the solver or the trigger pass.
        if (pair.m_algorithm) {
            manifoldScratch.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifoldScratch);
            for (int i = 0; i < manifoldScratch.size(); ++i) manifoldScratch[i]->clearManifold();
        }
        return;
    }
    if (s0.trigger || s1.trigger) {
        TouchTriggers(o0, o1);
        return;
    }
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = d.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
    if (s0.isBody || s1.isBody) FilterCompoundPoints(pair);
}

// A rigid body's colliders may sit on different layers: drop the points of child pairs the matrix keeps
// apart.
void PhysicsWorldImpl::FilterCompoundPoints(btBroadphasePair& pair) {
    manifoldScratch.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifoldScratch);
    for (int m = 0; m < manifoldScratch.size(); ++m) {
        btPersistentManifold* manifold = manifoldScratch[m];
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            const int a = ResolveCollider(manifold->getBody0(), pt.m_index0);
            const int b = ResolveCollider(manifold->getBody1(), pt.m_index1);
            if (a < 0 || b < 0) continue;
            if (!LayersMeet(colliders[static_cast<std::size_t>(a)].node->layer,
                            colliders[static_cast<std::size_t>(b)].node->layer))
                manifold->removeContactPoint(i);
        }
    }
}

// One side of a trigger pair is always a standalone collider (triggers stay out of the bodies'
// compounds); the other is a collider or a body's solid colliders.
void PhysicsWorldImpl::TouchTriggers(const btCollisionObject* o0, const btCollisionObject* o1) {
    if (o0->getUserIndex2() != kColliderObject) std::swap(o0, o1);
    if (o0->getUserIndex2() != kColliderObject) return;
    const int slot0 = o0->getUserIndex();
    const ColliderRecord& r0 = colliders[static_cast<std::size_t>(slot0)];
    const ShapePose pose0 = PoseOf(o0->getWorldTransform());
    auto touch = [&](int slot1, const btTransform& t1) {
        const ColliderRecord& r1 = colliders[static_cast<std::size_t>(slot1)];
        if (!LayersMeet(r0.node->layer, r1.node->layer)) return;
        if (ShapesOverlap(r0.desc, pose0, r1.desc, PoseOf(t1))) touching.push_back({slot0, slot1});
    };
    if (o1->getUserIndex2() == kColliderObject) {
        touch(o1->getUserIndex(), o1->getWorldTransform());
        return;
    }
    const BodyRecord& b = bodies[static_cast<std::size_t>(o1->getUserIndex())];
    const btTransform& bodyPose = o1->getWorldTransform();
    for (int s : b.solids)
        if (colliders[static_cast<std::size_t>(s)].childIndex >= 0)
            touch(s, bodyPose * colliders[static_cast<std::size_t>(s)].childLocal);
}

void PhysicsWorldImpl::CollectTriggers() {
    for (auto& p : pairs) p.seen = false;
    newPairs.clear();
    for (const TriggerTouch& t : touching) {
        int a = t.slotA;
        int b = t.slotB;
        if (a == b) continue;
        const ColliderRecord* ra = &colliders[static_cast<std::size_t>(a)];
        const ColliderRecord* rb = &colliders[static_cast<std::size_t>(b)];
        if (!ra->collider || !rb->collider || ra->collider->destroyed() || rb->collider->destroyed())
            continue;
        if (ra->sequence > rb->sequence) {
            std::swap(a, b);
            std::swap(ra, rb);
        }
        bool known = false;
        for (auto& p : pairs)
            if (p.slotA == a && p.slotB == b && p.seqA == ra->sequence && p.seqB == rb->sequence) {
                p.seen = true;
                known = true;
                break;
            }
        if (!known)
            for (const auto& p : newPairs)
                if (p.slotA == a && p.slotB == b) {
                    known = true;
                    break;
                }
        if (!known) newPairs.push_back({a, b, ra->id, rb->id, ra->sequence, rb->sequence, true});
    }
    touching.clear();
    // Exits in the order the pairs met, then enters in registration order.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (!pairs[i].seen)
            events.push_back({pairs[i].idA, pairs[i].idB, pairs[i].seqA, pairs[i].seqB, false});
    std::erase_if(pairs, [](const TriggerPair& p) { return !p.seen; });
    std::sort(newPairs.begin(), newPairs.end(), [](const TriggerPair& x, const TriggerPair& y) {
        return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
    });
    for (const auto& p : newPairs) {
        events.push_back({p.idA, p.idB, p.seqA, p.seqB, true});
        pairs.push_back(p);
    }
}

void PhysicsWorldImpl::DropPairs(int slot) {
    std::erase_if(pairs, [slot](const TriggerPair& p) { return p.slotA == slot || p.slotB == slot; });
}

void PhysicsWorldImpl::DispatchTriggers() {
    if (events.empty()) return;
    dispatching.swap(events);
    for (const TriggerEvent& e : dispatching) {
        auto* a = dynamic_cast<Collider*>(ObjectTable::Find(e.idA));
        auto* b = dynamic_cast<Collider*>(ObjectTable::Find(e.idB));
        // A collider that left the world (or was destroyed) since the step gets no call, nor does its
        // partner.
        if (!a || !b || a->destroyed() || b->destroyed()) continue;
        if (a->sequence() != e.seqA || b->sequence() != e.seqB) continue;
        SendTrigger(*a, *b, e.enter);
        // The first side may have parked itself (a pool hand-back); the second still hears of the event.
        if (a->destroyed() || b->destroyed() || b->sequence() != e.seqB) continue;
        SendTrigger(*b, *a, e.enter);
    }
    dispatching.clear();
}

// Calls every behaviour on the collider's node, then on its rigid body's node when that is another one.
// A disabled behaviour on an active node is called too: being disabled stops
// frame calls, not notifications.
void PhysicsWorldImpl::SendTrigger(Collider& self, Collider& other, bool enter) {
    Node* targets[2] = {&self.node(), nullptr};
    if (self.slot_ >= 0) {
        const int body = colliders[static_cast<std::size_t>(self.slot_)].body;
        if (body >= 0) {
            Node* bodyNode = bodies[static_cast<std::size_t>(body)].node;
            if (bodyNode != &self.node()) targets[1] = bodyNode;
        }
    }
    const ObjectId otherId = other.Id();
    for (Node* n : targets) {
        if (!n) continue;
        for (std::size_t i = 0; i < n->components().size(); ++i) {
            if (!n->activeInHierarchy() || n->destroyed()) break;
            if (ObjectTable::Find(otherId) != &other) return;
            auto* beh = dynamic_cast<Behaviour*>(n->components()[i].get());
            if (!beh || beh->destroyed()) continue;
            if (enter) {
                beh->OnVolumeEnter(other);
            } else {
                beh->OnVolumeExit(other);
            }
        }
    }
}

}  // namespace zd
