/*
 * Carries out the gameplay side of each collision step. It picks the landing response from a top's
 * action code, then checks star pickups, the pending explosion and the fall, in the order
 * CheckCollisions calls them. These write the player's speeds, gKillPending, gCanJump and the
 * rules' sounds and notices.
 */
#include "world/collision/CollisionResponses.h"

#include "shared/TrackRecords.h"
#include "world/WorldRules.h"
#include "world/collision/CollisionTrack.h"
#include "world/objects/clsParticles.h"

namespace CollisionDetection {

namespace {

constexpr int16_t kSoundFall = 3;
constexpr int16_t kSoundStar = 4;
constexpr int16_t kSoundJumpPad = 6;
constexpr int16_t kSoundTurbo = 7;

// The block operations act on blocks only: a platform carrying a block's code has no hop
// or fall, and its index does not name a block.
bool IsBlock(const CollisionCandidate& c) { return c.ObjectKind == KIND_BLOCK; }

void JumpPad(const CollisionCandidate& c) {
    gWorldRules.PlaySound(kSoundJumpPad);
    // A platform top with this code still plays the sound and throws the player up, but there is
    // no block to bounce.
    if (IsBlock(c)) BlockAt(c.ObjectIndex).Bounce();
    // Upwards now, so the face's further points get no landing response this step.
    gPlayer.verticalvelocity(0.45f);
    gPlayer.SetBouncePad();
    // Clears the gCanJump that Top set just before this response, so the player leaves the pad
    // with no footing this step.
    gCanJump = false;
}

// The block drops away and the player goes down with it.
void FallingBlock(const CollisionCandidate& c) {
    if (!IsBlock(c)) return;
    gWorldRules.PlaySound(kSoundFall);
    clsblock& block = BlockAt(c.ObjectIndex);
    block.Fall();
    const double gap = gWorldRules.ContactGap;
    // Position and speed together put the player at Ypos + scaleY after the next move, whatever
    // fallvel is: Ypos 2, scaleY 1, fallvel 0.1 and gap 0.01 give PosY 3.11 and speed -0.11, which
    // ends at 3.0.
    gPlayer.PosY(static_cast<float>(static_cast<double>(block.Ypos()) + block.scaleY() + block.fallvel() + gap));
    gPlayer.verticalvelocity(static_cast<float>(-static_cast<double>(block.fallvel()) - gap));
}

void Turbo() {
    gWorldRules.PlaySound(kSoundTurbo);
    gPlayer.ForwardVelocity(1.0f);
}

// The bounds are strict: the player's position must be within 0.8 of the star on X and Y, and
// within 1 on Z.
bool InsideStarBox(const clsStar& star) {
    const float x = gPlayer.Posx();
    if (!(static_cast<float>(star.Xpos()) - 0.8f < x && static_cast<float>(star.Xpos()) + 0.8f > x)) return false;
    const float y = gPlayer.PosY();
    if (!(static_cast<float>(star.Ypos()) - 0.8f < y && static_cast<float>(star.Ypos()) + 0.8f > y)) return false;
    const float z = gPlayer.Posz();
    return z > static_cast<float>(star.Zpos() - 1) && z < static_cast<float>(star.Zpos() + 1);
}

void PickUp(clsStar& star) {
    star.GetStar();
    gWorldRules.PlaySound(kSoundStar);
    gParticles.AddStarExplosion(static_cast<float>(star.Xpos()), static_cast<float>(star.Ypos()),
                                static_cast<float>(star.Zpos()));
    gWorldRules.StarTaken();
}

}  // namespace

StepFlow RespondToActionCode(const CollisionCandidate& candidate) {
    switch (candidate.ActionCode) {
        // This is the only code that ends the step; an unknown code does nothing.
        case ACTION_FINISH: gWorldRules.Finish(); return StepFlow::Finished;
        case ACTION_JUMPPAD: JumpPad(candidate); break;
        case ACTION_ICE: gPlayer.SetPlayerOnIce(); break;
        case ACTION_FALLING: FallingBlock(candidate); break;
        case ACTION_TURBO: Turbo(); break;
        case ACTION_INSTANTKILL: gKillPending = true; break;
        default: break;
    }
    return StepFlow::Continue;
}

void CollectStars() {
    const int32_t last = LastStar();
    // The last index is inclusive, so a last index of -1 examines no stars.
    for (int32_t k = 0; k <= last; ++k) {
        clsStar& star = StarAt(k);
        if (star.visible() && InsideStarBox(star)) PickUp(star);
    }
}

// The explosion stands the whole track still while it plays.
void ApplyPendingKill() {
    if (!gKillPending) return;
    gPlayer.explode();
    const int32_t last = LastPlatform();
    for (int32_t i = 0; i <= last; ++i) PlatformAt(i).stopMoving();
    gWorldRules.Killed();
}

void CheckFall() {
    const float y = gPlayer.PosY();
    // Every step the player spends inside the band plays the sound again; the death check below
    // does not depend on it.
    if (y < gWorldRules.FallSoundTop && y > gWorldRules.FallSoundBottom) gWorldRules.PlaySound(kSoundFall);
    if (y < gWorldRules.DeadBelowY) {
        gPlayer.DeathStatus(true);
        gWorldRules.Fell();
    }
}

}  // namespace CollisionDetection
