#include "drive/DashboardGauges.h"

#include <charconv>
#include <cmath>

#include "drive/PlayerVehicle.h"
#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"

ZD_DEFINE_COMPONENT(DashboardGauges)

namespace {

// Writes a whole number into a label; short texts stay in the string's own buffer, so this allocates nothing.
void Show(zd::Text* label, float value) {
    if (!label) return;
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, zd::RoundToInt(value)).ptr;
    label->text.assign(buffer, end);
}

void ShowGear(zd::Text* label, int gear) {
    if (!label) return;
    if (gear < 0) {
        label->text.assign("R");
    } else if (gear == 0) {
        label->text.assign("N");
    } else {
        Show(label, static_cast<float>(gear));
    }
}

zd::Node* NodeOf(const zd::Ref<zd::RectTransform>& rect) {
    return rect ? &rect->node() : nullptr;
}

}  // namespace

void DashboardGauges::Visit(zd::Fields& f) {
    f.Field("RPMNeedleUI", RPMNeedleUI);
    f.Field("KMHNeedleUI", KMHNeedleUI);
    f.Field("RPMLabel", RPMLabel);
    f.Field("KMHLabel", KMHLabel);
    f.Field("GearLabel", GearLabel);
}

void DashboardGauges::Start() {
    Connect();
    StartRoutine("kmh", &DashboardGauges::kmh);
}

void DashboardGauges::Update() {
    // A car that arrives after the scene's start is picked up when it appears.
    if (!vehicle_) Connect();
}

zd::Routine DashboardGauges::kmh() {
    co_await zd::WaitForSeconds(kNeedleWait);
    zd::Node* kmhNode = engine().FindWithTag("kmh");
    zd::Node* rpmNode = engine().FindWithTag("rpm");
    KMHNeedle1 = kmhNode ? kmhNode : NodeOf(KMHNeedleUI);
    RPMNeedle1 = rpmNode ? rpmNode : NodeOf(RPMNeedleUI);
    GetNeedles();
}

void DashboardGauges::Connect() {
    zd::VehicleController* car = FindPlayerVehicle(engine());
    if (!car) return;
    vehicle_ = car;
    car->SetDashboard(this);
    GetNeedles();
}

void DashboardGauges::GetNeedles() {
    zd::VehicleController* car = vehicle_.get();
    if (!car) return;
    // Needles the car was given in the scene stay when none was found here.
    if (RPMNeedle1) car->rpmNeedle = RPMNeedle1;
    if (KMHNeedle1) car->kmhNeedle = KMHNeedle1;
}

void DashboardGauges::SetDashboard(float rpm, float kmh, int gear) {
    RPM = rpm;
    KMH = kmh;
    Gear = static_cast<float>(gear);
    Show(RPMLabel.get(), RPM);
    Show(KMHLabel.get(), KMH);
    ShowGear(GearLabel.get(), gear);
}
