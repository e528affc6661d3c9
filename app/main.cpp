// zendrift: the game's executable.

#include <iostream>

#include "EngineDemo.h"
#include "platform/core/Engine.h"

int main() {
    zd::Engine engine;
    return zd::RunEngineDemo(engine, std::cout);
}
