/*
 * Connects the engine to the page's JavaScript: reads the connection kind as an integer code and
 * triggers the copy of stored settings, on demand or after each settings write.
 */
#include "platform/web/BrowserServices.h"

#include "platform/services/SqliteSettings.h"

extern "C" {
// platform/web/services.js
int zd_web_network();
void zd_web_sync_storage();
}

namespace zd {

NetworkReachability BrowserReachability::Current() {
    switch (zd_web_network()) {
        case 1:
            return NetworkReachability::ReachableViaCarrierDataNetwork;
        case 2:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        default:
            return NetworkReachability::NotReachable;
    }
}

void SyncBrowserStorage() {
    zd_web_sync_storage();
}

void SyncAfterEachWrite(Settings& settings) {
    // Settings of another kind stay without a hook.
    if (auto* stored = dynamic_cast<SqliteSettings*>(&settings)) stored->SetAfterWrite(&SyncBrowserStorage);
}

}  // namespace zd
