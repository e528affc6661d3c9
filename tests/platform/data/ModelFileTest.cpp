// Model files as renderers get them: one node of a glTF file with what is
// under it, in the engine's axes, material by material, and the files that
// are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/data/AssetSource.h"
#include "platform/data/MeshReader.h"
#include "platform/presentation/render/MeshAsset.h"

namespace zd {
namespace {

using nlohmann::json;

// Writes bytes as base64 for a data URI, three bytes to four digits. A short last group is filled
// up with zero bits and marked with "=": the single byte 0x4D makes v 0x4D0000, whose first digits
// are 19 and 16, giving "TQ==". An empty string stays empty.
std::string Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Gives 0 past the end, and goes through unsigned char so that a byte of 0x80 or more is
        // not sign-extended over the other bytes of v.
        const auto at = [&](std::size_t k) {
            return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u;
        };
        const unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        // The third digit needs the second byte and the fourth needs the third, so each turns into
        // "=" when its byte is missing.
        out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

// A glTF document written the way an exporter would: one buffer, an
// accessor per attribute.
struct GltfWriter {
    // The methods that add an entry return its index, and other entries refer to it by that
    // number, so a thing has to be added before whatever uses it. There is no "buffers" key here
    // because Text and Binary each describe the buffer in their own way.
    json doc = {{"asset", {{"version", "2.0"}}}, {"nodes", json::array()},
                {"meshes", json::array()},       {"materials", json::array()},
                {"accessors", json::array()},    {"bufferViews", json::array()}};
    // The data of all accessors, one block after another. The buffer views hold offsets into it,
    // so bytes may be overwritten in place but not inserted or removed.
    std::string bytes;

    // The count is in elements, not floats: nine values with 3 components make 3 vertices. The
    // caller keeps type and components in step.
    int Accessor(const std::vector<float>& values, const char* type, int components) {
        return View(values.data(), values.size() * 4, type, 5126,
                    values.size() / static_cast<std::size_t>(components));
    }
    int Indices(const std::vector<std::uint16_t>& values) {
        return View(values.data(), values.size() * 2, "SCALAR", 5123, values.size());
    }
    // Appends one block and describes it with a buffer view and an accessor made together, so both
    // lists grow in step and accessor i reads view i. Each block starts at a multiple of 4: after
    // three 16-bit indices, 6 bytes, two zeros come before the next block.
    int View(const void* data, std::size_t size, const char* type, int component, std::size_t count) {
        while (bytes.size() % 4) bytes.push_back('\0');
        // Read after the padding and before the append, when bytes.size() is exactly where the
        // block will start.
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}});
        bytes.append(static_cast<const char*>(data), size);
        doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                    {"componentType", component},
                                    {"count", count},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size() - 1);
    }
    // Writes alphaMode and emissiveFactor only when asked to, so the plain materials also cover
    // files that lack these keys.
    int Material(const char* name, std::vector<float> color, bool blend = false,
                 std::vector<float> emissive = {}) {
        json m = {{"name", name}, {"pbrMetallicRoughness", {{"baseColorFactor", color}}}};
        if (blend) m["alphaMode"] = "BLEND";
        if (!emissive.empty()) m["emissiveFactor"] = emissive;
        doc["materials"].push_back(m);
        return static_cast<int>(doc["materials"].size() - 1);
    }
    // A triangle in the x-y plane facing +z in glTF's axes, counter-clockwise from the front.
    json Triangle(int material, bool withNormals = true) {
        // The blocks go in as positions, then normals if wanted, then indices. Without normals the
        // key is absent altogether, which is what makes the reader work them out from the faces.
        json attributes = {{"POSITION", Accessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3)}};
        if (withNormals) attributes["NORMAL"] = Accessor({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
        return {{"attributes", attributes}, {"indices", Indices({0, 1, 2})}, {"material", material}};
    }
    int Mesh(json primitives) {
        doc["meshes"].push_back({{"primitives", primitives}});
        return static_cast<int>(doc["meshes"].size() - 1);
    }
    int Node(json node) {
        doc["nodes"].push_back(node);
        return static_cast<int>(doc["nodes"].size() - 1);
    }
    std::string Text(bool embedded = true) {
        json d = doc;
        d["buffers"] = {{{"byteLength", bytes.size()}}};
        // When not embedded, the buffer is only named, relative to the model, and the test has to
        // store bytes under that name itself.
        d["buffers"][0]["uri"] =
            embedded ? "data:application/octet-stream;base64," + Base64(bytes) : "car.bin";
        return d.dump();
    }
    // The same as a .glb: a JSON chunk and a binary chunk.
    std::string Binary() {
        // The buffer gets no uri in this form: in a .glb that means its data is the binary chunk.
        json d = doc;
        d["buffers"] = {{{"byteLength", bytes.size()}}};
        std::string text = d.dump();
        while (text.size() % 4) text.push_back(' ');
        // Padded as a copy, so byteLength keeps the true size and the chunk may be up to 3 bytes
        // longer than the buffer.
        std::string bin = bytes;
        while (bin.size() % 4) bin.push_back('\0');
        std::string out;
        auto word = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        out += "glTF";
        word(2);
        // The whole file: a 12-byte header, then for each chunk 8 bytes of length and type plus
        // its padded data. It has to be worked out after the padding.
        word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        word(static_cast<std::uint32_t>(text.size()));
        word(0x4E4F534Au);  // JSON
        out += text;
        word(static_cast<std::uint32_t>(bin.size()));
        word(0x004E4942u);  // BIN
        out += bin;
        return out;
    }
};

