#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace zd {

// What a stored key holds. The values are the `kind` column of the settings file,
// so they never change.
enum class SettingKind : int { Int = 0, Float = 1, String = 2 };

// Alternative index == SettingKind.
using SettingValue = std::variant<int, float, std::string>;

inline SettingKind KindOf(const SettingValue& value) {
    return static_cast<SettingKind>(value.index());
}

// Key -> value with lookups by string_view that do not build a std::string, so that
// reading an existing key allocates nothing.
class SettingsMap {
  public:
    const SettingValue* Find(std::string_view key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    // Inserts or replaces; replacing an existing key reuses its node.
    void Put(std::string_view key, SettingValue&& value) {
        const auto it = values_.find(key);
        if (it != values_.end()) {
            it->second = std::move(value);
        } else {
            values_.emplace(std::string(key), std::move(value));
        }
    }

    bool Erase(std::string_view key) {
        const auto it = values_.find(key);
        if (it == values_.end()) return false;
        values_.erase(it);
        return true;
    }

    void Clear() { values_.clear(); }
    std::size_t Size() const { return values_.size(); }

    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [key, value] : values_) visit(std::string_view(key), value);
    }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SettingValue, Hash, std::equal_to<>> values_;
};

}  // namespace zd
