// glTF 2.0 files into the engine's triangles. glTF is right-handed with +Z the model's front;
// the engine is left-handed with +Z forward, so x is mirrored and every triangle's winding
// turned to keep the model's front where its author put it.
#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/MeshLibrary.h"

namespace engine::render {
namespace {

// The bytes of accessor element `i` with its byte stride.
const unsigned char* Element(const tinygltf::Model& model, const tinygltf::Accessor& accessor,
                             std::size_t i) {
    // An accessor without a buffer view has index -1, which the cast turns into a huge number, so
    // at() throws instead of reading out of range. LoadGltf catches this and the other exceptions
    // thrown by these helpers.
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
    const int stride = accessor.ByteStride(view);
    if (stride <= 0) throw std::runtime_error("an accessor has no valid layout");
    const auto elementSize = static_cast<std::size_t>(
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)) *
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)));
    // With a view at 100, an accessor at 12 and a stride of 32, element 2 starts at 176; a 12-byte
    // element there needs a buffer of at least 188 bytes.
    const std::size_t offset = view.byteOffset + accessor.byteOffset + static_cast<std::size_t>(stride) * i;
    if (offset + elementSize > buffer.data.size())
        throw std::runtime_error("an accessor reads past its buffer");
    return buffer.data.data() + offset;
}

template <int N>
std::vector<glm::vec<N, float>> ReadFloats(const tinygltf::Model& model, int accessorIndex) {
    std::vector<glm::vec<N, float>> values;
    // A missing attribute comes back empty rather than as an error; AddPrimitive decides whether
    // that is fatal or gets a default.
    if (accessorIndex < 0) return values;
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
    // glTF also permits normalised integer texture coordinates; those are refused here, and the
    // whole file with them.
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        throw std::runtime_error("a vertex attribute is not made of floats");
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != N)
        throw std::runtime_error("a vertex attribute has the wrong number of components");
    values.resize(accessor.count);
    // Elements are copied one at a time because the stride may leave other attributes between
    // them, and by memcpy because the source bytes need not be aligned for floats.
    for (std::size_t i = 0; i < accessor.count; ++i)
        std::memcpy(&values[i], Element(model, accessor, i), sizeof(float) * N);
    return values;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int accessorIndex,
                                       std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    // Without an index accessor the vertices are already in triangle order, so the list is simply
    // 0, 1, 2 and so on.
    if (accessorIndex < 0) {
        for (std::uint32_t i = 0; i < vertexCount; ++i)
            indices.push_back(i);
        return indices;
    }
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
    indices.resize(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = Element(model, accessor, i);
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                indices[i] = *at;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, at, sizeof v);
                indices[i] = v;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                std::memcpy(&indices[i], at, sizeof(std::uint32_t));
                break;
            default:
                throw std::runtime_error("indices of an unknown type");
        }
        // Checked against this primitive's own vertex count, before the base is added; otherwise a
        // bad index could land on another primitive's vertices.
        if (indices[i] >= vertexCount) throw std::runtime_error("an index names no vertex");
    }
    return indices;
}

glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    // A full matrix takes precedence over separate translation, rotation and scale. Both glTF and
    // glm store columns first, so the 16 numbers need no transposing.
    if (node.matrix.size() == 16) {
        glm::dmat4 m = glm::make_mat4(node.matrix.data());
        return glm::mat4(m);
    }
    // Each step multiplies on the right, so a point is scaled first, then rotated, then moved.
    // Absent parts leave the identity in place.
    glm::mat4 m(1);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores a quaternion as x, y, z, w while this constructor takes w first, hence element 3
    // leads.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& pose,
                  MeshData& out) {
    // Points, lines, strips and fans are skipped without an error; -1 means the mode was not given
    // and counts as triangles. A file with nothing else ends as "no triangles" in LoadGltf.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return;
    auto attribute = [&](const char* name) {
        auto it = primitive.attributes.find(name);
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    const auto positions = ReadFloats<3>(model, attribute("POSITION"));
    if (positions.empty()) throw std::runtime_error("a primitive has no positions");
    auto normals = ReadFloats<3>(model, attribute("NORMAL"));
    auto uvs = ReadFloats<2>(model, attribute("TEXCOORD_0"));
    // Missing normals become straight up and missing texture coordinates zero. The resize also
    // cuts longer arrays, so all three match the position count and share one index.
    normals.resize(positions.size(), glm::vec3(0, 1, 0));
    uvs.resize(positions.size(), glm::vec2(0));
    const auto indices = ReadIndices(model, primitive.indices, positions.size());

    // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalPose = glm::transpose(glm::inverse(glm::mat3(pose)));
    // All primitives share one vertex array, so this one's indices must be shifted past the
    // vertices already there.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        glm::vec3 p = glm::vec3(pose * glm::vec4(positions[i], 1));
        glm::vec3 n = glm::normalize(normalPose * normals[i]);
        // The mirror comes after the full pose, so it applies once to the finished model and node
        // matrices stay in glTF's own space.
        out.positions.push_back({-p.x, p.y, p.z});
        out.normals.push_back({-n.x, n.y, n.z});
        out.uvs.push_back(uvs[i]);
    }
    SubMesh sub{static_cast<std::uint32_t>(out.indices.size()), 0};
    // Swapping the last two corners undoes the winding flip caused by the mirror: with base 100,
    // triangle 0, 1, 2 is stored as 100, 102, 101. Comparing i + 2 with the size drops an
    // incomplete last triangle and can't wrap around on an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        out.indices.insert(out.indices.end(),
                           {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
    sub.indexCount = static_cast<std::uint32_t>(out.indices.size()) - sub.firstIndex;
    out.subMeshes.push_back(sub);
}

void AddNode(const tinygltf::Model& model, int nodeIndex, const glm::mat4& parent, MeshData& out, int depth) {
    // Roots start at depth 0, so 65 levels are accepted; the limit also ends the recursion when a
    // node is its own descendant.
    if (depth > 64) throw std::runtime_error("the node tree is too deep (a cycle?)");
    const tinygltf::Node& node = model.nodes.at(static_cast<std::size_t>(nodeIndex));
    // The pose is baked into the vertices, so a mesh used by two nodes is added twice, each time
    // with its own sub-meshes.
    const glm::mat4 pose = parent * LocalMatrix(node);
    if (node.mesh >= 0) {
        for (const tinygltf::Primitive& primitive :
             model.meshes.at(static_cast<std::size_t>(node.mesh)).primitives)
            AddPrimitive(model, primitive, pose, out);
    }
    for (int child : node.children)
        AddNode(model, child, pose, out, depth + 1);
}

}  // namespace

bool LoadGltf(const std::filesystem::path& file, MeshData& out, std::string& error) {
    if (!std::filesystem::exists(file)) {
        error = "no such file";
        return false;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    const bool binary = file.extension() == ".glb";
    const bool read = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                             : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!read) {
        if (error.empty()) error = "not a glTF 2.0 file";
        return false;
    }
    try {
        // Built in a local and moved out only at the end, so a failure halfway leaves the caller's
        // mesh untouched.
        MeshData data;
        // A file that names no default scene shows its first one.
        const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (model.scenes.empty()) {
            for (std::size_t i = 0; i < model.nodes.size(); ++i)
                AddNode(model, static_cast<int>(i), glm::mat4(1), data, 0);
        } else {
            for (int root : model.scenes.at(static_cast<std::size_t>(sceneIndex)).nodes)
                AddNode(model, root, glm::mat4(1), data, 0);
        }
        if (data.subMeshes.empty()) {
            error = "no triangles";
            return false;
        }
        out = std::move(data);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace engine::render
