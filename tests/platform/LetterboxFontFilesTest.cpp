/*
 * Tests Letterbox, which fits a picture of a given size into a window at the largest scale that
 * keeps its aspect, centred with bars on the spare side. WindowToPicture maps window pointer
 * positions back through that rectangle into picture coordinates. Also tests the conversion of
 * font points to pixels and the choice of font files.
 */
#include <gtest/gtest.h>

#include "platform/formats/FontFiles.h"
#include "platform/gl/Letterbox.h"

using platform::Letterbox;
using platform::PixelRect;

TEST(Letterbox, KeepsTheAspectWithBarsOnTheLongerSide) {
    // The 4:3 picture fills the 1080-pixel height, so its width is 1080 × 4/3 = 1440, centred at
    // (1920 − 1440)/2 = 240.
    const PixelRect wide = Letterbox(1920, 1080, 800, 600);
    EXPECT_EQ(wide.Width, 1440);
    EXPECT_EQ(wide.Height, 1080);
    EXPECT_EQ(wide.X, 240);
    EXPECT_EQ(wide.Y, 0);
    // In this tall window the width limits the scale: 1024 wide gives 768 high, centred at (1280 −
    // 768)/2 = 256.
    const PixelRect tall = Letterbox(1024, 1280, 1024, 768);
    EXPECT_EQ(tall.Width, 1024);
    EXPECT_EQ(tall.Height, 768);
    EXPECT_EQ(tall.Y, 256);
    const PixelRect exact = Letterbox(1024, 768, 800, 600);
    EXPECT_EQ(exact.X, 0);
    EXPECT_EQ(exact.Width, 1024);
}

TEST(Letterbox, PointerPositionsMapBackIntoThePicture) {
    const PixelRect box = Letterbox(1920, 1080, 800, 600);
    float x = 0, y = 0;
    platform::WindowToPicture(box, 800, 600, 240, 0, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    // The window centre maps to the picture centre: (960 − 240) × 800/1440 = 400 and 540 ×
    // 600/1080 = 300.
    platform::WindowToPicture(box, 800, 600, 960, 540, x, y);
    EXPECT_FLOAT_EQ(x, 400);
    EXPECT_FLOAT_EQ(y, 300);
    platform::WindowToPicture(box, 800, 600, 100, 1079, x, y);  // in the bar: left of the picture
    EXPECT_LT(x, 0);
}

TEST(Letterbox, NoPictureSizeYetMeansTheWholeWindow) {
    // A zero picture size falls back to the whole window, and pointer positions then pass through
    // unchanged.
    const PixelRect box = Letterbox(640, 480, 0, 0);
    EXPECT_EQ(box.Width, 640);
    float x = 0, y = 0;
    platform::WindowToPicture(box, 0, 0, 12, 34, x, y);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 34);
}

TEST(FontFiles, FacesMapToLiberationAndPointsToPixelsAt96Dpi) {
    // Pixels are points × 96/72: 18 gives 24, 12 gives 16, and 10 gives 13.33, which comes out as
    // 13.
    EXPECT_EQ(d3d::PixelsForPoints(18), 24);
    EXPECT_EQ(d3d::PixelsForPoints(12), 16);
    EXPECT_EQ(d3d::PixelsForPoints(10), 13);  // 13.33
    // The spelling "Ariel" maps to the same sans font as "Arial", here in bold.
    const std::string ariel = d3d::FontFileFor("Ariel", true);
    EXPECT_NE(ariel.find("LiberationSans-Bold.ttf"), std::string::npos) << ariel;
    EXPECT_NE(d3d::FontFileFor("Arial", false).find("LiberationSans-Regular.ttf"), std::string::npos);
    EXPECT_NE(d3d::FontFileFor("Some Unknown Face", false).find("LiberationSans-Regular"), std::string::npos);
    EXPECT_NE(d3d::FontFileFor("Times New Roman", false).find("LiberationSerif-Regular"), std::string::npos);
    EXPECT_NE(d3d::FontFileFor("Courier New", true).find("LiberationMono-Bold"), std::string::npos);
}
