/*
 * Follows a click from scene text to its effect: the file binds a Button to a method on another
 * node, and pressing the Button must change that node's component.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/DataLibrary.h"
#include "platform/data/SceneLoader.h"
#include "platform/presentation/PresentationTypes.h"
#include "platform/presentation/ui/Button.h"

namespace zd::test::data {
namespace {

// A button's designer-bound click (the UI's persistent calls, read through
// the Button's own Visit) reaches the method registered on the target.
TEST(UiBinding, ButtonClickFromAFileCallsTheBoundMethod) {
    auto engine = MakeDataEngine();
    Engine& e = *engine;
    // The scene names the component type "Button", so the type has to be registered before the
    // file is loaded.
    RegisterPresentationTypes(e.types());
    auto files = std::make_unique<MemoryAssetSource>();
    // The text is set before the source is moved into the DataLibrary, as this pointer is empty
    // afterwards.
    files->Set("scenes/Ui.json", R"({"nodes": [
        {"name": "Logo", "components": [{"type": "Spinner", "settings": {"speed": 4}}]},
        {"name": "Play", "components": [{"type": "Button", "settings": {"onClick": [
            {"target": {"node": "Logo", "component": "Spinner"}, "method": "Reverse", "mode": "Void"}]}}]}]})");
    e.Get<DataLibrary>().SetSource(std::move(files));
    RegisterSceneFile(e, "Ui", "scenes/Ui.json");
    ASSERT_TRUE(e.LoadSceneNow("Ui")) << LogOf(e).Last()->text;
    auto* button = e.Find("Play")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Press());
    // Reverse flips the sign, so the file's speed of 4 becomes -4 after one press.
    EXPECT_EQ(e.Find("Logo")->GetComponent<Spinner>()->speed, -4.0f);
}

}  // namespace
}  // namespace zd::test::data
