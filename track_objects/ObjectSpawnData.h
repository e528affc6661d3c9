#pragma once
// What the generator knows of the place it is filling, handed by value to
// every choice of a template and from there to the appearance rules.

namespace Corvane::InfiniteGenerator {

struct ObjectSpawnData {
    float largestScene = 0.0f;    // world units kept free of scenery at the platforms' end; 0 = none
    bool useWidthBuffer = false;  // the platform-to-scenery width buffer stays free as well
    int slotPositions = 0;  // lanes of the platform being filled (bit 0 left, 1 centre, 2 right); 0 = none
    int section = 0;        // the section settled by the last section set-up
    bool sectionTransition = false;  // a section change is pending and needs a transition piece
    int prevSection = 0;             // the section being left while a transition is pending
    bool turnSpawned = false;        // a turn platform is pending at the location being extended
};

}  // namespace Corvane::InfiniteGenerator
