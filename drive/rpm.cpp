/*
 * Looks the label up once, in Start; a tagged node found there replaces the wired obj2.
 */
#include "drive/rpm.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(rpm)

void rpm::Visit(zd::Fields& f) {
    f.Field("obj2", obj2);
}

void rpm::Start() {
    if (zd::Node* source = engine().FindWithTag(kSourceTag)) obj2 = source;
}

void rpm::Update() {
    mirror_.Copy(*this, obj2.get());
}
