#pragma once
// An engine with default options whose log is captured, for presentation tests.

#include <memory>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd::test {

struct PresentationFixture {
    CapturedLog* log = nullptr;
    Engine engine{EngineBuilder().Log(log).Options()};

    PresentationFixture() {
        engine.application().screenWidth = 800;
        engine.application().screenHeight = 600;
    }
};

}  // namespace zd::test
