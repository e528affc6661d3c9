#pragma once
// Which numbered section of track the next platform or scenery piece belongs
// to. Only templates that list a section (or list none) may be placed in it.
//
// - None: always section 0.
// - ProbabilityRandom: at every platform the section changes with the
//   probability sectionList gives for the distance, to a section drawn from
//   startSection..endSection (the current one may come again).
// - ProbabilityLoop: the same chance, but a change moves to the next section
//   of startSection..endSection, back to the first after the last (and to the
//   first from a section outside the range).
// - Linear: sectionList gives the section number by distance, truncated
//   towards zero; platforms and scenery read it apart, each at its own pace.
// Under the two probability types scenery takes the section of the platform
// it stands beside (-1 while there is none).
//
// A range given backwards (startSection > endSection) is read as the same
// range forwards.

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "track_objects/DistanceValueList.h"

namespace Corvane::InfiniteGenerator {

class InfiniteObjectHistory;

class SectionSelection : public zd::Behaviour {
    ZD_COMPONENT(SectionSelection)
  public:
    static inline SectionSelection* instance = nullptr;  // the live section selection

    SectionSelectionType sectionSelectionType = SectionSelectionType::None;  // how the section changes
    bool useSectionTransitions = false;  // a change must be bridged by a transition piece; default false
    int startSection = 0;                // first section of the probability types' range
    int endSection = 0;                  // last section of that range
    DistanceValueList
        sectionList;  // by distance: the chance of a change at a platform, or (Linear) the section

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;

    // `distance`: the active location's platform distance for a platform,
    // its scenery distance for scenery.
    int GetSection(float distance, bool isSceneObject);
    // Back to section 0 with the lists read from the start again.
    void ResetValues();

    void Visit(zd::Fields& f) override;

  private:
    void Prepare();
    int NextProbabilitySection();

    DistanceValueList platformSectionList;  // Linear: sectionList as read for platforms
    DistanceValueList sceneSectionList;     // Linear: sectionList as read for scenery
    int activePlatformSection = 0;          // the section last handed out for a platform
    int activeSceneSection = 0;             // the section last handed out for scenery
    const InfiniteObjectHistory* infiniteObjectHistory = nullptr;  // the spawn history's live instance
    bool prepared = false;                                         // the lists are ready
};

}  // namespace Corvane::InfiniteGenerator
