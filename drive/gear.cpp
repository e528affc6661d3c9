/*
 * Start chooses the source node once, keeping the wired one when no node has the tag, and Update
 * passes it to the mirror.
 */
#include "drive/gear.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(gear)

void gear::Visit(zd::Fields& f) {
    f.Field("obj2", obj2);
}

void gear::Start() {
    if (zd::Node* source = engine().FindWithTag(kSourceTag)) obj2 = source;
}

void gear::Update() {
    mirror_.Copy(*this, obj2.get());
}
