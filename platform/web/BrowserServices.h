#pragma once
// The engine's services where the browser provides them: the network's state
// from the browser's online flag (and its connection type where it tells
// one), and the stored settings' folder kept in the browser's IndexedDB.
// The page mounts that folder (/zendrift, named to the game by
// ZENDRIFT_DATA_DIR) before the game starts and loads what an earlier visit
// stored (platform/desktop/web/page.js).

#include "platform/services/Reachability.h"

namespace zd {

class Settings;

// navigator.onLine: a page that is online reaches the internet through a
// local network, or a carrier's when the browser's connection type says
// "cellular".
class BrowserReachability final : public Reachability {
  public:
    NetworkReachability Current() override;
};

// Copies the stored folder to IndexedDB now, or as soon as the copy in
// progress ends. Calls while one is waiting are one copy.
void SyncBrowserStorage();

// Makes every write of `settings` (when it is SQLite settings) reach
// IndexedDB.
void SyncAfterEachWrite(Settings& settings);

}  // namespace zd
