/*
 * Runs the editor's play mode with no screen so recorded key scripts can be replayed against real
 * levels. The constructor sets up a temporary program folder that links to the asset subfolders, a
 * fake clock, a fake Direct3D factory and a collector for message boxes, then loads the main form.
 * StartLevel loads a level file through edit mode and then switches to play mode. Step holds the
 * given keys, moves the clock forward and runs loop passes until one does work. The world lives in
 * editor globals, so Save copies them into a closure that can restore them, and the destructor
 * resets each global it set.
 */
#include "tools/replay/EditorReplayWorld.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "editor/DirectInput.h"
#include "editor/DirectX.h"
#include "editor/EditorGlobals.h"
#include "editor/EditorHost.h"
#include "editor/files/FileIO.h"
#include "editor/forms/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Window.h"
#include "platform/recording/FakeDirect3D.h"
#include "shared/BinaryFile.h"
#include "shared/DeviceAndCamera.h"
#include "shared/TrackCodec.h"
#include "world/WorldRules.h"
#include "world/collision/CollisionDetection.h"
#include "world/objects/TrackObjects.h"
#include "world/objects/clsPlayer.h"

namespace replay {

namespace fs = std::filesystem;

// The window system's side: a viewport that shows nothing and dialogs nobody answers.
struct EditorReplayWorld::Host : editor::EditorHost, platform::Window {
    platform::Window& ViewportWindow() override { return *this; }
    void FocusMainWindow() override {}
    void OpenTextFile(const std::string&, std::function<void()>) override {}
    void ShowText(const std::string&, const std::string&) override {}
    // An empty name is the answer for every file dialog, whether opening or saving.
    std::string ChooseFileToOpen(const editor::FileDialogRequest&) override { return ""; }
    std::string ChooseFileToSave(const editor::FileDialogRequest&) override { return ""; }
    UnsavedTrack AskAboutUnsavedTrack() override { return UnsavedTrack::Cancel; }
    void EndProgram() override {}
    void Show() override {}
    bool HasFocus() const override { return true; }
    void ProcessMessages() override {}
    void WaitForMessages(int) override {}
    void SetBackBufferSize(int, int) override {}
};

namespace {

// Play mode is the same whatever is drawn: the recording is dropped after every frame.
void ForgetDrawing() {
    // The cast yields null when the device does not record, and then nothing is cleared.
    if (auto* device = dynamic_cast<d3d::RecordingDevice*>(gD3DDevice)) device->ClearRecording();
}

}  // namespace

EditorReplayWorld::EditorReplayWorld(const std::string& assetsFolder)
    : assets_(assetsFolder), previousFolder_(platform::ProgramFolder()), host_(std::make_unique<Host>()) {
    // The process id in the name keeps two concurrent replays from sharing a folder, and the
    // folder is removed first in case a previous run left files behind.
    folder_ = (fs::temp_directory_path() / ("velorune-editor-replay-" + std::to_string(getpid()))).string();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::create_directories(folder_, ec);
    // Only subdirectories are linked, so files lying directly in the assets folder are not visible
    // from the temporary program folder.
    for (const auto& entry : fs::directory_iterator(assetsFolder, ec))
        if (entry.is_directory())
            fs::create_directory_symlink(fs::absolute(entry.path()), folder_ + "/" + entry.path().filename().string(),
                                         ec);
    platform::SetProgramFolder(folder_);
    platform::SetClockSource(&clock_);
    clock_.counter = 1'000'000;
    platform::SetMessageBoxHandler([this](const std::string& text, const std::string&) { messages_.push_back(text); });
    gDX = [] { return std::make_unique<d3d::FakeDirect3D>(); };
    gKeyboardDevice = nullptr;  // the system keyboard, which the script's hands hold
    frmMain.Form_Load(*host_);
    // Construction does not throw on failure; loaded_ is true only when the form reports it is
    // running and a device was created.
    loaded_ = frmMain.Running && gD3DDevice;
}

EditorReplayWorld::~EditorReplayWorld() {
    // Held keys are released before the device and the form are torn down.
    hands_.HoldOnly({});
    DirectX::ShutdownD3D();
    frmMain = editor::MainForm{};
    gEditorMode = MODE_EDIT;
    gKeyboardDevice = nullptr;
    gDX = nullptr;
    platform::SetMessageBoxHandler({});
    platform::SetClockSource(nullptr);
    platform::SetProgramFolder(previousFolder_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::string EditorReplayWorld::TrackFile(int32_t level) const {
    char name[32];
    // For example, level 3 gives assets_ + "/levels/level03.lvl".
    std::snprintf(name, sizeof name, "/levels/level%02d.lvl", level);
    return assets_ + name;
}

int32_t EditorReplayWorld::LevelCount() const {
    int32_t count = 0;
    while (fs::exists(TrackFile(count + 1))) ++count;
    return count;
}

int32_t EditorReplayWorld::StarsInLevel(int32_t level) const {
    const auto bytes = BinaryFile::ReadAll(TrackFile(level));
    if (!bytes) return 0;
    TrackCodec::ByteReader in(*bytes);
    TrackCodec::TrackFile file;
    std::string error;
    // The file stores the number of stars minus one, hence the +1; a file that is missing or
    // cannot be read counts as 0 stars.
    return TrackCodec::ReadVersionedTrackFile(in, file, error) ? file.Level.StarCount + 1 : 0;
}

void EditorReplayWorld::StartLevel(int32_t level) {
    hands_.HoldOnly({});
    // The track is loaded from edit mode and play mode is entered only afterwards, so play starts
    // on the level that was just loaded.
    frmMain.mnu_editmode_Click();
    FileIO::LoadTrack(TrackFile(level));
    frmMain.mnu_playmode_Click();
}

Outcome EditorReplayWorld::Step(const Keys& keys) {
    hands_.HoldOnly(ScanCodes(keys));
    // Each step is 41 ms of game time, and the loop repeats passes that return Idle until a pass
    // does work.
    clock_.AdvanceMs(41);
    while (frmMain.LoopPass() == editor::MainForm::Pass::Idle) {
    }
    ForgetDrawing();
    if (!gPlayer.DeathStatus()) return Outcome::Playing;
    // Once the player is dead, the run counts as finished only if there was no explosion and the
    // player is not below DeadBelowY; otherwise it counts as died.
    const bool finished = !gPlayer.getexplodeStatus() && gPlayer.PosY() >= gWorldRules.DeadBelowY;
    return finished ? Outcome::Finished : Outcome::Died;
}

int32_t EditorReplayWorld::StarsTaken() const {
    int32_t taken = 0;
    // A star counts as taken when it is no longer visible, for each index from 0 through
    // LastStar().
    for (int32_t k = 0; k <= LastStar(); ++k) taken += gStars[static_cast<size_t>(k)].visible() ? 0 : 1;
    return taken;
}

std::function<void()> EditorReplayWorld::Save() {
    // Every value is copied when Save is called. The returned function writes the copies back,
    // touching only these globals and the clock's ticks and counter, not the form or loaded
    // textures.
    return [this, player = gPlayer, blocks = gBlocks, ramps = gRamps, platforms = gMovingPlatforms, stars = gStars,
            canJump = gCanJump, clock = clock_, last = gLastCounter, now = gNowCounter, eye = gCameraEye,
            lookAt = gCameraLookAt] {
        gPlayer = player;
        gBlocks = blocks;
        gRamps = ramps;
        gMovingPlatforms = platforms;
        gStars = stars;
        gCanJump = canJump;
        clock_.ticks = clock.ticks;
        clock_.counter = clock.counter;
        gLastCounter = last;
        gNowCounter = now;
        gCameraEye = eye;
        gCameraLookAt = lookAt;
    };
}

}  // namespace replay
