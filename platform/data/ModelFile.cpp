/*
 * Parses a glTF file with tinygltf, reading through the assets folder, and flattens its node tree
 * into a single mesh. ModelFile::Read checks and parses the file once; ModelFile::Mesh can then be
 * called repeatedly, with a fresh MeshBuilder for each call. The builder walks the nodes, bakes
 * their transforms into the vertices and groups triangles by material, while AccessorReader
 * decodes the raw buffers. Finish comes last and converts the result to the engine's axes. A
 * failure puts its reason in the caller's error string and travels up as false or null.
 */
#include "platform/data/ModelFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/data/AssetSource.h"

namespace zd {
namespace {

// Deeper node trees than this are taken to be a cycle in a broken file.
constexpr int kMaxNodeDepth = 64;
// 256 MB. Read applies it before parsing, which also keeps the size within the unsigned length the
// loader takes.
constexpr std::size_t kMaxFileBytes = 256u << 20;

// --- reading through the assets folder --------------------------------------

struct FileAccess {
    // Reaches the file callbacks through tinygltf's user_data pointer.
    const AssetSource* source;
};

// A path that NormalizeAssetPath rejects counts as a file that does not exist.
bool FileExistsInAssets(const std::string& path, void* user) {
    const auto normal = NormalizeAssetPath(path);
    return normal && static_cast<FileAccess*>(user)->source->Exists(*normal);
}

// The path stays as tinygltf built it, with no home folder or environment variable expanded.
std::string KeepPath(const std::string& path, void*) {
    return path;
}

bool ReadFromAssets(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    const auto normal = NormalizeAssetPath(path);
    // A rejected path and a missing file both end as an empty optional, so they give the same
    // message.
    const auto bytes = normal ? static_cast<FileAccess*>(user)->source->Read(*normal) : std::nullopt;
    if (!bytes) {
        // Appended, since tinygltf gathers several messages in one string; Trimmed later puts them
        // on one line.
        if (err) *err += "no file \"" + path + "\" in the assets folder\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// Loading needs no writes, so a request to write fails.
bool RefuseWriting(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Textures are not drawn: accept images without decoding them.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // Returning false would make tinygltf fail the whole model.
    return true;
}

// "a\nb\n" becomes "a;b", so the text fits inside a one-line error.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ';');
    return text;
}

// --- colours ------------------------------------------------------------------

float LinearToDisplay(float c) {
    // The sRGB curve: linear 0.5 becomes about 0.735, and the straight part near black takes 0.001
    // to 0.01292. Values above 1 are clamped first, so bright emission is cut to 1.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Alpha is a coverage, not a light level, so it is clamped but not put through the curve.
Color DisplayColor(float r, float g, float b, float a) {
    return {LinearToDisplay(r), LinearToDisplay(g), LinearToDisplay(b), std::clamp(a, 0.0f, 1.0f)};
}

// --- accessors ----------------------------------------------------------------

class AccessorReader {
  public:
    // Keeps references to both, so the model and the error string must outlive the reader.
    AccessorReader(const tinygltf::Model& model, std::string& error) : model_(model), error_(error) {}

    // Reads accessor `index` as `components` floats per element (a 3-float
    // accessor read as 4 gets 1 in the last place). Normalised integers
    // become [0, 1].
    bool Floats(int index, int components, std::vector<float>& out, const char* what) {
        const tinygltf::Accessor* a = Accessor(index, what);
        if (!a) return false;
        const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type));
        // The counts must match, except that 3 may be read as 4, as for RGB colours without alpha.
        // An unknown accessor type gives a count below 1 and is refused too.
        if (have < 1 || have > components + 1 || (have != components && !(components == 4 && have == 3)))
            return Fail(std::string(what) + " has " + std::to_string(have) + " components, not " +
                        std::to_string(components));
        const bool isFloat = a->componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        const bool isByte = a->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        const bool isShort = a->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        // Plain integers are refused because nothing says how to scale them to [0, 1].
        if (!isFloat && !((isByte || isShort) && a->normalized))
            return Fail(std::string(what) + " is neither floats nor normalised unsigned integers");
        const std::size_t size = isFloat ? 4 : isByte ? 1 : 2;
        const unsigned char* data = nullptr;
        std::size_t stride = 0;
        if (!Locate(*a, size * static_cast<std::size_t>(have), data, stride, what)) return false;
        // Filling with 1 supplies the missing fourth value: RGB (0.2, 0.4, 0.6) read as four ends
        // with alpha 1.
        out.assign(a->count * static_cast<std::size_t>(components), 1.0f);
        for (std::size_t i = 0; i < a->count; ++i) {
            const unsigned char* e = data + i * stride;
            for (int c = 0; c < have; ++c) {
                float v = 0.0f;
                if (isFloat) {
                    // Copied byte by byte because a buffer offset need not be aligned for a float.
                    std::memcpy(&v, e + 4 * c, 4);
                } else if (isByte) {
                    v = static_cast<float>(e[c]) / 255.0f;
                } else {
                    std::uint16_t s = 0;
                    std::memcpy(&s, e + 2 * c, 2);
                    v = static_cast<float>(s) / 65535.0f;
                }
                // Catches infinity as well as NaN, either of which would spread into bounds and
                // normals. `out` is partly filled by then, so callers must drop it on false.
                if (!std::isfinite(v)) return Fail(std::string(what) + " holds a value that is not a number");
                out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
            }
        }
        return true;
    }

    // Widens 1, 2 and 4-byte indices to 32 bits, so the rest of the builder handles one index
    // type.
    bool Indices(int index, std::size_t vertexCount, std::vector<std::uint32_t>& out) {
        const tinygltf::Accessor* a = Accessor(index, "the indices");
        if (!a) return false;
        if (a->type != TINYGLTF_TYPE_SCALAR) return Fail("the indices are not scalars");
        std::size_t size = 0;
        switch (a->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                size = 1;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                size = 2;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                size = 4;
                break;
            default:
                return Fail("the indices are not unsigned integers");
        }
        const unsigned char* data = nullptr;
        std::size_t stride = 0;
        if (!Locate(*a, size, data, stride, "the indices")) return false;
        out.resize(a->count);
        for (std::size_t i = 0; i < a->count; ++i) {
            std::uint32_t v = 0;
            if (size == 1) {
                v = data[i * stride];
            } else if (size == 2) {
                std::uint16_t s = 0;
                std::memcpy(&s, data + i * stride, 2);
                v = s;
            } else {
                std::memcpy(&v, data + i * stride, 4);
            }
            // Later code uses these numbers to index the vertex array without checking again. With
            // 24 vertices, 0 to 23 pass and 24 is refused.
            if (v >= vertexCount) return Fail("an index points past the last vertex");
            out[i] = v;
        }
        return true;
    }

    std::size_t Count(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < model_.accessors.size()
                   ? model_.accessors[static_cast<std::size_t>(index)].count
                   : 0;
    }

  private:
    // Returns false so that a caller can report and leave in one statement. The new reason
    // replaces an earlier one.
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // The pointer refers into the model's own list and stays good while that list is unchanged. A
    // negative index is how tinygltf marks an absent reference.
    const tinygltf::Accessor* Accessor(int index, const char* what) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) {
            Fail(std::string(what) + " name an accessor the file does not have");
            return nullptr;
        }
        const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor keeps some of its values in a separate list, so reading the buffer
        // alone would give wrong data.
        if (a.sparse.isSparse) {
            Fail(std::string(what) + " use a sparse accessor, which is not read");
            return nullptr;
        }
        return &a;
    }

