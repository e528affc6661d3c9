#pragma once
// What a recorded run starts from, made again: an engine on the recorded
// frame time and seed, with stored settings of its own in memory (a copy of
// the recorded ones, so a replay never touches the player's progress) and
// a scripted network; then the recorded scene with the recorded driver.

#include "platform/core/Engine.h"
#include "replay/Recording.h"

zd::EngineOptions ReplayEngineOptions(const Recording& recording);

// Puts the driver on the scene's car (nothing for the player); false, logged,
// when a self-driver has no car tagged "kocsi" to sit on.
bool PutRecordedDriver(zd::Engine& engine, RunDriver driver, float skill);

// Loads the recorded scene (the engine's types and project already
// prepared) and puts the recorded driver on; false, logged, when either fails.
bool StartRecordedScene(zd::Engine& engine, const RecordingHeader& header);
