/*
 * Builds one example of each kind of track object through the world objects' setters, and writes
 * the editor's whole track state out as text. Tests can then compare two states by comparing
 * strings. BuildFullTrack sets each count to the index of its last object, so the counts end at 1,
 * 0, 0, 0. DescribeEditedTrack reads every object up to LastHeld's index inclusive. After the
 * objects, it prints the texture table, background, settings, best times and the menu check marks.
 */
#include "tests/editor/support/EditedTracks.h"

#include <sstream>

#include "editor/EditorGlobals.h"
#include "editor/files/FileIO.h"
#include "editor/forms/frmMain.h"
#include "platform/Paths.h"
#include "world/objects/TrackObjects.h"

namespace {

template <class Box>
void Paint(Box& box, const std::string& sides, const std::string& top) {
    // Faces A, B and C take the side texture, and D takes the top.
    for (const char* face : {"A", "B", "C"}) box.Texture(sides, face, gTexturePath);
    box.Texture(top, "D", gTexturePath);
}

void DescribeBox(std::ostream& out, const TrackBox& box) {
    // The byte-sized values are cast to int so they print as numbers rather than characters.
    out << " size " << box.scaleX() << "," << box.scaleY() << "," << box.scalez() << " faces " << box.GetTextureA()
        << "|" << box.GetTextureB() << "|" << box.GetTextureC() << "|" << box.GetTextureD() << " repeats "
        << int(box.ScaleTextureTop()) << "," << int(box.ScaleTextureSide()) << " code " << int(box.changeactioncode());
}

}  // namespace

void BuildFullTrack() {
    // Only the second block is built here. The count of 1 is the index of that last block.
    gBlocks.resize(2);
    gBlockCount = 1;
    clsblock& block = gBlocks[1];
    // The block is created at the origin with unit size first, and then moved, resized, textured
    // and given the jump-pad action.
    block.create(0, 0, 0, 1, 1, 1);
    block.Xpos(-3.5f);
    block.Ypos(0.25f);
    block.Zpos(12);
    block.ScaleTextureTop(3);
    block.ScaleTextureSide(2);
    block.scaleX(6);
    block.scaleY(2);
    block.scalez(40);
    Paint(block, "grass.bmp", "Blue With Yellow Dot.bmp");
    block.changeactioncode(ACTION_JUMPPAD);

    gMovingPlatforms.resize(1);
    // With one platform, the count holds index 0, and the same holds for ramps and stars below.
    gPlatformCount = 0;
    clsMovingPlatform& platform = gMovingPlatforms[0];
    platform.create(0, 0, 0);
    platform.Xpos(1.5f);
    platform.Ypos(2.25f);
    platform.Zpos(30.5f);
    platform.scaleX(3);
    platform.scaleY(1);
    platform.scalez(4);
    platform.changeactioncode(ACTION_ICE);
    platform.Mdir(clsMovingPlatform::kTowardsPlusX);
    platform.Mspeed(5);
    platform.Mdist(4);
    platform.MloopBack(true);
    platform.ScaleTextureTop(1);
    Paint(platform, "concrete.bmp", "Ice2.bmp");

    gRamps.resize(1);
    gRampCount = 0;
    clsRamp& ramp = gRamps[0];
    ramp.create(0, 0, 0);
    ramp.Xpos(2);
    ramp.Ypos(1);
    ramp.Zpos(50);
    // The ramp is turned twice, so the description reports 2 turns.
    ramp.rotate();
    ramp.rotate();
    ramp.scaleX(4);
    ramp.scaleY(2);
    ramp.scalez(6);
    ramp.Texture("stone.bmp", "A", gTexturePath);
    ramp.Texture("wood.bmp", "B", gTexturePath);

    gStars.resize(1);
    gStarCount = 0;
    // The star's model is loaded from the program's own folder before it is placed.
    gStars[0].load(platform::ProgramPath("models/orb.x"));
    gStars[0].Xpos(-1);
    gStars[0].Ypos(2);
    gStars[0].Zpos(15);

    // Both settings are made through the menu commands, so the check marks printed at the end
    // follow them.
    frmMain.mnu_low_Click();
    frmMain.mnu_background_Click(3);
}

// Platforms are printed at their initial position and direction, so a platform that has moved
// still reads as placed.
std::string DescribeEditedTrack() {
    std::ostringstream out;
    out << "counts " << gBlockCount << " " << gPlatformCount << " " << gRampCount << " " << gStarCount << "\n";
    // The loop bound is inclusive; LastHeld gives the index of the last object.
    for (int32_t i = 0; i <= LastHeld(gBlockCount, gBlocks); ++i) {
        const clsblock& b = gBlocks[static_cast<size_t>(i)];
        out << "block " << b.Xpos() << "," << b.Ypos() << "," << b.Zpos();
        DescribeBox(out, b);
        out << "\n";
    }
    for (int32_t i = 0; i <= LastHeld(gPlatformCount, gMovingPlatforms); ++i) {
        const clsMovingPlatform& p = gMovingPlatforms[static_cast<size_t>(i)];
        out << "platform " << p.GetInitalXpos() << "," << p.GetInitalYpos() << "," << p.GetInitalZpos();
        DescribeBox(out, p);
        out << " dir " << int(p.GetinitalMDir()) << " speed " << int(p.Mspeed()) << " dist " << int(p.Mdist())
            << " loop " << p.MloopBack() << "\n";
    }
    for (int32_t i = 0; i <= LastHeld(gRampCount, gRamps); ++i) {
        const clsRamp& r = gRamps[static_cast<size_t>(i)];
        out << "ramp " << r.Xpos() << "," << r.Ypos() << "," << r.Zpos() << " size " << r.scaleX() << "," << r.scaleY()
            << "," << r.scalez() << " turns " << int(r.GetRotation()) << " faces " << r.GetTextureA() << "|"
            << r.GetTextureB() << "\n";
    }
    for (int32_t i = 0; i <= LastHeld(gStarCount, gStars); ++i) {
        const clsStar& s = gStars[static_cast<size_t>(i)];
        out << "star " << s.Xpos() << "," << s.Ypos() << "," << s.Zpos() << "\n";
    }
    out << "table " << gTextureCount << ":";
    for (const std::string& name : gTextureNames) out << " " << name;
    out << "\nbackground [" << gBackgroundFile << "]\nsettings " << gTrackSettings.Gravity;
    // Each reserved settings byte is printed as a number.
    for (uint8_t b : gTrackSettings.Reserved) out << " " << int(b);
    out << "\ntimes";
    for (int place = 1; place <= 3; ++place)
        out << " [" << gBestTimes.Name(place) << "] " << gBestTimes.Seconds(place) << "."
            << gBestTimes.Hundredths(place);
    out << "\nall stars " << gTrackAllStars << "\nfile [" << gTrackFileName << "]\nmarks";
    for (const editor::MenuItem& entry : frmMain.mnu_backgrounds) out << " " << entry.Checked;
    out << " normal " << frmMain.mnu_normal.Checked << " low " << frmMain.mnu_low.Checked << "\n";
    return out.str();
}

// Returns the background menu's check marks in menu order, one flag per entry.
std::vector<bool> BackgroundMarks() {
    std::vector<bool> marks;
    for (const editor::MenuItem& entry : frmMain.mnu_backgrounds) marks.push_back(entry.Checked);
    return marks;
}
