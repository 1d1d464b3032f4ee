/*
 * Builds, draws and measures a ramp wedge from constant tables indexed by rotation. The wedge is
 * kept in unit coordinates: GetVertices turns the rotation's table row into 18 lit vertices, and
 * draw scales and places them with the world transform, so a new size changes only the texture
 * repeats and the transform. The collision planes, face corners and bounds come from the same box,
 * Position to Position plus the sizes, with Corner entries picking the low or high coordinate on
 * each axis. Edits go through UpdateChanges or PlaceChanged so that the vertex buffer and the
 * track place mark learn of them.
 */
#include "world/objects/clsRamp.h"

#include <algorithm>

#include "platform/device/D3DXMath.h"
#include "shared/DeviceAndCamera.h"
#include "shared/Rounding.h"
#include "shared/maths.h"
#include "world/AssetCache.h"
#include "world/WorldRules.h"

namespace {

// A texture coordinate of the wedge: 0 or one of the ramp's sizes, so textures repeat with it.
enum Size : uint8_t { N, SX, SY, SZ };

// One table vertex: x, y and z are each 0 or 1 in the unit box, and tu and tv pick a texture
// coordinate from the sizes (see Size).
struct WedgeVertex {
    uint8_t x, y, z;
    Size tu, tv;
};

// FillWedge writes the first two colours back each time it runs, so a rotate or resize after
// SelectRamp shows the plain colours again.
constexpr int32_t kSlopeColour = 0x00FFFFFF;
constexpr int32_t kSideColour = 0x009A9A9A;
constexpr int32_t kSelectedColour = 0x00888888;

// Per rotation, six triangles: 1-2 the slope, 3-4 the side triangles, 5-6 the high face.
// clang-format off: a triangle a line
constexpr WedgeVertex kWedge[4][clsRamp::kVertexCount] = {
    {{0, 0, 0, N, N},
     {0, 1, 1, N, SZ},
     {1, 0, 0, SX, N},
     {1, 0, 0, SX, N},
     {0, 1, 1, N, SZ},
     {1, 1, 1, SX, SZ},
     {0, 0, 0, SZ, SY},
     {0, 0, 1, N, SY},
     {0, 1, 1, N, N},
     {1, 0, 0, N, SY},
     {1, 1, 1, SZ, N},
     {1, 0, 1, SZ, SY},
     {0, 0, 1, N, N},
     {0, 1, 1, N, N},
     {1, 0, 1, N, N},
     {1, 0, 1, N, N},
     {0, 1, 1, N, N},
     {1, 1, 1, N, N}},
    {{0, 0, 1, SZ, N},
     {1, 1, 1, SZ, SX},
     {0, 0, 0, N, N},
     {0, 0, 0, N, N},
     {1, 1, 1, SZ, SX},
     {1, 1, 0, N, SX},
     {0, 0, 1, SX, N},
     {1, 0, 1, SX, SZ},
     {1, 1, 1, N, SZ},
     {0, 0, 0, N, N},
     {1, 1, 0, SY, SX},
     {1, 0, 0, N, SX},
     {1, 0, 0, SY, N},
     {1, 1, 1, N, SZ},
     {1, 0, 1, SY, SZ},
     {1, 1, 0, N, N},
     {1, 1, 1, N, SZ},
     {1, 0, 0, SY, N}},
    {{0, 1, 0, N, N},
     {0, 0, 1, N, SZ},
     {1, 0, 1, SX, SZ},
     {1, 0, 1, SX, SZ},
     {1, 1, 0, SX, N},
     {0, 1, 0, N, N},
     {0, 1, 0, N, N},
     {0, 0, 0, SY, N},
     {0, 0, 1, SY, SZ},
     {1, 1, 0, N, N},
     {1, 0, 1, SY, SZ},
     {1, 0, 0, SY, N},
     {0, 0, 0, N, SY},
     {0, 1, 0, N, N},
     {1, 0, 0, SX, SY},
     {1, 0, 0, SX, SY},
     {0, 1, 0, N, N},
     {1, 1, 0, SX, N}},
    {{0, 1, 1, SZ, N},
     {1, 0, 1, SZ, SX},
     {0, 1, 0, N, N},
     {1, 0, 1, SZ, SX},
     {1, 0, 0, N, SX},
     {0, 1, 0, N, N},
     {0, 1, 0, N, N},
     {1, 0, 0, SY, SX},
     {0, 0, 0, SY, N},
     {0, 1, 1, SX, N},
     {1, 0, 1, SX, SZ},
     {0, 0, 1, N, SZ},
     {0, 0, 1, N, SY},
     {0, 1, 1, N, N},
     {0, 0, 0, SZ, SY},
     {0, 1, 1, N, N},
     {0, 1, 0, SZ, N},
     {0, 0, 0, SZ, SY}},
};
// clang-format on

// A corner of the ramp's box: 0 picks the low, 1 the high coordinate on each axis.
struct Corner {
    // Each is an index into a Box axis pair, so only 0 and 1 are valid.
    uint8_t x, y, z;
};
struct Face3 {
    // False marks a face that the rotation lacks; its points are then zero and are not read.
    bool exists;
    Corner p[3];
};
struct Face4 {
    bool exists;
    Corner p[4];
};

// Entries for a face the rotation lacks: exists is false and every corner is zero.
constexpr Face3 kNoFace3{false, {}};
constexpr Face4 kNoFace4{false, {}};

// Points of the collision planes of faces 1 to 5 by rotation (face 6 is the same in all).
// clang-format off: a face's four rotations together
constexpr Face3 kPlanePoints[5][4] = {
    {{true, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}},
     kNoFace3,
     {true, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}},
     {true, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}}},
    {{true, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}}},
     {true, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}}},
     {true, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}}},
     kNoFace3},
    {{true, {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}}},
     {true, {{0, 0, 0}, {0, 0, 1}, {1, 1, 1}}},
     {true, {{0, 1, 0}, {0, 0, 1}, {1, 0, 1}}},
     {true, {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}}}},
    {kNoFace3,
     {true, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}}},
    {{true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
     {true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
     {true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
     {true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}},
};
// clang-format on
constexpr Face3 kTopPlanePoints{true, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}}};

