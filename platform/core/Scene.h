#pragma once
// A loaded scene: its name, build index and root nodes in order; and the
// asynchronous load that a game polls once per frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zd {

class Engine;
class Node;

struct Scene {
    std::string name;
    int buildIndex = -1;
    std::vector<Node*> roots;  // owned, in scene order
};

// Builds a scene's nodes; returns false (after logging why) to refuse the load.
using SceneBuilder = std::function<bool(Engine&)>;

class AsyncOperation {
  public:
    bool isDone() const { return isDone_; }
    float progress() const { return progress_; }

  private:
    friend class Engine;
    bool isDone_ = false;
    float progress_ = 0.0f;
    int framesLeft_ = 0;
    std::string scene;
};

}  // namespace zd
