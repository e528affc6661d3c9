#pragma once
// A recipient filter for the invite dialog, in the shape the social network
// takes: a text-keyed map with "name" (the group's name) and "user_ids" (the
// users in it). The game's invites use no filter, so nothing builds one yet.

#include <map>
#include <string>
#include <variant>
#include <vector>

class FBAppRequestsFilterGroup {
  public:
    using Value = std::variant<std::string, std::vector<std::string>>;

    FBAppRequestsFilterGroup(std::string name, std::vector<std::string> userIds);

    const std::map<std::string, Value>& entries() const { return entries_; }
    const std::string& name() const;
    const std::vector<std::string>& userIds() const;

  private:
    std::map<std::string, Value> entries_;
};
