#pragma once
// A short headless run of the engine on its own: a code-built scene whose
// behaviours instantiate from a template, wait in routines and send
// messages, printing what happened.

#include <ostream>

namespace zd {
class Engine;
int RunEngineDemo(Engine& engine, std::ostream& out);
}  // namespace zd
