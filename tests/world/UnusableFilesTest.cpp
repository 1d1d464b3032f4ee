// Files that are there and cannot be used, each asked for twice as a restart asks again: a
// folder at a misc picture, a FIFO at a skin, a folder with the name of a texture a level
// names, an empty model. The game's log names each once, with why.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "game/DebugLog.h"
#include "platform/Diagnostics.h"
#include "shared/TextureFolder.h"
#include "tests/support/play/PlayRig.h"
#include "world/AssetCache.h"
#include "world/objects/clsParticles.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(UnusableFiles, EachIsLoggedOnceWithWhy) {
    PlayRig rig;
    namespace fs = std::filesystem;
    for (const char* folder : {"misc", "skins", "textures", "textures/grass.bmp", "models", "misc/starParticle.bmp"})
        fs::create_directory(rig.folder.File(folder));
    ASSERT_EQ(mkfifo(rig.folder.File("skins/StarSkin.bmp").c_str(), 0644), 0);
    rig.folder.Write("models/orb.x", {});
    LevelRecord level;
    level.TextureNames = {"grass.bmp"};
    level.TextureCount = 0;
    platform::SetDiagnosticSink(VeloRuneDebug::WriteDiagnosticLine);
    for (int time = 0; time < 2; ++time) {
        clsParticles().create();
        AssetCache::Clear();  // as a new device makes the cache forget
        AssetCache::Texture(rig.folder.File("skins/StarSkin.bmp"));
        AssetCache::Mesh(rig.folder.File("models/orb.x"));
        EXPECT_EQ(TextureFolder(rig.folder.File("textures/")).Choose(level, 0), TextureFolder::kStandIn);
    }
    platform::SetDiagnosticSink(nullptr);
    const std::string log = rig.CloseLog();
    for (const auto& [file, why] : {std::pair{"misc/starParticle.bmp", "Is a directory"},
                                    {"skins/StarSkin.bmp", "Not a regular file"},
                                    {"textures/grass.bmp", "Is a directory"},
                                    {"models/orb.x", "not a .x file"}}) {
        EXPECT_EQ(Count(log, rig.folder.File(file)), 1u) << file << " in\n" << log;
        EXPECT_NE(log.find(rig.folder.File(file) + " refused: " + why), std::string::npos) << file << " in\n" << log;
    }
}
