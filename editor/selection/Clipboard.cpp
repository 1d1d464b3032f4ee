// Copy and paste through the editor's clipboard.
#include "editor/selection/Clipboard.h"

#include "editor/EditorGlobals.h"
#include "editor/NewObjects.h"
#include "editor/forms/frmMain.h"
#include "editor/selection/selection.h"
#include "shared/Rounding.h"
#include "world/objects/TrackObjects.h"

// Set only by a copy that stored a block, ramp or platform, and never cleared here.
bool gClipboardFull = false;
uint8_t gClipboardType = 0;
std::array<std::string, 4> gClipboardTexture;
std::array<int32_t, 3> gClipboardScale{};
int16_t gClipboardTopRepeat = 0;
int16_t gClipboardSideRepeat = 0;
uint8_t gClipboardActionCode = 0;
uint8_t gClipboardRotation = 0;
int32_t gClipboardSpeed = 0;
int32_t gClipboardDirection = 0;
int32_t gClipboardDistance = 0;
bool gClipboardLoopBack = false;

namespace selection {
namespace {

using editor::AppendFresh;
using editor::InsertDepth;
using editor::SelectNew;

// Face names the Texture calls take, in the order gClipboardTexture keeps them.
constexpr const char* kFaces[4] = {"A", "B", "C", "D"};

// A box's four textures, its sizes in whole units and its texture repeats.
void CopyBox(const TrackBox& box, uint8_t topRepeat) {
    gClipboardTexture = {box.GetTextureA(), box.GetTextureB(), box.GetTextureC(), box.GetTextureD()};
    // Rounded half to even: a size of 2.5 is stored as 2, and 3.5 as 4.
    gClipboardScale = {RoundHalfEven<int32_t>(box.scaleX()), RoundHalfEven<int32_t>(box.scaleY()),
                       RoundHalfEven<int32_t>(box.scalez())};
    gClipboardTopRepeat = topRepeat;
    gClipboardSideRepeat = box.TextAlignSide();
}

void CopyBlock(const clsblock& block) {
    gClipboardType = KIND_BLOCK;
    // A block's top repeat comes from TextureScaleAlignTop, a platform's from TextAlignTop.
    CopyBox(block, block.TextureScaleAlignTop());
    gClipboardActionCode = block.changeactioncode();
}

void CopyRamp(const clsRamp& ramp) {
    gClipboardType = KIND_RAMP;
    gClipboardTexture[0] = ramp.GetTextureA();
    gClipboardTexture[1] = ramp.GetTextureB();
    // Taken as the ramp gives them, without the rounding a box's sizes get.
    gClipboardScale = {ramp.scaleX(), ramp.scaleY(), ramp.scalez()};
    // Replayed on paste by rotating a fresh ramp this many times.
    gClipboardRotation = ramp.GetRotation();
}

void CopyPlatform(const clsMovingPlatform& platform) {
    gClipboardType = KIND_PLATFORM;
    CopyBox(platform, platform.TextAlignTop());
    gClipboardLoopBack = platform.MloopBack();
    gClipboardSpeed = platform.Mspeed();
    gClipboardDirection = platform.GetinitalMDir();  // the one it was given, not the one it runs in now
    gClipboardDistance = platform.Mdist();
}

template <class Box>
void PasteTextures(Box& box) {
    for (int face = 0; face < 4; ++face) box.Texture(gClipboardTexture[face], kFaces[face], gTexturePath);
}

// Sizes rounded to 0 are not taken: that axis keeps the size the object was created with.
void PasteSizes(TrackBox& box) {
    box.scaleX(static_cast<float>(gClipboardScale[0]));
    box.scaleY(static_cast<float>(gClipboardScale[1]));
    box.scalez(static_cast<float>(gClipboardScale[2]));
}

void PasteRepeats(TrackBox& box) {
    box.AlignTexureCoords(0, gClipboardTopRepeat);
    box.AlignTexureCoords(1, gClipboardSideRepeat);
}

void PasteBlock(float z) {
    // Each paste first appends a fresh object to its kind's array, then builds it at the origin
    // and at depth z.
    clsblock& block = AppendFresh(gBlocks, gBlockCount);
    // Made at size 1 on each axis, then overwritten by the copied sizes.
    block.create(0, 0, z, 1, 1, 1);
    PasteTextures(block);
    PasteSizes(block);
    PasteRepeats(block);
    block.changeactioncode(gClipboardActionCode);
    SelectNew(KIND_BLOCK, gBlockCount);
    block.SelectBlock();
}

void PasteRamp(float z) {
    clsRamp& ramp = AppendFresh(gRamps, gRampCount);
    ramp.create(0, 1, z);
    ramp.Texture(gClipboardTexture[0], "A", gTexturePath);
    ramp.Texture(gClipboardTexture[1], "B", gTexturePath);
    ramp.scaleX(static_cast<int16_t>(gClipboardScale[0]));
    ramp.scaleY(static_cast<int16_t>(gClipboardScale[1]));
    ramp.scalez(static_cast<int16_t>(gClipboardScale[2]));
    // A rotation of 3 turns the new ramp three times; 0 leaves it as created.
    for (int turn = 1; turn <= gClipboardRotation; ++turn) ramp.rotate();
    SelectNew(KIND_RAMP, gRampCount);
    frmMain.cmd_ramp.Enabled = true;
    ramp.SelectRamp();
}

void PastePlatform(float z) {
    clsMovingPlatform& platform = AppendFresh(gMovingPlatforms, gPlatformCount);
    platform.create(0, 0, z);
    // The position writes also make this where it starts and turns about.
    platform.Xpos(0);
    platform.Ypos(0);
    platform.Zpos(z);
    PasteSizes(platform);
    PasteTextures(platform);
    PasteRepeats(platform);
    // The direction it was copied with becomes the one it starts in.
    platform.Mdir(static_cast<uint8_t>(gClipboardDirection));
    platform.MloopBack(gClipboardLoopBack);
    platform.Mdist(static_cast<uint8_t>(gClipboardDistance));
    platform.Mspeed(static_cast<uint8_t>(gClipboardSpeed));
    SelectNew(KIND_PLATFORM, gPlatformCount);
    platform.SelectBlock();
    // The window takes focus back after the platform is selected.
    frmMain.SetFocus();
}

}  // namespace

void CopySelection(bool cut) {
    if (!gHasSelection) return;
    // Checked in this order: block, then ramp, then platform.
    if (const clsblock* block = SelectedBlock()) CopyBlock(*block);
    else if (const clsRamp* ramp = SelectedRamp()) CopyRamp(*ramp);
    else if (const clsMovingPlatform* platform = SelectedPlatform()) CopyPlatform(*platform);
    else {
        // A star is not copied; a cut deletes it all the same, the clipboard keeping what it held.
        if (cut && SelectedStar()) DeleteSelected();
        return;
    }
    // Set only once a block, ramp or platform has been stored.
    gClipboardFull = true;
    // The object is deleted after its values are copied, while it still exists.
    if (cut) DeleteSelected();
}

void PasteClipboard() {
    if (!gClipboardFull) return;
    // Every kind goes in at the same depth in front of the camera.
    const float z = InsertDepth();
    switch (gClipboardType) {
        case KIND_BLOCK: PasteBlock(z); break;
        case KIND_RAMP: PasteRamp(z); break;
        case KIND_PLATFORM: PastePlatform(z); break;
    }
    ShowSelection();
}

}  // namespace selection
