/*
 * Reads the traffic template list from scene data and caches the pool manager.
 */
#include "drive/DemoScene.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(DemoScene)

void DemoScene::Visit(zd::Fields& f) {
    f.Field("templates", templates);
}

void DemoScene::Start() {
    poolObj = Stashbay::PoolsManager::Instance(engine());
}
