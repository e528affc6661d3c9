/*
 * Hashes the given name and compares it with both stored hashes, rejecting an empty info first so
 * that no name matches it.
 */
#include "platform/presentation/animation/AnimatorStateInfo.h"

#include "platform/presentation/animation/Animator.h"

namespace zd {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (fullPathHash == 0 && shortNameHash == 0) return false;
    const int h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

}  // namespace zd
