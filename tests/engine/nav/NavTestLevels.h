#pragma once
// Small triangle levels for the navigation tests, and a way to read the error lines a call
// wrote.

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace engine::nav_test {

struct TriangleSoup {
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    // A quad a-b-c-d (in order around its edge), wound so that its normal points along `outward`.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
        if (Dot(Cross(b - a, c - a), outward) < 0) std::swap(b, d);
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // A floor rectangle at height y, walkable side up (or down, to model a flipped export).
    void AddFloor(float x0, float z0, float x1, float z1, float y = 0, bool faceUp = true) {
        AddQuad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, faceUp ? Vec3::Up() : -Vec3::Up());
    }

    // A closed box, faces pointing out.
    void AddBox(Vec3 lo, Vec3 hi) {
        Vec3 p[8];
        for (int i = 0; i < 8; ++i)
            p[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        AddQuad(p[0], p[1], p[3], p[2], {0, 0, -1});
        AddQuad(p[4], p[5], p[7], p[6], {0, 0, 1});
        AddQuad(p[0], p[2], p[6], p[4], {-1, 0, 0});
        AddQuad(p[1], p[3], p[7], p[5], {1, 0, 0});
        AddQuad(p[0], p[1], p[5], p[4], {0, -1, 0});
        AddQuad(p[2], p[3], p[7], p[6], {0, 1, 0});
    }

    std::optional<NavMesh> Bake(const NavBuildSettings& settings = {}) const {
        return NavMesh::Bake(vertices, indices, settings);
    }
};

// A 20 x 20 m floor around the origin.
inline TriangleSoup OpenFloor() {
    TriangleSoup soup;
    soup.AddFloor(-10, -10, 10, 10);
    return soup;
}

// The open floor split down the middle by a 2 m high wall along z from -6 to 6 at x = 0: the
// two halves meet only past the wall's ends.
constexpr float kWallHalfThickness = 0.25f, kWallHalfLength = 6.0f;
inline TriangleSoup FloorWithWall() {
    TriangleSoup soup = OpenFloor();
    soup.AddBox({-kWallHalfThickness, 0, -kWallHalfLength}, {kWallHalfThickness, 2, kWallHalfLength});
    return soup;
}

// The open floor and, 4 m beyond its +x edge, a 4 x 4 m island no walk leads to.
inline TriangleSoup FloorAndIsland() {
    TriangleSoup soup = OpenFloor();
    soup.AddFloor(14, -2, 18, 2);
    return soup;
}

inline float PathLength(const std::vector<Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += Distance(path[i - 1], path[i]);
    return length;
}

inline float HorizontalDistance(Vec3 a, Vec3 b) {
    return Vec2(a.x - b.x, a.z - b.z).Length();
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

// Silences the log and collects what a test's calls wrote.
class QuietLog : public ::testing::Test {
  protected:
    void SetUp() override {
        log::SetEchoToStderr(false);
        log::TakeLines();
    }
    void TearDown() override { log::SetEchoToStderr(true); }

    static std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors;
        for (auto& line : log::TakeLines()) {
            if (line.level == log::Level::Error) errors.push_back(line.text);
        }
        return errors;
    }
};

}  // namespace engine::nav_test
