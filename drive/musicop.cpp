/*
 * OnCreate puts the stored volume into the slider, and Musicsave writes the slider's value back
 * under the same key.
 */
#include "drive/musicop.h"

#include "platform/core/Engine.h"
#include "platform/presentation/ui/Slider.h"

ZD_DEFINE_COMPONENT(musicop)

void musicop::OnCreate() {
    if (auto* slider = GetComponent<zd::Slider>())
        slider->SetValue(engine().settings().GetFloat("Musicsave", 0.7f));
}

void musicop::Musicsave() {
    auto* slider = GetComponent<zd::Slider>();
    // Without a slider nothing is written, so the stored volume stays.
    if (!slider) return;
    slider1 = slider->value();
    engine().settings().SetFloat("Musicsave", slider1);
}
