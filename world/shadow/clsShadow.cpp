/*
 * Lays the shadow under the player and draws it. draw picks four sample points, has each find its
 * ground, then sizes, trims and builds the four quads into Vertices_, uploads them and draws each
 * quad moved to its ground point. The steps must run in that order: BuildQuad needs the lengths
 * that SizeQuads and CorrectOverlaps leave, and it moves each ground point to its quad's front
 * centre before the lift and the draw. create loads the picture that Render checks for.
 */
#include "world/shadow/clsShadow.h"

#include <algorithm>

#include "platform/Paths.h"
#include "shared/DeviceAndCamera.h"
#include "shared/Makers.h"
#include "world/WorldRules.h"
#include "world/objects/clsPlayer.h"
#include "world/shadow/ShadowQuads.h"

clsShadow gShadow;

namespace {

constexpr float kLift = 0.1f;  // keeps the shadow off the surface it lies on
constexpr uint32_t kMagentaKey = 0xFFFF00FF;

}  // namespace

void clsShadow::create() {
    // Four copies of one small quad until the first draw lays them out.
    constexpr float h = 0.225f, d = 0.45f;
    // Runs four times (24 vertices, six per quad), each quad 0.45 wide and 0.45 deep with zero
    // texture coordinates.
    for (size_t k = 0; k < Vertices_.size(); k += 6) {
        DirectX::MakeLitVertex(Vertices_[k + 0], -h, 0, 0, 0x00FFFFFF, 0, 0, 0);
        DirectX::MakeLitVertex(Vertices_[k + 1], h, 0, 0, 0x00FFFFFF, 0, 0, 0);
        DirectX::MakeLitVertex(Vertices_[k + 2], h, 0, -d, 0x00FFFFFF, 0, 0, 0);
        Vertices_[k + 3] = Vertices_[k + 0];
        Vertices_[k + 4] = Vertices_[k + 2];
        DirectX::MakeLitVertex(Vertices_[k + 5], -h, 0, -d, 0x00FFFFFF, 0, 0, 0);
    }
    UploadVertices();
    d3d::TextureLoadOptions options;
    options.ColorKey = kMagentaKey;
    options.Format = d3d::TextureFormat::A1R5G5B5;
    ShadowTexture = gD3DDevice->CreateTextureFromFile(platform::ProgramPath("misc/shadowimage.bmp"), options);
    gWorldRules.Log(ShadowTexture ? "Created Player Shadow = True" : "Created Player Shadow = Failed");
}

// The empty array puts all four quads at the origin.
void clsShadow::draw2() { Render({}); }

void clsShadow::draw() {
    // Adding the forward velocity samples where the player will be after this step, as the ground
    // search's own nearness test does.
    const float X = gPlayer.Posx(), Y = gPlayer.PosY(), Z = gPlayer.Posz(), F = gPlayer.ForwardVelocity();
    // Corners 1 to 4 in the order front-left, front-right, back-left, back-right, each 0.4 above
    // the player so the probe starts above the player's own height.
    const std::array<d3d::Vector3, 4> samples{{
        {X - 0.4f, Y + 0.4f, Z + F},
        {X + 0.4f, Y + 0.4f, Z + F},
        {X - 0.4f, Y + 0.4f, Z - 0.8f + F},
        {X + 0.4f, Y + 0.4f, Z - 0.8f + F},
    }};
    // Value-initialised, so a corner that finds no ground keeps Kind GROUND_NONE and is skipped by
    // SizeQuads; its ground point stays (0, 0, 0).
    ShadowQuads::Corners corners{};
    ShadowQuads::GroundPoints ground;
    for (int k = 0; k < 4; ++k) {
        SamplePoint = samples[k];
        ground[k] = FindGroundPoint(SamplePoint, corners[k], static_cast<uint8_t>(k + 1));
    }
    ShadowQuads::SizeQuads(corners, ground);
    ShadowQuads::CorrectOverlaps(corners);
    for (int k = 0; k < 4; ++k) {
        const ShadowQuads::Quad quad = ShadowQuads::BuildQuad(k + 1, corners[k], ground[k]);
        std::copy(quad.begin(), quad.end(), Vertices_.begin() + 6 * k);
    }
    // The lengths and tilts change each frame, so the buffer is made again from the new vertices.
    UploadVertices();
    // The lift comes after BuildQuad, so the ramp tilt was measured from the unlifted ground.
    for (d3d::Vector3& g : ground) g.Y += kLift;
    Render(ground);
}

void clsShadow::UploadVertices() {
    // A new buffer on every call, sized for all 24 vertices.
    VertexBuffer = gD3DDevice->CreateVertexBuffer(sizeof Vertices_, d3d::FVF_LITVERTEX);
    VertexBuffer->SetData(0, Vertices_.data(), sizeof Vertices_);
}

void clsShadow::Render(const std::array<d3d::Vector3, 4>& places) {
    gD3DDevice->SetVertexShader(d3d::FVF_LITVERTEX);
    gD3DDevice->SetTexture(0, ShadowTexture);
    // Left set for the sparks drawn after the shadow.
    gD3DDevice->SetRenderState(d3d::RS_ALPHABLENDENABLE, 1);
    gD3DDevice->SetRenderState(d3d::RS_SRCBLEND, d3d::BLEND_SRCALPHA);
    gD3DDevice->SetRenderState(d3d::RS_DESTBLEND, d3d::BLEND_INVSRCALPHA);
    // The blend states above are set even when the picture failed to load.
    if (!ShadowTexture) return;  // without its picture the patch would be a plain square
    for (uint32_t k = 0; k < 4; ++k) {
        DirectX::MakeTranslationMatrix(WorldMatrix, places[k]);
        gD3DDevice->SetTransform(d3d::TS_WORLD, WorldMatrix);
        gD3DDevice->SetStreamSource(0, VertexBuffer, sizeof(d3d::LitVertex));
        // Quad k starts at vertex 6k; its six vertices form two triangles.
        gD3DDevice->DrawPrimitive(d3d::PT_TRIANGLELIST, 6 * k, 2);
    }
}
