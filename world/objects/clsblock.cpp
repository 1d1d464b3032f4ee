/*
 * Places, textures and draws a block, and moves it while the world animates, either in a fall that
 * speeds up for ever or in a one-unit hop. The setters and both motions tell PlaceMark of each
 * change, and Bounce and Fall mark the block as moving across before its motion starts. draw draws
 * first and moves afterwards, so each frame shows the block where the previous step left it.
 */
#include "world/objects/clsblock.h"

#include "shared/AssetFolders.h"
#include "shared/DeviceAndCamera.h"
#include "shared/Rounding.h"
#include "world/WorldRules.h"
#include "world/objects/AnimatedTextures.h"

void clsblock::create(float CoordX, float CoordY, float CoordZ, float scaleX, float scaleY, float scalez) {
    FillUnitCube();
    CreateVertexBuffer();
    Position = {CoordX, CoordY, CoordZ};
    ScaleXValue = scaleX;
    ScaleYValue = scaleY;
    // The Z size is kept 0.1 shorter than asked; for example, 1 becomes 0.9.
    ScaleZValue = scalez - 0.1f;
    PlaceMark.MovedAlongZ();
    CalculateCollisionPlanes();
}

void clsblock::Bounce() {
    PlaceMark.MovedAcross();  // it moves by itself from now on
    Bouncing = true;
    // The hop starts at t = -1, where 1 - t^2 is 0, so the first step leaves the block at
    // BounceBaseY.
    BounceT = -1.0f;
    BounceBaseY = Position.Y;
}

void clsblock::Fall() {
    PlaceMark.MovedAcross();
    Falling = true;
}

void clsblock::Xpos(float NewVal) {
    Position.X = NewVal;
    PlaceChanged();
}

void clsblock::Ypos(float NewVal) {
    // Any Y above -1 is taken, so -0.5 is accepted; a refused value still calls PlaceChanged.
    if (NewVal > -1.0f) Position.Y = NewVal;
    PlaceChanged();
}

int32_t clsblock::Zpos() const { return RoundHalfEven<int32_t>(Position.Z); }

void clsblock::Zpos(int32_t NewVal) {
    // For whole numbers this takes 0 and up.
    if (NewVal > -1) Position.Z = static_cast<float>(NewVal);
    PlaceMark.MovedAlongZ();
    PlaceChanged();
}

void clsblock::Texture(std::string Name, const std::string& face, const std::string& TextureDir) {
    const int index = FaceIndex(face);
    if (index < 0) return;
    SetFaceTexture(index, TextureDir, Name);
    // The flag is checked again on every texture change, so giving a face a texture that is not
    // animated stops that face's animation.
    FaceAnimated[index] = AnimatedTextures::IsAnimatedTexture(Name);
}

void clsblock::UpdateAnimatedTexture() {
    static const char* const kLetters[kFaceCount] = {"A", "B", "C", "D"};
    for (int face = 0; face < kFaceCount; ++face) {
        if (!FaceAnimated[face]) continue;
        const std::string next = AnimatedTextures::NextAnimationFrame(AssetCache::NameOf(Faces[face]));
        // Goes back through Texture, which writes the new frame and checks the animated flag
        // again.
        Texture(next, kLetters[face], gTexturePath);
    }
}

void clsblock::SETTEXTURE() const {
    // Sets only face 0's texture.
    if (gD3DDevice) gD3DDevice->SetTexture(0, AssetCache::TextureOf(Faces[0]));
}

void clsblock::draw() {
    if (gD3DDevice) {
        gD3DDevice->SetVertexShader(d3d::FVF_LITVERTEX);
        SetWorldTransform();
        StreamVertices();
        DrawFaces();
    }
    // Motion runs even without a device, and a block that is both falling and hopping does both in
    // one step.
    if (!gWorldRules.Animating()) return;
    if (Falling) AdvanceFall();
    if (Bouncing) AdvanceHop();
}

// A falling block speeds up by the track's gravity each step and never stops.
void clsblock::AdvanceFall() {
    // For example, a gravity of g gives speeds g, 2g, 3g and total drops g, 3g, 6g.
    FallSpeed = FallSpeed + gWorldRules.Gravity();
    Position.Y = Position.Y - FallSpeed;
    CalculateCollisionPlanes();
}

// The hop lifts the block along 1 - t^2 for t = -1.0, -0.9, ... in Single steps; the step
// at which t reaches 1.1 ends it exactly on the height it started from.
void clsblock::AdvanceHop() {
    const float t = BounceT;
    const float newY = BounceBaseY + 1.0f - t * t;
    // FallSpeed holds this step's drop, positive going down as in AdvanceFall: from t 0.5 to 0.6
    // the height over the base goes from 0.75 to 0.64, a drop of 0.11.
    FallSpeed = Position.Y - newY;
    Position.Y = newY;
    if (t >= 1.1f) {
        Bouncing = false;
        // Snaps back to the base, since 1 - 1.1^2 would put the block 0.21 below it.
        Position.Y = BounceBaseY;
        FallSpeed = 0;
    }
    CalculateCollisionPlanes();
    BounceT = BounceT + 0.1f;
}
