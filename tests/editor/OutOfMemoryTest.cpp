// Memory that runs out in a frame or a command ends nothing: the user is told, once for
// frames that keep running out, and the track stays as it stood, to be saved.
#include <gtest/gtest.h>

#include "editor/EditorGlobals.h"
#include "editor/files/FileIO.h"
#include "editor/forms/frmMain.h"
#include "shared/BinaryFile.h"
#include "tests/editor/support/EditedTracks.h"
#include "tests/editor/support/EditorTestBed.h"
#include "tests/support/AllocationFailure.h"

TEST(OutOfMemory, RunOutIsToldAndTrackCanBeSaved) {
    if (!allocation::Enabled()) GTEST_SKIP() << "the sanitizer's allocator is not replaced";
    EditorTestBed bed;
    bed.Start();
    BuildFullTrack();
    const std::vector<uint8_t> track = FileIO::SavedBytes();
    const int64_t drawn = frmMain.FramesDrawn();
    bed.messages.clear();
    for (int frame = 0; frame < 3; ++frame) {
        frmMain.RequestFrame();
        allocation::FailNext();
        bed.RunFrames(1);
    }
    allocation::Stop();
    ASSERT_EQ(bed.messages.size(), 1u) << "frames that keep running out tell once";
    EXPECT_NE(bed.messages[0].find("run out of memory"), std::string::npos) << bed.messages[0];
    EXPECT_EQ(frmMain.FramesDrawn(), drawn);

    frmMain.RequestFrame();
    bed.RunFrames(1);
    EXPECT_EQ(frmMain.FramesDrawn(), drawn + 1);
    frmMain.Run([] {
        allocation::FailNext();
        frmMain.mnu_block_Click();
    });
    allocation::Stop();
    EXPECT_EQ(bed.messages.size(), 2u) << "a command that runs out tells each time";
    EXPECT_EQ(FileIO::SavedBytes(), track) << "the command changed the track halfway";

    const std::string path = bed.folder.File("kept.lvl");
    ASSERT_TRUE(FileIO::SaveTrack(path));
    EXPECT_EQ(BinaryFile::ReadAll(path), track);
}