// A car in a file: "Body" 10 units along x (its own transform, left out),
// with a painted triangle and, under it, "Glass" 2 up with a blended
// triangle; "Lights" beside it, glowing.
GltfWriter CarFile() {
    // Nodes are numbered in the order of the calls below: Glass 0, Body 1, Lights 2. Glass comes
    // first so that Body can name it as a child, and the tests that break the file use these
    // numbers.
    GltfWriter w;
    const int paint = w.Material("paint", {0.2140411f, 0.0f, 0.0f, 1.0f});  // linear 0.214 is display 0.5
    const int glass = w.Material("glass", {0.0f, 0.0f, 1.0f, 0.5f}, true);
    const int lamp = w.Material("lamp", {1, 1, 1, 1}, false, {1.0f, 1.0f, 0.0f});
    const int glassNode =
        w.Node({{"name", "Glass"}, {"mesh", w.Mesh({w.Triangle(glass)})}, {"translation", {0, 2, 0}}});
    // The glass triangle is listed before the painted one, so a reader that kept the order of the
    // primitives would fail the check that opaque surfaces come first.
    w.Node({{"name", "Body"},
            {"mesh", w.Mesh({w.Triangle(glass), w.Triangle(paint)})},
            {"translation", {10, 0, 0}},
            {"children", {glassNode}}});
    w.Node({{"name", "Lights"}, {"mesh", w.Mesh({w.Triangle(lamp, false)})}, {"translation", {-3, 0, 0}}});
    // Only the roots are listed; Glass is reached through Body.
    w.doc["scenes"] = {{{"nodes", {1, 2}}}};
    return w;
}

const MeshMaterial& MaterialOf(const MeshAsset& m, std::size_t surface) {
    return m.materials[m.surfaces[surface].material];
}

