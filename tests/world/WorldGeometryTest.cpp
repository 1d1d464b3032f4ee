// Points and planes, and the shapes of the block and the ramp: vertices, texture coordinates,
// windings, collision planes, corners and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "shared/maths.h"
#include "tests/support/play/WorldFakeDevice.h"
#include "world/objects/clsRamp.h"
#include "world/objects/clsblock.h"

namespace {

using d3d::Plane;
using d3d::Vector3;

// Coefficients A, B and C must match within 1e-6, but D gets the looser 1e-5 because it grows with
// the plane's distance from the origin, as the ramp's 20·k does.
void ExpectPlane(const Plane& p, float a, float b, float c, float d) {
    EXPECT_NEAR(p.A, a, 1e-6f);
    EXPECT_NEAR(p.B, b, 1e-6f);
    EXPECT_NEAR(p.C, c, 1e-6f);
    EXPECT_NEAR(p.D, d, 1e-5f);
}

void ExpectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.X, x);
    EXPECT_FLOAT_EQ(v.Y, y);
    EXPECT_FLOAT_EQ(v.Z, z);
}

// Exact comparison with zero in all four coefficients. The shape code returns this all-zero plane
// both for points on one line and for a face that a shape lacks.
bool IsZero(const Plane& p) { return p.A == 0 && p.B == 0 && p.C == 0 && p.D == 0; }

// Whether a triangle, wound clockwise as seen from its front, faces away from the centre.
bool FacesOutward(const d3d::LitVertex* v, const Vector3& centre) {
    // The normal's direction depends on the point order. (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1)
    // in the Maths test, and the check below relies on that sign.
    Plane p;
    maths::PlaneFromPoints(p, {v[0].X, v[0].Y, v[0].Z}, {v[1].X, v[1].Y, v[1].Z}, {v[2].X, v[2].Y, v[2].Z});
    const Vector3 mid{(v[0].X + v[1].X + v[2].X) / 3, (v[0].Y + v[1].Y + v[2].Y) / 3, (v[0].Z + v[1].Z + v[2].Z) / 3};
    // Outward means the normal points the same way as the line from the centre to the triangle's
    // centroid. Example: a unit cube's z = 0 face with normal (0,0,-1) and centre z 0.5 gives
    // -1·(0 - 0.5) = 0.5 > 0.
    return p.A * (mid.X - centre.X) + p.B * (mid.Y - centre.Y) + p.C * (mid.Z - centre.Z) > 0;
}

}  // namespace

