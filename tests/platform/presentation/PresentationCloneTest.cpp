// Template cloning copies settings through each component's Visit: a setting
// missing from a Visit shows up here as a default in the clone.

#include <gtest/gtest.h>

#include "platform/presentation/PresentationTypes.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/animation/Animator.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/Camera.h"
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
#include "tests/platform/presentation/ClickTarget.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

// Looks up each expected name in the registry, builds an instance and checks that it reports the
// name it was found under. A new presentation component has to be added to this list as well as
// registered.
TEST(PresentationTypes, EveryComponentIsRegisteredAndCreatable) {
    TypeRegistry types;
    RegisterPresentationTypes(types);
    const char* names[] = {"MeshRenderer",   "Camera",     "Light",          "Atmosphere",
                           "SpriteRenderer", "TextMesh",   "ParticleSystem", "Canvas",
                           "RectTransform",  "Text",       "Image",          "Button",
                           "Slider",         "ScrollRect", "RectMask",       "VerticalLayoutGroup",
                           "Animation",      "Animator",   "AudioSource",    "AudioListener"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        const TypeInfo* t = types.Find(n);
        // These two are assertions rather than expectations because the next lines dereference the
        // entry and call its factory; a missing type ends the test here instead of crashing it.
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->create);
        EXPECT_EQ(t->create()->GetType().name, n);
    }
    // Catches the opposite mismatch: a type that is registered but absent from the list makes the
    // counts differ.
    EXPECT_EQ(types.Names().size(), std::size(names));
}

