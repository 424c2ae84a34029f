// Model files as a careless or hostile author could leave them: every one is refused with its
// reason, quickly and within the memory its bytes justify, and a sound file keeps loading.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/render/MeshLibrary.h"
#include "tests/support/TempDir.h"

namespace engine::render {
namespace {

using nlohmann::json;

// One triangle (x = 1..2) with unsigned short indices, its 44 bytes in a data URI.
json Triangle() {
    // View 0 holds three positions of 12 bytes (36) and view 1 three two-byte indices (6) from
    // offset 36. They end at byte 42 of 44, so the tests can break one number at a time and know
    // which limit it crosses.
    return json::parse(R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],
      "nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
      "buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AACAPwAAAAAAAAAAAAAAQAAAAAAAAAAAAACAPwAAgD8AAAAAAAABAAIAAAA="}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
      "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[1,0,0],"max":[2,1,0]},
                   {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})");
}

// GoogleTest builds a fresh fixture for each test, so each starts with its own folder and file
// names may repeat between tests.
class GltfLoaderTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& name, const json& model) {
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before the path goes to the loader. A second call with the same
        // name overwrites the first file.
        std::ofstream(dir / name) << model.dump();
        return dir / name;
    }
    // Nothing ever opens the writing end, so a loader that simply opened the pipe to read would
    // block and hang the test. A failed mkfifo is only an EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    std::filesystem::path Pipe(const std::string& name) {
        EXPECT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
        return dir / name;
    }
    // The triangle's positions and indices moved out to a file of their own.
    json TriangleWithBuffer(const std::string& uri) {
        json model = Triangle();
        // Only the address changes: byteLength stays 44, so a file meant to load must hold 44
        // bytes.
        model["buffers"][0]["uri"] = uri;
        return model;
    }

    const test_support::TempDir dir{"gltf"};
};

