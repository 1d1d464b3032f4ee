/*
 * Finds the face a pick segment meets first and paints the object that face belongs to.
 * NearestFace feeds one NearestSoFar every object of each kind in turn. For each face it
 * intersects the segment with the face's plane and drops a hit outside the face's corners. It
 * keeps a hit only when it is strictly nearer than the best so far, which starts at kFarthestPick.
 * PaintPicked passes the Pick's kind, index and face to that kind's painter. Without a modifier,
 * platforms and ramps are handed to selection::TextureSelected; with one, a single face is painted
 * through its texture letter.
 */
#include "editor/selection/Picking.h"

#include <type_traits>
#include <vector>

#include "editor/App.h"
#include "editor/EditorGlobals.h"
#include "editor/selection/PickRay.h"
#include "editor/selection/selection.h"
#include "platform/MessageBox.h"
#include "platform/device/D3DXMath.h"
#include "shared/AssetFolders.h"
#include "shared/maths.h"
#include "world/objects/TrackObjects.h"

namespace picking {
namespace {

constexpr int16_t kBoxFaces = 5;   // a box's back face is never picked
constexpr int16_t kRampFaces = 5;  // nor a ramp's strip past its crest
constexpr int16_t kStarFaces = 4;
// Face 3 of a ramp is its slope, the only face that takes texture A as well as B.
constexpr int16_t kSlope = 3;
// Action code 0 marks a plain block, the only kind whose single face can be painted with a
// modifier held.
constexpr uint8_t kPlainBlock = 0;

// Stars give their planes through GetCollisionPlanes and the other kinds through
// GetCollisionPlane; if constexpr keeps each instantiation from naming the member its type lacks.
template <class TrackObject>
d3d::Plane FacePlane(const TrackObject& object, int16_t face) {
    if constexpr (std::is_same_v<TrackObject, clsStar>) return object.GetCollisionPlanes(face);
    else return object.GetCollisionPlane(face);
}

// Keeps the nearest of the faces tested so far; a later face must be strictly nearer.
class NearestSoFar {
public:
    // direction_ is the whole segment vector, far minus near, and is not normalised.
    NearestSoFar(const d3d::Vector3& nearPoint, const d3d::Vector3& farPoint)
        : start_(nearPoint), direction_(d3dx::Vec3Subtract(farPoint, nearPoint)) {}

    template <class TrackObject>
    void TestKind(int32_t kind, const std::vector<TrackObject>& objects, int32_t last, int16_t faces) {
        // Indices run from 0 to last inclusive, so a last below 0 tests nothing of that kind.
        for (int32_t index = 0; index <= last; ++index) {
            const TrackObject& object = objects[static_cast<size_t>(index)];
            for (int16_t face = 1; face <= faces; ++face) TestFace(kind, index, face, object);
        }
    }

    std::optional<Pick> Found() const { return found_; }

private:
    template <class TrackObject>
    void TestFace(int32_t kind, int32_t index, int16_t face, const TrackObject& object) {
        d3d::Vector3 hit;
        if (!maths::IntersectSegmentPlane(FacePlane(object, face), start_, direction_, hit, gWorldRules.SnapXBelow))
            return;
        const std::array<d3d::Vector3, 4> c = object.GetPlaneCorners(face);
        if (!maths::PointInFace(c[0], c[1], c[2], c[3], hit)) return;
        const float distance = maths::Distance(start_, hit);
        // The strict comparison makes ties keep the earlier face: with two hits at 12.0 the second
        // fails 12 < 12. It also rejects a NaN distance.
        if (!(distance < best_)) return;
        best_ = distance;
        // found_ is set only here, so Found stays empty unless some hit lay under kFarthestPick.
        found_ = Pick{kind, index, face, distance};
    }

    d3d::Vector3 start_;
    d3d::Vector3 direction_;
    float best_ = kFarthestPick;
    std::optional<Pick> found_;
};

// The texture letter of a box face: 1 left B, 2 right C, 3 top D, 4 front A; none for others.
const char* BoxFaceLetter(int32_t face) {
    switch (face) {
        case 1: return "B";
        case 2: return "C";
        case 3: return "D";
        case 4: return "A";
        default: return nullptr;
    }
}

template <class Box>
void PaintBoxFace(Box& box, int32_t face, const std::string& textureName) {
    if (const char* letter = BoxFaceLetter(face)) box.Texture(textureName, letter, gTexturePath);
}

// With no modifier the block's action code is shown as a number and nothing is painted; with one,
// only action code 0 paints.
void PaintBlock(clsblock& block, int32_t face, int16_t shift, const std::string& textureName) {
    if (shift == 0) {
        platform::MessageBox(std::to_string(block.changeactioncode()), App::Title);
        return;
    }
    if (block.changeactioncode() == kPlainBlock && !textureName.empty()) PaintBoxFace(block, face, textureName);
}

void PaintPlatform(clsMovingPlatform& platform, int32_t face, int16_t shift, const std::string& textureName) {
    // TextureSelected paints whatever is currently selected, not the picked object as such.
    if (shift == 0) selection::TextureSelected(textureName);
    else if (!textureName.empty()) PaintBoxFace(platform, face, textureName);
}

void PaintRamp(clsRamp& ramp, int32_t face, int16_t shift, const std::string& textureName) {
    if (shift == 0) {
        selection::TextureSelected(textureName);
        return;
    }
    if (textureName.empty()) return;
    // Face 3 takes A and then B; any other face, e.g. face 1, takes only B.
    if (face == kSlope) ramp.Texture(textureName, "A", gTexturePath);
    ramp.Texture(textureName, "B", gTexturePath);
}

}  // namespace

std::optional<Pick> NearestFace(const d3d::Vector3& nearPoint, const d3d::Vector3& farPoint) {
    NearestSoFar nearest(nearPoint, farPoint);
    // All four kinds share one best distance, so a later kind must beat every earlier hit
    // strictly.
    nearest.TestKind(KIND_BLOCK, gBlocks, LastBlock(), kBoxFaces);
    nearest.TestKind(KIND_PLATFORM, gMovingPlatforms, LastPlatform(), kBoxFaces);
    nearest.TestKind(KIND_RAMP, gRamps, LastRamp(), kRampFaces);
    nearest.TestKind(KIND_STAR, gStars, LastStar(), kStarFaces);
    return nearest.Found();
}

void PaintPicked(const Pick& pick, int16_t shift, const std::string& textureName) {
    // at() throws std::out_of_range when the index no longer names an object; a negative index
    // converts to a huge size_t and throws too.
    const auto at = static_cast<size_t>(pick.Index);
    switch (pick.Kind) {
        case KIND_BLOCK: PaintBlock(gBlocks.at(at), pick.Face, shift, textureName); break;
        case KIND_PLATFORM: PaintPlatform(gMovingPlatforms.at(at), pick.Face, shift, textureName); break;
        case KIND_RAMP: PaintRamp(gRamps.at(at), pick.Face, shift, textureName); break;
        default: break;  // a star takes no texture
    }
}

}  // namespace picking
