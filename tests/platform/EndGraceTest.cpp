// The end signals in a program that does not see the request: the grace ends it as the signal
// would, and a signal ignored at start stays ignored. Each run in a child: the signals are
// caught for the rest of it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "platform/EndSignals.h"
#include "tests/support/InChildProcess.h"

// Asked to end, the child only waits: the grace, not the 5 s alarm, ends it, by the signal.
TEST(EndGrace, EndsAProgramThatNeverSeesTheRequest) {
    const ChildEnd end = RunInChild(
        [] {
            platform::CatchEndSignals();
            raise(SIGTERM);
            for (;;) pause();
            return 0;
        },
        5);
    EXPECT_FALSE(end.exited) << "exited with " << end.status;
    EXPECT_EQ(end.signal, SIGTERM) << "the grace never ended it";
}

// As under nohup: SIGHUP is ignored from the start and stays so; SIGTERM still asks.
TEST(EndGrace, ASignalIgnoredAtStartStaysIgnored) {
    const ChildEnd end = RunInChild(
        [] {
            signal(SIGHUP, SIG_IGN);
            platform::CatchEndSignals();
            raise(SIGHUP);
            if (platform::EndRequested()) return 1;
            raise(SIGTERM);
            return platform::EndRequested() ? 0 : 2;
        },
        5);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.status, 0) << "1: the ignored SIGHUP asked for an end, 2: SIGTERM did not";
}