    // The first element's bytes and the distance between elements, once the
    // whole run is known to lie inside its buffer.
    bool Locate(const tinygltf::Accessor& a, std::size_t elementBytes, const unsigned char*& data,
                std::size_t& stride, const char* what) {
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size())
            return Fail(std::string(what) + " have no buffer view");
        const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size())
            return Fail(std::string(what) + " point at a buffer the file does not have");
        const std::vector<unsigned char>& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // A stride of 0 means tightly packed. Positions interleaved with normals have 12-byte
        // elements at a stride of 24.
        stride = view.byteStride ? view.byteStride : elementBytes;
        if (stride < elementBytes) return Fail(std::string(what) + " have a stride shorter than an element");
        const std::size_t start = view.byteOffset + a.byteOffset;
        // The last element needs just its own bytes: three 12-byte elements at stride 24 span 60
        // bytes, not 72. A count of 0 is handled apart because count - 1 would wrap.
        const std::size_t span = a.count == 0 ? 0 : (a.count - 1) * stride + elementBytes;
        // The order of the tests matters: the subtractions follow the comparisons that keep them
        // from wrapping below zero.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
            a.byteOffset > view.byteLength || span > view.byteLength - a.byteOffset)
            return Fail(std::string(what) + " reach past the end of their buffer");
        data = buffer.data() + start;
        return true;
    }

    const tinygltf::Model& model_;
    std::string& error_;
};

