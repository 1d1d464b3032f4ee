// The control models: what the program's writes do to them and how the file list fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/forms/Controls.h"
#include "tests/support/files/ScratchFolder.h"

using editor::FileListBox;
using editor::ScrollBar;
using editor::SpinControl;

// Set returns true only for a value inside Min..Max that differs from the current one. The two
// refused writes outside the range leave Value at 1000, and so does the equal write, so a caller
// can raise a change event on true alone.
TEST(ScrollBarModel, RefusesValuesOutsideItsRangeAndReportsOnlyRealChanges) {
    ScrollBar bar{.Value = 1000, .Min = 0, .Max = 1000};
    EXPECT_FALSE(bar.Set(1001));
    EXPECT_FALSE(bar.Set(-1));
    EXPECT_FALSE(bar.Set(1000));  // the same value: no change event
    EXPECT_EQ(bar.Value, 1000);
    EXPECT_TRUE(bar.Set(0));
    EXPECT_EQ(bar.Value, 0);
}

// From 39 with Max 40, the first StepUp reaches 40 and the second is held there. From 2 with Min
// 1, two StepDowns end at 1 rather than 0.
TEST(SpinControlModel, StepsStopAtTheEndsOfTheRange) {
    SpinControl spin{.Value = 39, .Min = 1, .Max = 40};
    spin.StepUp();
    spin.StepUp();
    EXPECT_EQ(spin.Value, 40);
    spin.Value = 2;
    spin.StepDown();
    spin.StepDown();
    EXPECT_EQ(spin.Value, 1);
}

TEST(FileListModel, ListsMatchingFilesSortedWithoutRegardToCase) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.File("textures"));
    // Brick.BMP is listed later, so the pattern matches the extension without regard to case.
    // notes.txt is the one name it must drop.
    for (const char* name : {"wood.bmp", "_WIN.bmp", "Brick.BMP", "_default.bmp", "notes.txt", "apple.bmp"})
        std::ofstream(folder.File(std::string("textures/") + name)) << "x";
    std::filesystem::create_directory(folder.File("textures/sub.bmp"));  // a folder is no entry

    FileListBox list{.Pattern = "*.bmp", .Path = folder.File("textures")};
    // A stale selection set before Refresh shows that filling the list resets ListIndex to -1.
    list.ListIndex = 3;
    list.Refresh();
    // The order compares lowercased names, so the underscore names come first and _default.bmp
    // comes before _WIN.bmp ('d' before 'w').
    EXPECT_EQ(list.Items, (std::vector<std::string>{"_default.bmp", "_WIN.bmp", "apple.bmp", "Brick.BMP", "wood.bmp"}));
    EXPECT_EQ(list.ListIndex, -1);
    EXPECT_EQ(list.ListCount(), 5);
    EXPECT_EQ(list.List(4), "wood.bmp");
    // Indexes outside 0..ListCount()-1, on either side, read as an empty string, not an error.
    EXPECT_EQ(list.List(5), "");
    EXPECT_EQ(list.List(-1), "");

    // A folder that does not exist gives an empty list rather than a failure.
    list.Path = folder.File("missing");
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 0);
}
