/*
 * Exercises clsFontField, a text field that owns a device font, against a recording device: how
 * edits treat the "Your NAME" placeholder, how Set_Field adds the offsets current at the time of
 * the call, colour packing, the defaults of create, what Render draws, and that each setter
 * rebuilds the font while reads and device notices do not. The fixture swaps its recording device
 * into gD3DDevice, restores the previous one afterwards and zeroes the global offsets both ways.
 * The last test covers the global table gFontFields, numbered from 1, and its count
 * gFontFieldCount.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/DirectX.h"
#include "platform/recording/RecordingDevice.h"
#include "ui/FontFieldTable.h"
#include "ui/clsFontField.h"

using d3d::CallKind;

namespace {

// Fields draw through a recording device; the GUI offsets are those of the mode asked for.
class FontField : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous device is put back in TearDown, so code sharing gD3DDevice sees no change.
        previousDevice_ = gD3DDevice;
        gD3DDevice = &device;
        UseOffsets(0, 0);
    }
    void TearDown() override {
        UseOffsets(0, 0);
        gD3DDevice = previousDevice_;
    }
    static void UseOffsets(float x, float y) {
        gGuiOffsetX = x;
        gGuiOffsetY = y;
    }
    // Set_Text builds the field's font, which later device notices in a test act on.
    static clsFontField WithText(const std::string& text) {
        clsFontField field;
        field.Set_Text(text);
        return field;
    }

    d3d::RecordingDevice device;

private:
    d3d::Device* previousDevice_ = nullptr;
};

}  // namespace

TEST_F(FontField, ConcatStringDropsOnlyTheExactPlaceholder) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Only the exact text "Your NAME" is replaced by the new character; a prefix, other case,
    // empty text or extra text is appended to.
    for (Case c : {Case{"Your NAME", "A"}, Case{"Your NAM", "Your NAMA"}, Case{"your name", "your nameA"},
                   Case{"", "A"}, Case{"Your NAMEX", "Your NAMEXA"}}) {
        clsFontField field = WithText(c.before);
        field.concatString("A");
        EXPECT_EQ(field.Get_String(), c.after) << c.before;
    }
}

TEST_F(FontField, RemoveLastCharacterStopsAtEmpty) {
    clsFontField field = WithText("Your NAME");
    field.removeLastCharacter();
    EXPECT_EQ(field.Get_String(), "Your NAM");
    // An empty field stays empty rather than failing.
    field = WithText("");
    field.removeLastCharacter();
    EXPECT_EQ(field.Get_String(), "");
}

TEST_F(FontField, SetFieldAddsTheModesOffsets) {
    clsFontField field;
    // Arguments run top, bottom, left, right, giving Left 140, Top 330, Right 660, Bottom 450.
    field.Set_Field(330, 450, 140, 660);
    const d3d::Rect small = field.Rectangle();
    EXPECT_EQ(std::tie(small.Left, small.Top, small.Right, small.Bottom), std::make_tuple(140, 330, 660, 450));

    UseOffsets(112, 84);
    EXPECT_EQ(field.Rectangle().Left, 140) << "placed before the mode changed";
    // Placed again, the current offsets are added: 140 + 112, 330 + 84, 660 + 112, 450 + 84.
    field.Set_Field(330, 450, 140, 660);
    const d3d::Rect large = field.Rectangle();
    EXPECT_EQ(std::tie(large.Left, large.Top, large.Right, large.Bottom), std::make_tuple(252, 414, 772, 534));
}

TEST_F(FontField, ColourIsOpaqueAndKeepsItsComponents) {
    clsFontField field;
    field.Set_Colour(255, 255, 0);
    int16_t r = 0, g = 0, b = 0;
    // Alpha is forced to 0xFF and the components are packed red, green, blue: 255, 255, 0 gives
    // 0xFFFFFF00.
    EXPECT_EQ(static_cast<uint32_t>(field.Get_Colour(r, g, b)), 0xFFFFFF00u);
    EXPECT_EQ(std::tie(r, g, b), std::make_tuple(int16_t{255}, int16_t{255}, int16_t{0}));
}

TEST_F(FontField, CreateGivesTheDefaultLookWhateverTheMode) {
    UseOffsets(112, 84);
    clsFontField field;
    // Set before create to show that create replaces the drawn colour but not the stored
    // components.
    field.Set_Colour(10, 20, 30);
    field.create();
    EXPECT_EQ(field.Get_FontName(), "Ariel");
    EXPECT_EQ(field.Get_Fontsize(), 18);
    EXPECT_TRUE(field.Get_Bold());
    int16_t r = 0, g = 0, b = 0;
    EXPECT_EQ(static_cast<uint32_t>(field.Get_Colour(r, g, b)), 0xFFCCCCFFu);
    EXPECT_EQ(std::tie(r, g, b), std::make_tuple(int16_t{10}, int16_t{20}, int16_t{30})) << "components untouched";
    const d3d::Rect rect = field.Rectangle();
    // A fixed rectangle: the offsets set above are not added.
    EXPECT_EQ(std::tie(rect.Left, rect.Top, rect.Right, rect.Bottom), std::make_tuple(1, 550, 800, 600));
}

TEST_F(FontField, RenderDrawsCentredAtTheTop) {
    UseOffsets(112, 84);
    clsFontField field;
    // With offsets 112 and 84 the drawn rectangle is Left 200 + 112 = 312, Top 100 + 84 = 184,
    // Right 600 + 112 = 712, Bottom 140 + 84 = 224.
    field.Set_Field(100, 140, 200, 600);
    field.Set_FontName("Ariel");
    field.Set_FontSize(24);
    field.Set_Bold(true);
    field.Set_Colour(255, 200, 0);
    field.Set_Text("Stars 0 / of 5");
    device.ClearRecording();
    field.Render();

    ASSERT_EQ(device.TextDraws().size(), 1u);
    const d3d::TextDraw& draw = device.TextDraws()[0];
    EXPECT_EQ(draw.Text, "Stars 0 / of 5");
    EXPECT_EQ(draw.Format, static_cast<uint32_t>(d3d::DT_CENTER));
    // 255, 200, 0 packs to 0xFFFFC800.
    EXPECT_EQ(draw.Argb, 0xFFFFC800u);
    EXPECT_EQ(std::tie(draw.Rect.Left, draw.Rect.Top, draw.Rect.Right, draw.Rect.Bottom),
              std::make_tuple(312, 184, 712, 224));
    EXPECT_EQ(draw.Font.Face, "Ariel");
    EXPECT_EQ(draw.Font.PointSize, 24);
    EXPECT_TRUE(draw.Font.Bold);
}

TEST_F(FontField, EverySetterMakesANewDeviceFontAndNothingElseDoes) {
    clsFontField field;
    // Clears the recording first so the count covers the one change alone.
    const auto fontsAfter = [&](auto change) {
        device.ClearRecording();
        change();
        return device.CountOf(CallKind::CreateFont);
    };
    EXPECT_EQ(fontsAfter([&] { field.Set_Text("x"); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.concatString("y"); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.removeLastCharacter(); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.Set_Colour(1, 2, 3); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.Set_Field(1, 2, 3, 4); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.Set_FontName("Ariel"); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.Set_FontSize(12); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.Set_Bold(false); }), 1u);
    EXPECT_EQ(fontsAfter([&] { field.create(); }), 1u);
    // Reads, drawing and device notices reuse the existing font.
    EXPECT_EQ(fontsAfter([&] {
                  int16_t r, g, b;
                  field.Get_Colour(r, g, b);
                  field.Render();
                  field.OnLostDevice();
                  field.onRestoreDevice();
              }),
              0u);
}

TEST_F(FontField, DeviceNoticesReachTheFont) {
    // A field no setter has touched has no font, so lost, restore and render make no device call
    // at all.
    clsFontField untouched;
    untouched.OnLostDevice();
    untouched.onRestoreDevice();
    untouched.Render();
    EXPECT_TRUE(device.Calls().empty());

    // Set_Text creates the font; the recording is cleared so that only the notices are counted.
    clsFontField field = WithText("Time 0:42");
    device.ClearRecording();
    field.OnLostDevice();
    field.onRestoreDevice();
    EXPECT_EQ(device.CountOf(CallKind::FontLostDevice), 1u);
    EXPECT_EQ(device.CountOf(CallKind::FontResetDevice), 1u);
}

TEST_F(FontField, TableCountsFromOne) {
    // ReDim sets gFontFieldCount to the new size; fields are numbered from 1.
    gFontFields.ReDim(2);
    EXPECT_EQ(gFontFieldCount, 2);
    gFontFields(2).Set_Text("old");
    // Resizing gives fresh fields: the old text of field 2 is not carried over.
    gFontFields.ReDim(3);
    EXPECT_EQ(gFontFieldCount, 3);
    EXPECT_EQ(gFontFields(2).Get_String(), "");
    EXPECT_THROW(gFontFields(0), std::out_of_range);
    EXPECT_THROW(gFontFields(4), std::out_of_range);
    // Zero fields is allowed and leaves the count at 0.
    gFontFields.ReDim(0);
    EXPECT_EQ(gFontFieldCount, 0);
}
