/*
 * Slides a box-shaped track object to and fro along x. Position is where it is now, Origin is
 * where the current leg began, and SavedOrigin is where it was placed. The Xpos, Ypos and Zpos
 * writes set all three at once. Each move call advances Position.X by one step and recomputes the
 * collision planes. StartAnimation and StopAnimation bracket a run so that it ends where it began.
 */
#include "world/objects/clsMovingPlatform.h"

#include <cmath>

#include "shared/DeviceAndCamera.h"
#include "world/WorldRules.h"

namespace {

// Positions stay on the grid of the step length: 3 decimals, halves to even.
float RoundTo3Decimals(double value) { return static_cast<float>(std::nearbyint(value * 1000.0) / 1000.0); }

}  // namespace

void clsMovingPlatform::create(float CoordX, float CoordY, float CoordZ) {
    ScaleXValue = ScaleYValue = ScaleZValue = 1.0f;
    FillUnitCube();
    CreateVertexBuffer();
    Position = {CoordX, CoordY, CoordZ};
    PlaceMark.MovedAlongZ();
    CalculateCollisionPlanes();
    Moving = true;
}

void clsMovingPlatform::StartAnimation() {
    SavedOrigin = Origin;
    SavedDirection = DirectionValue;
    Animating = true;
}

// Puts position and origin back to what StartAnimation saved, then rebuilds the vertex buffer so
// the drawn box matches.
void clsMovingPlatform::StopAnimation() {
    Origin = Position = SavedOrigin;
    PlaceMark.MovedAlongZ();
    DirectionValue = SavedDirection;
    Animating = false;
    CreateVertexBuffer();
}

void clsMovingPlatform::draw() {
    if (!gD3DDevice) return;
    SetWorldTransform();
    StreamVertices();
    gD3DDevice->SetVertexShader(d3d::FVF_LITVERTEX);
    DrawFaces();
}

clsMovingPlatform::Step clsMovingPlatform::NextStep() const {
    // Example: SpeedValue 5, DirectionValue 3, Position.X 9.98, Origin.X 0 and Mdist 10 give next
    // 10.03 and limit 10, so this leg has ended.
    const double s = SpeedValue / 100.0;
    const double d = DistanceValue;
    if (DirectionValue == kTowardsMinusX)
        return {static_cast<float>(Position.X - s), static_cast<float>(Origin.X - d), static_cast<float>(s)};
    return {static_cast<float>(Position.X + s), static_cast<float>(Origin.X + d), static_cast<float>(s)};
}

d3d::Vector3 clsMovingPlatform::GetVelocity() const {
    const Step step = NextStep();
    if (DirectionValue == kTowardsMinusX && step.next >= step.limit) return {-step.speed, 0, 0};
    if (DirectionValue == kTowardsPlusX && step.next <= step.limit) return {step.speed, 0, 0};
    return {};
}

void clsMovingPlatform::move() {
    // True only on the move that turned the platform around; every other call clears it.
    ChangeDir = false;
    const bool legGoesOn = DirectionValue == kTowardsMinusX || DirectionValue == kTowardsPlusX;
    if (Moving && legGoesOn) {
        const double s = SpeedValue / 100.0;
        const double d = DistanceValue;
        const double sign = DirectionValue == kTowardsPlusX ? 1.0 : -1.0;
        const Step step = NextStep();
        const bool withinLeg = sign > 0 ? step.next <= step.limit : step.next >= step.limit;
        if (withinLeg) {
            Position.X = RoundTo3Decimals(Position.X + sign * s);
        } else if (LoopBackValue == 255) {
            ChangeDir = true;
            // The turn is computed from the origin, not from the summed steps, so it lands exactly
            // on the leg end. In the example above, Position.X and Origin.X become 10 and the
            // direction becomes 2, so the next leg runs back to 0.
            Position.X = RoundTo3Decimals(Origin.X + sign * d);
            Origin.X = Position.X;
            DirectionValue = sign > 0 ? kTowardsMinusX : kTowardsPlusX;
        } else {
            // Without loop back the platform jumps to the leg's start and runs the same leg again.
            Position.X = Origin.X;
        }
    }
    CalculateCollisionPlanes();
}

void clsMovingPlatform::Xpos(float NewVal) {
    Position.X = Origin.X = SavedOrigin.X = NewVal;
    PlaceChanged();
}

void clsMovingPlatform::Ypos(float NewVal) {
    // Values of -1 or less are ignored, but the place is still marked as changed.
    if (NewVal > -1.0f) Position.Y = Origin.Y = SavedOrigin.Y = NewVal;
    PlaceChanged();
}

void clsMovingPlatform::Zpos(float NewVal) {
    if (NewVal > -1.0f) Position.Z = Origin.Z = SavedOrigin.Z = NewVal;
    PlaceMark.MovedAlongZ();
    PlaceChanged();
}

void clsMovingPlatform::Texture(std::string Name, const std::string& face, const std::string& TextureDir) {
    if (const int index = FaceIndex(face); index >= 0) SetFaceTexture(index, TextureDir, Name);
}

void clsMovingPlatform::ResetToOrigin() {
    if (DirectionValue == 1) return;
    Position = gWorldRules.PlatformResetsToStart ? SavedOrigin : Origin;
    PlaceMark.MovedAlongZ();
    PlaceChanged();
}
