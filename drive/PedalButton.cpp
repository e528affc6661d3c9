/*
 * Feeds the player's car with a pedal position and a steering value. Each frame Update settles
 * which pointer or key holds the pedal, then moves the position towards 1 or 0; the tilt steering
 * advances at the physics steps instead. Connect finds the car and offers this object as its input
 * source, and is repeated every frame until a car turns up.
 */
#include "drive/PedalButton.h"

#include "drive/PlayerVehicle.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/ui/EventSystem.h"
#include "platform/presentation/ui/Selectable.h"

ZD_DEFINE_COMPONENT(PedalButton)

void PedalButton::Visit(zd::Fields& f) {
    f.Field("sensitivity", sensitivity);
    f.Field("steeringSensitivity", steeringSensitivity);
    f.Field("steering", steering);
}

void PedalButton::Start() {
    Connect();
}

void PedalButton::Update() {
    TrackPointer();
    keyHeld = AcceleratorKeyHeld();
    const float step = sensitivity * time().deltaTime;
    // With sensitivity 3 and a 0.02 s frame the step is 0.06, so a full press takes 17 frames, the
    // last one clamped to 1.
    input = zd::Clamp01(pressing || keyHeld ? input + step : input - step);
    // A car that arrives after the scene's start is picked up when it appears.
    if (!vehicle_) Connect();
}

void PedalButton::OnPointerDown() {
    pressing = true;
}

void PedalButton::OnPointerUp() {
    pressing = false;
    pointer_ = kNoPointer;
}

// Update can't lower the pedal while disabled, so the position is zeroed here rather than left to
// fall.
void PedalButton::OnDisable() {
    OnPointerUp();
    keyHeld = false;
    input = 0.0f;
}

void PedalButton::OnAppPause(bool paused) {
    if (paused) OnPointerUp();
}

void PedalButton::OnAppFocus(bool focused) {
    if (!focused) OnPointerUp();
}

// At the default sensitivity a tilt of 0.25 gives 0.5, and 0.6 gives 1.2, which is clamped to 1.
float PedalButton::TiltShare() const {
    return zd::Clamp(engine().input().acceleration().x * steeringSensitivity, -1.0f, 1.0f);
}

void PedalButton::OnPhysicsStep() {
    if (const zd::VehicleController* car = vehicle_.get())
        steering.Step(TiltShare(), *car, time().fixedDeltaTime);
}

float PedalButton::Steering() {
    const zd::VehicleController* car = vehicle_.get();
    // Without a car there is nothing to base the tilt steering on, so the plain share is returned.
    return car ? steering.Steering(TiltShare(), *car) : TiltShare();
}

void PedalButton::TrackPointer() {
    const zd::Input& in = engine().input();
    // Touches (the mouse among them when it stands in for a finger).
    bool held = false;
    for (int i = 0; i < in.touchCount(); ++i) {
        const zd::Touch& t = in.GetTouch(i);
        const bool up = t.phase == zd::TouchPhase::Ended || t.phase == zd::TouchPhase::Canceled;
        // Only a touch that begins on the button can claim the pedal; a finger sliding onto it
        // can't, and a second finger is ignored while one holds.
        if (pointer_ == kNoPointer && t.phase == zd::TouchPhase::Began && Over(t.position)) {
            pointer_ = t.fingerId;
            OnPointerDown();
        }
        if (pointer_ == t.fingerId && !up) held = true;
    }
    // A mouse of its own, when it does not appear as a finger.
    if (!in.mouseAsTouch) {
        if (pointer_ == kNoPointer && in.GetMouseButtonDown(0) && Over(in.mousePosition())) {
            pointer_ = kMousePointer;
            OnPointerDown();
        }
        if (pointer_ == kMousePointer && in.GetMouseButton(0)) held = true;
    }
    // Also covers a finger that drops out of the touch list without an ending phase.
    if (pointer_ != kNoPointer && !held) OnPointerUp();
}

bool PedalButton::AcceleratorKeyHeld() const {
    const zd::Input& in = engine().input();
    return in.GetKey(zd::KeyCode::UpArrow) || in.GetKey(zd::KeyCode::W) || in.GetKey(zd::KeyCode::Space);
}

bool PedalButton::Over(glm::vec2 screen) const {
    if (const auto* control = GetComponent<zd::Selectable>(); control && !control->IsInteractable())
        return false;
    const zd::Node* hit = zd::EventSystem::current(engine()).RaycastUI(screen);
    return hit && hit->IsChildOf(&node());
}

void PedalButton::Connect() {
    zd::VehicleController* car = FindPlayerVehicle(engine());
    if (!car) return;
    vehicle_ = car;
    // The car is remembered even when another driver has it, which ends the search in Update.
    if (!DrivenFromTheCar(*car, this)) car->SetInputSource(this);
}

bool PedalButton::DrivenFromTheCar(const zd::VehicleController& car, const zd::VehicleInputSource* self) {
    for (const auto& c : car.node().components())
        if (const auto* source = dynamic_cast<const zd::VehicleInputSource*>(c.get());
            source && source != self)
            return true;
    return false;
}
