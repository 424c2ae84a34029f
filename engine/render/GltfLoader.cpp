// glTF 2.0 files into the engine's triangles. glTF is right-handed with +Z the model's front;
// the engine is left-handed with +Z forward, so x is mirrored and every triangle's winding
// turned to keep the model's front where its author put it.
//
// A model file is content anyone can drop in, so its work is bounded by its bytes: the file and
// its buffers are read only when they are regular files, every accessor is checked against its
// buffer before anything is allocated for it, each node is placed once (glTF nodes form trees)
// and the whole model has a vertex budget however often its meshes are placed.
#include <tiny_gltf.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/ContentFile.h"
#include "engine/core/Matrix.h"
#include "engine/render/MeshLibrary.h"

namespace engine::render {
namespace {

// Far above any model of the game, low enough that a hostile file cannot take the memory.
constexpr std::size_t kMaxModelVertices = std::size_t{1} << 21;
constexpr std::size_t kMaxModelIndices = 3 * kMaxModelVertices;
// glTF files nest nodes a few levels deep; the limit keeps the walk's stack small.
constexpr int kMaxNodeDepth = 64;

[[noreturn]] void Refuse(const std::string& why) {
    throw std::runtime_error(why);
}

template <typename T>
const T& Item(const std::vector<T>& items, std::size_t index, const char* kind) {
    if (index >= items.size())
        Refuse(std::string("a reference names ") + kind + " " + std::to_string(index) +
               ", which does not exist");
    return items[index];
}

template <typename T>
const T& Item(const std::vector<T>& items, int index, const char* kind) {
    if (index < 0) Refuse(std::string("a reference names ") + kind + " " + std::to_string(index));
    return Item(items, static_cast<std::size_t>(index), kind);
}

// The bytes of an accessor: `count` elements of `elementSize` bytes, `stride` apart, all of them
// inside the accessor's buffer view and the view inside its buffer. Checked before anything is
// read or allocated, in arithmetic that cannot wrap.
struct AccessorBytes {
    const unsigned char* first = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;

    const unsigned char* operator[](std::size_t i) const { return first + stride * i; }
};

AccessorBytes Locate(const tinygltf::Model& model, const tinygltf::Accessor& accessor) {
    const tinygltf::BufferView& view = Item(model.bufferViews, accessor.bufferView, "buffer view");
    const tinygltf::Buffer& buffer = Item(model.buffers, view.buffer, "buffer");
    const int stride = accessor.ByteStride(view);
    if (stride <= 0) Refuse("an accessor has no valid layout");
    const auto elementSize = static_cast<std::size_t>(
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)) *
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)));
    if (elementSize == 0 || elementSize > static_cast<std::size_t>(stride))
        Refuse("an accessor has no valid layout");
    if (view.byteLength > buffer.data.size() || view.byteOffset > buffer.data.size() - view.byteLength)
        Refuse("a buffer view reaches past its buffer");
    if (accessor.byteOffset > view.byteLength) Refuse("an accessor starts past its buffer view");
    const std::size_t room = view.byteLength - accessor.byteOffset;
    if (accessor.count > 0 &&
        (room < elementSize || accessor.count - 1 > (room - elementSize) / static_cast<std::size_t>(stride)))
        Refuse("an accessor reads past its buffer view");
    return {buffer.data.data() + view.byteOffset + accessor.byteOffset, static_cast<std::size_t>(stride),
            accessor.count};
}

// Vector is Vec2 or Vec3: that many floats per vertex.
template <typename Vector>
std::vector<Vector> ReadFloats(const tinygltf::Model& model, int accessorIndex) {
    constexpr int N = sizeof(Vector) / sizeof(float);
    std::vector<Vector> values;
    if (accessorIndex < 0) return values;
    const tinygltf::Accessor& accessor = Item(model.accessors, accessorIndex, "accessor");
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        Refuse("a vertex attribute is not made of floats");
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != N)
        Refuse("a vertex attribute has the wrong number of components");
    const AccessorBytes bytes = Locate(model, accessor);
    values.resize(bytes.count);
    for (std::size_t i = 0; i < bytes.count; ++i)
        std::memcpy(&values[i], bytes[i], sizeof(float) * N);
    return values;
}

std::uint32_t ReadIndex(int componentType, const unsigned char* at) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *at;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        default:
            Refuse("indices of an unknown type");
    }
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int accessorIndex,
                                       std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    if (accessorIndex < 0) {
        for (std::uint32_t i = 0; i < vertexCount; ++i)
            indices.push_back(i);
        return indices;
    }
    const tinygltf::Accessor& accessor = Item(model.accessors, accessorIndex, "accessor");
    const AccessorBytes bytes = Locate(model, accessor);
    indices.resize(bytes.count);
    for (std::size_t i = 0; i < bytes.count; ++i) {
        indices[i] = ReadIndex(accessor.componentType, bytes[i]);
        if (indices[i] >= vertexCount) Refuse("an index names no vertex");
    }
    return indices;
}

