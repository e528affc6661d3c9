/*
 * Opens the share dialog on a tap, with the score the controller holds at that moment; an unset
 * controller makes the tap do nothing.
 */
#include "social/BragButtonUp.h"

#include "social/FacebookManager.h"
#include "social/MockGameController.h"

ZD_DEFINE_COMPONENT(BragButtonUp)

void BragButtonUp::Visit(zd::Fields& f) {
    f.Field("gameController", gameController);
}

void BragButtonUp::OnPointerRelease() {
    if (gameController) FacebookManager::Instance(engine()).PostToWall(gameController->score);
}
