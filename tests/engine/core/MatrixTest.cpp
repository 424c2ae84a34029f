// The matrices the renderer draws with: poses agree with the quaternions that make them, the
// inverse undoes, and the camera's matrices put the view volume on -1..1.
#include <gtest/gtest.h>

#include "engine/core/Matrix.h"

namespace engine {
namespace {

// Checks Mat4 against results worked out another way: poses against the quaternion's own turning,
// inverses by multiplying back to the identity, and camera and window matrices by sending known
// points through them. ExpectNear compares vectors part by part with a tolerance, as the results
// carry rounding. Projected adds the division by w that a perspective matrix leaves to its caller.
void ExpectNear(Vec3 got, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

// Clip space to normalised device coordinates.
Vec3 Projected(const Mat4& m, Vec3 p) {
    const Vec4 clip = m * Vec4(p, 1);
    return clip.Xyz() / clip.w;
}

TEST(MatrixTest, APoseScalesThenTurnsThenMovesAsTheQuaternionTurns) {
    const Quat turn = Quat::Euler(30, 50, -20);
    const Mat4 pose = Mat4::Pose({1, 2, 3}, turn, {2, 0.5f, 3});
    for (const Vec3 p : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0.3f, -2, 5}}) {
        ExpectNear(pose.TransformPoint(p), Vec3{1, 2, 3} + turn * Scale(p, {2, 0.5f, 3}));
        ExpectNear(Mat4::Rotation(turn).TransformVector(p), turn * p);
    }
    ExpectNear(pose.Position(), {1, 2, 3});
    // A turn keeps volume, so the determinant is the product of the scales: 2 * 0.5 * 3 = 3.
    // Mirroring one axis makes it negative, as the next check shows.
    EXPECT_NEAR(pose.Determinant3(), 3.0f, 1e-4f);
    EXPECT_LT(Mat4::Pose({}, turn, {-1, 1, 1}).Determinant3(), 0.0f);
}

TEST(MatrixTest, TheInverseUndoesPosesAndProjections) {
    const Mat4 cases[] = {
        Mat4::Pose({1, 2, 3}, Quat::Euler(10, 80, 5), {2, 0.5f, 3}),
        Mat4::Perspective(1.0f, 16.0f / 9.0f, 0.1f, 100.0f) *
            Mat4::LookAlong({4, 1.6f, -2}, {0.3f, -0.1f, 1}, Vec3::Up()),
        Mat4::Orthographic(0, 1280, 0, 720, -1, 1),
    };
    for (const Mat4& m : cases) {
        const Mat4 product = m * m.Inverse();
        for (int c = 0; c < 4; ++c) {
            // Indexing a Mat4 gives one of its four Vec4 parts, so the loop compares all sixteen
            // numbers with the identity.
            const Vec4 unit = Mat4::Identity()[c];
            EXPECT_NEAR(product[c].x, unit.x, 1e-4f);
            EXPECT_NEAR(product[c].y, unit.y, 1e-4f);
            EXPECT_NEAR(product[c].z, unit.z, 1e-4f);
            EXPECT_NEAR(product[c].w, unit.w, 1e-4f);
        }
    }
    EXPECT_EQ(Mat4::Scaling({0, 1, 1}).Inverse(), Mat4::Identity()) << "no inverse: the identity";
}

TEST(MatrixTest, TheCameraLooksAlongForwardAndItsVolumeLiesOnMinusOneToOne) {
    const Vec3 eye{4, 1.6f, -2};
    const Mat4 view = Mat4::LookAlong(eye, Vec3::Right(), Vec3::Up());
    ExpectNear(view.TransformPoint(eye), {0, 0, 0});
    ExpectNear(view.TransformPoint(eye + Vec3::Right() * 5), {0, 0, 5});
    ExpectNear(view.TransformPoint(eye + Vec3::Up()), {0, 1, 0});
    ExpectNear(view.TransformPoint(eye - Vec3::Forward()), {1, 0, 0});  // right of a camera facing +X

    // The first argument of Perspective is the full vertical angle in radians, so half of 1.0 goes
    // into the tangent.
    const float tanHalf = std::tan(0.5f);
    const Mat4 projection = Mat4::Perspective(1.0f, 2.0f, 0.1f, 100.0f);
    ExpectNear(Projected(projection, {0, 0, 0.1f}), {0, 0, -1});
    ExpectNear(Projected(projection, {0, 0, 100}), {0, 0, 1});
    // At depth 10 the view reaches tanHalf * 10 upwards and, with an aspect of 2, twice that
    // sideways, so this point is the top right corner. Its expected depth is taken from the axis
    // point at the same distance, because only x and y are in question here.
    ExpectNear(Projected(projection, {2 * tanHalf * 10, tanHalf * 10, 10}),
               {1, 1, Projected(projection, {0, 0, 10}).z});

    const Mat4 window = Mat4::Orthographic(0, 1280, 0, 720, -1, 1);
    ExpectNear(window.TransformPoint({0, 0, 0}), {-1, -1, 0});
    ExpectNear(window.TransformPoint({1280, 720, 0}), {1, 1, 0});
}

}  // namespace
}  // namespace engine