// The normal given by the order of the corners alone, to be compared with the stored one. The
// triangle must have an area, or there is no direction to normalize.
glm::vec3 FaceNormal(const MeshAsset& m, std::size_t triangle) {
    const glm::vec3 a = m.vertices[m.indices[3 * triangle]].position;
    const glm::vec3 b = m.vertices[m.indices[3 * triangle + 1]].position;
    const glm::vec3 c = m.vertices[m.indices[3 * triangle + 2]].position;
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST(ModelFile, ANodeIsDrawnInItsOwnSpaceWithItsChildrenMaterialByMaterial) {
    MemoryAssetSource files;
    GltfWriter w = CarFile();
    files.Set("models/car.gltf", w.Text());
    files.Set("models/car.glb", w.Binary());
    for (const char* name : {"models/car.gltf#Body", "models/car.glb#Body"}) {
        SCOPED_TRACE(name);
        // A reader for each name, so the .glb is really read and not answered from what was read
        // for the .gltf.
        MeshReader reader(files);
        std::string error;
        const auto body = reader.Read(name, error);
        ASSERT_NE(body, nullptr) << error;
        EXPECT_EQ(body->name, name);
        ASSERT_EQ(body->surfaces.size(), 2u) << "one surface per material: the glass of both nodes together";
        EXPECT_EQ(MaterialOf(*body, 0).name, "paint") << "opaque surfaces come first";
        EXPECT_NEAR(MaterialOf(*body, 0).baseColor.r, 0.5f, 1e-3f) << "linear colours become display colours";
        EXPECT_FALSE(MaterialOf(*body, 0).blend);
        EXPECT_EQ(MaterialOf(*body, 1).name, "glass");
        EXPECT_TRUE(MaterialOf(*body, 1).blend);
        EXPECT_FLOAT_EQ(MaterialOf(*body, 1).baseColor.a, 0.5f);
        // Two triangles of 3 indices each: the glass one in Body's own mesh and the one in the
        // node Glass.
        EXPECT_EQ(body->surfaces[1].indexCount, 6u);
        EXPECT_EQ(body->firstBlendSurface(), 1u);
        // Body's own 10 units are left out; Glass keeps its 2 up. glTF's x
        // points left, the engine's right: x is mirrored.
        EXPECT_FLOAT_EQ(body->boundsMin.x, -1.0f);
        EXPECT_FLOAT_EQ(body->boundsMax.x, 0.0f);
        // Glass's triangle is 1 high and starts 2 up, so its top is at 3.
        EXPECT_FLOAT_EQ(body->boundsMax.y, 3.0f);
        // Mirrored and wound the other way round, faces still look out along their normals.
        for (std::size_t t = 0; t < body->triangleCount(); ++t) {
            // Mirroring x alone would turn the corners (0,0,0), (1,0,0), (0,1,0) into a face
            // looking along -z while the stored normal stays +z, a dot product of -1. Swapping the
            // winding as well brings it back to 1.
            const glm::vec3 n = body->vertices[body->indices[3 * t]].normal;
            EXPECT_GT(glm::dot(FaceNormal(*body, t), n), 0.99f) << "triangle " << t;
        }
    }
}

TEST(ModelFile, TheWholeSceneKeepsItsRootsTransformsAndMissingNormalsComeFromTheFaces) {
    MemoryAssetSource files;
    GltfWriter w = CarFile();
    files.Set("models/car.gltf", w.Text(false));  // the buffer in a file of its own beside it
    files.Set("models/car.bin", w.bytes);
    MeshReader reader(files);
    std::string error;
    const auto all = reader.Read("models/car.gltf", error);
    ASSERT_NE(all, nullptr) << error;
    // Body's triangle spans glTF x 10 to 11, mirrored to -11 to -10, and the one of Lights spans
    // -3 to -2, mirrored to 2 to 3. Here the roots' own translations count, unlike in a read of a
    // single node.
    EXPECT_FLOAT_EQ(all->boundsMin.x, -11.0f);  // Body at glTF x 10 is engine x -10
    EXPECT_FLOAT_EQ(all->boundsMax.x, 3.0f);    // Lights at glTF x -3 is engine x 3
    const MeshMaterial* lamp = all->FindMaterial("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->emission.x, 1.0f);
    EXPECT_FLOAT_EQ(lamp->emission.z, 0.0f);
    const auto lights = reader.Read("models/car.gltf#Lights", error);
    ASSERT_NE(lights, nullptr) << error;
    // The file holds no normals for Lights, so +z here shows that they are taken from the faces
    // after mirroring and rewinding; the mirrored corners in their old order would give -z.
    for (const MeshAssetVertex& v : lights->vertices) EXPECT_FLOAT_EQ(v.normal.z, 1.0f);
}

TEST(ModelFile, BrokenFilesAreRefusedSayingWhy) {
    struct Case {
        const char* what;
        std::string text;
        const char* name;
        const char* says;
    };
    GltfWriter good = CarFile();
    GltfWriter pastEnd = CarFile();
    pastEnd.doc["accessors"][1]["count"] = 1000;  // Glass's positions run past the buffer
    GltfWriter badIndex = CarFile();
    const std::vector<std::uint16_t> far = {0, 1, 9};
    // View 2 holds the three indices of Glass's triangle. They change from 0, 1, 2 to 0, 1, 9 in a
    // mesh of three vertices, with the size still 6 bytes, so the rest of the file stays well
    // formed. This has to happen before Text() encodes the bytes.
    std::memcpy(badIndex.bytes.data() + badIndex.doc["bufferViews"][2]["byteOffset"].get<std::size_t>(),
                far.data(), 6);
    GltfWriter looped = CarFile();
    // Body already has Glass as its child, so the walk would go 1, 0, 1, 0 without end unless the
    // reader refuses the file.
    looped.doc["nodes"][0]["children"] = {1};  // Glass under Body under Glass ...
    GltfWriter outside = CarFile();
    const Case cases[] = {
        {"not JSON", "{\"asset\": ", "models/car.gltf", "not a readable glTF 2.0 model"},
        {"not glTF 2", R"({"asset": {"version": "1.0"}})", "models/car.gltf",
         "not a readable glTF 2.0 model"},
        {"no such node", good.Text(), "models/car.gltf#Roof",
         "no node named \"Roof\" (it has Glass, Body, Lights)"},
        {"an accessor past its buffer", pastEnd.Text(), "models/car.gltf#Body", ""},
        {"an index past the vertices", badIndex.Text(), "models/car.gltf#Body",
         "an index points past the last vertex"},
        {"a node among its own children", looped.Text(), "models/car.gltf#Body", ""},
        {"a buffer outside the assets folder", outside.Text(false), "models/car.gltf",
         "not a readable glTF 2.0 model"},
        {"not a model file", good.Text(), "models/car.json", "a model file (.gltf or .glb)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryAssetSource files;
        std::string text = c.text;
        // The case is picked by its label, so the two strings must be changed together.
        if (std::string(c.what) == "a buffer outside the assets folder") {
            const std::string uri = "\"car.bin\"";
            text.replace(text.find(uri), uri.size(), "\"../../secret.bin\"");
            // The right bytes are stored at the root, so a reader that simply dropped the leading
            // ".." steps would find them and succeed, and the test would notice.
            files.Set("secret.bin", outside.bytes);
        }
        files.Set("models/car.gltf", text);
        // The same text under another extension: for the last case the content is good, so only
        // the name can cause the refusal.
        files.Set("models/car.json", text);
        MeshReader reader(files);
        std::string error;
        EXPECT_EQ(reader.Read(c.name, error), nullptr);
        // An empty text is found in every string, so the cases with an empty says check only that
        // the read is refused and the file is named.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("models/car."), std::string::npos) << "the message names the file: " << error;
    }
}

}  // namespace
}  // namespace zd