glm::mat4 LocalMatrix(const tinygltf::Node& n) {
    // A full matrix takes the place of the separate translation, rotation and scale. Both glTF and
    // glm store it column by column, so the 16 values copy straight across.
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    // Built as translation * rotation * scale, so a point is scaled first and moved last. Parts
    // the node leaves out count as identity.
    glm::mat4 m(1.0f);
    if (n.translation.size() == 3)
        m = glm::translate(
            m, glm::vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                         static_cast<float>(n.translation[2])));
    // glTF stores a quaternion as x, y, z, w, while this constructor takes w first; hence index 3
    // leads.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                     static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]))));
    if (n.scale.size() == 3)
        m = glm::scale(m, glm::vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                    static_cast<float>(n.scale[2])));
    return m;
}

// Gathers the triangles of a node tree into one mesh, material by material.
class MeshBuilder {
  public:
    // The accessor reader shares the same error string, so a failure inside it needs no copying.
    // Call Node for the wanted roots, then Finish once.
    MeshBuilder(const tinygltf::Model& model, std::string& error)
        : model_(model), error_(error), read_(model, error) {}

    // `transform` already includes this node's own matrix; the caller multiplies it in. Vertices
    // can therefore be placed at once, and a mesh used by two nodes is added twice, once at each
    // place.
    bool Node(int index, const glm::mat4& transform, int depth) {
        // Roots start at depth 0. A cycle would otherwise recurse until the stack ran out.
        if (depth > kMaxNodeDepth)
            return Fail("its nodes nest deeper than " + std::to_string(kMaxNodeDepth) +
                        " (a node among its own children?)");
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size())
            return Fail("a node names a child the file does not have");
        const tinygltf::Node& n = model_.nodes[static_cast<std::size_t>(index)];
        // A node without a mesh still passes its transform on to its children.
        if (n.mesh >= 0) {
            if (static_cast<std::size_t>(n.mesh) >= model_.meshes.size())
                return Fail("the node \"" + n.name + "\" names a mesh the file does not have");
            for (const tinygltf::Primitive& p : model_.meshes[static_cast<std::size_t>(n.mesh)].primitives)
                if (!Primitive(p, transform)) return false;
        }
        // The child's index is tested before its matrix is fetched. A bad index gets an identity
        // matrix here and is then refused by the check at the top of the recursive call.
        for (int child : n.children)
            if (!Node(child,
                      transform * (child >= 0 && static_cast<std::size_t>(child) < model_.nodes.size()
                                       ? LocalMatrix(model_.nodes[static_cast<std::size_t>(child)])
                                       : glm::mat4(1.0f)),
                      depth + 1))
                return false;
        return true;
    }

    // The mesh in the engine's space: glTF's right-handed axes (-x to the
    // right) become the engine's left-handed ones (x to the right), which
    // mirrors x and turns the winding round.
    std::shared_ptr<MeshAsset> Finish(std::string name) {
        auto mesh = std::make_shared<MeshAsset>();
        mesh->name = std::move(name);
        // Moves the vertices out, leaving the builder empty, which is why Finish can be called
        // just once.
        mesh->vertices = std::move(vertices_);
        for (MeshAssetVertex& v : mesh->vertices) {
            v.position.x = -v.position.x;
            v.normal.x = -v.normal.x;
        }
        std::vector<std::size_t> order(groups_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Opaque surfaces (blend false) go before blended ones. The stable sort keeps groups of
        // the same kind in the order they were first met.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return materials_[groups_[a].material].blend < materials_[groups_[b].material].blend;
        });
        for (std::size_t g : order) {
            const Group& group = groups_[g];
            // A primitive with fewer than three indices leaves a group without triangles; it gets
            // no surface and no material entry.
            if (group.indices.empty()) continue;
            MeshSurface s;
            // Taken before this group's indices are appended, so it marks where they start. The
            // material number counts the mesh's own list, which follows the sorted order and
            // differs from the builder's slots.
            s.firstIndex = static_cast<std::uint32_t>(mesh->indices.size());
            s.indexCount = static_cast<std::uint32_t>(group.indices.size());
            s.material = static_cast<std::uint32_t>(mesh->materials.size());
            // Mirroring x turns triangles inside out, so corners 0, 1, 2 are written as 0, 2, 1.
            for (std::size_t i = 0; i + 2 < group.indices.size(); i += 3)
                for (std::size_t k : {i, i + 2, i + 1}) mesh->indices.push_back(group.indices[k]);
            mesh->materials.push_back(materials_[group.material]);
            mesh->surfaces.push_back(s);
        }
        // Measured after x is mirrored, so the box matches the final positions. The extreme
        // starting values give way to the first vertex; a mesh without vertices keeps its default
        // bounds.
        if (!mesh->vertices.empty()) {
            mesh->boundsMin = glm::vec3(std::numeric_limits<float>::max());
            mesh->boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
            for (const MeshAssetVertex& v : mesh->vertices) {
                mesh->boundsMin = glm::min(mesh->boundsMin, v.position);
                mesh->boundsMax = glm::max(mesh->boundsMax, v.position);
            }
        }
        return mesh;
    }

  private:
    struct Group {
        std::size_t material;  // into materials_
        std::vector<std::uint32_t> indices;
    };

    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // Finds or makes the builder's entry for a material index of the file. Primitives without a
    // material (-1) share one entry with default values. materialSources_ and materials_ are
    // parallel lists and must grow together.
    std::size_t MaterialSlot(int index) {
        for (std::size_t i = 0; i < materialSources_.size(); ++i)
            if (materialSources_[i] == index) return i;
        MeshMaterial m;
        if (index >= 0 && static_cast<std::size_t>(index) < model_.materials.size()) {
            const tinygltf::Material& src = model_.materials[static_cast<std::size_t>(index)];
            m.name = src.name;
            const std::vector<double>& c = src.pbrMetallicRoughness.baseColorFactor;
            if (c.size() == 4)
                m.baseColor = DisplayColor(static_cast<float>(c[0]), static_cast<float>(c[1]),
                                           static_cast<float>(c[2]), static_cast<float>(c[3]));
            if (src.emissiveFactor.size() == 3)
                m.emission = {LinearToDisplay(static_cast<float>(src.emissiveFactor[0])),
                              LinearToDisplay(static_cast<float>(src.emissiveFactor[1])),
                              LinearToDisplay(static_cast<float>(src.emissiveFactor[2]))};
            // Other alpha modes, such as MASK, count as opaque.
            m.blend = src.alphaMode == "BLEND";
        }
        materialSources_.push_back(index);
        materials_.push_back(std::move(m));
        return materials_.size() - 1;
    }

    // The reference points into groups_ and goes stale when another group is added, so use it
    // before the next call.
    Group& GroupFor(int material) {
        const std::size_t slot = MaterialSlot(material);
        for (Group& g : groups_)
            if (g.material == slot) return g;
        groups_.push_back({slot, {}});
        return groups_.back();
    }

    // Reads and checks all of a primitive's data before adding to vertices_, so a refused
    // primitive leaves none of its own vertices behind.
    bool Primitive(const tinygltf::Primitive& p, const glm::mat4& transform) {
        // Points and lines are not drawn; strips and fans become triangles.
        const int mode = p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode;
        if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
            mode != TINYGLTF_MODE_TRIANGLE_FAN)
            return true;
        const auto position = p.attributes.find("POSITION");
        if (position == p.attributes.end()) return Fail("a primitive has no POSITION");
        std::vector<float> positions, normals, colors;
        if (!read_.Floats(position->second, 3, positions, "the positions")) return false;
        const std::size_t count = positions.size() / 3;
        if (const auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
            if (!read_.Floats(n->second, 3, normals, "the normals")) return false;
            // Positions, normals and colours are read side by side with one vertex number, so
            // their counts must agree.
            if (normals.size() != positions.size()) return Fail("the normals and positions differ in number");
        }
        if (const auto c = p.attributes.find("COLOR_0"); c != p.attributes.end()) {
            if (!read_.Floats(c->second, 4, colors, "the vertex colours")) return false;
            if (colors.size() / 4 != count) return Fail("the vertex colours and positions differ in number");
        }
        std::vector<std::uint32_t> local;
        if (p.indices >= 0) {
            if (!read_.Indices(p.indices, count, local)) return false;
        } else {
            // Without indices the vertices are used in file order: 0, 1, 2 form the first triangle
            // of a plain list.
            local.resize(count);
            for (std::size_t i = 0; i < count; ++i) local[i] = static_cast<std::uint32_t>(i);
        }
        std::vector<std::uint32_t> triangles;
        // Leftover indices that do not fill a triangle are dropped: 8 indices give 2 triangles.
        if (mode == TINYGLTF_MODE_TRIANGLES) {
            triangles.assign(local.begin(),
                             local.begin() + static_cast<std::ptrdiff_t>(local.size() / 3 * 3));
        } else {
            // Four indices 0 to 3 give (0, 1, 2) and (0, 2, 3) as a fan, or (0, 1, 2) and (2, 1,
            // 3) as a strip. The strip swaps two corners on odd steps because its winding
            // alternates.
            for (std::size_t i = 2; i < local.size(); ++i) {
                if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
                    triangles.insert(triangles.end(), {local[0], local[i - 1], local[i]});
                else if (i % 2 == 0)
                    triangles.insert(triangles.end(), {local[i - 2], local[i - 1], local[i]});
                else
                    triangles.insert(triangles.end(), {local[i - 1], local[i - 2], local[i]});
            }
        }
        // Indices are 32-bit and count across all primitives of the mesh, so the total is what
        // matters.
        if (vertices_.size() + count > std::numeric_limits<std::uint32_t>::max())
            return Fail("it has more vertices than one mesh may hold");

        // The inverse transpose keeps normals square to a surface under uneven scaling. Doubling x
        // turns the direction (1, 1, 0) into (0.5, 1, 0), where the plain matrix would give (2, 1,
        // 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
        // A scale such as (-1, 1, 1) has a negative determinant and reverses the winding.
        const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
        // Must be taken before the vertices are appended: it turns this primitive's local indices
        // into mesh indices.
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (std::size_t i = 0; i < count; ++i) {
            MeshAssetVertex v;
            v.position = glm::vec3(
                transform * glm::vec4(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2], 1.0f));
            if (!normals.empty()) {
                const glm::vec3 n =
                    normalMatrix * glm::vec3(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
                // A normal too short to have a direction points up instead of being divided by
                // almost zero.
                v.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
            } else {
                // Starts at zero because face normals are summed into it below.
                v.normal = glm::vec3(0.0f);
            }
            if (!colors.empty())
                v.color =
                    DisplayColor(colors[4 * i], colors[4 * i + 1], colors[4 * i + 2], colors[4 * i + 3]);
            vertices_.push_back(v);
        }
        // Undoes the reversal caused by the node's transform, apart from the swap in Finish for
        // the change of axes. It must come before the face normals below, which depend on corner
        // order.
        if (mirrored)
            for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
                std::swap(triangles[t + 1], triangles[t + 2]);
        if (normals.empty()) {
            // Smooth normals from the faces around each vertex.
            for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
                MeshAssetVertex& a = vertices_[base + triangles[t]];
                MeshAssetVertex& b = vertices_[base + triangles[t + 1]];
                MeshAssetVertex& c = vertices_[base + triangles[t + 2]];
                // Left unnormalised: its length is twice the triangle's area, so larger faces
                // weigh more. Faces blend where they share an index, not merely a position, so a
                // triangle list without indices comes out flat-shaded.
                const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                a.normal += face;
                b.normal += face;
                c.normal += face;
            }
            // Covers just this primitive's vertices. One that no triangle uses has a zero sum and
            // gets the upward normal.
            for (std::size_t i = base; i < vertices_.size(); ++i) {
                const glm::vec3 n = vertices_[i].normal;
                vertices_[i].normal =
                    glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
            }
        }
        Group& group = GroupFor(p.material);
        // With 24 vertices already in the mesh, local index 3 becomes 27.
        for (std::uint32_t t : triangles) group.indices.push_back(base + t);
        return true;
    }

    const tinygltf::Model& model_;
    std::string& error_;
    AccessorReader read_;
    std::vector<MeshAssetVertex> vertices_;
    std::vector<Group> groups_;
    std::vector<int> materialSources_;  // the file's material index of each of materials_ (-1: none)
    std::vector<MeshMaterial> materials_;
};

}  // namespace

