// Saving: the track's objects turned into the records of a version-4 track file.
#include <algorithm>
#include <optional>
#include <span>

#include "editor/App.h"
#include "editor/EditorGlobals.h"
#include "editor/files/FileIO.h"
#include "editor/files/UnsavedChanges.h"
#include "platform/EndSignals.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shared/BinaryFile.h"
#include "shared/Sha256.h"
#include "shared/TrackCodec.h"
#include "world/objects/TrackObjects.h"

namespace FileIO {
namespace {

using Names = std::vector<std::string>;

void AddName(Names& table, const std::string& name) {
    if (std::find(table.begin(), table.end(), name) == table.end()) table.push_back(name);
}

// The table holds every face's name: BuildTextureList made it from the same objects.
int16_t IndexOf(const Names& table, const std::string& name) {
    return static_cast<int16_t>(std::find(table.begin(), table.end(), name) - table.begin());
}

// The objects of a kind that the track holds: its upper bound, within what the array has.
template <class TrackObject>
std::span<const TrackObject> Held(int32_t upperBound, const std::vector<TrackObject>& objects) {
    return {objects.data(), static_cast<size_t>(LastHeld(upperBound, objects) + 1)};
}

void FillBoxRecord(BlockRecord& r, const TrackBox& box, d3d::Vector3 at, const Names& names) {
    r.X = at.X;
    r.Y = at.Y;
    r.Z = at.Z;
    r.ScaleX = box.scaleX();
    r.ScaleY = box.scaleY();
    r.ScaleZ = box.scalez();
    r.TextureA = IndexOf(names, box.GetTextureA());
    r.TextureB = IndexOf(names, box.GetTextureB());
    r.TextureC = IndexOf(names, box.GetTextureC());
    r.TextureD = IndexOf(names, box.GetTextureD());
    r.ScaleTextureTop = box.ScaleTextureTop();
    r.ScaleTextureSide = box.ScaleTextureSide();
    r.ActionCode = box.changeactioncode();
}

}  // namespace

BlockRecord RecordOf(const clsblock& block, const Names& names) {
    BlockRecord r;
    FillBoxRecord(r, block, {block.Xpos(), block.Ypos(), static_cast<float>(block.Zpos())}, names);
    return r;
}

// A platform is saved where it was placed and with the direction it was given, wherever its
// movement has taken it since.
MovingPlatformRecord RecordOf(const clsMovingPlatform& platform, const Names& names) {
    MovingPlatformRecord r;
    FillBoxRecord(r, platform, {platform.GetInitalXpos(), platform.GetInitalYpos(), platform.GetInitalZpos()}, names);
    r.Speed = platform.Mspeed();
    r.Direction = platform.GetinitalMDir();
    r.Distance = platform.Mdist();
    r.LoopBack = platform.MloopBack() ? 255 : 0;
    return r;
}

RampRecord RecordOf(const clsRamp& ramp, const Names& names) {
    return {.X = static_cast<float>(ramp.Xpos()),
            .Y = static_cast<float>(ramp.Ypos()),
            .Z = static_cast<float>(ramp.Zpos()),
            .ScaleX = static_cast<float>(ramp.scaleX()),
            .ScaleY = static_cast<float>(ramp.scaleY()),
            .ScaleZ = static_cast<float>(ramp.scalez()),
            .TextureA = IndexOf(names, ramp.GetTextureA()),
            .TextureB = IndexOf(names, ramp.GetTextureB()),
            .Rotation = ramp.GetRotation()};
}

StarRecord RecordOf(const clsStar& star, const Names&) {
    return {static_cast<float>(star.Xpos()), static_cast<float>(star.Ypos()), static_cast<float>(star.Zpos())};
}

TrackCodec::TrackFile TrackAsSavedWithoutObjects() {
    TrackCodec::TrackFile track;
    track.Version = TrackCodec::kTrackVersion;
    track.AllStarsFlag = 0;
    LevelRecord& r = track.Level;
    r.BestTimes = gBestTimes;  // the times as held; the names are reset
    for (int place = 1; place <= 3; ++place) r.BestTimes.Name(place) = FixedLengthText("No Record", 15);
    r.BackgroundFile = gBackgroundFile;
    r.Settings = gTrackSettings;
    r.Settings.Gravity = TrackCodec::GravityToFile(gTrackSettings.Gravity);
    return track;
}

namespace {

// The track's items and texture table as a save writes them; the objects come one at a time.
TrackCodec::TrackFile SavedHead() {
    TrackCodec::TrackFile head = TrackAsSavedWithoutObjects();
    head.Level.TextureNames = BuildTextureList();
    head.Level.TextureCount = static_cast<int16_t>(head.Level.TextureNames.size() - 1);
    return head;
}

// The track's objects made into the records a save writes, each when it is written.
TrackCodec::RecordMaker RecordsOf(const Names& names) {
    const auto of = [&names](const auto& objects) {
        return [&names, &objects](size_t i) { return RecordOf(objects[i], names); };
    };
    return {Held(gBlockCount, gBlocks).size(),
            Held(gPlatformCount, gMovingPlatforms).size(),
            Held(gRampCount, gRamps).size(),
            Held(gStarCount, gStars).size(),
            of(gBlocks),
            of(gMovingPlatforms),
            of(gRamps),
            of(gStars)};
}

// The track as a save writes it, a piece at a time, to put; false when a piece could not be put.
bool WriteTrack(const TrackCodec::TrackFile& head, const BinaryFile::Put& put) {
    std::vector<uint8_t> piece;
    TrackCodec::ByteWriter out(piece, put);
    TrackCodec::WriteTrackFile(out, head, RecordsOf(head.Level.TextureNames));
    return out.Finish();
}

// The same into memory, made at its size at once.
std::vector<uint8_t> BytesOf(const TrackCodec::TrackFile& head) {
    std::vector<uint8_t> bytes;
    bytes.reserve(TrackCodec::TrackFileSize(head, RecordsOf(head.Level.TextureNames)));
    WriteTrack(head, [&bytes](const uint8_t* p, size_t n) {
        bytes.insert(bytes.end(), p, p + n);
        return true;
    });
    return bytes;
}

// Where a save writes: the track file the builder chose is written where its links lead, and
// the links stay; the program's own snapshot is replaced, a link at its name too.
enum class Links { Followed, Replaced };

// Written beside the file and renamed over it: a failed write leaves any old file whole.
bool Write(const std::string& path, const BinaryFile::Content& content, Links links) {
    std::string reason;
    const std::optional<std::string> file =
        links == Links::Followed ? BinaryFile::FileBehindLinks(path, &reason) : path;
    if (file && BinaryFile::Replace(*file, content, &reason)) return true;
    const std::string where = file && *file != path ? path + ", a link to " + *file : path;
    platform::MessageBox("The track could not be saved to " + where + ".\n\nThe system's reason: " + reason + ".",
                         App::Title);
    return false;
}

BinaryFile::Content Bytes(const std::vector<uint8_t>& bytes) {
    return [&bytes](const BinaryFile::Put& put) { return put(bytes.data(), bytes.size()); };
}

bool HasBlocks() {
    if (gBlockCount >= 0 && !gBlocks.empty()) return true;
    platform::MessageBox("This track has no blocks and cannot be saved.", App::Title);
    return false;
}

// The items a save wrote are the track's from now on.
void TakeSavedItems(const TrackCodec::TrackFile& head) {
    gBestTimes = head.Level.BestTimes;
    gTrackAllStars = head.AllStarsFlag;
    gTextureNames = head.Level.TextureNames;
    gTextureCount = head.Level.TextureCount;
}

// The track's objects saved to path, each made into its record as it is written: the digest
// of what was written, or nothing when the save failed.
std::optional<Sha256::Digest> SaveObjects(const std::string& path, Links links) {
    if (!HasBlocks()) return std::nullopt;
    const TrackCodec::TrackFile head = SavedHead();
    Sha256 digest;
    const auto content = [&](const BinaryFile::Put& put) {
        return WriteTrack(head, [&](const uint8_t* bytes, size_t count) {
            digest.Add(bytes, count);
            return put(bytes, count);
        });
    };
    if (!Write(path, content, links)) return std::nullopt;
    TakeSavedItems(head);
    return digest.Finish();
}

}  // namespace

std::vector<uint8_t> SavedBytes() { return BytesOf(SavedHead()); }

Sha256::Digest SavedDigest() {
    Sha256 digest;
    WriteTrack(SavedHead(), [&digest](const uint8_t* bytes, size_t count) {
        digest.Add(bytes, count);
        return true;
    });
    return digest.Finish();
}

Names BuildTextureList() {
    Names table;
    for (const clsblock& block : Held(gBlockCount, gBlocks))
        for (const std::string& name :
             {block.GetTextureA(), block.GetTextureB(), block.GetTextureC(), block.GetTextureD()})
            AddName(table, name);
    for (const clsMovingPlatform& platform : Held(gPlatformCount, gMovingPlatforms))
        for (const std::string& name :
             {platform.GetTextureA(), platform.GetTextureB(), platform.GetTextureC(), platform.GetTextureD()})
            AddName(table, name);
    for (const clsRamp& ramp : Held(gRampCount, gRamps))
        for (const std::string& name : {ramp.GetTextureA(), ramp.GetTextureB()}) AddName(table, name);
    return table;
}

bool SaveTrack(const std::string& path) { return SaveObjects(path, Links::Followed).has_value(); }

std::string SnapshotFile() { return platform::ProgramPath("tmp.trk"); }

// The snapshot stays in memory for the run's restarts: it is made whole first, then written.
bool SaveSnapshot() {
    if (!HasBlocks()) return false;
    const TrackCodec::TrackFile head = SavedHead();
    std::vector<uint8_t> bytes = BytesOf(head);
    if (!Write(SnapshotFile(), Bytes(bytes), Links::Replaced)) return false;
    TakeSavedItems(head);
    gSnapshot = std::move(bytes);
    return true;
}

bool SaveEditedTrack(const std::string& path) {
    const platform::SaveUnderWay saving;  // an end asked for meanwhile waits for the file
    std::optional<Sha256::Digest> written;
    if (gEditorMode == MODE_PLAY && !gSnapshot.empty()) {
        if (Write(path, Bytes(gSnapshot), Links::Followed)) written = Sha256::Of(gSnapshot.data(), gSnapshot.size());
    } else {
        written = SaveObjects(path, Links::Followed);
    }
    if (written) UnsavedChanges::Kept(*written);
    return written.has_value();
}

}  // namespace FileIO
