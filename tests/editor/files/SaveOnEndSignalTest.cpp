// A save under way when the editor is asked to end is written whole, however long past the
// end's grace it takes, and the editor then ends in order; a second end signal ends it at
// once, the file as it was. Each run in a child: the signals are caught for the rest of it.
#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

#include "editor/files/FileIO.h"
#include "platform/EndSignals.h"
#include "shared/BinaryFile.h"
#include "tests/editor/support/EditedTracks.h"
#include "tests/editor/support/EditorTestBed.h"
#include "tests/support/InChildProcess.h"
#include "tests/support/files/TrackSamples.h"

namespace {

// The real disk, slowed on purpose: the save's first write asks the program to end (SIGTERM,
// once or more) and takes twice the end's grace.
class SlowDisk : public BinaryFile::FileLayer {
public:
    explicit SlowDisk(int signals) : signals_(signals) { BinaryFile::SetFileLayer(this); }
    ~SlowDisk() override { BinaryFile::SetFileLayer(nullptr); }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    long Write(int fd, const void* bytes, size_t count) override {
        if (signals_ > 0) {
            for (; signals_ > 0; --signals_) raise(SIGTERM);
            std::this_thread::sleep_for(2 * platform::kEndGrace);
        }
        return FileLayer::Write(fd, bytes, count);
    }

private:
    int signals_;
};

}  // namespace

TEST(SaveOnEndSignal, SaveOutlastsGraceSecondSignalEnds) {
    EditorTestBed bed;
    bed.Start();
    BuildFullTrack();
    const std::vector<uint8_t> old = samples::TrackBytes(samples::SmallTrack());
    for (const int signals : {1, 2}) {
        SCOPED_TRACE(std::to_string(signals) + " SIGTERM");
        bed.folder.Write("track.lvl", old);
        const ChildEnd end = RunInChild(
            [&] {
                platform::CatchEndSignals();
                const SlowDisk disk(signals);
                return FileIO::SaveEditedTrack(bed.folder.File("track.lvl")) && platform::EndRequested() ? 0 : 1;
            },
            10);
        if (signals == 1) {
            EXPECT_TRUE(end.exited) << "ended by signal " << end.signal << " before the save was through";
            EXPECT_EQ(end.status, 0);
            EXPECT_TRUE(bed.folder.Read("track.lvl") == FileIO::SavedBytes()) << "the file is not the track";
        } else {
            EXPECT_EQ(end.signal, SIGTERM) << "the second signal did not end the save";
            EXPECT_TRUE(bed.folder.Read("track.lvl") == old) << "the old file was not kept";
        }
    }
}
