#pragma once
// A test hook shared by the run controller's collaborators: when a class's
// `callLog` points at one, each of its operations that the run controller
// drives appends "Class.Operation(arguments)" here, so one list shows the
// order of calls across every collaborator. Unset (the default) it costs a
// null check.

#include <string>
#include <vector>

namespace Corvane::Game {

struct CallLog {
    std::vector<std::string> calls;

    void Add(std::string call) { calls.push_back(std::move(call)); }
    void Clear() { calls.clear(); }
};

}  // namespace Corvane::Game