// Fills a template with settings, instantiates it once and reads the same settings back from the
// clone. A value equal to the component's default would pass even if its Visit skipped the field,
// so a setting added here needs a value that differs from the default.
TEST(PresentationClone, SettingsSurviveInstantiation) {
    test::PresentationFixture f;
    Template* proto = f.engine.CreateTemplate("thing");
    Node& root = proto->root();

    auto* mesh = root.AddComponent<MeshRenderer>();
    mesh->mesh = PrimitiveType::Cylinder;
    mesh->material().color = Color::red;
    // Named properties are set beside the plain color field, so the material's keyed values have
    // to be copied too.
    mesh->material().SetFloat("_Glossiness", 0.25f);
    mesh->material().SetColor("_EmissionColor", Color::blue);
    auto* cam = root.AddComponent<Camera>();
    cam->fieldOfView = 45.0f;
    cam->farClipPlane = 300.0f;
    cam->layerCullDistances[31] = 42.0f;
    auto* text3d = root.AddComponent<TextMesh>();
    text3d->text = "3D";
    text3d->characterSize = 0.1f;
    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromAsset({"sprites/star.png"});
    sprite->flipX = true;
    auto* fx = root.AddComponent<ParticleSystem>();
    fx->rateOverTime = 33.0f;
    // Tested through behaviour further down: a clone that lost this setting would start playing as
    // soon as it went live.
    fx->playOnCreate = false;
    auto* anim = root.AddComponent<Animation>();
    anim->AddClip({"wave", 2.0f, WrapMode::PingPong});
    anim->clip = "wave";
    auto* animator = root.AddComponent<Animator>();
    AnimatorController controller;
    // The parameter's starting value 3 is what the clone's animator must return for "Speed",
    // although nothing sets it on the clone.
    controller.parameters = {{"Speed", AnimatorControllerParameterType::Float, 3.0f, 0, false}};
    controller.states = {{"Idle", 2.0f, 1.0f, true}};
    animator->SetController(controller);
    animator->speed = 1.5f;
    auto* audio = root.AddComponent<AudioSource>();
    audio->clip = {"sounds/engine.ogg"};
    audio->volume = 0.3f;
    audio->loop = true;

    Node* ui = f.engine.CreateNode("ui", &root);
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->sortingOrder = 5;
    canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0.25f;
    auto* rt = ui->AddComponent<RectTransform>();
    rt->anchorMin = {0.1f, 0.2f};
    rt->sizeDelta = {7, 8};
    auto* label = ui->AddComponent<Text>();
    label->text = "Score";
    label->alignment = TextAnchor::LowerRight;
    auto* image = ui->AddComponent<Image>();
    image->SetFillAmount(0.4f);
    image->type = ImageType::Filled;
    auto* target = ui->AddComponent<test::ClickTarget>();
    auto* button = ui->AddComponent<Button>();
    button->interactable = false;
    PersistentCall call;
    // The target lies inside the template, so the copied call must be redirected to the matching
    // component of the clone. A plain copy of the reference would keep calling the template.
    call.target = target;
    call.method = "Kind";
    call.mode = PersistentCallMode::Int;
    call.intArgument = 7;
    button->onClick.persistentCalls.push_back(call);
    auto* slider = ui->AddComponent<Slider>();
    // The range goes in before the value because SetValue clamps to the current limits; 4 has to
    // fit below the maximum when it is set.
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(4.0f);
    auto* fill = f.engine.CreateNode("fill", ui)->AddComponent<RectTransform>();
    // Another reference within the template, this time to a child node's component, which the
    // clone has to resolve to its own child.
    slider->fillRect = fill;
    Node* list = f.engine.CreateNode("list", ui);
    list->AddComponent<RectTransform>();
    list->AddComponent<RectMask>();
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->scrollSensitivity = 25.0f;
    Node* rows = f.engine.CreateNode("rows", list);
    // The content is a child of the scroll view's node, so this reference too must end up inside
    // the clone.
    scroll->content = rows->AddComponent<RectTransform>();
    auto* group = rows->AddComponent<VerticalLayoutGroup>();
    group->padding = {1, 2, 3, 4};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperRight;
    group->childControlWidth = false;
    group->childHeight = 6;
    group->fitHeight = true;

    // Instantiation comes after the whole tree is built, so one call covers nested nodes as well
    // as the components on the root.
    Node* clone = f.engine.Instantiate(*proto);
    ASSERT_NE(clone, nullptr);
    Node* cui = clone->Find("ui");
    ASSERT_NE(cui, nullptr);

    const auto* m = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(m->mesh, PrimitiveType::Cylinder);
    EXPECT_EQ(m->material().color, Color::red);
    EXPECT_EQ(m->material().GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m->material().GetColor("_EmissionColor"), Color::blue);
    const auto* c = clone->GetComponent<Camera>();
    EXPECT_EQ(c->fieldOfView, 45.0f);
    EXPECT_EQ(c->farClipPlane, 300.0f);
    EXPECT_EQ(c->layerCullDistances[31], 42.0f);
    EXPECT_EQ(clone->GetComponent<TextMesh>()->characterSize, 0.1f);
    const auto* s = clone->GetComponent<SpriteRenderer>();
    // The sprite is checked before it is dereferenced, since a lost sprite would leave nothing to
    // read the asset name from.
    ASSERT_TRUE(s->sprite);
    EXPECT_EQ(s->sprite->asset.name, "sprites/star.png");
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(clone->GetComponent<ParticleSystem>()->rateOverTime, 33.0f);
    EXPECT_FALSE(clone->GetComponent<ParticleSystem>()->isPlaying());
    auto* a = clone->GetComponent<Animation>();
    ASSERT_NE((*a)["wave"], nullptr);
    EXPECT_EQ((*a)["wave"]->length, 2.0f);
    EXPECT_TRUE(a->IsPlaying("wave"));  // the default clip plays automatically once live
    auto* ar = clone->GetComponent<Animator>();
    EXPECT_EQ(ar->speed, 1.5f);
    EXPECT_EQ(ar->GetFloat("Speed"), 3.0f);
    // The controller has a single state, and the clone is already in it without a frame having
    // run.
    EXPECT_TRUE(ar->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    const auto* au = clone->GetComponent<AudioSource>();
    EXPECT_EQ(au->clip.name, "sounds/engine.ogg");
    EXPECT_EQ(au->volume, 0.3f);
    EXPECT_TRUE(au->loop);

    const auto* cc = cui->GetComponent<Canvas>();
    EXPECT_EQ(cc->sortingOrder, 5);
    EXPECT_EQ(cc->uiScaleMode, CanvasScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(cc->referenceResolution, glm::vec2(1280, 720));
    EXPECT_EQ(cc->screenMatchMode, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(cc->matchWidthOrHeight, 0.25f);
    const auto* crt = cui->GetComponent<RectTransform>();
    EXPECT_EQ(crt->anchorMin, glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(crt->sizeDelta, glm::vec2(7, 8));
    EXPECT_EQ(cui->GetComponent<Text>()->text, "Score");
    EXPECT_EQ(cui->GetComponent<Text>()->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(cui->GetComponent<Image>()->fillAmount(), 0.4f);
    auto* cb = cui->GetComponent<Button>();
    EXPECT_FALSE(cb->interactable);
    ASSERT_EQ(cb->onClick.persistentCalls.size(), 1u);
    // The bound target inside the template now means the clone's own.
    auto* ct = cui->GetComponent<test::ClickTarget>();
    EXPECT_EQ(cb->onClick.persistentCalls[0].target.get(), ct);
    // The clone copied the button as not interactable, and such a button ignores Press(), so it is
    // enabled before the call can be tried.
    cb->interactable = true;
    cb->Press();
    // The Int mode passes the stored argument 7, giving "Kind 7" on the clone's target. The empty
    // list on the template's target proves that the call did not reach the original as well.
    EXPECT_EQ(ct->own, (std::vector<std::string>{"Kind 7"}));
    EXPECT_TRUE(target->own.empty());
    const auto* cs = cui->GetComponent<Slider>();
    EXPECT_EQ(cs->maxValue(), 10.0f);
    EXPECT_TRUE(cs->wholeNumbers());
    EXPECT_EQ(cs->value(), 4.0f);
    // Compares addresses: the slider must point at the "fill" node found under the clone, not at
    // the one in the template.
    EXPECT_EQ(cs->fillRect.get(), cui->Find("fill")->GetComponent<RectTransform>());
    // A value of 4 with a maximum of 10 is 0.4 of the range, so the fill's right anchor sits at
    // 0.4. No SetValue is called on the clone; the placement follows from the copied settings.
    EXPECT_EQ(cs->fillRect->anchorMax.x, 0.4f);  // placed for the value once live
    Node* clist = cui->Find("list");
    EXPECT_NE(clist->GetComponent<RectMask>(), nullptr);
    const auto* csr = clist->GetComponent<ScrollRect>();
    EXPECT_TRUE(csr->horizontal);
    EXPECT_FALSE(csr->vertical);
    EXPECT_EQ(csr->scrollSensitivity, 25.0f);
    EXPECT_EQ(csr->content.get(), clist->Find("rows")->GetComponent<RectTransform>());
    const auto* cg = clist->Find("rows")->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(cg->padding, (RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(cg->spacing, 5.0f);
    EXPECT_EQ(cg->childAlignment, TextAnchor::UpperRight);
    EXPECT_FALSE(cg->childControlWidth);
    EXPECT_EQ(cg->childHeight, 6.0f);
    EXPECT_TRUE(cg->fitHeight);
}

}  // namespace
}  // namespace zd
