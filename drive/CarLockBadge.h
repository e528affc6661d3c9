#pragma once
// The badge on a locked car of the car screen, on the car's lock cover: it
// says what unlocks the car ("25,000 coins", from the unlock table) and,
// when the player taps the locked car, shakes the car's tile and says how
// far the balance is from it ("12,340 more coins") for a few seconds. The
// unlock cover alone decides whether the car is locked: it removes the
// cover, and this badge with it, once the car's stored flag says unlocked.
// Shaking and the hint run in real time, whatever the game's time scale.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class RectTransform;
class Text;
}  // namespace zd

class CarLockBadge final : public zd::Behaviour {
    ZD_COMPONENT(CarLockBadge)
  public:
    // --- settings, in declared order
    std::string unlockKey;            // the car's stored unlock flag ("blokk1"); names its price
    zd::Ref<zd::Text> priceText;      // shows the price, "25,000 coins"; optional
    zd::Ref<zd::Text> hint;           // shows how many coins are missing; its node is hidden until a tap
    zd::Ref<zd::RectTransform> tile;  // shaken when the locked car is tapped; optional

    static constexpr double kShakeSeconds = 0.45;
    static constexpr float kShakeDistance = 12.0f;  // canvas units, at the start of the shake
    static constexpr double kShakesPerSecond = 9.0;
    static constexpr double kHintSeconds = 2.5;

    // The lowest balance that unlocks the car, or -1 when unlockKey names no car.
    int price() const;
    // "25,000" for 25000: the digits grouped by threes.
    static std::string GroupedCoins(int coins);

    static void Describe(zd::TypeBuilder<CarLockBadge>& t);
    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnDisable() override;
    // Bound to the lock cover's button: the locked car was tapped.
    void Tapped();

  private:
    zd::Routine Shake();
    zd::Routine HideHint();

    float restX_ = 0.0f;  // the tile's place across while it shakes
    bool shaking_ = false;
};