Vec3 Vec3Of(const std::vector<double>& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

Mat4 LocalMatrix(const tinygltf::Node& node) {
    Mat4 m;
    if (node.matrix.size() == 16) {
        float* out = &m[0].x;  // both column by column
        for (std::size_t i = 0; i < 16; ++i)
            out[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    const Vec3 position = node.translation.size() == 3 ? Vec3Of(node.translation) : Vec3::Zero();
    const Quat rotation =
        node.rotation.size() == 4
            ? Quat(static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
                   static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3]))
            : Quat::Identity();
    const Vec3 scale = node.scale.size() == 3 ? Vec3Of(node.scale) : Vec3::One();
    return Mat4::Pose(position, rotation, scale);
}

// Places a model's nodes into one MeshData, each node once, within the vertex budget.
class ModelBuilder {
  public:
    explicit ModelBuilder(const tinygltf::Model& model) : model_(model), placed_(model.nodes.size(), false) {}

    void AddNode(int nodeIndex, const Mat4& parent, int depth) {
        if (depth > kMaxNodeDepth) Refuse("the node tree is too deep");
        const tinygltf::Node& node = Item(model_.nodes, nodeIndex, "node");
        if (placed_[static_cast<std::size_t>(nodeIndex)])
            Refuse("node " + std::to_string(nodeIndex) + " has more than one parent (nodes form trees)");
        placed_[static_cast<std::size_t>(nodeIndex)] = true;
        const Mat4 pose = parent * LocalMatrix(node);
        if (node.mesh >= 0) {
            for (const tinygltf::Primitive& primitive : Item(model_.meshes, node.mesh, "mesh").primitives)
                AddPrimitive(primitive, pose);
        }
        for (int child : node.children)
            AddNode(child, pose, depth + 1);
    }

    MeshData Take() { return std::move(out_); }

  private:
    void AddPrimitive(const tinygltf::Primitive& primitive, const Mat4& pose) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return;
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        const auto positions = ReadFloats<Vec3>(model_, attribute("POSITION"));
        if (positions.empty()) Refuse("a primitive has no positions");
        if (positions.size() > kMaxModelVertices - out_.positions.size())
            Refuse("the model has more than " + std::to_string(kMaxModelVertices) + " vertices");
        auto normals = ReadFloats<Vec3>(model_, attribute("NORMAL"));
        auto uvs = ReadFloats<Vec2>(model_, attribute("TEXCOORD_0"));
        normals.resize(positions.size(), Vec3::Up());
        uvs.resize(positions.size(), Vec2{});
        const auto indices = ReadIndices(model_, primitive.indices, positions.size());
        if (indices.size() > kMaxModelIndices - out_.indices.size())
            Refuse("the model has more than " + std::to_string(kMaxModelIndices) + " indices");

        const Mat4 normalPose = pose.NormalMatrix();
        const auto base = static_cast<std::uint32_t>(out_.positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Vec3 p = pose.TransformPoint(positions[i]);
            const Vec3 n = normalPose.TransformVector(normals[i]).Normalized();
            out_.positions.push_back({-p.x, p.y, p.z});
            out_.normals.push_back({-n.x, n.y, n.z});
            out_.uvs.push_back(uvs[i]);
        }
        SubMesh sub{static_cast<std::uint32_t>(out_.indices.size()), 0};
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            out_.indices.insert(out_.indices.end(),
                                {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
        sub.indexCount = static_cast<std::uint32_t>(out_.indices.size()) - sub.firstIndex;
        out_.subMeshes.push_back(sub);
    }

    const tinygltf::Model& model_;
    std::vector<bool> placed_;
    MeshData out_;
};

// The nodes a model starts from: its scene's, or without scenes every node no other node holds.
std::vector<int> RootNodes(const tinygltf::Model& model) {
    if (!model.scenes.empty()) {
        const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
        return Item(model.scenes, sceneIndex, "scene").nodes;
    }
    std::vector<bool> held(model.nodes.size(), false);
    for (const tinygltf::Node& node : model.nodes) {
        for (int child : node.children)
            if (child >= 0 && static_cast<std::size_t>(child) < held.size())
                held[static_cast<std::size_t>(child)] = true;
    }
    std::vector<int> roots;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (!held[i]) roots.push_back(static_cast<int>(i));
    return roots;
}

// The loader reaches files only through these: regular files, read whole within the content
// limit, paths taken as they are (no expansion of ~ or variables), nothing ever written.
bool IsRegularFile(const std::string& path, void*) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string PathAsWritten(const std::string& path, void*) {
    return path;
}

bool ReadBuffer(std::vector<unsigned char>* out, std::string* error, const std::string& path, void*) {
    std::string why;
    std::optional<std::string> bytes = ReadRegularFile(path, why);
    if (!bytes) {
        if (error) *error = why;
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool WriteNothing(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    if (error) *error = "models are never written";
    return false;
}

// The engine draws a model's triangles only: pictures a model names are not decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

tinygltf::Model ParseModel(const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> bytes = ReadRegularFile(file, why);
    if (!bytes) Refuse(why);
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&IsRegularFile, &PathAsWritten, &ReadBuffer, &WriteNothing, nullptr});
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const std::string baseDir = file.parent_path().string();
    const auto length = static_cast<unsigned int>(bytes->size());
    const bool read =
        file.extension() == ".glb"
            ? loader.LoadBinaryFromMemory(&model, &error, &warning,
                                          reinterpret_cast<const unsigned char*>(bytes->data()), length,
                                          baseDir)
            : loader.LoadASCIIFromString(&model, &error, &warning, bytes->data(), length, baseDir);
    if (!read) Refuse(error.empty() ? "not a glTF 2.0 file" : error);
    return model;
}

}  // namespace

bool LoadGltf(const std::filesystem::path& file, MeshData& out, std::string& error) {
    try {
        const tinygltf::Model model = ParseModel(file);
        ModelBuilder builder(model);
        for (int root : RootNodes(model))
            builder.AddNode(root, Mat4::Identity(), 0);
        MeshData data = builder.Take();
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
