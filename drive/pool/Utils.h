#pragma once

#include <string>

namespace zd {
class Engine;
class Node;
}  // namespace zd

namespace Stashbay {

class Utils {
  public:
    Utils() = delete;

    // A new top-level node named name + "_Root". Also makes the top-level
    // node "Instances" when none exists (the root is not put under it).
    static zd::Node* CreateRoot(zd::Engine& engine, const std::string& name);
};

}  // namespace Stashbay
