#pragma once
// A behaviour with methods registered by name, for designer-bound UI events.

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace zd::test {

class ClickTarget final : public Behaviour {
    ZD_COMPONENT(ClickTarget)
  public:
    std::vector<std::string>* calls = nullptr;  // where calls are written, if set
    std::vector<std::string> own;

    void Clicked() { Write("Clicked"); }
    void Kind(int k) { Write("Kind " + std::to_string(k)); }
    void Value(float v) {
        std::ostringstream s;
        s << "Value " << v;
        Write(s.str());
    }
    static void Describe(TypeBuilder<ClickTarget>& b) {
        b.Method("Clicked", &ClickTarget::Clicked);
        b.Method("Kind", &ClickTarget::Kind);
        b.Method("Value", &ClickTarget::Value);
    }

  private:
    void Write(std::string s) { (calls ? *calls : own).push_back(std::move(s)); }
};

}  // namespace zd::test
