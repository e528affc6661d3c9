/*
 * Reads the road-piece template list from scene data and caches the pool manager.
 */
#include "drive/DemoScene1.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(DemoScene1)

void DemoScene1::Visit(zd::Fields& f) {
    f.Field("templates", templates);
}

void DemoScene1::Start() {
    poolObj = Stashbay::PoolsManager::Instance(engine());
}
