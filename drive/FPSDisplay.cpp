/*
 * Counts its own Update calls in one static counter and draws the total as a label below the real
 * time since start.
 */
#include "drive/FPSDisplay.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/presentation/gui/Gui.h"

ZD_DEFINE_COMPONENT(FPSDisplay)

int FPSDisplay::frames = 0;

void FPSDisplay::Update() {
    ++frames;
}

void FPSDisplay::OnImmediateGui() {
    zd::Gui& gui = engine().Get<zd::Gui>();
    gui.Label(zd::Rect{200, 100, 300, 50}, "started since: " + std::to_string(time().realtimeSinceStartup));
    gui.Label(zd::Rect{200, 150, 300, 50}, "frames : " + std::to_string(frames));
}
