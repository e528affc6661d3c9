/*
 * Only a flag of exactly 2 removes the cover; other values leave it standing.
 */
#include "drive/UnlockCover.h"

#include "platform/core/Engine.h"

int ApplyUnlockCover(zd::Engine& engine, std::string_view key, const zd::Ref<zd::Node>& cover) {
    const int flag = engine.settings().GetInt(key);
    if (flag == 2 && cover) engine.Destroy(cover.get());
    return flag;
}
