// Renders model files side by side under the game's light and writes a PNG,
// to look at models while making or tuning them:
//
//   zd_model_view OUT.png [--from X,Y,Z] [--at X,Y,Z] [--size WxH] NAME...
//
// Each NAME is a model in the assets folder ("models/cars/classic.gltf", or
// one node of it: "models/road.gltf#Tree"); they stand 3.5 units apart
// along x on a grey ground.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/MeshReader.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/presentation/render/Atmosphere.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/Light.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshRenderer.h"

namespace {

// Succeeds only when all three numbers are read. A failed parse may leave some of them in `out`;
// main then sees a false flag and overwrites the vector with its default.
bool ParseVector(const char* text, glm::vec3& out) {
    return std::sscanf(text, "%f,%f,%f", &out.x, &out.y, &out.z) == 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: zd_model_view OUT.png [--from X,Y,Z] [--at X,Y,Z] [--size WxH] NAME...\n";
        return 2;
    }
    const std::string out = argv[1];
    std::vector<std::string> names;
    glm::vec3 from{0.0f}, at{0.0f};
    bool fromGiven = false, atGiven = false;
    int width = 1280, height = 720;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--from") && i + 1 < argc)
            fromGiven = ParseVector(argv[++i], from);
        else if (!std::strcmp(argv[i], "--at") && i + 1 < argc)
            atGiven = ParseVector(argv[++i], at);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else
            names.emplace_back(argv[i]);
    }
    zd::Engine engine;
    // Width of the row from first to last model. Three models give 7, and the loop places them at
    // x = -3.5, 0 and 3.5, centred on the origin.
    const float spread = 3.5f * static_cast<float>(names.size() - 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string error;
        // Loading here, before the session opens, stops a bad name early with its own message. The
        // renderer below then refers to the asset by the same name.
        if (!zd::LoadMeshAsset(engine, names[i], error)) {
            std::cerr << names[i] << ": expected " << error << "\n";
            return 1;
        }
        zd::Node* n = engine.CreateNode(names[i]);
        n->SetPosition({static_cast<float>(i) * 3.5f - spread / 2.0f, 0.0f, 0.0f});
        n->AddComponent<zd::MeshRenderer>()->meshAsset.name = names[i];
    }
    zd::Node* ground = engine.CreateNode("Ground");
    // Slightly below zero, so that flat model parts at y = 0 do not share the plane's depth and
    // flicker against it.
    ground->SetPosition({0.0f, -0.01f, 0.0f});
    ground->SetLocalScale({20.0f, 1.0f, 20.0f});
    auto* plane = ground->AddComponent<zd::MeshRenderer>();
    plane->mesh = zd::PrimitiveType::Plane;
    plane->material().color = {0.55f, 0.56f, 0.58f, 1.0f};

    zd::Node* sun = engine.CreateNode("Sun");
    sun->SetEulerAngles({50.0f, 330.0f, 0.0f});
    sun->AddComponent<zd::Light>();
    engine.CreateNode("Air")->AddComponent<zd::Atmosphere>();

    zd::Node* cam = engine.CreateNode("Camera");
    // The default view backs away as the row grows: one model is seen from (-4, 2.6, 5.5), three
    // from (-6.45, 2.6, 9.35). A --from or --at that failed to parse ends up with these defaults
    // too.
    if (!fromGiven) from = {-4.0f - spread * 0.35f, 2.6f, 5.5f + spread * 0.55f};
    if (!atGiven) at = {0.0f, 0.6f, 0.0f};
    // The position must be set before LookAt, since the direction to the target depends on where
    // the camera stands.
    cam->SetPosition(from);
    cam->LookAt(at);
    auto* camera = cam->AddComponent<zd::Camera>();
    camera->fieldOfView = 40.0f;

    zd::DesktopOptions o;
    // Nothing is shown or paced: the session renders offscreen at the requested size, with no
    // audio, vsync or frame cap, as a single frame is all that is needed.
    o.offscreen = true;
    o.width = width;
    o.height = height;
    o.audio = false;
    o.realTime = false;
    o.vsync = false;
    o.maxFramesPerSecond = 0;
    zd::DesktopSession session(engine, o);
    if (!session.ok()) {
        std::cerr << session.error() << "\n";
        return 1;
    }
    // The picture is read back from this frame, so Frame must come before SaveScreenshot; nothing
    // is presented.
    session.Frame();
    if (!session.SaveScreenshot(out)) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
