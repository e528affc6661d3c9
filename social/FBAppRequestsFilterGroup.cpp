/*
 * Stores a group name and its user ids in one keyed map and reads them back by type.
 */
#include "social/FBAppRequestsFilterGroup.h"

#include <utility>

FBAppRequestsFilterGroup::FBAppRequestsFilterGroup(std::string name, std::vector<std::string> userIds) {
    entries_.emplace("name", std::move(name));
    entries_.emplace("user_ids", std::move(userIds));
}

const std::string& FBAppRequestsFilterGroup::name() const {
    // The key and the type must match what the constructor stored, or at() or get() throws.
    return std::get<std::string>(entries_.at("name"));
}

const std::vector<std::string>& FBAppRequestsFilterGroup::userIds() const {
    return std::get<std::vector<std::string>>(entries_.at("user_ids"));
}
