/*
 * Lists a texture folder once, then answers each track's texture lookups from that list without
 * going back to the disk. Entries that are not regular files keep an error code, so a lookup can
 * report what they are.
 */
#include "shared/TextureFolder.h"

#include <cerrno>
#include <filesystem>

#include "platform/Diagnostics.h"
#include "platform/ReadableFile.h"
#include "shared/TrackCodec.h"

TextureFolder::TextureFolder(const std::string& folder) : folder_(folder) {
    std::error_code ec;
    // A folder that cannot be read leaves both lists empty, so every lookup gives kStandIn.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec)) files_.insert(name);
        else others_.emplace(name, entry.is_directory(ec) ? EISDIR : platform::kNotARegularFile);
    }
}

std::string TextureFolder::Choose(const LevelRecord& record, int16_t index) const {
    // The index must fall within both the declared texture count and the names actually read.
    if (index < 0 || index > record.TextureCount || static_cast<size_t>(index) >= record.TextureNames.size())
        return kStandIn;
    const std::string& name = record.TextureNames[static_cast<size_t>(index)];
    if (!TrackCodec::IsPlainFileName(name)) return kStandIn;
    if (files_.count(name)) return name;
    if (const auto other = others_.find(name); other != others_.end()) {
        // The name is appended directly because folder_ ends in '/'.
        const std::string path = folder_ + name;
        platform::DiagnoseFile(path, "Picture " + path + " refused: " + platform::FileFailure(other->second));
    }
    return kStandIn;
}
