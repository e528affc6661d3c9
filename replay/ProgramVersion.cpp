/*
 * Returns the version macro's value; without that macro the build stops.
 */
#include "replay/ProgramVersion.h"

#ifndef ZD_PROGRAM_VERSION
#error "ZD_PROGRAM_VERSION is set by the build (the project's version)"
#endif

const char* ProgramVersion() {
    return ZD_PROGRAM_VERSION;
}
