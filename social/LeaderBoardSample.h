#pragma once
// The drive mode's web leaderboard screen, drawn with the immediate-mode GUI:
// the player's name and best score, the service's top ten (or "(loading...)"
// until a list has arrived) and a "Back" button that hides the screen. It
// submits the best score under the player's name at every draw; the scene's
// LeaderboardClient sends it once.
//
// Layout, with W x H the screen in whole pixels ("/" between whole numbers
// dividing whole): an area (W / 2 - (W / 1.2) x 0.5, 0, W / 1.2, H) styled
// `box` with left padding W / 9, holding a vertical group: the name and
// "Score: n" labels at font size H / 35, then one horizontal row per record,
// name and score each W / 2 wide at font size H / 20. "Back" at
// (W / 6, H - H / 6, W / 2, H / 7).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/presentation/gui/GuiStyle.h"

namespace zd {
class LeaderboardClient;
class Text;
}  // namespace zd

class LeaderBoardSample final : public zd::Behaviour {
    ZD_COMPONENT(LeaderBoardSample)
  public:
    static constexpr int kRowsShown = 10;

    int totalScore = 0;                      // the score submitted and shown; read once from best
    std::string playerName = "No_FB_Login";  // the name submitted and shown
    zd::AssetRef font;                       // setting: font of every label
    zd::GuiStyle box;                        // setting: style of the screen's area
    zd::LeaderboardClient* dl = nullptr;     // the scene's client, looked up at every draw
    zd::Ref<zd::Text> best;                  // setting: the results panel's best-score text

    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnImmediateGui() override;

  private:
    std::string scoreLine_;                  // "Score: n", made once
    std::vector<std::string> recordScores_;  // the shown records' scores in decimal
    std::uint32_t recordsVersion_ = 0;       // the client's list version they were made from
    const zd::LeaderboardClient* recordsFrom_ = nullptr;
};