ModelFile::ModelFile(std::string file, std::unique_ptr<tinygltf::Model> model)
    : file_(std::move(file)), model_(std::move(model)) {}

// Destroying the model needs the full tinygltf::Model type, which tiny_gltf.h supplies here.
ModelFile::~ModelFile() = default;

std::unique_ptr<ModelFile> ModelFile::Read(const AssetSource& source, const std::string& file,
                                           std::string& error) {
    const auto bytes = source.Read(file);
    if (!bytes) {
        error = "no such file";
        return nullptr;
    }
    if (bytes->size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return nullptr;
    }
    // Lives on the stack, which is enough because the loader calls back during the load below and
    // not after.
    FileAccess access{&source};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::FsCallbacks fs;
    fs.FileExists = &FileExistsInAssets;
    fs.ExpandFilePath = &KeepPath;
    fs.ReadWholeFile = &ReadFromAssets;
    fs.WriteWholeFile = &RefuseWriting;
    fs.user_data = &access;
    loader.SetFsCallbacks(fs);
    // Gives tinygltf the folder for relative references: for "models/car.gltf" it is "models", so
    // "car.bin" is looked up beside it. A file at the top of the assets folder gets an empty one.
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
    auto model = std::make_unique<tinygltf::Model>();
    std::string err, warn;
    // The first four bytes decide between binary and text, not the file's extension.
    const bool binary = bytes->size() >= 4 && bytes->compare(0, 4, "glTF") == 0;
    const bool ok = binary
                        ? loader.LoadBinaryFromMemory(model.get(), &err, &warn,
                                                      reinterpret_cast<const unsigned char*>(bytes->data()),
                                                      static_cast<unsigned>(bytes->size()), folder)
                        : loader.LoadASCIIFromString(model.get(), &err, &warn, bytes->data(),
                                                     static_cast<unsigned>(bytes->size()), folder);
    if (!ok) {
        // Falls back to the warnings when the loader failed without an error text.
        error = "not a readable glTF 2.0 model (" + Trimmed(err.empty() ? warn : err) + ")";
        return nullptr;
    }
    // A prefix test: "2.0" and "2.1" pass, while "1.0" or an empty version is refused.
    if (model->asset.version.rfind("2.", 0) != 0) {
        error = "not a readable glTF 2.0 model (its version is \"" + model->asset.version + "\")";
        return nullptr;
    }
    return std::unique_ptr<ModelFile>(new ModelFile(file, std::move(model)));
}

