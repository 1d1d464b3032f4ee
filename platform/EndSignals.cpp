#include "platform/EndSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> gSignal{0};        // the first end signal that came; 0: none yet
std::atomic<bool> gUntaken{false};  // a request no loop has taken yet
void (*gWhenAsked)() = nullptr;
sem_t gAsked;  // posted by the handler: the grace starts

// Never destroyed: the grace's thread may be waiting on it while the program exits.
struct Grace {
    std::mutex lock;  // over the rest
    std::condition_variable changed;
    int saves = 0;                   // saves under way
    Clock::time_point startedAgain;  // when a save last ended or a request was last taken
};
Grace& TheGrace() {
    static Grace* const grace = new Grace;
    return *grace;
}

// Ends the program as the signal would have ended it without a handler. Only what a handler
// may call.
[[noreturn]] void EndBy(int signal) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void OnEndSignal(int signal) {
    int none = 0;
    if (!gSignal.compare_exchange_strong(none, signal)) EndBy(signal);  // asked again: no more waiting
    gUntaken = true;
    if (gWhenAsked) gWhenAsked();
    sem_post(&gAsked);
}

// With the grace's lock held.
void StartGraceAgain(Grace& grace) {
    grace.startedAgain = Clock::now();
    grace.changed.notify_all();
}

// Ends the program once the grace after the request has passed with no save under way.
void EndAfterGrace() {
    while (sem_wait(&gAsked) != 0) {
    }
    const Clock::time_point asked = Clock::now();
    Grace& grace = TheGrace();
    std::unique_lock<std::mutex> lock(grace.lock);
    for (;;) {
        if (grace.saves > 0) {
            grace.changed.wait(lock);
            continue;
        }
        const Clock::time_point over = std::max(asked, grace.startedAgain) + kEndGrace;
        if (Clock::now() >= over) break;
        grace.changed.wait_until(lock, over);
    }
    EndBy(gSignal);
}

}  // namespace

void CatchEndSignals(void (*whenAsked)()) {
    static bool caught = false;
    if (caught || sem_init(&gAsked, 0, 0) != 0) return;
    caught = true;
    gWhenAsked = whenAsked;
    try {
        std::thread(EndAfterGrace).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the loops still end the program, a long load only later.
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

bool EndRequested() { return gSignal != 0; }

bool TakeEndRequest() {
    if (!gUntaken.exchange(false)) return false;
    Grace& grace = TheGrace();
    const std::lock_guard<std::mutex> hold(grace.lock);
    StartGraceAgain(grace);
    return true;
}

SaveUnderWay::SaveUnderWay() {
    Grace& grace = TheGrace();
    const std::lock_guard<std::mutex> hold(grace.lock);
    ++grace.saves;
}

SaveUnderWay::~SaveUnderWay() {
    Grace& grace = TheGrace();
    const std::lock_guard<std::mutex> hold(grace.lock);
    --grace.saves;
    StartGraceAgain(grace);
}

}  // namespace platform
