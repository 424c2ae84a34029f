#pragma once
// A level of 20,000 triangles for the navigation benchmarks: an 80 x 80 m floor made of 1 m
// grid quads (12,800 triangles) with 600 boxes (7,200 triangles) scattered over it by a fixed
// seed, about one box every 3.3 m: a cluttered warehouse. Four in five are crates 0.5 to 2.5 m across, a
// third of them low enough to step onto; the rest are walls 0.3 m thick, 3 to 10 m long and 2.5 m high, along
// x or z. The corners are kept clear for the agents to start from.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine::nav_bench {

struct ProceduralLevel {
    static constexpr float kHalfSize = 40.0f;
    static constexpr float kClearCorner = 4.0f;

    std::vector<Vec3> vertices;
    std::vector<int> indices;

    explicit ProceduralLevel(int boxes = 600) {
        constexpr int kCells = 80;
        for (int i = 0; i < kCells; ++i) {
            for (int j = 0; j < kCells; ++j) {
                float x = -kHalfSize + static_cast<float>(i), z = -kHalfSize + static_cast<float>(j);
                Quad({x, 0, z}, {x, 0, z + 1}, {x + 1, 0, z + 1}, {x + 1, 0, z});  // faces up
            }
        }
        std::uint32_t seed = 12345;
        auto uniform = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;  // a fixed generator, same level everywhere
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        int placed = 0;
        while (placed < boxes) {
            float cx = uniform(-kHalfSize, kHalfSize), cz = uniform(-kHalfSize, kHalfSize);
            float sx, sz, height;
            if (uniform(0, 1) < 0.8f) {
                sx = uniform(0.5f, 2.5f);
                sz = uniform(0.5f, 2.5f);
                height = uniform(0, 1) < 0.33f ? uniform(0.15f, 0.35f) : uniform(0.8f, 2.5f);
            } else {
                bool alongX = uniform(0, 1) < 0.5f;
                float length = uniform(3, 10);
                sx = alongX ? length : 0.3f;
                sz = alongX ? 0.3f : length;
                height = 2.5f;
            }
            Vec3 lo{cx - sx / 2, 0, cz - sz / 2}, hi{cx + sx / 2, height, cz + sz / 2};
            if (NearACorner(lo, hi)) continue;
            Box(lo, hi);
            ++placed;
        }
    }

    static Vec3 Corner(int which) {
        float inset = kHalfSize - 1.5f;
        return {which & 1 ? inset : -inset, 0, which & 2 ? inset : -inset};
    }

  private:
    static bool NearACorner(Vec3 lo, Vec3 hi) {
        float edge = kHalfSize - kClearCorner;
        bool nearX = hi.x > edge || lo.x<-edge, nearZ = hi.z> edge || lo.z < -edge;
        return nearX && nearZ;
    }

    // A quad wound so that cross(b - a, c - a) is its outward normal.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    void QuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
        if (Dot(Cross(b - a, c - a), outward) < 0) {
            Quad(a, d, c, b);
        } else {
            Quad(a, b, c, d);
        }
    }

    void Box(Vec3 lo, Vec3 hi) {
        Vec3 p[8];
        for (int i = 0; i < 8; ++i)
            p[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        QuadFacing(p[0], p[1], p[3], p[2], {0, 0, -1});
        QuadFacing(p[4], p[5], p[7], p[6], {0, 0, 1});
        QuadFacing(p[0], p[2], p[6], p[4], {-1, 0, 0});
        QuadFacing(p[1], p[3], p[7], p[5], {1, 0, 0});
        QuadFacing(p[0], p[1], p[5], p[4], {0, -1, 0});
        QuadFacing(p[2], p[3], p[7], p[6], {0, 1, 0});
    }
};

}  // namespace engine::nav_bench
