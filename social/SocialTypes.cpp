/*
 * Registers the component classes one by one in the caller's registry, then passes the same
 * registry to the platform's leaderboard registration. It keeps no state of its own, so what gets
 * registered depends only on the lines below. A new component needs both its include and its Add
 * line here.
 */
#include "social/SocialTypes.h"

#include "platform/core/TypeInfo.h"
#include "platform/leaderboard/LeaderboardTypes.h"
#include "social/BragButtonUp.h"
#include "social/Button_FBInvite.h"
#include "social/Button_FBLogin.h"
#include "social/Button_FBLogin1.h"
#include "social/Button_FBPost.h"
#include "social/FacebookButtonUp.h"
#include "social/InviteButtonUp.h"
#include "social/LbEntry.h"
#include "social/LeaderBoardSample.h"
#include "social/LoginWatch.h"
#include "social/Manager_Leaderboard.h"
#include "social/Manager_Menu.h"
#include "social/MenuManager.h"
#include "social/MockGameController.h"
#include "social/MockGiveResults.h"
#include "social/SaveManager.h"
#include "social/ScrollView.h"
#include "social/startFBLogin.h"

// FacebookManager is a per-engine object, not a component.
void RegisterSocialTypes(zd::TypeRegistry& registry) {
    // Forgetting a line here still compiles, since nothing else in this function refers to the
    // class; the gap shows only when the type is looked up.
    registry.Add<Manager_Menu>();
    registry.Add<MenuManager>();
    registry.Add<startFBLogin>();
    registry.Add<Button_FBLogin>();
    registry.Add<Button_FBLogin1>();
    registry.Add<FacebookButtonUp>();
    registry.Add<Button_FBInvite>();
    registry.Add<InviteButtonUp>();
    registry.Add<Button_FBPost>();
    registry.Add<BragButtonUp>();
    registry.Add<Manager_Leaderboard>();
    registry.Add<ScrollView>();
    registry.Add<LbEntry>();
    registry.Add<MockGameController>();
    registry.Add<MockGiveResults>();
    registry.Add<LeaderBoardSample>();
    registry.Add<SaveManager>();
    registry.Add<LoginWatch>();
    // The web leaderboard screen needs its client in the same scene.
    zd::RegisterLeaderboardTypes(registry);
}
