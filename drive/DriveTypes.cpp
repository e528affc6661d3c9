/*
 * Enters the drive mode's behaviours in the type registry, one Add per class, so the includes and
 * the calls change together when a behaviour is added or removed. RegisterDriveSceneTypes calls it
 * along with the other libraries' registrations, and LoadRaceScene loads its scene only after
 * that.
 */
#include "drive/DriveTypes.h"

#include "drive/AutoDriver.h"
#include "drive/Button_LoadScene.h"
#include "drive/CameraShake.h"
#include "drive/CarChaseCamera.h"
#include "drive/CarCrashReaction.h"
#include "drive/CarLockBadge.h"
#include "drive/CarPreview.h"
#include "drive/CrashFeedback.h"
#include "drive/DashboardGauges.h"
#include "drive/DemoScene.h"
#include "drive/DemoScene1.h"
#include "drive/EngineSound.h"
#include "drive/FPSDisplay.h"
#include "drive/KeyShortcut.h"
#include "drive/LoadSceneUP.h"
#include "drive/Manager_Game.h"
#include "drive/OffRoadGuard.h"
#include "drive/PassFeedback.h"
#include "drive/PedalButton.h"
#include "drive/SceneLoader.h"
#include "drive/Spawn3.h"
#include "drive/Spawn_platform.h"
#include "drive/aaa.h"
#include "drive/ad.h"
#include "drive/adsstart.h"
#include "drive/chevyunlock.h"
#include "drive/coin.h"
#include "drive/dragon.h"
#include "drive/f1unlock.h"
#include "drive/fenykovet.h"
#include "drive/gear.h"
#include "drive/kerek.h"
#include "drive/kezdokicsik3.h"
#include "drive/kezdoplatform.h"
#include "drive/kocsidestroy1.h"
#include "drive/loadscreen.h"
#include "drive/messenger.h"
#include "drive/multi.h"
#include "drive/musicload.h"
#include "drive/musicop.h"
#include "drive/nascarunlock1.h"
#include "drive/powerupsound.h"
#include "drive/rendeltun.h"
#include "drive/rotatepower.h"
#include "drive/rpm.h"
#include "drive/sky.h"
#include "drive/takaro2.h"
#include "drive/textmesh.h"
#include "platform/core/TypeInfo.h"

void RegisterDriveTypes(zd::TypeRegistry& registry) {
    // LoadRaceScene refuses a scene without one of these, and CrashFeedback and EngineSound read
    // the end of the run from its instance.
    registry.Add<Manager_Game>();
    registry.Add<CarCrashReaction>();
    registry.Add<OffRoadGuard>();
    registry.Add<chevyunlock>();
    registry.Add<CarLockBadge>();
    registry.Add<CarPreview>();
    registry.Add<f1unlock>();
    registry.Add<nascarunlock1>();
    registry.Add<takaro2>();
    registry.Add<coin>();
    // Two types with the same fields, kept apart because one holds the traffic-car templates and
    // the other the road pieces.
    registry.Add<DemoScene>();
    registry.Add<DemoScene1>();
    registry.Add<kezdoplatform>();
    registry.Add<kezdokicsik3>();
    registry.Add<Spawn_platform>();
    registry.Add<kocsidestroy1>();
    registry.Add<Spawn3>();
    // PutSelfDriver adds this one from code, on the tagged car; the entry here lets a data file
    // name it as well.
    registry.Add<AutoDriver>();
    registry.Add<CarChaseCamera>();
    registry.Add<DashboardGauges>();
    registry.Add<PedalButton>();
    // CrashFeedback looks for this beside the main camera and leaves the jolt out when there is
    // none.
    registry.Add<CameraShake>();
    registry.Add<CrashFeedback>();
    registry.Add<EngineSound>();
    registry.Add<PassFeedback>();
    registry.Add<KeyShortcut>();
    registry.Add<rpm>();
    registry.Add<gear>();
    registry.Add<textmesh>();
    registry.Add<kerek>();
    registry.Add<dragon>();
    registry.Add<aaa>();
    registry.Add<sky>();
    registry.Add<fenykovet>();
    registry.Add<rotatepower>();
    registry.Add<rendeltun>();
    registry.Add<powerupsound>();
    registry.Add<Button_LoadScene>();
    registry.Add<FPSDisplay>();
    registry.Add<LoadSceneUP>();
    registry.Add<SceneLoader>();
    registry.Add<ad>();
    registry.Add<adsstart>();
    registry.Add<loadscreen>();
    registry.Add<messenger>();
    registry.Add<multi>();
    registry.Add<musicload>();
    registry.Add<musicop>();
}
