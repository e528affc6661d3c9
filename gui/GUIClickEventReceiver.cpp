/*
 * Carries out one menu button's action, chosen by clickType, once the shared click delay accepts
 * the tap. Scene loads go through LoadRace or, by message, through a loader on the same node.
 * Pausing is split in two: OnClick shows the overlay and starts Example, which later stops time,
 * holds the car and silences the sound. Resume undoes these three and hides the overlay.
 */
#include "gui/GUIClickEventReceiver.h"

#include "game/shared/EnumNames.h"
#include "gui/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/audio/AudioListener.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(GUIClickEventReceiver, "GUIClickEventReceiver")

void GUIClickEventReceiver::Describe(zd::TypeBuilder<GUIClickEventReceiver>& t) {
    t.Method("OnClick", &GUIClickEventReceiver::OnClick);
}

void GUIClickEventReceiver::Visit(zd::Fields& f) {
    f.Field("clickType", clickType, kClickTypeNames);
    f.Field("credits", credits);
    f.Field("menuk", menuk);
    f.Field("Start1", Start1);
    f.Field("Start2", Start2);
    f.Field("pause", pause);
    f.Field("storePageUrl", storePageUrl);
}

// Every scene with a menu button starts with sound and running game time.
void GUIClickEventReceiver::Start() {
    // A scene may be loaded from a paused race, where Example has left the volume and the time
    // scale at 0, and the code that loads it does not restore them.
    zd::AudioListener::SetVolume(engine(), 1.0f);
    engine().SetTimeScale(1.0f);
}

// CanClick is asked once per tap, since asking also restarts the delay. A refused tap ends here
// without any action.
void GUIClickEventReceiver::OnClick() {
    // Without a GUI manager in the scene there is no shared delay to apply.
    if (GUIManager* gui = GUIManager::instance.get(); gui && !gui->CanClick()) return;

    switch (clickType) {
        case ClickType::StartGame:
            if (menuk) menuk->SetActive(false);
            if (Start1) Start1->SetActive(true);
            break;
        case ClickType::Restart:
            LoadRace("RaceCar2");
            break;
        case ClickType::Restart2:
            LoadRace("RaceCar3");
            break;
        case ClickType::Restart3:
            LoadRace("RaceCar4");
            break;
        case ClickType::MainMenu:
        case ClickType::MainMenuRestart:
            LoadRace("RaceCarmenu");
            break;
        case ClickType::Restart4:
            LoadRace("RaceCar5");
            break;
        case ClickType::Restart5:
            LoadRace("RaceCar6");
            break;
        case ClickType::Pause:
            if (pause) pause->SetActive(true);
            StartRoutine("Example", &GUIClickEventReceiver::Example);
            break;
        case ClickType::Resume: {
            // The car is looked up again, so Resume does not depend on Example having found one.
            // Clearing the constraints removes all of them, not just the one Example sets.
            car = engine().FindWithTag("kocsi");
            engine().SetTimeScale(1.0f);
            zd::AudioListener::SetVolume(engine(), 1.0f);
            if (pause) pause->SetActive(false);
            if (car)
                if (auto* body = car->GetComponent<zd::Rigidbody>())
                    body->constraints = zd::FreezeFlags::None;
            break;
        }
        // The value's name does not tell its effect: it erases everything in the settings store,
        // including the "multi" entry that LoadRace writes.
        case ClickType::Facebook:
            engine().settings().DeleteAll();
            break;
        case ClickType::creditski:
            if (credits) credits->SetActive(false);
            break;
        case ClickType::Mute:
            if (credits) credits->SetActive(true);
            break;
        case ClickType::kocsi2:
            LoadFromSceneLoader();
            break;
        case ClickType::kocsi1:
            // The panel is shown before the message goes out, so it is already up when the loader
            // gets its request.
            if (Start2) Start2->SetActive(true);
            LoadFromSceneLoader();
            break;
        case ClickType::pro:
            engine().urlOpener().Open(storePageUrl);
            break;
        default:
            break;  // Stats, EndGame and the unnamed values have no action
    }
}

// Shared by the restart and main menu buttons, so each of them leaves "multi" at 0. Loads through
// the scene loader do not pass here and leave the entry alone.
void GUIClickEventReceiver::LoadRace(const char* scene) {
    engine().LoadScene(scene);
    engine().settings().SetInt("multi", 0);
}

// The drive mode's scene loader on this node answers the named message
// "LOAD"; a button without one does nothing.
void GUIClickEventReceiver::LoadFromSceneLoader() {
    engine().SendMessage(node(), kLoadMessage, {}, false);
}

// Pausing shows the overlay at once and freezes the race a quarter second later.
zd::Routine GUIClickEventReceiver::Example() {
    car = engine().FindWithTag("kocsi");
    co_await zd::WaitForSeconds(0.25);
    engine().SetTimeScale(0.0f);
    // Tested after the wait, because the car may have gone during the quarter second; time and
    // sound stop even without a car.
    if (car)
        if (auto* body = car->GetComponent<zd::Rigidbody>())
            body->constraints = zd::FreezeFlags::FreezePositionY;
    zd::AudioListener::SetVolume(engine(), 0.0f);
}

}  // namespace Corvane::Game
