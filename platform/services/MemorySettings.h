#pragma once

#include "platform/services/Settings.h"

namespace zd {

// Settings that live only as long as the object: for tests and for runs that
// must leave nothing behind.
class MemorySettings final : public Settings {
  public:
    // How many times Save() was called; lets tests check that the game saves.
    int SaveCount() const { return saveCount_; }

  protected:
    const SettingValue* Find(std::string_view key) const override { return values_.Find(key); }
    void Put(std::string_view key, SettingValue&& value) override { values_.Put(key, std::move(value)); }
    void Erase(std::string_view key) override { values_.Erase(key); }
    void EraseAll() override { values_.Clear(); }
    void Flush() override { ++saveCount_; }
    void Each(const Visitor& visit) const override { values_.ForEach(visit); }

  private:
    SettingsMap values_;
    int saveCount_ = 0;
};

}  // namespace zd
