/*
 * Finds, for each level, a key script that finishes it with as many stars as it can, by a beam
 * search over a SearchWorld. At each depth the search restores every beam node's saved state and
 * plays each of the fixed choices for a few steps. It drops children that ended, exploded or fell,
 * merges children that land in the same state cell, and keeps the best-scored up to the beam
 * width. Scoring and cells read the player and track globals that the world's steps and restores
 * change. FindReplaysMain searches each requested level, checks the found script from a fresh
 * start and writes it to a keys file.
 */
#include "tools/replay/ReplaySearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shared/TrackRecords.h"
#include "world/objects/TrackObjects.h"
#include "world/objects/clsPlayer.h"

namespace replay {

// A Died step does not end the run. The result is Finished at the first finish, otherwise the last
// step's outcome, and Playing for an empty script.
Outcome SearchWorld::Play(int32_t level, const KeyScript& script) {
    StartLevel(level);
    Outcome outcome = Outcome::Playing;
    for (const Keys& keys : script) {
        outcome = Step(keys);
        if (outcome == Outcome::Finished) break;
    }
    return outcome;
}

namespace {

constexpr int kStepsPerChoice = 4;
// A search that misses stars is tried again with wider beams.
constexpr size_t kBeamWidths[] = {48, 192};
// 400 choices of 4 steps each, at 40 ms a step.
constexpr int kMaxChoices = 400;  // 64 seconds of play
constexpr float kFallenBelow = -3.0f;
// The empty Keys holds no key at all for that choice.
const Keys kChoices[] = {"U", "UL", "UR", "UJ", "ULJ", "URJ", "", "L", "R", "D"};

// restore puts the world back in the state reached by playing script.
struct Node {
    std::function<void()> restore;
    KeyScript script;
    float score = 0;
};

struct Result {
    KeyScript script;
    int32_t stars = 0;
};

// How far the player is off the line to a point ahead: sideways, and by height, which counts
// more as the point comes near (a star needs the right height only when it is reached).
float OffLine(float x, float y, float ahead) {
    const float heightWeight = ahead < 25.0f ? 1.5f : 0.2f;
    return std::fabs(x - gPlayer.Posx()) + std::fabs(y - gPlayer.PosY()) * heightWeight;
}

// Stars first, then the distance driven, less the distance off the line to the next star
// ahead (or, with none left ahead, to the finish), so that among equally fast runs those
// lined up with their goal are kept.
float Score(const SearchWorld& world) {
    float offLine = 0;
    float nearest = 1e9f;
    // Keeps the visible star nearest ahead, allowing one unit behind the player; the ahead >
    // nearest test skips stars farther than one already found.
    for (int32_t k = 0; k <= LastStar(); ++k) {
        const clsStar& star = gStars[static_cast<size_t>(k)];
        const float ahead = static_cast<float>(star.Zpos()) - gPlayer.Posz();
        if (!star.visible() || ahead < -1.0f || ahead > nearest) continue;
        nearest = ahead;
        offLine = OffLine(static_cast<float>(star.Xpos()), static_cast<float>(star.Ypos()), ahead);
    }
    // Runs only when no star qualified; with several finish blocks, the last one sets the offset.
    for (int32_t i = 0; i <= LastBlock() && nearest == 1e9f; ++i) {
        const clsblock& block = gBlocks[static_cast<size_t>(i)];
        if (block.changeactioncode() == ACTION_FINISH)
            offLine = OffLine(block.Xpos() + block.scaleX() / 2, block.Ypos() + block.scaleY(), 1e9f);
    }
    // A star outweighs most distance: 2 stars at z 50, 3 off the line, give a score of 2047.
    return static_cast<float>(world.StarsTaken()) * 1000.0f + gPlayer.Posz() - offLine;
}

// States closer than this count as one; the better-scored is kept.
std::tuple<long, long, long, long, long, int> Cell(const SearchWorld& world) {
    // Rounds position to 0.1 and velocities to 0.05, so x values of 1.04 and 0.96 share a cell.
    auto q = [](float v, float size) { return std::lround(v / size); };
    return {q(gPlayer.Posx(), 0.1f),
            q(gPlayer.PosY(), 0.1f),
            q(gPlayer.Posz(), 0.1f),
            q(gPlayer.HorizontalVelocity(), 0.05f),
            q(gPlayer.ForwardVelocity(), 0.05f),
            world.StarsTaken()};
}

std::optional<Result> Search(SearchWorld& world, int32_t level, size_t width, const KeyScript& opening) {
    const int32_t allStars = world.StarsInLevel(level);
    world.StartLevel(level);
    // An opening that finishes or dies gives no result.
    for (const Keys& keys : opening)
        if (world.Step(keys) != Outcome::Playing) return std::nullopt;
    std::vector<Node> beam{{world.Save(), opening, 0}};
    std::optional<Result> best;
    for (int depth = 0; depth < kMaxChoices && !beam.empty(); ++depth) {
        std::map<std::tuple<long, long, long, long, long, int>, Node> next;
        for (const Node& node : beam) {
            for (const Keys& keys : kChoices) {
                // Each choice starts from the node's own state, since the choice before it moved
                // the world on.
                node.restore();
                KeyScript script = node.script;
                Outcome outcome = Outcome::Playing;
                for (int s = 0; s < kStepsPerChoice && outcome == Outcome::Playing; ++s) {
                    const int32_t stars = world.StarsTaken();
                    script.push_back(keys);
                    outcome = world.Step(keys);
                    if (outcome == Outcome::Finished) {
                        // A finish replaces the best only when it has more stars; one that has
                        // them all ends the search at once.
                        if (!best || stars > best->stars) best = Result{script, stars};
                        if (stars == allStars) return best;
                    }
                }
                if (outcome != Outcome::Playing || gPlayer.getexplodeStatus() || gPlayer.PosY() < kFallenBelow)
                    continue;
                Node child{world.Save(), std::move(script), Score(world)};
                // The first child in a cell is kept unless a later one scores higher.
                auto [it, fresh] = next.try_emplace(Cell(world), child);
                if (!fresh && child.score > it->second.score) it->second = std::move(child);
            }
        }
        beam.clear();
        for (auto& [cell, node] : next) beam.push_back(std::move(node));
        std::sort(beam.begin(), beam.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
        if (beam.size() > width) beam.resize(width);
        // A finish found, and nothing left that could take more stars than it did.
        if (best && (beam.empty() || beam.front().score < static_cast<float>(best->stars + 1) * 1000.0f)) break;
    }
    return best;
}

}  // namespace

int FindReplaysMain(SearchWorld& world, int argc, char** argv) {
    std::vector<std::pair<int32_t, KeyScript>> levels;
    // Arguments from the fourth on are a level number, with an optional colon and opening script
    // file; argv[2] is the output folder.
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t colon = arg.find(':');
        KeyScript opening;
        if (colon != std::string::npos) {
            std::ifstream in(arg.substr(colon + 1));
            std::ostringstream text;
            text << in.rdbuf();
            const auto parsed = replay::ParseScript(text.str());
            // A script file that fails to parse stops everything with exit code 2.
            if (!parsed) {
                std::fprintf(stderr, "cannot read the opening %s\n", arg.substr(colon + 1).c_str());
                return 2;
            }
            opening = *parsed;
        }
        levels.emplace_back(std::atoi(arg.c_str()), opening);
    }
    if (levels.empty())
        for (int32_t level = 1; level <= world.LevelCount(); ++level) levels.emplace_back(level, KeyScript{});

