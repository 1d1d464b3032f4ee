// Times LevelStructure::LoadLevels on a levels.dat (default: the shipped one beside this
// program) and on a generated file of 1000 levels made by repeating its levels; min / median /
// p95 / max in milliseconds over the runs.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/LevelStructure.h"
#include "platform/Paths.h"
#include "shared/BinaryFile.h"
#include "shared/TrackCodec.h"
#include "tools/bench/BenchFigures.h"

namespace fs = std::filesystem;

namespace {

// Runs of LoadLevels on the levels.dat in folder.
bench::Figures TimeLoad(const fs::path& folder, int runs) {
    platform::SetProgramFolder(folder.string());
    bool loaded = true;
    // LoadLevels stands left of the && so that it runs, and is timed, in every run even after a
    // failure; loaded stays false from the first run that fails.
    const auto ms = bench::TimeRuns(runs, [&loaded] { loaded = LevelStructure::LoadLevels() && loaded; });
    if (!loaded) std::fprintf(stderr, "bench_levels: %s could not be loaded\n", folder.c_str());
    return bench::Summarise(ms);
}

}  // namespace

int main(int argc, char** argv) {
    // A levels.dat path given as the first argument replaces the shipped file.
    const fs::path shipped = argc > 1 ? fs::path(argv[1]) : fs::path(platform::ProgramPath("levels.dat"));
    const auto bytes = BinaryFile::ReadAll(shipped.string());
    TrackCodec::LevelsFile file;
    std::string error;
    // When the file cannot be read at all, error has not been filled by ReadLevelsFile.
    if (!bytes || !TrackCodec::ReadLevelsFile(*bytes, file, error)) {
        std::fprintf(stderr, "bench_levels: cannot read %s %s\n", shipped.c_str(), error.c_str());
        return 1;
    }
    const fs::path scratch = fs::temp_directory_path() / "velorune-bench";
    fs::create_directories(scratch / "shipped");
    fs::create_directories(scratch / "large");
    // overwrite_existing keeps copy_file from throwing on a copy left in the fixed scratch folder
    // by an earlier run.
    fs::copy_file(shipped, scratch / "shipped" / "levels.dat", fs::copy_options::overwrite_existing);
    std::vector<TrackCodec::TrackFile> many;
    // Levels repeat in order: with 30 shipped levels, entry 999 is level 999 % 30 = 9.
    for (size_t i = 0; i < 1000; ++i) many.push_back(file.Levels[i % file.Levels.size()]);
    const auto large = TrackCodec::WriteLevelsFile(file.ZoneAllStars, many);
    std::ofstream(scratch / "large" / "levels.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(large.data()), static_cast<std::streamsize>(large.size()));

    // The large file takes fewer runs, as each is longer.
    const bench::Figures small = TimeLoad(scratch / "shipped", 50);
    const bench::Figures big = TimeLoad(scratch / "large", 10);
    std::printf("== LoadLevels (ms: min / median / p95 / max)\n");
    std::printf("shipped levels.dat: %zu levels, %zu bytes: %s\n", file.Levels.size(), bytes->size(),
                bench::Text(small, 3).c_str());
    // The median is over the whole file of 1000 levels: a 250 ms median gives 0.250 ms per level.
    std::printf("generated levels.dat: 1000 levels, %zu bytes: %s (median %.3f ms per level)\n", large.size(),
                bench::Text(big, 3).c_str(), big.median / 1000.0);
    fs::remove_all(scratch);
    return 0;
}
