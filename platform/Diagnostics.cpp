/*
 * Forwards diagnostic lines to the one sink set, and remembers under a lock which file paths were
 * already reported, so each is told once a run.
 */
#include "platform/Diagnostics.h"

#include <mutex>
#include <set>

namespace platform {
namespace {

std::function<void(const std::string&)> gSink;
std::mutex gToldLock;  // files may be refused on any thread
std::set<std::string> gToldFiles;

}  // namespace

void SetDiagnosticSink(std::function<void(const std::string&)> sink) { gSink = std::move(sink); }

bool Diagnose(const std::string& text) {
    if (!gSink) return false;
    gSink(text);
    return true;
}

void DiagnoseFile(const std::string& path, const std::string& line) {
    {
        const std::lock_guard<std::mutex> hold(gToldLock);
        // The path is recorded before the sink is checked, so it counts as told even with no sink.
        if (!gToldFiles.insert(path).second) return;
    }
    // Called after the lock is released, so the sink runs without holding it.
    Diagnose(line);
}

bool FileDiagnosed(const std::string& path) {
    const std::lock_guard<std::mutex> hold(gToldLock);
    return gToldFiles.count(path) != 0;
}

}  // namespace platform
