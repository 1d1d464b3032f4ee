// Start-up, the main loop and the shutdown paths of the main window.
#include "editor/forms/frmMain.h"

#include <cstring>
#include <iostream>
#include <new>
#include <utility>

#include "editor/App.h"
#include "editor/CollisionDetection.h"
#include "editor/DirectInput.h"
#include "editor/DirectX.h"
#include "editor/EditorGlobals.h"
#include "editor/EditorRules.h"
#include "editor/ViewportMotion.h"
#include "editor/files/TrackBackground.h"
#include "editor/forms/frmAbout.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shared/BinaryFile.h"
#include "world/objects/clsParticles.h"
#include "world/objects/clsPlayer.h"
#include "world/shadow/clsShadow.h"

int64_t gPerfFrequency = 0;
int64_t gLastCounter = 0;
int64_t gNowCounter = 0;

editor::MainForm frmMain;

namespace editor {

// The order matters: the device and keyboard come before anything that draws or loads models, and
// the new track is made last, once the device exists.
void MainForm::Form_Load(EditorHost& host) {
    host_ = &host;
    InstallEditorRules();
    frmAbout.Form_Load();
    gEditorMode = MODE_EDIT;
    gEditorReady = false;
    // Temporaries of saves that a kill cut short: play mode's snapshot, the tracks' own folder.
    BinaryFile::RemoveLeftovers(platform::ProgramFolder());
    BinaryFile::RemoveLeftovers(platform::ProgramPath("levels"));
    gTexturePath = platform::ProgramPath("textures/");
    gBackgroundPath = platform::ProgramPath("backgrounds/");
    File1.Path = platform::ProgramPath("textures");
    File1.Refresh();
    // Returning here leaves Running false, so the loop's first pass, which follows no frame, ends
    // the program.
    if (!DirectX::InitD3D(host.ViewportWindow())) return;
    if (!DirectInput::InitKeyboard()) return;
    Running = true;
    gPlayer.load(platform::ProgramPath("models/player.x"));
    gParticles.create();
    gShadow.create();
    gBackgroundFile = FixedLengthText("_default.jpg", 50);
    // The name is kept padded as a track file holds it; the file system takes it without.
    CreateTrackBackground(gBackgroundPath + WithoutPadding(gBackgroundFile));
    // The bar starts at 0 and Max is 1000, so Set reports a change and the handler places the
    // camera at its start.
    if (VScroll1.Set(VScroll1.Max)) VScroll1_Change();
    gPerfFrequency = platform::QueryPerformanceFrequency();
    if (gPerfFrequency <= 0) gPerfFrequency = 1000;    // a counter without a frequency is taken to count ms
    File1.ListIndex = File1.ListCount() > 0 ? 0 : -1;  // an empty folder highlights nothing
    gHasSelection = false;
    Visible = true;
    Check_Loop.Enabled = false;
    gPlatformsPaused = false;
    NewTrack();
    // The first frame's 40 ms gate is measured from here.
    gLastCounter = platform::QueryPerformanceCounter();
}

void MainForm::DrawFirstPicture() {
    if (Running) DrawFrame();
}

MainForm::Pass MainForm::LoopPass() {
    if (loopEnded_) return Pass::Ended;
    // Running is looked at only after a pass that ran no frame.
    if (!lastPassRanFrame_ && !Running) {
        EndLoop();
        return Pass::Ended;
    }
    // The clock compared is the one read at the end of the previous pass, so a frame runs one pass
    // after the gate has opened.
    lastPassRanFrame_ = MsBetween(gLastCounter, gNowCounter) > kFrameMs;
    if (lastPassRanFrame_) {
        try {
            RunFrame();
            memoryTold_ = false;
        } catch (const std::bad_alloc&) {
            // std::exchange hands back the old flag, so the message shows only when no message has
            // been shown since the last frame that completed.
            if (!std::exchange(memoryTold_, true)) OutOfMemory();
        }
    }
    gNowCounter = platform::QueryPerformanceCounter();
    return lastPassRanFrame_ ? Pass::Frame : Pass::Idle;
}

void MainForm::Run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
}

// The editor keeps no log: the line goes to its error output as well.
void MainForm::OutOfMemory() {
    const std::string text =
        "VeloruneEdit has run out of memory. The track is kept as it stands: save it, then close other "
        "programs or go on with a smaller track.";
    std::cerr << text << '\n';
    platform::MessageBox(text, App::Title);
}

int MainForm::MsUntilNextFrame() const {
    if (gPerfFrequency <= 0) return 0;  // start-up stopped before the clock was read
    const double sinceFrame = MsBetween(gLastCounter, platform::QueryPerformanceCounter());
    // Rounds up so the caller wakes past the gate: 25.3 ms since the frame gives int(14.7) + 1 =
    // 15.
    return sinceFrame > kFrameMs ? 0 : static_cast<int>(kFrameMs - sinceFrame) + 1;
}

double MainForm::MsBetween(int64_t earlier, int64_t later) {
    // Counts over counts per second, in ms: at 10,000,000 a second, 400,000 counts make exactly 40
    // ms, which does not yet pass the gate.
    return static_cast<double>(later - earlier) / static_cast<double>(gPerfFrequency) * 1000.0;
}

void MainForm::RunFrame() {
    // Taken at the frame's start, so the frame's own work counts toward the next gate.
    gLastCounter = platform::QueryPerformanceCounter();
    PollKeyboard();
    if (gEditorMode == MODE_PLAY) {
        if (gPlayer.DeathStatus()) RestartPlay();
        CollisionDetection::UpdatePlayer();  // in the frame of a restart too
    }
    if (FrameWanted()) DrawFrame();
    if (!gPlatformsPaused) MovePlatforms();
}

bool MainForm::FrameWanted() const {
    return frameRequested_ || ViewportMoves() || gEditorMode != drawnMode_ ||
           std::memcmp(&gMatView, &drawnView_, sizeof gMatView) != 0;
}

void MainForm::DrawFrame() {
    DirectX::RenderFrame();
    frameRequested_ = false;
    drawnView_ = gMatView;
    drawnMode_ = gEditorMode;
    ++framesDrawn_;
}

void MainForm::EndLoop() {
    loopEnded_ = true;
    DirectX::ShutdownD3D();
    Form_Unload();
}

void MainForm::Form_Unload() {
    Running = false;
    loopEnded_ = true;
    DirectX::ShutdownD3D();
    // host_ is null when Form_Load never ran.
    if (host_) host_->EndProgram();
}

void MainForm::Form_Terminate() { Running = false; }

void MainForm::mnu_Quit_Click() {
    // On a cancel nothing changes and the loop goes on.
    if (!MayLeaveTrack()) return;
    Running = false;
    DirectX::ShutdownD3D();
    Form_Unload();
}

}  // namespace editor
