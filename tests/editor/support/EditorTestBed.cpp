/*
 * Sets up and takes down the editor's surroundings for one test. The constructor resets the
 * globals, installs the hand-moved clock, collects message boxes into messages and messageTitles,
 * and makes gDX a factory of fake root objects. The destructor resets the globals again and
 * removes each hook. Start must run before Device, which reads the device made during start-up.
 */
#include "tests/editor/support/EditorTestBed.h"

#include <gtest/gtest.h>

#include "editor/DirectInput.h"
#include "editor/DirectX.h"
#include "editor/forms/frmMain.h"
#include "platform/MessageBox.h"
#include "tests/editor/support/EditorReset.h"

std::string GeneratedAssets() { return VELORUNE_ASSETS_DIR; }

EditorTestBed::EditorTestBed(d3d::FakeAdapter adapterToUse) : adapter(std::move(adapterToUse)) {
    ResetEditorState();
    platform::SetClockSource(&clock);
    clock.counter = 1'000'000;  // well away from 0, the counter's value before the first check
    // The handler captures this, so it must be removed in the destructor before the test bed is
    // gone.
    platform::SetMessageBoxHandler([this](const std::string& text, const std::string& title) {
        messages.push_back(text);
        messageTitles.push_back(title);
    });
    // The factory hands ownership of the fake to its caller and keeps only a raw pointer in root.
    gDX = [this] {
        auto made = std::make_unique<d3d::FakeDirect3D>(adapter);
        root = made.get();
        return made;
    };
    gKeyboardDevice = &keyboard;
}

EditorTestBed::~EditorTestBed() {
    ResetEditorState();
    gDX = nullptr;
    platform::SetMessageBoxHandler({});
    platform::SetClockSource(nullptr);
}

void EditorTestBed::Start() { frmMain.Form_Load(host); }

d3d::RecordingDevice& EditorTestBed::Device() const {
    // The cast yields null both when no device exists and when the device is not a recording one;
    // either case throws.
    auto* device = dynamic_cast<d3d::RecordingDevice*>(gD3DDevice);
    if (!device) throw std::runtime_error("no device was made");
    return *device;
}

void EditorTestBed::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Each frame moves the clock 41 ms, then runs passes until one reports a frame. At most
        // two passes may go by without a frame: on a third, ++passes reaches 3 and the assertion
        // ends RunFrames.
        clock.AdvanceMs(41);
        int passes = 0;
        while (frmMain.LoopPass() != editor::MainForm::Pass::Frame) {
            ASSERT_LT(++passes, 3) << "the gate stayed shut";
        }
    }
}
