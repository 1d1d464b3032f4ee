// The player's shadow: the ground search below each corner and the four corner quads laid
// over blocks, platforms and ramps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Globals.h"
#include "game/LevelBuilding.h"
#include "tests/support/play/DrawingTestBed.h"
#include "world/objects/TrackObjects.h"
#include "world/objects/clsPlayer.h"
#include "world/shadow/clsShadow.h"

// Declared here so the fixture can save, replace and restore the game's level list around each
// test.
extern std::vector<LevelRecord> gLevelRecords;

namespace {

using d3d::LitVertex;
using d3d::Vector3;

// Absolute tolerance for every float comparison below; the expected values are exact decimals such
// as 1.05 or 0.25.
constexpr float kTolerance = 1e-4f;

// Each test builds its own level in level_ and draws through the test bed's recording device.
// SetUp and TearDown swap the global level list, current level and texture path in and out, so no
// test sees another's level.
class Shadow : public ::testing::Test {
protected:
    void SetUp() override {
        bed.CopyAsset("misc/shadowimage.bmp");
        savedRecords_ = gLevelRecords;
        savedLevel_ = gCurrentLevel;
        savedTextures_ = gTexturePath;
        gTexturePath = bed.folder.File("textures/");
        gCurrentLevel = 1;
        // Two records so that slot 1 exists: gCurrentLevel is 1, and Build writes the level there.
        gLevelRecords.assign(2, LevelRecord{});
        PlacePlayer(0, 0, 0, 0);
        // PlacePlayer sets only the forward velocity, so the sideways velocity is zeroed once here
        // and stays zero in every test.
        gPlayer.HorizontalVelocity(0);
    }
    void TearDown() override {
        gLevelRecords = savedRecords_;
        gCurrentLevel = savedLevel_;
        gTexturePath = savedTextures_;
    }

    void AddBlock(float x, float y, float z, float sx, float sy, float sz) {
        BlockRecord b;
        b.X = x, b.Y = y, b.Z = z, b.ScaleX = sx, b.ScaleY = sy, b.ScaleZ = sz;
        level_.Blocks.push_back(b);
        // The count holds the last valid index, not the size: one block gives 0 and two give 1.
        // Build's loop runs up to and including PlatformCount for the same reason.
        level_.BlockCount = static_cast<int32_t>(level_.Blocks.size()) - 1;
    }
    void AddPlatform(float x, float y, float z, float sx, float sy, float sz) {
        MovingPlatformRecord p;
        p.X = x, p.Y = y, p.Z = z, p.ScaleX = sx, p.ScaleY = sy, p.ScaleZ = sz;
        level_.Platforms.push_back(p);
        level_.PlatformCount = static_cast<int32_t>(level_.Platforms.size()) - 1;
    }
    void AddRamp(uint8_t rotation, float sx, float sy, float sz) {
        RampRecord r;
        // Only the scale and rotation are set; the ramp keeps RampRecord's default position, which
        // the ramp tests measure from.
        r.ScaleX = sx, r.ScaleY = sy, r.ScaleZ = sz, r.Rotation = rotation;
        level_.Ramps.push_back(r);
        level_.RampCount = static_cast<int32_t>(level_.Ramps.size()) - 1;
    }
    // Makes the level current and builds it; platforms take their places as on a first step.
    void Build() {
        gLevelRecords[1] = level_;
        LevelStructure::BuildLevel(level_, false);
        // Each platform takes one move() so it stands where a first game step puts it before the
        // searches run.
        for (int32_t i = 0; i <= level_.PlatformCount; ++i) gMovingPlatforms[i].move();
    }
    static void PlacePlayer(float x, float y, float z, float forward) {
        gPlayer.Posx(x);
        gPlayer.PosY(y);
        gPlayer.Posz(z);
        gPlayer.ForwardVelocity(forward);
    }
    // Draws the shadow and returns quad k (1..4) as drawn: its six vertices and where it went.
    struct DrawnQuad {
        std::array<LitVertex, 6> v;
        Vector3 at;
    };
    // Clears the recording first, so exactly this draw's calls are counted. The loop also checks
    // the real call count, so a short draw fails the EXPECT_EQ instead of reading past the list.
    // Each quad's place is read from the translation row (m41..m43) of its world matrix.
    std::array<DrawnQuad, 4> DrawShadow() {
        bed.device.ClearRecording();
        shadow.draw();
        EXPECT_EQ(bed.device.DrawCalls().size(), 4u);
        std::array<DrawnQuad, 4> quads{};
        for (size_t k = 0; k < 4 && k < bed.device.DrawCalls().size(); ++k) {
            const d3d::DrawCall& draw = bed.device.DrawCalls()[k];
            const auto read = draw.VerticesAs<LitVertex>();  // the six the draw read
            // At most six vertices are copied, so a draw that read fewer leaves the rest zeroed
            // rather than overrunning.
            std::copy_n(read.begin(), std::min<size_t>(read.size(), 6), quads[k].v.begin());
            quads[k].at = {draw.State.World.m41, draw.State.World.m42, draw.State.World.m43};
        }
        return quads;
    }

