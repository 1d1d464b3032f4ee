/*
 * Decides whether the viewport has motion to draw: play mode, live particles, unpaused platforms,
 * any visible star or any moving block each make it true.
 */
#include "editor/ViewportMotion.h"

#include <algorithm>

#include "editor/EditorGlobals.h"
#include "world/objects/TrackObjects.h"
#include "world/objects/clsParticles.h"
#include "world/view/TrackView.h"

namespace {

// The objects of a kind up to its bound.
template <class Object>
bool AnyUpTo(const std::vector<Object>& objects, int32_t last, bool (*moves)(const Object&)) {
    // With a bound of -1 the range is empty, so a kind without objects never counts as moving.
    return std::any_of(objects.begin(), objects.begin() + (last + 1), moves);
}

}  // namespace

bool ViewportMoves() {
    if (gEditorMode == MODE_PLAY || gParticles.ParticleCount() > 0) return true;
    if (!gPlatformsPaused && LastPlatform() >= 0) return true;
    return AnyUpTo<clsStar>(gStars, LastStar(), [](const clsStar& star) { return star.visible(); }) ||
           TrackView::AnyBlockMoves(LastBlock());
}