TEST_F(GltfLoaderTest, HostileModelsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        // Run inside the loop, not while the table is built, so a case's files appear only when
        // its turn comes.
        std::function<std::filesystem::path()> arrange;
        // Matched as a part of the error, so the message may say more around it.
        const char* reason;
    };
    const Case cases[] = {
        {"the model is a folder",
         [&] {
             std::filesystem::create_directory(dir / "Folder.gltf");
             return dir / "Folder.gltf";
         },
         "it is a directory, not a file"},
        {"the model is a pipe", [&] { return Pipe("Pipe.gltf"); }, "it is a pipe, not a file"},
        {"the model is a device", [] { return std::filesystem::path("/dev/zero"); },
         "it is a device, not a file"},
        {"a buffer names the model's folder", [&] { return Write("Dot.gltf", TriangleWithBuffer(".")); },
         "File not found"},
        {"a buffer is a pipe",
         [&] {
             Pipe("Pipe.bin");
             return Write("PipeBuffer.gltf", TriangleWithBuffer("Pipe.bin"));
         },
         "File not found"},
        {"a buffer is a folder",
         [&] {
             std::filesystem::create_directory(dir / "Folder.bin");
             return Write("FolderBuffer.gltf", TriangleWithBuffer("Folder.bin"));
         },
         "File not found"},
        {"an accessor counts far more elements than its buffer holds",
         [&] {
             json model = Triangle();
             // At 12 bytes a position this claims 1.2 GB from a view of 36 bytes.
             model["accessors"][0]["count"] = 100000000;
             return Write("Count.gltf", model);
         },
         "an accessor reads past its buffer view"},
        {"an accessor's offset wraps round",
         [&] {
             json model = Triangle();
             // This is 2^64 - 16. Adding the 36 bytes of the three positions wraps round to 20,
             // which would pass a plain "offset + size <= 36" test.
             model["accessors"][0]["byteOffset"] = 18446744073709551600ull;
             return Write("Offset.gltf", model);
         },
         "an accessor starts past its buffer view"},
        {"a buffer view's offset wraps round",
         [&] {
             json model = Triangle();
             // The same wrap one level up: 2^64 - 16 plus the view's 36 bytes gives 20, which
             // looks well inside the 44 byte buffer.
             model["bufferViews"][0]["byteOffset"] = 18446744073709551600ull;
             return Write("ViewOffset.gltf", model);
         },
         "a buffer view reaches past its buffer"},
        {"a buffer view reaches past its buffer",
         [&] {
             json model = Triangle();
             // One byte more than the buffer's 44, to pin the exact edge.
             model["bufferViews"][0]["byteLength"] = 45;
             return Write("ViewLength.gltf", model);
         },
         "a buffer view reaches past its buffer"},
        {"a node names a mesh that does not exist",
         [&] {
             json model = Triangle();
             model["nodes"][0]["mesh"] = 7;
             return Write("Mesh.gltf", model);
         },
         "mesh 7, which does not exist"},
        {"a node holds itself",
         [&] {
             json model = Triangle();
             // Node 0 is the scene's root and now its own child as well, so a plain walk down the
             // tree would never end.
             model["nodes"][0]["children"] = {0};
             return Write("Cycle.gltf", model);
         },
         "node 0 has more than one parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so no positions or message left by an earlier case can satisfy
        // the checks below.
        MeshData data;
        std::string error;
        EXPECT_FALSE(LoadGltf(c.arrange(), data, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(data.positions.empty());
    }
}

// Each node lists the next twice: placing every path would place the last node 2^30 times.
TEST_F(GltfLoaderTest, ANodeTreeThatDoublesAtEachLevelIsRefusedAtOnce) {
    json model = Triangle();
    model["nodes"] = json::array();
    // Nodes 0 to 29 each name the next one, so node 29 names node 30, the leaf added after the
    // loop.
    for (int i = 0; i < 30; ++i)
        model["nodes"].push_back({{"mesh", 0}, {"children", {i + 1, i + 1}}});
    model["nodes"].push_back({{"mesh", 0}});
    MeshData data;
    std::string error;
    EXPECT_FALSE(LoadGltf(Write("Doubling.gltf", model), data, error));
    // Node 1 is listed twice too, but the message must name node 30, so the order in which the
    // loader examines nodes matters here.
    EXPECT_NE(error.find("node 30 has more than one parent"), std::string::npos) << error;
}

// 65,536 vertices placed by 40 nodes: 2.6 million vertices from a 768 KB buffer.
TEST_F(GltfLoaderTest, AMeshPlacedTooOftenIsRefusedPastTheModelsVertexBudget) {
    constexpr int kVertices = 65536;
    std::ofstream(dir / "Big.bin", std::ios::binary) << std::string(kVertices * 12, '\0');
    // Writes a model whose single mesh is placed by the given number of nodes. Each call
    // overwrites Placed.gltf, so it must be loaded before the next call.
    auto placedBy = [&](int nodes) {
        json model = Triangle();
        // The outermost braces make an array of one object; with one pair fewer this would become
        // the object itself.
        model["buffers"] = {{{"byteLength", kVertices * 12}, {"uri", "Big.bin"}}};
        model["bufferViews"] = {{{"buffer", 0}, {"byteLength", kVertices * 12}}};
        model["accessors"] = {
            {{"bufferView", 0}, {"componentType", 5126}, {"count", kVertices}, {"type", "VEC3"}}};
        // The indices named accessor 1, which the new one-entry accessor list no longer has.
        model["meshes"][0]["primitives"][0].erase("indices");
        model["nodes"] = json::array();
        model["scenes"][0]["nodes"] = json::array();
        for (int i = 0; i < nodes; ++i) {
            model["nodes"].push_back({{"mesh", 0}});
            // Every node is a root with no parent, so only the vertex count can get the model
            // refused.
            model["scenes"][0]["nodes"].push_back(i);
        }
        return Write("Placed.gltf", model);
    };
    MeshData data;
    std::string error;
    EXPECT_FALSE(LoadGltf(placedBy(40), data, error));
    EXPECT_NE(error.find("the model has more than 2097152 vertices"), std::string::npos) << error;
    // 32 * 65,536 is exactly 2,097,152, so a model that just reaches the limit must still load.
    ASSERT_TRUE(LoadGltf(placedBy(32), data, error)) << error;
    // The same data went through the refused load first, so an exact count also shows that nothing
    // from it was kept.
    EXPECT_EQ(data.positions.size(), 32u * kVertices);
}

TEST_F(GltfLoaderTest, AModelInSeveralFilesLoadsAndWithoutScenesEachNodeIsPlacedOnce) {
    const char bytes[] =
        "\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x40\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x80\x3f\x00\x00\x80\x3f\x00\x00\x00\x00"
        "\x00\x00\x01\x00\x02\x00\x00\x00";
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The 44 leaves out the literal's own terminator.
    std::ofstream(dir / "Tri.bin", std::ios::binary) << std::string(bytes, 44);
    json model = TriangleWithBuffer("Tri.bin");
    // Without scenes the roots are the nodes nobody holds: node 1 is drawn once, under node 0.
    model.erase("scenes");
    model["nodes"] = {{{"children", {1}}, {"translation", {0, 5, 0}}}, {{"mesh", 0}}};
    MeshData data;
    std::string error;
    ASSERT_TRUE(LoadGltf(Write("Tri.gltf", model), data, error)) << error;
    // Were node 1 also taken as a root, its triangle would be placed twice and there would be six
    // positions.
    ASSERT_EQ(data.positions.size(), 3u);
    EXPECT_FLOAT_EQ(data.positions[0].y, 5.0f);
    // The triangle spans x 1..2 in the file and its first corner is expected at -1: the loader
    // mirrors X.
    EXPECT_FLOAT_EQ(data.positions[0].x, -1.0f);
}

}  // namespace
}  // namespace engine::render
