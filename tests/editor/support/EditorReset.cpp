/*
 * Puts the editor's globals back to their start-up values, so that one test's track, selection,
 * device, clock readings, keyboard and clipboard do not carry into the next. The test bed calls it
 * both when it is built and when it goes.
 */
#include "tests/editor/support/EditorReset.h"

#include "editor/DirectInput.h"
#include "editor/DirectX.h"
#include "editor/EditorGlobals.h"
#include "editor/files/FileIO.h"
#include "editor/files/UnsavedChanges.h"
#include "editor/forms/frmAbout.h"
#include "editor/forms/frmMain.h"
#include "editor/selection/Clipboard.h"
#include "world/objects/clsParticles.h"

void ResetEditorState() {
    DirectX::ShutdownD3D();
    frmMain = editor::MainForm{};
    frmAbout = editor::AboutForm{};
    gEditorMode = MODE_EDIT;
    gEditorReady = false;
    gPlatformsPaused = false;
    gHasSelection = false;
    gSelectedType = KIND_BLOCK;
    gSelectedIndex = 0;
    gSelectedFace = 0;
    // The counts hold the last index rather than a size, so -1 means an empty list and one object
    // gives 0.
    gBlockCount = gRampCount = gPlatformCount = gStarCount = -1;
    gTrackSettings = {};
    gBackgroundFile = std::string(50, ' ');
    gTrackFileName.clear();
    gBestTimes = {};
    gTrackAllStars = 0;
    gTextureNames.clear();
    gTextureCount = -1;
    gSnapshot.clear();
    gKeptTrack = {};
    gPerfFrequency = gLastCounter = gNowCounter = 0;
    gCameraEye = gCameraLookAt = {};
    gKeyboardDevice = nullptr;
    gKeyboardState.fill(0);
    gKeyReads = {};
    gParticles.resetParticles();
    // The clipboard outlives tracks, not tests.
    gClipboardFull = false;
    gClipboardType = 0;
    gClipboardTexture = {};
    gClipboardScale = {};
    gClipboardTopRepeat = gClipboardSideRepeat = 0;
    gClipboardActionCode = gClipboardRotation = 0;
    gClipboardSpeed = gClipboardDirection = gClipboardDistance = 0;
    gClipboardLoopBack = false;
}
