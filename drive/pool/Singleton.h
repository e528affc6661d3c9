#pragma once
// A behaviour base with one static slot for the live instance of T. The slot
// is a handle, so an instance destroyed with its scene reads as absent and the
// next Instance call looks again. The slot answers only for the engine that
// asks: an instance living in another engine is looked up afresh.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace Stashbay {

template <class T>
class Singleton : public zd::Behaviour {
  public:
    static inline zd::Ref<T> instance;

    // The live instance, found in the scene on first use; none (with an
    // error in the log) when the scene has none.
    static T* Instance(zd::Engine& engine) {
        T* current = instance.get();
        if (current && &current->engine() == &engine) return current;
        instance = engine.template FindComponent<T>();
        if (!instance) {
            engine.log().Error("An instance of " + T::StaticType().name +
                               " is needed in the scene, but there is none.");
        }
        return instance.get();
    }
};

}  // namespace Stashbay
