#pragma once
// A prototype node tree that is never live. Instantiating it clones its nodes
// and components; settings are copied through each component's Visit and
// references that point inside the prototype are remapped to the clone.

#include <string>

#include "platform/core/Object.h"

namespace zd {

class Node;

class Template final : public Object {
  public:
    ~Template() override;
    const std::string& name() const { return name_; }
    // The prototype's root; build the template under it.
    Node& root() const { return *root_; }

  private:
    friend class Engine;
    Template(ObjectTable& table, std::string name, Node* root)
        : Object(table), name_(std::move(name)), root_(root) {}
    std::string name_;
    Node* root_;  // owned
};

}  // namespace zd
