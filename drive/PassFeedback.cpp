#include "drive/PassFeedback.h"

#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"

ZD_DEFINE_COMPONENT(PassFeedback)

void PassFeedback::Visit(zd::Fields& f) {
    f.Field("sound", sound);
    f.Field("rise", rise);
    f.Field("duration", duration);
}

void PassFeedback::Start() {
    if (const auto* rect = GetComponent<zd::RectTransform>()) rest_ = rect->anchoredPosition;
    Place(1.0f);  // hidden until the first pass
}

void PassFeedback::Update() {
    const Manager_Game* game = Manager_Game::instance.get();
    if (!game) return;
    // The first frame takes the score as it stands (a head start among it).
    if (lastScore_ >= 0 && game->score > lastScore_ && !game->ended()) Show(game->score - lastScore_);
    lastScore_ = game->score;
    if (shownFor < 0.0f) return;
    shownFor += time().deltaTime;
    Place(duration > 0.0f ? shownFor / duration : 1.0f);
    if (shownFor >= duration) shownFor = -1.0f;
}

void PassFeedback::Show(int points) {
    if (auto* text = GetComponent<zd::Text>()) {
        // Written only when the points change, so a run of passes writes it once.
        if (points != shownPoints_) {
            shownPoints_ = points;
            text->text = "+" + std::to_string(points);
        }
    }
    shownFor = 0.0f;
    Place(0.0f);
    if (auto* source = GetComponent<zd::AudioSource>(); source && sound) source->PlayOneShot(sound);
}

void PassFeedback::Place(float progress) {
    const float t = zd::Clamp01(progress);
    if (auto* rect = GetComponent<zd::RectTransform>())
        rect->anchoredPosition = rest_ + glm::vec2(0.0f, rise * t);
    if (auto* text = GetComponent<zd::Text>()) text->color.a = 1.0f - t * t;
}
