#pragma once
// Sizes the track's pools before a run, an addition of this project's own
// next to the catalogue, through its public operations only.
//
// The catalogue's pools are rings: a copy is taken at a template's cursor,
// and a copy still in use there makes the ring grow by one, even when other
// copies of it are free. Pieces do not leave play in the order they were
// taken (a branch not taken goes later than the track laid after it, a
// collected coin at once), so in a long run a ring keeps meeting copies in
// use until it is long enough that one turn of it outlasts the longest-lived
// copy: its pools grow, ever more rarely, for hours of play, and each growth
// makes a copy in the middle of a frame.
//
// Before the first frame, ahead of the generator (its node comes first in
// the scene), this behaviour readies the catalogue (its Init runs once;
// the generator's own call then does nothing) and makes every template's
// ring hold at least as many free copies as its kind's setting says, so
// that the first track and the run take copies from a ring of free ones.
// It takes that many copies from each pool (a free one is switched on so
// that the ring offers it only once) and lets every copy taken go again. A
// ring laid out so, with the cursor back at its first copy, meets a copy
// still in use only once pieces outlive one turn of it.

#include "platform/core/Behaviour.h"

namespace Corvane::Runner {

class RunnerPoolReserve : public zd::Behaviour {
    ZD_COMPONENT(RunnerPoolReserve)
  public:
    // --- settings, in declared order: copies per template of each kind, >= 0
    int platforms = 0;  // default 0
    int scenery = 0;    // default 0
    int obstacles = 0;  // default 0
    int coins = 0;      // default 0
    int powerUps = 0;   // default 0

    void Visit(zd::Fields& f) override;
    void Start() override;

    // Copies made (0 when the pools held enough).
    int madeCopies = 0;
};

}  // namespace Corvane::Runner
