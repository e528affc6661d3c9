#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/SettingValue.h"

namespace zd {

// Values the game keeps between runs, by key. A key holds one type at a time:
// reading it as another type gives the caller's default, as does a missing key.
// Setting a key of another type replaces it.
//
// The typed rules live here once; implementations only store and find values.
class Settings {
  public:
    virtual ~Settings() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const {
        const SettingValue* v = Find(key);
        return v != nullptr && KindOf(*v) == SettingKind::Int ? std::get<int>(*v) : defaultValue;
    }
    void SetInt(std::string_view key, int value) { Put(key, SettingValue(std::in_place_index<0>, value)); }

    float GetFloat(std::string_view key, float defaultValue = 0.0f) const {
        const SettingValue* v = Find(key);
        return v != nullptr && KindOf(*v) == SettingKind::Float ? std::get<float>(*v) : defaultValue;
    }
    void SetFloat(std::string_view key, float value) {
        Put(key, SettingValue(std::in_place_index<1>, value));
    }

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const {
        const SettingValue* v = Find(key);
        if (v != nullptr && KindOf(*v) == SettingKind::String) return std::get<std::string>(*v);
        return std::string(defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) {
        Put(key, SettingValue(std::in_place_index<2>, value));
    }

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { Erase(key); }
    void DeleteAll() { EraseAll(); }
    // Every Set and Delete is already stored when it returns; Save retries writes
    // that failed earlier (a full disk, a locked file).
    void Save() { Flush(); }
    // Every stored key with its value, in no particular order.
    using Visitor = std::function<void(std::string_view key, const SettingValue& value)>;
    void ForEach(const Visitor& visit) const { Each(visit); }

  protected:
    virtual const SettingValue* Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, SettingValue&& value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual void Flush() = 0;
    virtual void Each(const Visitor& visit) const = 0;
};

}  // namespace zd
