#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"

namespace zd {

// True for an http:// or https:// URL (scheme in any case) with a host, no
// whitespace and no control characters: something a browser can be handed as
// one argument and nothing else.
bool IsOpenableUrl(std::string_view url);

// Opens web pages for the game. Refuses every other kind of URL with a warning.
// Keeps the list of URLs it accepted, for tests and for a headless run's record.
class UrlOpener {
  public:
    explicit UrlOpener(Log& log) : log_(log) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // False when the URL was refused or could not be handed on.
    bool Open(std::string_view url);
    const std::vector<std::string>& Opened() const { return opened_; }

  protected:
    virtual bool Launch(const std::string& url) = 0;
    Log& log_;

  private:
    std::vector<std::string> opened_;
};

// Opens nothing; only records.
class RecordingUrlOpener final : public UrlOpener {
  public:
    using UrlOpener::UrlOpener;

  protected:
    bool Launch(const std::string&) override { return true; }
};

// Starts `xdg-open URL` directly (posix_spawnp, the URL as its own argument; no
// shell ever sees it). When headless it only records.
class SystemUrlOpener final : public UrlOpener {
  public:
    SystemUrlOpener(Log& log, bool headless);
    ~SystemUrlOpener() override;

    // Whether an X11 or Wayland display is named in the environment.
    static bool DisplayAvailable();

  protected:
    bool Launch(const std::string& url) override;

  private:
    void ReapFinished();

    bool headless_;
    std::vector<pid_t> children_;  // launchers not yet waited for
};

}  // namespace zd