    DrawingTestBed bed;
    clsShadow shadow;
    LevelRecord level_;

private:
    std::vector<LevelRecord> savedRecords_;
    int32_t savedLevel_ = 0;
    std::string savedTextures_;
};

void ExpectPoint(const Vector3& p, float x, float y, float z) {
    EXPECT_NEAR(p.X, x, kTolerance);
    EXPECT_NEAR(p.Y, y, kTolerance);
    EXPECT_NEAR(p.Z, z, kTolerance);
}

// The quad's width, depth and picture range, from its front-left (0) and back-right (2) vertices.
void ExpectQuad(const std::array<LitVertex, 6>& q, float width, float depth, float u0, float u1, float v0, float v1) {
    // Width is back-right X minus front-left X. Depth is front Z minus back Z, because vertex 0 is
    // the front, at the larger z. In OneCornerCarriesItOverABlock quad 3 gives 0.8 for each.
    EXPECT_NEAR(q[2].X - q[0].X, width, kTolerance);
    EXPECT_NEAR(q[0].Z - q[2].Z, depth, kTolerance);
    EXPECT_NEAR(q[0].Tu, u0, kTolerance);
    EXPECT_NEAR(q[2].Tu, u1, kTolerance);
    EXPECT_NEAR(q[0].Tv, v0, kTolerance);
    EXPECT_NEAR(q[2].Tv, v1, kTolerance);
}

TEST_F(Shadow, FindsTheTopOfABlockBelow) {
    AddBlock(0, 0, 0, 4, 1, 10);
    Build();
    PlacePlayer(2, 1, 5, 0);
    ShadowCorner corner;
    // The block's top is at 0 + 1 = 1. The sample is 2 up, so Distance is 2 - 1 = 1, and Sample
    // simply echoes the third argument, 3.
    const Vector3 ground = shadow.FindGroundPoint({2.5f, 2, 5}, corner, 3);
    ExpectPoint(ground, 2.5f, 1, 5);
    EXPECT_EQ(corner.Kind, GROUND_BLOCK);
    EXPECT_EQ(corner.Index, 0);
    EXPECT_EQ(corner.Sample, 3);
    EXPECT_NEAR(corner.Distance, 1.0f, kTolerance);
}

TEST_F(Shadow, TheNearerSurfaceWinsAndATieStaysWithTheBlock) {
    AddBlock(0, 0, 0, 4, 1, 10);       // top at 1
    AddPlatform(0, 0, 0, 4, 1, 10);    // top at 1, as far as the block
    AddPlatform(0, 2, 4, 4, 0.5f, 2);  // top at 2.5, only under z 4..6
    Build();
    PlacePlayer(2, 3, 5, 0);
    ShadowCorner corner;
    // At z 2 only the block and the first platform lie below, both with their tops at 1. The block
    // is reported, so an equal distance does not replace it.
    ExpectPoint(shadow.FindGroundPoint({2, 4, 2}, corner, 1), 2, 1, 2);
    EXPECT_EQ(corner.Kind, GROUND_BLOCK);
    // At z 5 the second platform's top, 2 + 0.5 = 2.5, is nearer than 1. Its index is 1 because it
    // is the second platform added.
    ExpectPoint(shadow.FindGroundPoint({2, 4, 5}, corner, 1), 2, 2.5f, 5);
    EXPECT_EQ(corner.Kind, GROUND_PLATFORM);
    EXPECT_EQ(corner.Index, 1);
}

TEST_F(Shadow, FindsNothingOutOfReachAndLeavesTheCornerAlone) {
    AddBlock(0, 0, 0, 4, 1, 10);  // no platforms, no ramps
    Build();
    PlacePlayer(2, 60, 5, 0);
    ShadowCorner corner;
    corner.Index = 7;
    ExpectPoint(shadow.FindGroundPoint({2, 100, 5}, corner, 1), 0, 0, 0);  // the probe does not point down
    ExpectPoint(shadow.FindGroundPoint({2, 60, 5}, corner, 1), 0, 0, 0);   // reaches down to 20 only
    ExpectPoint(shadow.FindGroundPoint({9, 2, 5}, corner, 1), 0, 0, 0);    // beside the block
    // A miss sets Kind to GROUND_NONE and Sample to 0 but leaves Index at the 7 set above, so
    // callers must check Kind before Index.
    EXPECT_EQ(corner.Kind, GROUND_NONE);
    EXPECT_EQ(corner.Index, 7);
    EXPECT_EQ(corner.Sample, 0);
}

TEST_F(Shadow, BlocksAwayFromThePlayerAreNotSearched) {
    AddBlock(0, 0, 0, 4, 1, 10);
    Build();
    PlacePlayer(2, 1, 20, 0);  // the sample is over the block, the player is not
    ShadowCorner corner;
    // With the player at z 20, the block's span of z 0..10 is more than a unit away, so the block
    // is skipped even though the sample lies over it.
    ExpectPoint(shadow.FindGroundPoint({2, 2, 5}, corner, 1), 0, 0, 0);
    PlacePlayer(2, 1, 10.5f, -0.5f);  // next position z 10 is within a unit of the block
    EXPECT_EQ(shadow.FindGroundPoint({2, 2, 5}, corner, 1).Y, 1.0f);
}

TEST_F(Shadow, RampIsMeasuredWithinItsHeight) {
    AddRamp(0, 4, 2, 8);  // rises toward +z, 0.25 per unit
    Build();
    ShadowCorner corner;
    const Vector3 sample{1.6f, 3.4f, 4};
    PlacePlayer(2, 3, 4, 0.2f);
    // The height comes from the player's next z, 4 + 0.2 = 4.2, at 2 / 8 = 0.25 per unit: 1.05.
    // The sample's x and z are returned unchanged.
    ExpectPoint(shadow.FindGroundPoint(sample, corner, 1), 1.6f, 1.05f, 4);
    EXPECT_EQ(corner.Kind, GROUND_RAMP);
    EXPECT_NEAR(shadow.FindGroundPoint({2.4f, 3.4f, 3.2f}, corner, 4).Y, 1.05f, kTolerance);  // any corner
    PlacePlayer(2, 3, 12, 0);
    // At z 12 the rise would be 0.25 * 12 = 3; it is held at the ramp height of 2. At z -2 it
    // would be -0.5 and is held at 0.
    EXPECT_NEAR(shadow.FindGroundPoint(sample, corner, 1).Y, 2.0f, kTolerance);  // never above the top
    PlacePlayer(2, 3, -2, 0);
    EXPECT_NEAR(shadow.FindGroundPoint(sample, corner, 1).Y, 0.0f, kTolerance);  // nor below the base
}

TEST_F(Shadow, RampHeightsInEachRotation) {
    struct Case {
        uint8_t rotation;
        float expected;
    };
    // A 4 x 2 x 8 ramp; the player at x 1, z 4, moving 0.4 forward.
    for (const Case c :
         {Case{2, 0.25f * (8 - (4 - 0.4f))}, Case{1, 0.5f * (1 + 0.4f)}, Case{3, 0.5f * (4 - (1 - 0.4f))}}) {
        // Each case starts from an empty record, so only the one ramp exists.
        level_ = LevelRecord{};
        AddRamp(c.rotation, 4, 2, 8);
        Build();
        PlacePlayer(1, 3, 4, 0.4f);
        ShadowCorner corner;
        // Rotation 2 gives 0.25 * (8 - 3.6) = 1.1. Rotations 1 and 3 climb along x at 2 / 4 = 0.5
        // per unit, giving 0.7 and 1.7.
        EXPECT_NEAR(shadow.FindGroundPoint({2, 3.4f, 4}, corner, 1).Y, c.expected, kTolerance) << int(c.rotation);
        EXPECT_EQ(corner.Kind, GROUND_RAMP);
    }
}

TEST_F(Shadow, OneCornerCarriesItOverABlock) {
    shadow.create();
    AddBlock(0, 0, 0, 10, 1, 20);
    Build();
    PlacePlayer(5, 1, 10, 0.3f);
    const auto quads = DrawShadow();
    ExpectQuad(quads[0].v, 0, 0, 0, 0, 0, 0);
    ExpectQuad(quads[1].v, 0.8f, 0, 0, 1, 0, 0);
    ExpectQuad(quads[2].v, 0.8f, 0.8f, 0, 1, 0, 1);
    ExpectQuad(quads[3].v, 0, 0.8f, 1, 1, 0, 1);
    // Corner 3's quad runs from z + F back by 0.8 and from x - 0.4 to x + 0.4, 0.1 above the top.
    ExpectPoint(quads[2].at, 5, 1.1f, 10.3f);
    EXPECT_NEAR(quads[2].v[0].X, -0.4f, kTolerance);
    // Vertex heights stay at 0; the height comes only from the translation, the top at 1 plus 0.1.
    EXPECT_EQ(quads[2].v[0].Y, 0.0f);
    EXPECT_EQ(quads[2].v[2].Y, 0.0f);
    EXPECT_EQ(static_cast<uint32_t>(quads[2].v[0].Diffuse), 0x00FFFFFFu);
}

TEST_F(Shadow, DrawsFourQuadsAndLeavesTheBlendFactorsForTheSparks) {
    shadow.create();
    AddBlock(0, 0, 0, 10, 1, 20);
    Build();
    PlacePlayer(5, 1, 10, 0);
    DrawShadow();
    for (uint32_t k = 0; k < 4; ++k) {
        const d3d::DrawCall& draw = bed.device.DrawCalls()[k];
        EXPECT_EQ(draw.Type, d3d::PT_TRIANGLELIST);
        EXPECT_EQ(draw.PrimitiveCount, 2u);
        // Each quad is two triangles from its own run of six vertices, the run starting at 6k; 28
        // is the stride of a lit vertex.
        EXPECT_EQ(draw.StartVertex, 6 * k);
        EXPECT_EQ(draw.Stride, 28u);
        EXPECT_EQ(draw.Fvf, d3d::FVF_LITVERTEX);
        EXPECT_EQ(draw.TexturePath(), bed.folder.File("misc/shadowimage.bmp"));
    }
    const auto& picture = dynamic_cast<const d3d::FakeTexture&>(*bed.device.DrawCalls()[0].Texture);
    EXPECT_EQ(picture.Options.ColorKey, 0xFFFF00FFu);
    // These blend states are read after the shadow has drawn, so the shadow leaves source-alpha
    // blending set.
    EXPECT_EQ(bed.device.GetRenderState(d3d::RS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(bed.device.GetRenderState(d3d::RS_SRCBLEND), d3d::BLEND_SRCALPHA);
    EXPECT_EQ(bed.device.GetRenderState(d3d::RS_DESTBLEND), d3d::BLEND_INVSRCALPHA);
    EXPECT_NE(bed.LogText().find("\"Created Player Shadow = True\""), std::string::npos);
}

TEST_F(Shadow, OverThePlatformItLiesOnThePlatform) {
    shadow.create();
    AddPlatform(0, 2, 0, 10, 0.5f, 20);
    Build();
    PlacePlayer(5, 3, 10, 0);
    const auto quads = DrawShadow();
    ExpectQuad(quads[2].v, 0.8f, 0.8f, 0, 1, 0, 1);
    // The platform's top is 2 + 0.5 = 2.5, and the quad sits 0.1 above it at 2.6.
    ExpectPoint(quads[2].at, 5, 2.6f, 10);
}

TEST_F(Shadow, HangingOverTheFarEdgeTheQuadStopsAtTheEdge) {
    shadow.create();
    AddBlock(0, 0, 0, 10, 1, 10);
    Build();
    PlacePlayer(5, 1, 10.2f, 0);  // front corners past the end of the block
    const auto quads = DrawShadow();
    ExpectQuad(quads[0].v, 0, 0, 0, 0, 0, 0);
    ExpectQuad(quads[1].v, 0, 0, 1, 1, 0, 0);
    // The quad would run from z 10.2 back to 9.4. The block ends at 10, so 0.2 of the 0.8 is cut:
    // depth 0.6, and v starts at 0.2 / 0.8 = 0.25.
    ExpectQuad(quads[2].v, 0.8f, 0.6f, 0, 1, 0.25f, 1);  // the nearer three quarters of the picture
    ExpectPoint(quads[2].at, 5, 1.1f, 10);               // its front edge on the block's end
}

TEST_F(Shadow, OverNothingEveryQuadCollapsesToAPoint) {
    shadow.create();
    Build();
    PlacePlayer(5, 1, 10, 0);
    for (const DrawnQuad& q : DrawShadow()) {
        // With nothing found, every ground point is the origin, so each quad sits at the 0.1 lift
        // alone.
        ExpectPoint(q.at, 0, 0.1f, 0);
        for (const LitVertex& v : q.v) ExpectPoint({v.X, v.Y, v.Z}, 0, 0, 0);
    }
}

TEST_F(Shadow, OnARampTheQuadsFollowTheSlope) {
    struct Case {
        uint8_t rotation;
        float frontLeft, frontRight, backRight, backLeft;  // heights of corner 2's quad
    };
    // A 20 x 5 x 20 ramp climbs 0.25 per unit: 0.2 across the quad.
    for (const Case c : {Case{0, 0, 0, -0.2f, -0.2f}, Case{2, 0, 0, 0.2f, 0.2f}, Case{1, -0.2f, 0, 0, -0.2f},
                         Case{3, 0, -0.2f, -0.2f, 0}}) {
        SCOPED_TRACE(int(c.rotation));
        shadow.create();
        level_ = LevelRecord{};
        AddRamp(c.rotation, 20, 5, 20);
        Build();
        PlacePlayer(10, 6, 10, 0);
        const auto quads = DrawShadow();
        ExpectQuad(quads[1].v, 0.8f, 0.8f, 0, 1, 0, 1);  // on a ramp corner 2 carries the picture
        const auto& q = quads[1].v;
        EXPECT_NEAR(q[0].Y, c.frontLeft, kTolerance);
        EXPECT_NEAR(q[1].Y, c.frontRight, kTolerance);
        EXPECT_NEAR(q[2].Y, c.backRight, kTolerance);
        EXPECT_NEAR(q[5].Y, c.backLeft, kTolerance);
    }
}

TEST_F(Shadow, AZeroLengthRampNeitherCrashesNorTilts) {
    shadow.create();
    AddRamp(0, 20, 5, 0);
    Build();
    PlacePlayer(10, 6, 10, 0);
    for (const DrawnQuad& q : DrawShadow())
        for (const LitVertex& v : q.v) EXPECT_TRUE(std::isfinite(v.Y));
}

TEST(ShadowWithoutPicture, IsLoggedAndDrawsNothing) {
    // Without the picture, create logs the failure and draw issues no calls at all.
    DrawingTestBed bed;  // no misc folder
    clsShadow shadow;
    shadow.create();
    EXPECT_NE(bed.LogText().find("\"Created Player Shadow = Failed\""), std::string::npos);
    bed.device.ClearRecording();
    shadow.draw();
    EXPECT_TRUE(bed.device.DrawCalls().empty());
    // The source blend still reads as alpha even though nothing was drawn.
    EXPECT_EQ(bed.device.GetRenderState(d3d::RS_SRCBLEND), d3d::BLEND_SRCALPHA);
}

}  // namespace
