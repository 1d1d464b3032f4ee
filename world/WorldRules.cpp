#include "world/WorldRules.h"

#include "platform/Diagnostics.h"

// Constant-initialised, so that rules set by a program's start-up are never overwritten by
// this definition's own initialisation.
constinit WorldRules gWorldRules{};

void LogUnloaded(const std::string& path, const std::string& line) {
    if (!platform::FileDiagnosed(path)) gWorldRules.Log(line);
}