    int failures = 0;
    for (const auto& [level, opening] : levels) {
        std::optional<Result> found;
        // A wider beam runs only if the narrower one missed stars, and its result is taken only
        // when it has more stars.
        for (size_t width : kBeamWidths) {
            std::optional<Result> wider = Search(world, level, width, opening);
            if (wider && (!found || wider->stars > found->stars)) found = std::move(wider);
            if (found && found->stars == world.StarsInLevel(level)) break;
        }
        // The script must finish when played from the start, as the tests play it.
        if (!found) {
            std::printf("level %d: no finish found\n", level);
            ++failures;
            continue;
        }
        // Such a level counts as failed and no file is written for it.
        if (world.Play(level, found->script) != Outcome::Finished) {
            std::printf("level %d: the script found does not finish when played from the start\n", level);
            ++failures;
            continue;
        }
        const std::string comment = "level " + std::to_string(level) + ": finishes in " +
                                    std::to_string(found->script.size()) + " steps with " +
                                    std::to_string(found->stars) + " of " + std::to_string(world.StarsInLevel(level)) +
                                    " stars";
        char name[32];
        // Level 7 gives level07.keys inside argv[2].
        std::snprintf(name, sizeof name, "/level%02d.keys", level);
        std::ofstream(std::string(argv[2]) + name) << replay::FormatScript(found->script, comment);
        std::printf("%s\n", comment.c_str());
    }
    // Exit code 1 when any level failed.
    return failures == 0 ? 0 : 1;
}

}  // namespace replay