TEST(Maths, DistanceAndPlaneFromPoints) {
    // The 3-4-5 triangle gives 5. Coincident points give 0, not a failure.
    EXPECT_FLOAT_EQ(maths::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
    EXPECT_FLOAT_EQ(maths::Distance({1, 2, 3}, {1, 2, 3}), 0.0f);

    Plane p;
    maths::PlaneFromPoints(p, {0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    // D is 0 because the plane passes through the origin. The normal takes the sign that
    // FacesOutward depends on.
    ExpectPlane(p, 0, 0, -1, 0);
}

TEST(Maths, PointsOnOneLineGiveTheZeroPlane) {
    // The starting values 1, 2, 3, 4 show that the call writes zeros, rather than leaving the
    // output alone, for collinear and for coincident points.
    Plane p{1, 2, 3, 4};
    maths::PlaneFromPoints(p, {0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_TRUE(IsZero(p));
    maths::PlaneFromPoints(p, {5, 5, 5}, {5, 5, 5}, {5, 5, 5});
    EXPECT_TRUE(IsZero(p));
}

TEST(Maths, SegmentCrossingAPlane) {
    // y = 0 written as A, B, C, D. The segment is given as a start and an offset, so it runs from
    // start to start + offset.
    const Plane ground{0, 1, 0, 0};
    Vector3 hit{9, 9, 9};
    // From y 10 down to y -10, the crossing lies halfway, at (5, 0, 2).
    EXPECT_TRUE(maths::IntersectSegmentPlane(ground, {5, 10, 2}, {0, -20, 0}, hit));
    ExpectVector(hit, 5, 0, 2);

    hit = {9, 9, 9};
    // Only reaches y 5, so it returns false.
    EXPECT_FALSE(maths::IntersectSegmentPlane(ground, {5, 10, 2}, {0, -5, 0}, hit));
    ExpectVector(hit, 5, 0, 2);  // the crossing of the line is written all the same

    hit = {9, 9, 9};
    EXPECT_FALSE(maths::IntersectSegmentPlane(ground, {5, 10, 2}, {1, 0, 0}, hit));
    ExpectVector(hit, 9, 9, 9);  // parallel: untouched

    // A segment that begins on the plane counts as crossing it.
    EXPECT_TRUE(maths::IntersectSegmentPlane(ground, {1, 0, 1}, {0, 3, 0}, hit));  // starts on the plane
}

TEST(Maths, OnlyXIsSnappedToZero) {
    const Plane ground{0, 1, 0, 0};
    Vector3 hit;
    // An x of 0.00005 comes back as exactly 0, while 0.0002 is kept. The snap threshold lies
    // between the two.
    ASSERT_TRUE(maths::IntersectSegmentPlane(ground, {0.00005f, 1, 0}, {0, -2, 0}, hit));
    EXPECT_EQ(hit.X, 0.0f);
    ASSERT_TRUE(maths::IntersectSegmentPlane(ground, {0.0002f, 1, 0}, {0, -2, 0}, hit));
    EXPECT_EQ(hit.X, 0.0002f);

    // The plane y - 0.00005 = 0. The hit's y of 0.00005 is not snapped, so only x is snapped.
    const Plane justAbove{0, 1, 0, -0.00005f};
    ASSERT_TRUE(maths::IntersectSegmentPlane(justAbove, {0, 1, 0}, {0, -2, 0}, hit));
    EXPECT_NEAR(hit.Y, 0.00005f, 1e-7f);
    EXPECT_NE(hit.Y, 0.0f);
}

TEST(Block, UnitCubeWoundClockwiseFromOutside) {
    WorldFakeDevice device;
    clsblock block;
    block.create(0, 0, 0, 1, 1, 1);
    const auto& v = block.GetVertices();
    // Four faces of two triangles each give 8 triangles and 24 vertices, all tested against the
    // cube's centre.
    for (int t = 0; t < 8; ++t) EXPECT_TRUE(FacesOutward(&v[t * 3], {0.5f, 0.5f, 0.5f})) << "triangle " << t;
    // Faces A, B, C grey and D white, alpha 0.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(v[i].Diffuse, i < 18 ? 0x009A9A9A : 0x00FFFFFF);
    block.draw();  // the buffer is made for the draw
    ASSERT_EQ(device.Buffers.size(), 1u);
    // 672 bytes is 24 vertices of 28 bytes each. The format code 0x1C2 is the same one the ramp's
    // draw sets as the vertex shader.
    EXPECT_EQ(device.Buffers[0]->Size(), 672u);
    EXPECT_EQ(device.Buffers[0]->Fvf(), 0x1C2u);
}

// A box's several writes before a draw make one vertex buffer of the vertices as they are
// then; a copy changed afterwards draws from a buffer of its own, the box from the old one.
TEST(Block, ChangedCopyGetsABufferOfItsOwn) {
    WorldFakeDevice device;
    clsblock block;
    block.create(0, 0, 0, 2, 1, 2);
    block.scaleX(2);
    block.scaleY(1);
    block.scalez(2);
    // create and the three size writes build no buffer; the buffer waits for the first draw.
    EXPECT_TRUE(device.Buffers.empty());
    block.draw();
    ASSERT_EQ(device.Buffers.size(), 1u);
    const d3d::VertexBufferPtr original = device.Buffers[0];
    // The buffer holds exactly the vertex array as it stood at the draw.
    EXPECT_EQ(std::memcmp(original->Data(), block.GetVertices().data(), original->Size()), 0);

    // The copy starts from the block's state. After its own size write, its draw makes a second
    // buffer. The block's redraw makes no third one, and the first buffer still matches the block.
    clsblock copy = block;
    copy.scaleX(5);
    copy.draw();
    block.draw();
    ASSERT_EQ(device.Buffers.size(), 2u);
    EXPECT_EQ(std::memcmp(original->Data(), block.GetVertices().data(), original->Size()), 0);
    EXPECT_EQ(std::memcmp(device.Buffers[1]->Data(), copy.GetVertices().data(), original->Size()), 0);
    // Vertex 1 lies on face A at x = 1, so Tu = 1 · 5.
    EXPECT_FLOAT_EQ(copy.GetVertices()[1].Tu, 5);

    clsRamp ramp;
    ramp.create(0, 0, 0);
    ramp.scaleX(3);
    ramp.scalez(4);
    ramp.draw();
    ASSERT_EQ(device.Buffers.size(), 3u);
    // The ramp's buffer is compared over its own size, since it holds 18 vertices rather than 24.
    EXPECT_EQ(std::memcmp(device.Buffers[2]->Data(), ramp.GetVertices().data(), device.Buffers[2]->Size()), 0);
}

TEST(Block, TextureCoordinatesFollowSizeOrRepeat) {
    WorldFakeDevice device;
    clsblock block;
    block.create(0, 0, 0, 4, 2, 3);
    block.scaleX(4);
    block.scaleY(2);
    block.scalez(3);
    // Vertices stay in unit space (0 to 1 on each axis). Size goes into the texture coordinates
    // here and into the world matrix when drawing.
    const auto& v = block.GetVertices();
    for (int i = 0; i < 24; ++i) {
        const float x = v[i].X, y = v[i].Y, z = v[i].Z;
        // Each face holds six vertices. Faces A, B and C take v from (1 - y) times the height, and
        // their u from x, (1 - z) or z times the width or depth. Face D, the top, uses x and (1 -
        // z).
        switch (i / 6) {
            case 0:
                EXPECT_FLOAT_EQ(v[i].Tu, x * 4);
                EXPECT_FLOAT_EQ(v[i].Tv, (1 - y) * 2);
                break;
            case 1:
                EXPECT_FLOAT_EQ(v[i].Tu, (1 - z) * 3);
                EXPECT_FLOAT_EQ(v[i].Tv, (1 - y) * 2);
                break;
            case 2:
                EXPECT_FLOAT_EQ(v[i].Tu, z * 3);
                EXPECT_FLOAT_EQ(v[i].Tv, (1 - y) * 2);
                break;
            default:
                EXPECT_FLOAT_EQ(v[i].Tu, x * 4);
                EXPECT_FLOAT_EQ(v[i].Tv, (1 - z) * 3);
                break;
        }
    }

    // A non-zero repeat replaces the size as the multiplier: 2 for the sides, 5 for the top.
    block.ScaleTextureSide(2);
    block.ScaleTextureTop(5);
    EXPECT_FLOAT_EQ(block.GetVertices()[1].Tu, 4.0f);  // a repeat shows only from the next size write
    block.scaleX(4);
    EXPECT_FLOAT_EQ(block.GetVertices()[1].Tu, 2.0f);   // face A, x = 1
    EXPECT_FLOAT_EQ(block.GetVertices()[19].Tu, 5.0f);  // face D, x = 1
    EXPECT_FLOAT_EQ(block.GetVertices()[2].Tv, 2.0f);   // face A's v untouched by an x write
}

TEST(Block, SizeWritesOfZeroOrLessAreIgnored) {
    WorldFakeDevice device;
    clsblock block;
    block.create(0, 0, 0, 2, 1, 3);
    // Zero, negative and NaN sizes all leave the stored size as it was.
    block.scaleX(0);
    block.scaleY(-1);
    block.scalez(std::nanf(""));
    EXPECT_FLOAT_EQ(block.scaleX(), 2);
    EXPECT_FLOAT_EQ(block.scaleY(), 1);
    // create stores the depth 0.1 short, so 3 reads back as 2.9. Width and height are kept as
    // given.
    EXPECT_FLOAT_EQ(block.scalez(), 2.9f);
}

TEST(Block, CollisionPlanesComeFromCreateOnly) {
    WorldFakeDevice device;
    clsblock block;
    block.create(1, 2, 3, 2, 1, 3);
    // For a block at (1,2,3) of size 2×1×3: plane 1 is x = 1 facing -x, plane 2 is x = 3, plane 3
    // the top y = 3, plane 4 the front z = 3 facing -z, and plane 5 the bottom y = 2 facing down.
    ExpectPlane(block.GetCollisionPlane(1), -1, 0, 0, 1);
    ExpectPlane(block.GetCollisionPlane(2), 1, 0, 0, -3);
    ExpectPlane(block.GetCollisionPlane(3), 0, 1, 0, -3);
    ExpectPlane(block.GetCollisionPlane(4), 0, 0, -1, 3);
    ExpectPlane(block.GetCollisionPlane(5), 0, -1, 0, 2);
    ExpectVector(block.GetPlaneNormal(3), 0, 1, 0);

    // Moving to x 10 and widening to 5 leaves the planes untouched; only create sets them.
    block.Xpos(10);
    block.scaleX(5);
    ExpectPlane(block.GetCollisionPlane(2), 1, 0, 0, -3);  // still where create put it
    // Corners and bounds follow the current position and size.
    const auto top = block.GetPlaneCorners(3);
    ExpectVector(top[0], 10, 3, 3);
    // x runs 10 to 15 from the new position and size. z runs 3 to 5.9 from the shortened depth.
    ExpectVector(top[2], 15, 3, 5.9f);
}

TEST(Block, CornersAndBounds) {
    WorldFakeDevice device;
    clsblock block;
    // Depth 1.1 becomes 1.0, so the block spans z 0 to 1.
    block.create(2, 0, 0, 1, 1, 1.1f);
    const auto left = block.GetPlaneCorners(1);
    // Corners of the left face go top-near, top-far, bottom-far, bottom-near.
    ExpectVector(left[0], 2, 1, 0);
    ExpectVector(left[1], 2, 1, 1);
    ExpectVector(left[2], 2, 0, 1);
    ExpectVector(left[3], 2, 0, 0);
    // Plane 6 has no corners on a block, so all four come back as zeros.
    for (const Vector3& c : block.GetPlaneCorners(6)) ExpectVector(c, 0, 0, 0);

    Vector3 greatest, smallest;
    block.GetCollisionPlaneBounds(1, greatest, smallest);
    // A side face's bounds are thickened 0.0001 into the block: x 2 to 2.0001 on the left, and
    // 2.9999 to 3 on the right.
    EXPECT_FLOAT_EQ(greatest.X, 2.0001f);
    EXPECT_FLOAT_EQ(smallest.X, 2);
    block.GetCollisionPlaneBounds(2, greatest, smallest);
    EXPECT_FLOAT_EQ(smallest.X, 2.9999f);
    block.GetCollisionPlaneBounds(3, greatest, smallest);
    // The top's bounds stay flat in y.
    EXPECT_FLOAT_EQ(greatest.Y, smallest.Y);
    ExpectVector(greatest, 3, 1, 1);
    ExpectVector(smallest, 2, 1, 0);
    // An index past the faces gives zero bounds.
    block.GetCollisionPlaneBounds(7, greatest, smallest);
    ExpectVector(greatest, 0, 0, 0);
}

TEST(Block, PositionWritesKeepTheirLimits) {
    clsblock block;
    // A y of -1 and a negative z read back as 0. A y of -0.5 and a negative x are accepted.
    block.Ypos(-1.0f);
    block.Zpos(-1);
    EXPECT_FLOAT_EQ(block.Ypos(), 0);
    EXPECT_EQ(block.Zpos(), 0);
    block.Ypos(-0.5f);
    block.Zpos(7);
    block.Xpos(-3);
    EXPECT_FLOAT_EQ(block.Ypos(), -0.5f);
    EXPECT_EQ(block.Zpos(), 7);
    EXPECT_FLOAT_EQ(block.Xpos(), -3);
}

namespace {

// Ramp position writes take integers, so the position is truncated. The rotation is applied before
// the sizes so that each size write rebuilds the rotated shape.
clsRamp MakeRamp(int rotation, Vector3 at = {10, 0, 20}, int16_t sx = 2, int16_t sy = 1, int16_t sz = 4) {
    clsRamp ramp;
    ramp.create(0, 0, 0);
    ramp.Xpos(static_cast<int32_t>(at.X));
    ramp.Ypos(static_cast<int32_t>(at.Y));
    ramp.Zpos(static_cast<int32_t>(at.Z));
    for (int i = 0; i < rotation; ++i) ramp.rotate();
    ramp.scaleX(sx);
    ramp.scaleY(sy);
    ramp.scalez(sz);
    return ramp;
}

}  // namespace

TEST(Ramp, ExampleRampInRotationZero) {
    WorldFakeDevice device;
    const clsRamp ramp = MakeRamp(0);
    const float k = 1 / std::sqrt(17.0f);
    // Normal (0,4,-1)/√17 with D 20·k: 4y - z + 20 = 0, so the slope is at y 0 at z 20 and y 1 at
    // z 24. The gradient 0.25 is height 1 over depth 4.
    ExpectPlane(ramp.GetCollisionPlane(3), 0, 4 * k, -k, 20 * k);
    EXPECT_FLOAT_EQ(ramp.GetGradient(), 0.25f);
    const auto strip = ramp.GetPlaneCorners(6);
    // Face 6 is a strip on y = 1 from z 24 to 24.8, across the ramp's width at its high end.
    ExpectVector(strip[0], 10, 1, 24);
    ExpectVector(strip[1], 10, 1, 24.8f);
    ExpectVector(strip[2], 12, 1, 24.8f);
    ExpectVector(strip[3], 12, 1, 24);
    ExpectPlane(ramp.GetCollisionPlane(6), 0, 1, 0, -1);
    ExpectPlane(ramp.GetCollisionPlane(5), 0, -1, 0, 0);
}

TEST(Ramp, EachRotationLacksItsZeroHeightFace) {
    WorldFakeDevice device;
    // Rotation r lacks face lacking[r], the side that has zero height. An entry of 0 matches no
    // face from 1 to 6.
    const int lacking[4] = {4, 1, 0, 2};  // rotation 2 lacks none
    // Rotations 1 and 3 run along x, so the gradient is height 1 over width 2. Rotations 2 and 3
    // fall the other way, so their gradients are negative.
    const float gradients[4] = {0.25f, 0.5f, -0.25f, -0.5f};
    for (int r = 0; r < 4; ++r) {
        const clsRamp ramp = MakeRamp(r);
        EXPECT_EQ(ramp.GetRotation(), r);
        EXPECT_FLOAT_EQ(ramp.GetGradient(), gradients[r]);
        for (int16_t n = 1; n <= 6; ++n) {
            const bool zero = IsZero(ramp.GetCollisionPlane(n));
            EXPECT_EQ(zero, n == lacking[r]) << "rotation " << r << " plane " << n;
            if (n == lacking[r])
                for (const Vector3& c : ramp.GetPlaneCorners(n)) ExpectVector(c, 0, 0, 0);
        }
        // The shadow asks bounds only of the slope: the ramp's whole box in every rotation.
        Vector3 greatest, smallest;
        ramp.GetCollisionPlaneBounds(3, greatest, smallest);
        ExpectVector(smallest, 10, 0, 20);
        ExpectVector(greatest, 12, 1, 24);
    }
}

TEST(Ramp, SlopeNormalsPointUpAndAwayFromTheHighSide) {
    WorldFakeDevice device;
    // Each normal has y equal to the run (4 in z or 2 in x) and a horizontal part of 1 pointing
    // away from the high side. Each is normalised before comparing.
    const Vector3 expected[4] = {{0, 4, -1}, {-1, 2, 0}, {0, 4, 1}, {1, 2, 0}};
    for (int r = 0; r < 4; ++r) {
        const Vector3 n = MakeRamp(r).GetPlaneNormal(3);
        const float len =
            std::sqrt(expected[r].X * expected[r].X + expected[r].Y * expected[r].Y + expected[r].Z * expected[r].Z);
        ExpectVector(n, expected[r].X / len, expected[r].Y / len, expected[r].Z / len);
    }
}

TEST(Ramp, TriangleWindings) {
    WorldFakeDevice device;
    for (int r = 0; r < 4; ++r) {
        clsRamp ramp;
        ramp.create(0, 0, 0);
        for (int i = 0; i < r; ++i) ramp.rotate();
        const auto& v = ramp.GetVertices();
        // The centre of the wedge: the mean of its six distinct corners.
        Vector3 sum;
        int count = 0;
        for (int i = 0; i < 18; ++i) {
            bool seen = false;
            // Corners are compared exactly, so a count of six needs shared corners to be written
            // with identical values.
            for (int j = 0; j < i; ++j) seen |= v[j].X == v[i].X && v[j].Y == v[i].Y && v[j].Z == v[i].Z;
            if (seen) continue;
            sum = {sum.X + v[i].X, sum.Y + v[i].Y, sum.Z + v[i].Z};
            ++count;
        }
        ASSERT_EQ(count, 6);
        const Vector3 centre{sum.X / 6, sum.Y / 6, sum.Z / 6};
        for (int t = 0; t < 6; ++t) {
            const bool inward = (r == 0 && (t == 4 || t == 5)) || (r == 3 && t == 3);
            EXPECT_EQ(FacesOutward(&v[t * 3], centre), !inward) << "rotation " << r << " triangle " << t + 1;
        }
        // The first six vertices, the slope's two triangles, are white; the other faces are grey.
        for (int i = 0; i < 18; ++i) EXPECT_EQ(v[i].Diffuse, i < 6 ? 0x00FFFFFF : 0x009A9A9A);
    }
}

TEST(Ramp, FourTurnsComeBackAndSizeWritesKeepTheRotation) {
    WorldFakeDevice device;
    clsRamp ramp = MakeRamp(0, {1, 2, 3}, 2, 3, 4);
    const auto before = ramp.GetVertices();
    for (int i = 0; i < 4; ++i) ramp.rotate();
    EXPECT_EQ(ramp.GetRotation(), 0);
    // Four turns restore the vertex array byte for byte, and the rotation wraps to 0.
    EXPECT_EQ(0, std::memcmp(before.data(), ramp.GetVertices().data(), sizeof(before)));

    ramp.rotate();
    ramp.rotate();
    ramp.scaleX(3);
    EXPECT_EQ(ramp.GetRotation(), 2);
    // After two turns the size write rebuilds in rotation 2, and x 1 times the new size 3 gives Tu
    // 3.
    EXPECT_FLOAT_EQ(ramp.GetVertices()[2].Tu, 3.0f);  // slope vertex (1, 0, 1) takes the new ScaleX
}

TEST(Ramp, PositionWritesAndRoundedReads) {
    clsRamp ramp;
    ramp.create(2.5f, 3.5f, 0);
    // 2.5 reads back as 2 while 3.5 reads as 4.
    EXPECT_EQ(ramp.Xpos(), 2);
    EXPECT_EQ(ramp.Ypos(), 4);
    // A negative y is refused, so 4 is kept. A negative z reads as 0, and a negative x is kept.
    ramp.Ypos(-2);
    ramp.Zpos(-1);
    ramp.Xpos(-2);
    EXPECT_EQ(ramp.Ypos(), 4);
    EXPECT_EQ(ramp.Zpos(), 0);
    EXPECT_EQ(ramp.Xpos(), -2);
}

TEST(Ramp, FlatSizesGiveNoFacesAndNoGradient) {
    WorldFakeDevice device;
    const clsRamp flat = MakeRamp(0, {0, 0, 0}, 2, 1, 0);
    // Zero depth gives a gradient of 0 and finite planes, not a division by zero.
    EXPECT_EQ(flat.GetGradient(), 0.0f);
    for (int16_t n = 1; n <= 6; ++n) {
        const Plane p = flat.GetCollisionPlane(n);
        EXPECT_TRUE(std::isfinite(p.A) && std::isfinite(p.B) && std::isfinite(p.C) && std::isfinite(p.D));
    }
    EXPECT_TRUE(IsZero(flat.GetCollisionPlane(1)));  // a side of zero depth has no plane

    const clsRamp inverted = MakeRamp(1, {0, 0, 0}, 2, 1, -1);  // negative sizes turn normals inward
    EXPECT_FLOAT_EQ(inverted.GetPlaneNormal(2).X, -1);
}

TEST(Ramp, TextureFacesAndDraw) {
    WorldFakeDevice device;
    clsRamp ramp = MakeRamp(1);
    // The face letter is matched in either case, so "a" names face A.
    ramp.Texture("slope.bmp", "a", "/nowhere/");
    ramp.Texture("side.bmp", "B", "/nowhere/");
    ramp.Texture("other.bmp", "C", "/nowhere/");
    EXPECT_EQ(ramp.GetTextureA(), "slope.bmp");
    EXPECT_EQ(ramp.GetTextureB(), "side.bmp");
    device.Draws.clear();
    ramp.draw();
    ASSERT_EQ(device.Draws.size(), 4u);
    // Rotation 1 is drawn as four calls: two triangles from vertex 0, one each from 6 and 9, and
    // two from 12.
    const uint32_t starts[4] = {0, 6, 9, 12}, counts[4] = {2, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(device.Draws[i].Start, starts[i]);
        EXPECT_EQ(device.Draws[i].Count, counts[i]);
    }
    // Scale first, then move.
    EXPECT_FLOAT_EQ(device.Draws[0].World.m11, 2);
    // m11 holds the plain x size 2 and m43 the z position 20, so the translation sits in the
    // fourth row and is not scaled.
    EXPECT_FLOAT_EQ(device.Draws[0].World.m43, 20);
    EXPECT_EQ(device.VertexShader, 0x1C2u);
}
