/*
 * Adds the rendering, UI, animation and audio component classes to the type registry it is given,
 * with one Add call per class. A new component of these kinds needs both its header and its own
 * Add line here.
 */
#include "platform/presentation/PresentationTypes.h"

#include "platform/core/TypeInfo.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/animation/Animator.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/Atmosphere.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/Light.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/render/SpriteRenderer.h"
#include "platform/presentation/render/TextMesh.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectMask.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/ScrollRect.h"
#include "platform/presentation/ui/Slider.h"
#include "platform/presentation/ui/Text.h"
#include "platform/presentation/ui/VerticalLayoutGroup.h"

namespace zd {

// The types are named at compile time, so each class's own header is included above. The header of
// this function only forward-declares TypeRegistry, which is why TypeInfo.h is included too. The
// registry is borrowed for the call: nothing here keeps a reference to it or holds state of its
// own.
void RegisterPresentationTypes(TypeRegistry& types) {
    types.Add<MeshRenderer>();
    types.Add<Camera>();
    types.Add<Light>();
    types.Add<Atmosphere>();
    types.Add<SpriteRenderer>();
    types.Add<TextMesh>();
    types.Add<ParticleSystem>();
    types.Add<Canvas>();
    types.Add<RectTransform>();
    types.Add<Text>();
    types.Add<Image>();
    types.Add<Button>();
    types.Add<Slider>();
    types.Add<ScrollRect>();
    types.Add<RectMask>();
    types.Add<VerticalLayoutGroup>();
    types.Add<Animation>();
    types.Add<Animator>();
    types.Add<AudioSource>();
    types.Add<AudioListener>();
}

}  // namespace zd
