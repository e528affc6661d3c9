/*
 * Implements the tree as light handles: a node pairs a shared pointer to the whole document with a
 * raw pointer to one value inside it. Parse makes the root handle, and operator[] and At pass the
 * same shared pointer on, so a child stays valid after the root handle is gone. Lookups and
 * conversions check the value's kind before reading it, which turns a mismatch into a null node or
 * an empty result.
 */
#include "platform/json/JsonNode.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/json/JsonParse.h"

namespace zd {

namespace {

// The limits are tested before the cast because converting an out-of-range double to int is
// undefined. So 3e9 gives the largest int, -2.9 gives -2 and NaN gives 0.
int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);  // truncates towards zero
}

}  // namespace

JsonNode JsonNode::Parse(std::string_view text) {
    auto doc = json_detail::ParseLimited(text, kMaxTextBytes, kMaxDepth);
    if (!doc) return {};
    // Taken before the move, which leaves `doc` empty.
    const Json* root = doc.get();
    return JsonNode(std::move(doc), root);
}

bool JsonNode::IsNull() const {
    return node_ == nullptr || node_->is_null();
}
bool JsonNode::IsObject() const {
    return node_ != nullptr && node_->is_object();
}
bool JsonNode::IsArray() const {
    return node_ != nullptr && node_->is_array();
}
bool JsonNode::IsString() const {
    return node_ != nullptr && node_->is_string();
}
bool JsonNode::IsNumber() const {
    return node_ != nullptr && node_->is_number();
}
bool JsonNode::IsBool() const {
    return node_ != nullptr && node_->is_boolean();
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    auto it = node_->find(key);
    if (it == node_->end()) return {};
    return JsonNode(root_, &*it);
}

JsonNode JsonNode::At(std::size_t index) const {
    if (!IsArray() || index >= node_->size()) return {};
    return JsonNode(root_, &(*node_)[index]);
}

std::size_t JsonNode::Count() const {
    return IsArray() || IsObject() ? node_->size() : 0;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    keys.reserve(node_->size());
    for (auto it = node_->begin(); it != node_->end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string JsonNode::Value() const {
    if (node_ == nullptr) return {};
    if (node_->is_string()) return node_->get_ref<const std::string&>();
    // Strings are returned above because dump would put quotes around them and escape their
    // contents.
    if (node_->is_number() || node_->is_boolean()) return node_->dump();
    return {};
}

int JsonNode::AsInt() const {
    if (node_ == nullptr) return 0;
    if (node_->is_number_integer()) {
        // The library counts unsigned values as integers too, so they are told apart first:
        // 18446744073709551615 read as a signed 64-bit value would turn into -1, while here it is
        // held to the largest int.
        if (node_->is_number_unsigned()) {
            auto u = node_->get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(u);
        }
        auto i = node_->get<std::int64_t>();
        if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(i);
    }
    if (node_->is_number_float()) return ClampToInt(node_->get<double>());
    if (node_->is_string()) {
        const std::string& s = node_->get_ref<const std::string&>();
        int value = 0;
        // from_chars skips no spaces and stops at the first character that does not fit, so the
        // end check below makes "42" give 42 but "42px" and "3.7" give 0.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // Strings beyond the int range saturate as numbers do, with the sign telling which end:
        // "-99999999999" gives the smallest int.
        if (ec == std::errc::result_out_of_range) {
            return !s.empty() && s[0] == '-' ? std::numeric_limits<int>::min()
                                             : std::numeric_limits<int>::max();
        }
        return ec == std::errc() && end == s.data() + s.size() ? value : 0;
    }
    return 0;
}

double JsonNode::AsDouble() const {
    if (node_ == nullptr) return 0.0;
    if (node_->is_number()) return node_->get<double>();
    if (node_->is_string()) {
        const std::string& s = node_->get_ref<const std::string&>();
        double value = 0.0;
        // Unlike AsInt, a string out of range gives 0 rather than a limit: "1e3" is 1000, "1e999"
        // is 0.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        return ec == std::errc() && end == s.data() + s.size() ? value : 0.0;
    }
    return 0.0;
}

bool JsonNode::AsBool() const {
    if (node_ == nullptr) return false;
    if (node_->is_boolean()) return node_->get<bool>();
    if (node_->is_number()) return node_->get<double>() != 0.0;
    // The match is exact, so the strings "True" and "1" are false although the number 1 is true.
    if (node_->is_string()) return node_->get_ref<const std::string&>() == "true";
    return false;
}

}  // namespace zd
