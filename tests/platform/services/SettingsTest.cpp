// The typed rules every Settings implementation shares, run over each of them.
// For the SQLite one every check is also made after closing and reopening the file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "TempDir.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/SqliteSettings.h"

namespace zd {
namespace {

// Runs one set of typed checks against the in-memory and the SQLite settings, through two small
// wrappers that offer the same Get, Reopen and Quiet. A typical test writes through Get, calls
// Reopen, asks Get for the reference again and reads back. For memory Reopen does nothing, so the
// reads hit the live object; for SQLite the values have to come from the file. A reference taken
// before Reopen must not be used after it, which is why the writes sit in blocks of their own.
struct MemoryStore {
    MemorySettings settings;
    Settings& Get() { return settings; }
    void Reopen() {}
    bool Quiet() const { return true; }
};

// The members are destroyed in reverse order, so the settings close while the log and the
// directory still exist. Keep `settings` last.
struct SqliteStore {
    test::TempDir dir;
    CapturedLog log;
    std::unique_ptr<SqliteSettings> settings;
    SqliteStore() { Reopen(); }
    Settings& Get() { return *settings; }
    void Reopen() {
        // Without this reset the new store would be built before the assignment destroyed the old
        // one, and two connections would hold the file at once.
        settings.reset();
        settings = std::make_unique<SqliteSettings>(dir / "settings.db", log);
    }
    // One log serves every reopening, so a complaint from any earlier open still counts.
    bool Quiet() const { return log.Empty(); }
};

template <class Store>
class SettingsSemantics : public testing::Test {
  protected:
    Store store;
};

using Stores = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(SettingsSemantics, Stores);

TYPED_TEST(SettingsSemantics, ValuesOfEachTypeRoundTripExactly) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The explicit length keeps the byte after the NUL; built from the bare literal the string
    // would be just "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    {
        // `this->` is required because the fixture is a base class that depends on the type
        // parameter.
        Settings& s = this->store.Get();
        s.SetInt("int.zero", 0);
        s.SetInt("int.min", std::numeric_limits<int>::min());
        s.SetInt("int.max", std::numeric_limits<int>::max());
        s.SetFloat("float.tenth", 0.1f);
        s.SetFloat("float.negzero", -0.0f);
        s.SetFloat("float.inf", kInf);
        s.SetFloat("float.neginf", -kInf);
        s.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        s.SetFloat("float.denorm", std::numeric_limits<float>::denorm_min());
        s.SetFloat("float.max", std::numeric_limits<float>::max());
        s.SetString("str.empty", "");
        s.SetString("str.utf8", "r\xC3\xA9sum\xC3\xA9 \xE2\x9C\x93");
        s.SetString("str.nul", withNul);
        s.SetString("str.long", longText);
        s.SetInt("", 7);  // the empty key is a key like any other
        s.SetString("k\xC3\xA9y with 'quotes'; DROP TABLE settings", "v");
    }
    this->store.Reopen();
    Settings& s = this->store.Get();
    // The default of 5 tells a stored zero from an absent key.
    EXPECT_EQ(s.GetInt("int.zero", 5), 0);
    EXPECT_EQ(s.GetInt("int.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetFloat("float.tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("float.negzero", 1.0f), 0.0f);
    // -0.0f == 0.0f holds, so the comparison above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(s.GetFloat("float.negzero", 1.0f)));
    EXPECT_EQ(s.GetFloat("float.inf"), kInf);
    EXPECT_EQ(s.GetFloat("float.neginf"), -kInf);
    // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct value.
    EXPECT_TRUE(std::isnan(s.GetFloat("float.nan")));
    EXPECT_EQ(s.GetFloat("float.denorm"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetFloat("float.max"), std::numeric_limits<float>::max());
    EXPECT_TRUE(s.HasKey("str.empty"));
    EXPECT_EQ(s.GetString("str.empty", "default"), "");
    EXPECT_EQ(s.GetString("str.utf8"), "r\xC3\xA9sum\xC3\xA9 \xE2\x9C\x93");
    EXPECT_EQ(s.GetString("str.nul"), withNul);
    EXPECT_EQ(s.GetString("str.long"), longText);
    EXPECT_EQ(s.GetInt(""), 7);
    EXPECT_EQ(s.GetString("k\xC3\xA9y with 'quotes'; DROP TABLE settings"), "v");
    EXPECT_TRUE(this->store.Quiet());
}

TYPED_TEST(SettingsSemantics, ReadingAsAnotherTypeOrAMissingKeyGivesTheDefault) {
    {
        Settings& s = this->store.Get();
        s.SetInt("i", 3);
        s.SetFloat("f", 2.5f);
        s.SetString("s", "4");
    }
    this->store.Reopen();
    Settings& s = this->store.Get();
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    // No conversion takes place: 2.5f is not cut to 2 here, and the text "4" below does not become
    // the number 4.
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f"), "");
    EXPECT_EQ(s.GetInt("s"), 0);
    EXPECT_EQ(s.GetFloat("s", 9.0f), 9.0f);
    EXPECT_EQ(s.GetInt("missing", 11), 11);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetString("missing", "x"), "x");

    // Setting another type replaces the key, old type and all.
    s.SetString("i", "now text");
    this->store.Reopen();
    EXPECT_EQ(this->store.Get().GetInt("i", -2), -2);
    EXPECT_EQ(this->store.Get().GetString("i"), "now text");
}

TYPED_TEST(SettingsSemantics, HasDeleteAndDeleteAll) {
    {
        Settings& s = this->store.Get();
        EXPECT_FALSE(s.HasKey("a"));
        s.SetInt("a", 1);
        s.SetFloat("b", 2.0f);
        s.SetString("c", "3");
        s.DeleteKey("b");
        s.DeleteKey("never-set");  // harmless
        EXPECT_TRUE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_EQ(s.GetFloat("b", -1.0f), -1.0f);
    }
    this->store.Reopen();
    {
        Settings& s = this->store.Get();
        EXPECT_TRUE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_TRUE(s.HasKey("c"));
        s.DeleteAll();
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("c"));
        // A write after DeleteAll must outlive the reopening while the cleared keys stay gone, so
        // the order of the two has to hold in the file as well.
        s.SetInt("after", 5);
        s.Save();
    }
    this->store.Reopen();
    Settings& s = this->store.Get();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetInt("after"), 5);
    EXPECT_TRUE(this->store.Quiet());
}

}  // namespace
}  // namespace zd
