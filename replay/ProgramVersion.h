#pragma once
// The program's version (the project's version in CMakeLists.txt): a
// recording names the version that made it, and replays only on that one.

const char* ProgramVersion();
