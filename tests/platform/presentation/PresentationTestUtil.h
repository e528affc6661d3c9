#pragma once
// An engine with default options whose log is captured, for presentation tests.

#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd::test {

inline EngineOptions CapturingOptions(CapturedLog*& log) {
    EngineOptions options;
    auto captured = std::make_unique<CapturedLog>();
    log = captured.get();
    options.services.log = std::move(captured);
    return options;
}

struct PresentationFixture {
    CapturedLog* log = nullptr;
    Engine engine{CapturingOptions(log)};

    PresentationFixture() {
        engine.application().screenWidth = 800;
        engine.application().screenHeight = 600;
    }
};

}  // namespace zd::test