// Corners of faces 1 to 5 by rotation; face 6 (the strip past the high edge) is computed.
// clang-format off: a face's four rotations together
constexpr Face4 kCorners[5][4] = {
    {{true, {{0, 0, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}}},
     kNoFace4,
     {true, {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
     {true, {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}}},
    {{true, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}}},
     {true, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
     {true, {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 0}}},
     kNoFace4},
    {{true, {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}}},
     {true, {{0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 0}}},
     {true, {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 1}}}},
    {kNoFace4,
     {true, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
     {true, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}}}},
    {{true, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}}},
};
// clang-format on

// Sample points of the bounds of faces 3, 4 and 5 by rotation.
// clang-format off: a face's four rotations together
constexpr Face3 kBoundPoints[3][4] = {
    {{true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}},
     {true, {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}},
     {true, {{1, 1, 0}, {0, 0, 1}, {1, 0, 1}}},
     {true, {{0, 1, 0}, {0, 1, 1}, {1, 0, 1}}}},
    {kNoFace3,
     {true, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}}},
     {true, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
     {true, {{0, 0, 0}, {0, 1, 1}, {0, 0, 1}}}},
    {{true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
     {true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
     {true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
     {true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}},
};
// clang-format on

constexpr float kTopStripDepth = 0.8f;

}  // namespace

// ---- Building the wedge

void clsRamp::FillWedge(uint8_t rotation, float sx, float sy, float sz) {
    // Only Look changes here; the caller still has to call UpdateChanges so that the buffer is
    // rebuilt from the new look.
    Look = {true, rotation, {sx, sy, sz}, kSlopeColour, kSideColour};
}

std::array<d3d::LitVertex, clsRamp::kVertexCount> clsRamp::GetVertices() const {
    std::array<d3d::LitVertex, kVertexCount> vertices{};
    // Index 0 holds the N coordinate and 1 to 3 hold the X, Y and Z sizes, matching Size. For
    // example, sizes 2, 3 and 4 give a vertex with tv SZ the coordinate 4, so the skin repeats
    // four times along the ramp's depth.
    const float sizes[4] = {0.0f, Look.Sizes[0], Look.Sizes[1], Look.Sizes[2]};
    for (int i = 0; i < kVertexCount; ++i) {
        // The first six vertices, the slope's two triangles, take the slope colour; the twelve
        // others take the side colour.
        const int32_t colour = i < 6 ? Look.SlopeColour : Look.SideColour;
        // Before the first FillWedge only the colour is set; positions and texture coordinates
        // stay zero.
        if (!Look.Filled) {
            vertices[i].Diffuse = colour;
            continue;
        }
        const WedgeVertex& w = kWedge[Look.Rotation][i];
        // Positions stay in the unit box because draw applies the sizes as a scaling; the fifth
        // field, specular, is 0.
        vertices[i] = {static_cast<float>(w.x),
                       static_cast<float>(w.y),
                       static_cast<float>(w.z),
                       colour,
                       0,
                       sizes[w.tu],
                       sizes[w.tv]};
    }
    return vertices;
}

void clsRamp::UpdateChanges() {
    // Changed makes the next draw build from GetVertices again; PlaceChanged then tells the place
    // mark and may recompute the planes.
    VertexBuffer.Changed();
    PlaceChanged();
}

void clsRamp::SelectRamp() {
    // Both colours are made equal, so all 18 vertices take the selected colour; the rotation and
    // sizes stay as they are.
    Look.SlopeColour = Look.SideColour = kSelectedColour;
    UpdateChanges();
}

void clsRamp::UnSelectramp() {
    Look.SlopeColour = kSlopeColour;
    Look.SideColour = kSideColour;
    UpdateChanges();
}

void clsRamp::create(float CoordX, float CoordY, float CoordZ) {
    // Clears the selection flag; the highlight colours are reset by the FillWedge below.
    Selected = false;
    ScaleXValue = ScaleYValue = ScaleZValue = 1.0f;
    FillWedge(0, 1.0f, 1.0f, 1.0f);
    UpdateChanges();
    // Position is set after UpdateChanges, so any planes recomputed there under the rules see the
    // old position; the call at the end uses the new one.
    Position = {CoordX, CoordY, CoordZ};
    // Tells the place mark that the ramp's Z changed, which a new position may always do.
    PlaceMark.MovedAlongZ();
    CalculateCollisionPlanes();
}

void clsRamp::rotate() {
    // The count runs 0, 1, 2, 3 and then back to 0; any value above 3 also goes to 0.
    Rotation = Rotation >= 3 ? 0 : Rotation + 1;
    FillWedge(Rotation, ScaleXValue, ScaleYValue, ScaleZValue);
    UpdateChanges();
    // This is called whatever the rules say, unlike the plane update in UpdateChanges, so a turned
    // ramp always has planes that match it.
    CalculateCollisionPlanes();
}

// Steps the rotation back so that rotate() rebuilds the same rotation at the new size.
void clsRamp::Resize(float& size, int16_t NewValue) {
    // There is no range check: zero is accepted, and a zero size across the slope makes
    // GetGradient return 0.
    size = NewValue;
    PlaceMark.MovedAlongZ();
    // For example, Rotation 0 steps to 3, and rotate() turns it back to 0 after the new size has
    // been written.
    Rotation = Rotation == 0 ? 3 : Rotation - 1;
    rotate();
    CalculateCollisionPlanes();
}

void clsRamp::scaleX(int16_t NewValue) { Resize(ScaleXValue, NewValue); }
void clsRamp::scaleY(int16_t NewValue) { Resize(ScaleYValue, NewValue); }
void clsRamp::scalez(int16_t NewValue) { Resize(ScaleZValue, NewValue); }
// Rounds half to even, so a size of 2.5 would read back as 2; sizes written through the setters
// are already whole numbers.
int16_t clsRamp::scaleX() const { return RoundHalfEven<int16_t>(ScaleXValue); }
int16_t clsRamp::scaleY() const { return RoundHalfEven<int16_t>(ScaleYValue); }
int16_t clsRamp::scalez() const { return RoundHalfEven<int16_t>(ScaleZValue); }

int32_t clsRamp::Xpos() const { return RoundHalfEven<int32_t>(Position.X); }
int32_t clsRamp::Ypos() const { return RoundHalfEven<int32_t>(Position.Y); }
int32_t clsRamp::Zpos() const { return RoundHalfEven<int32_t>(Position.Z); }

void clsRamp::Xpos(int32_t NewVal) {
    Position.X = static_cast<float>(NewVal);
    PlaceChanged();
}

void clsRamp::Ypos(int32_t NewVal) {
    // A negative Y is ignored, but the place mark is still told and the planes may still be
    // rebuilt.
    if (NewVal >= 0) Position.Y = static_cast<float>(NewVal);
    PlaceChanged();
}

void clsRamp::Zpos(int32_t NewVal) {
    // A negative Z is ignored; MovedAlongZ is called in either case.
    if (NewVal >= 0) Position.Z = static_cast<float>(NewVal);
    PlaceMark.MovedAlongZ();
    PlaceChanged();
}

void clsRamp::PlaceChanged() {
    PlaceMark.MovedAcross();
    // Planes follow an edit only when the world rules ask for it; otherwise they are brought up to
    // date by create, rotate and Resize.
    if (gWorldRules.EditsKeepPlanesCurrent) CalculateCollisionPlanes();
}

void clsRamp::Texture(std::string Name, const std::string& face, const std::string& TextureDir) {
    if (face == "A" || face == "a") TextureA = AssetCache::Named(TextureDir, Name);
    else if (face == "B" || face == "b") TextureB = AssetCache::Named(TextureDir, Name);
    // A face name other than A or B changes no texture but still clears Selected.
    Selected = false;
}

// ---- Drawing

void clsRamp::draw() {
    // Without a device nothing is drawn and the vertex buffer is not touched.
    if (!gD3DDevice) return;
    const d3d::Matrix translation = d3dx::MatrixTranslation(Position.X, Position.Y, Position.Z);
    const d3d::Matrix scaling = d3dx::MatrixScaling(ScaleXValue, ScaleYValue, ScaleZValue);
    // Scaling before translation stretches the unit wedge out from its low corner, so it fills
    // Position to Position plus the sizes, the same box that the collision code uses.
    gD3DDevice->SetTransform(d3d::TS_WORLD, d3dx::MatrixMultiply(scaling, translation));
    // GetVertices is passed as a lambda, so the buffer can be refilled from the current look
    // whenever it needs one.
    gD3DDevice->SetStreamSource(0, VertexBuffer.For([this] { return GetVertices(); }), sizeof(d3d::LitVertex));
    gD3DDevice->SetVertexShader(d3d::FVF_LITVERTEX);

    gD3DDevice->SetTexture(0, AssetCache::TextureOf(TextureA));
    // Vertices 0 to 5, the slope's two triangles, are drawn with skin A.
    gD3DDevice->DrawPrimitive(d3d::PT_TRIANGLELIST, 0, 2);
    // Each pair is a start vertex and a triangle count: vertices 6 to 8 and 9 to 11 are the side
    // triangles, and 12 to 17 are the high face's two triangles, all drawn with skin B.
    const uint32_t otherFaces[3][2] = {{6, 1}, {9, 1}, {12, 2}};
    for (const auto& [start, triangles] : otherFaces) {
        gD3DDevice->SetTexture(0, AssetCache::TextureOf(TextureB));
        gD3DDevice->DrawPrimitive(d3d::PT_TRIANGLELIST, start, triangles);
    }
}

// ---- Collision data

float clsRamp::GetGradient() const {
    // Rotations 1 and 3 rise along X, while 0 and 2 rise along Z. For example, a Y size of 2 and a
    // Z size of 4 give 0.5 in rotation 0 and -0.5 in rotation 2.
    const float across = Rotation == 1 || Rotation == 3 ? ScaleXValue : ScaleZValue;
    // Guards the division and any rotation value outside 0 to 3.
    if (Rotation > 3 || across == 0.0f) return 0.0f;
    const float gradient = ScaleYValue / across;
    return Rotation >= 2 ? -gradient : gradient;
}

namespace {

struct Box {
    // The low and high coordinate on each axis, indexed by a Corner's 0 or 1.
    float x[2], y[2], z[2];
    d3d::Vector3 At(const Corner& c) const { return {x[c.x], y[c.y], z[c.z]}; }
};

}  // namespace

void clsRamp::CalculateCollisionPlanes() {
    // The same box that draw covers: the low corner at Position and the high corner at Position
    // plus the sizes.
    const Box box{{Position.X, Position.X + ScaleXValue},
                  {Position.Y, Position.Y + ScaleYValue},
                  {Position.Z, Position.Z + ScaleZValue}};
    for (int n = 0; n < kPlaneCount; ++n) {
        // Index n is face n+1, and Rotation & 3 keeps the table index in range; face 6 uses the
        // top plane at full height in every rotation.
        const Face3& face = n < 5 ? kPlanePoints[n][Rotation & 3] : kTopPlanePoints;
        if (face.exists)
            maths::PlaneFromPoints(CollisionPlanes[n], box.At(face.p[0]), box.At(face.p[1]), box.At(face.p[2]));
        else CollisionPlanes[n] = d3d::Plane{};
    }
}

d3d::Plane clsRamp::GetCollisionPlane(int16_t planenumber) const {
    // Faces are numbered 1 to 6; any other number gives the zero plane.
    return planenumber >= 1 && planenumber <= kPlaneCount ? CollisionPlanes[planenumber - 1] : d3d::Plane{};
}

d3d::Vector3 clsRamp::GetPlaneNormal(int16_t planenumber) const {
    const d3d::Plane p = GetCollisionPlane(planenumber);
    // The normal is the plane's A, B and C as stored, so a face the rotation lacks gives the zero
    // vector.
    return {p.A, p.B, p.C};
}

std::array<d3d::Vector3, 4> clsRamp::GetPlaneCorners(int16_t planenumber) const {
    const float x0 = Position.X, y0 = Position.Y, z0 = Position.Z;
    const float x1 = x0 + ScaleXValue, y1 = y0 + ScaleYValue, z1 = z0 + ScaleZValue;
    const uint8_t r = Rotation & 3;
    // The top strip lies at full height y1 and reaches kTopStripDepth past the high edge in the
    // direction the ramp rises. For example, rotation 0 with Z from 0 to 1 gives a strip from z 1
    // to 1.8.
    if (planenumber == 6) {
        const float d = kTopStripDepth;
        switch (r) {
            case 0: return {{{x0, y1, z1}, {x0, y1, z1 + d}, {x1, y1, z1 + d}, {x1, y1, z1}}};
            case 1: return {{{x1, y1, z0}, {x1, y1, z1}, {x1 + d, y1, z1}, {x1 + d, y1, z0}}};
            case 2: return {{{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z0 - d}, {x0, y1, z0 - d}}};
            default: return {{{x0, y1, z0}, {x0 - d, y1, z0}, {x0 - d, y1, z1}, {x0, y1, z1}}};
        }
    }
    // Checked after face 6 so that only faces 1 to 5 index kCorners.
    if (planenumber < 1 || planenumber > 5) return {};
    const Face4& face = kCorners[planenumber - 1][r];
    if (!face.exists) return {};
    const Box box{{x0, x1}, {y0, y1}, {z0, z1}};
    return {box.At(face.p[0]), box.At(face.p[1]), box.At(face.p[2]), box.At(face.p[3])};
}

void clsRamp::GetCollisionPlaneBounds(int16_t planenumber, d3d::Vector3& greatest, d3d::Vector3& smallest) const {
    // Faces outside 3 to 5, and face 4 in rotation 0, leave with zero bounds apart from the X
    // nudge below.
    greatest = smallest = d3d::Vector3{};
    if (planenumber >= 3 && planenumber <= 5) {
        const Face3& face = kBoundPoints[planenumber - 3][Rotation & 3];
        if (!face.exists) return;
        const Box box{{Position.X, Position.X + ScaleXValue},
                      {Position.Y, Position.Y + ScaleYValue},
                      {Position.Z, Position.Z + ScaleZValue}};
        // The bounds are the per-axis minimum and maximum of the three sample points. For example,
        // the slope points (0,0,0), (1,0,0) and (1,1,1) of a unit box at the origin give smallest
        // (0,0,0) and greatest (1,1,1).
        greatest = smallest = box.At(face.p[0]);
        for (int i = 1; i < 3; ++i) {
            const d3d::Vector3 p = box.At(face.p[i]);
            greatest = {std::max(greatest.X, p.X), std::max(greatest.Y, p.Y), std::max(greatest.Z, p.Z)};
            smallest = {std::min(smallest.X, p.X), std::min(smallest.Y, p.Y), std::min(smallest.Z, p.Z)};
        }
    }
    // Faces nobody asks bounds for keep the side faces' sliver of thickness.
    if (planenumber == 1) greatest.X += 0.0001f;
    // For example, face 2 leaves with smallest (-0.0001, 0, 0) and greatest (0, 0, 0).
    if (planenumber == 2) smallest.X -= 0.0001f;
}
