/*
 * Checks CapturedLog, which keeps entries in memory for queries, and StderrLog, which writes each
 * entry to standard error as one line.
 */
#include "platform/services/Log.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(CapturedLog, RecordsLevelAndTextAndAnswersQueries) {
    CapturedLog log;
    // An empty log answers with null, so callers must check before reading the entry.
    EXPECT_EQ(log.Last(), nullptr);
    log.Message("loaded");
    log.Warning("slow frame");
    log.Error("missing receiver Foo");
    log.Warning("slow frame");

    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Count("slow frame"), 2u);
    EXPECT_EQ(log.Count("slow"), 0u);  // Count is exact; CountContaining takes fragments
    EXPECT_EQ(log.CountContaining("receiver"), 1u);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2u);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_EQ(log.Entries()[2].level, LogLevel::Error);
    ASSERT_NE(log.Last(), nullptr);
    EXPECT_EQ(log.Last()->level, LogLevel::Warning);
    EXPECT_EQ(log.Last()->text, "slow frame");

    log.Clear();
    EXPECT_TRUE(log.Empty());
    EXPECT_EQ(log.Last(), nullptr);
}

TEST(StderrLog, WritesOneLinePerEntryWithItsLevel) {
    StderrLog log;
    testing::internal::CaptureStderr();
    log.Message("a");
    log.Warning("b c");
    log.Error(std::string_view("d\0e", 3));  // a view, not a C string: the length counts
    const std::string out = testing::internal::GetCapturedStderr();
    // The array keeps the zero byte in the middle. Subtracting 1 from its size drops just the
    // terminator, and building the string from pointer and length stops it from ending at that
    // inner zero.
    constexpr char kWant[] = "[message] a\n[warning] b c\n[error] d\0e\n";
    EXPECT_EQ(out, std::string(kWant, sizeof kWant - 1));
}

}  // namespace
}  // namespace zd
