/*
 * Turns a distance along the track into the number of a section. GetSection runs Prepare itself,
 * so the lists are ready even when a caller comes before Start. The two probability types share
 * one list of chances and step on from the last platform section, so their answers depend on the
 * order of calls. Linear instead reads two private copies of the list, one for platforms and one
 * for scenery.
 */
#include "generation/SectionSelection.h"

#include <algorithm>

#include "generation/InfiniteObjectHistory.h"
#include "platform/core/Engine.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(SectionSelection, "SectionSelection")

namespace {
constexpr zd::EnumName kSectionSelectionTypeNames[] = {
    {"ProbabilityRandom", 0}, {"ProbabilityLoop", 1}, {"Linear", 2}, {"None", 3}};
}  // namespace

void SectionSelection::OnCreate() {
    instance = this;
}

void SectionSelection::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SectionSelection::Start() {
    Prepare();
}

void SectionSelection::Prepare() {
    // Start and GetSection both come here and the first one does the work. The type is read at
    // that moment, so a later switch to Linear would find its two lists unfilled.
    if (prepared) return;
    prepared = true;
    infiniteObjectHistory = InfiniteObjectHistory::instance;
    if (sectionSelectionType == SectionSelectionType::Linear) {
        // Two copies, because platforms and scenery are asked about different distances and each
        // list keeps its own reading position.
        for (DistanceValueList* list : {&platformSectionList, &sceneSectionList}) {
            *list = DistanceValueList(sectionList.loop, sectionList.loopBackToIndex);
            list->values = sectionList.values;
            list->Init();
        }
    } else {
        sectionList.Init();
    }
}

int SectionSelection::NextProbabilitySection() {
    const int lo = std::min(startSection, endSection);
    const int hi = std::max(startSection, endSection);
    if (sectionSelectionType == SectionSelectionType::ProbabilityRandom)
        return engine().random().Range(lo, hi + 1);
    const int current = activePlatformSection;
    // With a range of 2..4 the section goes 2, 3, 4, 2; a current section of 0 or 7, outside the
    // range, also leads to 2.
    return current >= lo && current < hi ? current + 1 : lo;
}

int SectionSelection::GetSection(float distance, bool isSceneObject) {
    Prepare();
    switch (sectionSelectionType) {
        case SectionSelectionType::ProbabilityRandom:
        case SectionSelectionType::ProbabilityLoop:
            if (isSceneObject) {
                // Prepare may have run before the history existed, so the lookup is repeated until
                // it finds one.
                if (!infiniteObjectHistory) infiniteObjectHistory = InfiniteObjectHistory::instance;
                activeSceneSection =
                    infiniteObjectHistory ? infiniteObjectHistory->GetFirstPlatformSection() : -1;
                return activeSceneSection;
            }
            // A draw for every platform, whether or not the section changes.
            if (engine().random().Value() < sectionList.GetValue(distance))
                activePlatformSection = NextProbabilitySection();
            return activePlatformSection;
        case SectionSelectionType::Linear:
            if (isSceneObject)
                return activeSceneSection = static_cast<int>(sceneSectionList.GetValue(distance));
            return activePlatformSection = static_cast<int>(platformSectionList.GetValue(distance));
        default:
            return 0;
    }
}

void SectionSelection::ResetValues() {
    activePlatformSection = 0;
    activeSceneSection = 0;
    // Rewinds the lists but leaves `prepared` set, so the next GetSection does not build them
    // again.
    if (sectionSelectionType == SectionSelectionType::Linear) {
        platformSectionList.ResetValues();
        sceneSectionList.ResetValues();
    } else {
        sectionList.ResetValues();
    }
}

void SectionSelection::Visit(zd::Fields& f) {
    f.Field("sectionSelectionType", sectionSelectionType, kSectionSelectionTypeNames);
    f.Field("useSectionTransitions", useSectionTransitions);
    f.Field("startSection", startSection);
    f.Field("endSection", endSection);
    f.Field("sectionList", sectionList);
}

}  // namespace Corvane::InfiniteGenerator
