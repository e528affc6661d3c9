#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

enum class LogLevel { Message, Warning, Error };

// Where the engine and the game report what happened. The engine owns one and
// passes it to whoever needs it; nothing reaches a log through a global.
class Log {
  public:
    virtual ~Log() = default;

    void Message(std::string_view text) { Write(LogLevel::Message, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The level's name as printed in front of a line ("message", "warning", "error").
std::string_view LogLevelName(LogLevel level);

// Writes each entry as one line on stderr: "[warning] text".
class StderrLog final : public Log {
  public:
    void Write(LogLevel level, std::string_view text) override;
};

// Drops everything; for code paths that must be given a log but have nobody to tell.
class NullLog final : public Log {
  public:
    void Write(LogLevel, std::string_view) override {}
};

// Keeps every entry so that tests can ask what was said.
class CapturedLog final : public Log {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    // Entries whose text is exactly `text`.
    std::size_t Count(std::string_view text) const;
    // Entries whose text contains `fragment`.
    std::size_t CountContaining(std::string_view fragment) const;
    // Entries at `level`.
    std::size_t CountAt(LogLevel level) const;
    // The most recent entry, or nullptr when nothing was logged.
    const Entry* Last() const { return entries_.empty() ? nullptr : &entries_.back(); }
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace zd
