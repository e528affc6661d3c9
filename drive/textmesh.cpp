/*
 * Start resolves the label by tag just once; Update then hands it to mirror_ each frame.
 */
#include "drive/textmesh.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(textmesh)

void textmesh::Visit(zd::Fields& f) {
    f.Field("obj", obj);
}

void textmesh::Start() {
    if (zd::Node* source = engine().FindWithTag(kSourceTag)) obj = source;
}

void textmesh::Update() {
    mirror_.Copy(*this, obj.get());
}
