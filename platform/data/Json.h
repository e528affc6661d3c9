#pragma once
// The JSON flavour of designer files, and where a value sits in a document.
// Objects keep their keys in file order, so a dump lists settings in the
// order their component declares them. Paths read as error messages print
// them: $.nodes[0].components[1].settings.speed

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zd {

using Json = nlohmann::ordered_json;

class JsonPath {
  public:
    JsonPath() : text_("$") {}
    JsonPath Key(std::string_view key) const { return JsonPath(text_ + "." + std::string(key)); }
    JsonPath Index(std::size_t i) const { return JsonPath(text_ + "[" + std::to_string(i) + "]"); }
    const std::string& str() const { return text_; }

  private:
    explicit JsonPath(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace zd