// An empty `node` takes the whole scene, with its roots placed as the file says. A named node
// gives that node and its children alone.
std::shared_ptr<MeshAsset> ModelFile::Mesh(std::string_view node, std::string& error) const {
    const tinygltf::Model& m = *model_;
    MeshBuilder builder(m, error);
    const std::string name = file_ + (node.empty() ? std::string() : "#" + std::string(node));
    if (node.empty()) {
        std::vector<int> roots;
        // tinygltf uses -1 when the file names no default scene; the first scene is taken then.
        const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
        if (static_cast<std::size_t>(scene) < m.scenes.size()) {
            roots = m.scenes[static_cast<std::size_t>(scene)].nodes;
        } else {
            // No scene: every node that is no other node's child.
            std::vector<bool> child(m.nodes.size(), false);
            for (const tinygltf::Node& n : m.nodes)
                for (int c : n.children)
                    if (c >= 0 && static_cast<std::size_t>(c) < child.size())
                        child[static_cast<std::size_t>(c)] = true;
            for (std::size_t i = 0; i < m.nodes.size(); ++i)
                if (!child[i]) roots.push_back(static_cast<int>(i));
        }
        for (int r : roots) {
            // Node expects the root's own matrix already applied. A bad root index gets identity
            // and is refused inside Node.
            const glm::mat4 own = r >= 0 && static_cast<std::size_t>(r) < m.nodes.size()
                                      ? LocalMatrix(m.nodes[static_cast<std::size_t>(r)])
                                      : glm::mat4(1.0f);
            if (!builder.Node(r, own, 0)) return nullptr;
        }
        return builder.Finish(name);
    }
    // When several nodes share the name, the first in file order is used.
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == node) {
            // Identity leaves out the node's own placement and its parents', so the mesh sits
            // around the node's origin. Its children still keep their places relative to it.
            if (!builder.Node(static_cast<int>(i), glm::mat4(1.0f), 0)) return nullptr;
            return builder.Finish(name);
        }
    // Lists the names the file does have, so a misspelt one can be corrected from the message.
    std::string names;
    for (const tinygltf::Node& n : m.nodes)
        if (!n.name.empty()) names += (names.empty() ? "" : ", ") + n.name;
    error = "no node named \"" + std::string(node) + "\" (it has " +
            (names.empty() ? "no named nodes" : names) + ")";
    return nullptr;
}

}  // namespace zd
