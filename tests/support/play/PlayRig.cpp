/*
 * Sets up and tears down the fakes and globals that a play test runs against. The scratch folder
 * is the first member, so it is already the program folder when the debug log opens. The log
 * therefore lands there, and CloseLog reads it back.
 */
#include "tests/support/play/PlayRig.h"

#include <cstdio>
#include <memory>
#include <span>

#include "game/DebugLog.h"
#include "game/DirectInput.h"
#include "game/DirectX.h"
#include "game/Globals.h"
#include "game/OptionsFile.h"
#include "ui/DXmusicSFX.h"
#include "ui/GUI.h"
#include "world/collision/CollisionDetection.h"
#include "world/objects/clsPlayer.h"

PlayRig::PlayRig() {
    VeloRuneDebug::OpenDebugLog();
    gD3DDevice = &device;
    platform::SetClockSource(&clock);
    clock.ticks = 100000;
    keyboard.Acquire();
    gKeyboardDevice = &keyboard;
    gKeyboardState.fill(0);
    DirectInput::DisarmAll();
    gOptions.SfxVolume = 0;
    gOptions.MusicVolume = 100;
    auto output = std::make_unique<platform::RecordingAudio>();
    audio = output.get();
    DXmusicSFX::InitSound(std::move(output));
    // Drops the calls made while sound starts, so EffectsPlayed reports only the effects the test
    // itself causes.
    audio->TakeCalls();
    gPlayer = clsPlayer{};
    gPlayer.resetPLayer();
    DirectX::ResetCamera();
    gCanJump = false;
    gJumpCount = 0;
    gDeathCount = 0;
    gRunning = true;
}

PlayRig::~PlayRig() {
    // Globals are cleared here, before the members they point at are destroyed.
    DXmusicSFX::ShutdownSound();
    gKeyboardDevice = nullptr;
    platform::SetClockSource(nullptr);
    gPlayer = clsPlayer{};
    gD3DDevice = nullptr;
    VeloRuneDebug::CloseDebugLog();
}

void PlayRig::Hold(std::initializer_list<uint8_t> keys) { keyboard.HoldOnly(std::span(keys.begin(), keys.size())); }

std::vector<int> PlayRig::EffectsPlayed() {
    std::vector<int> played;
    // TakeCalls empties the record, so each call reports only effects since the previous one.
    // Calls that do not read "effect <number> play" are skipped.
    for (const std::string& call : audio->TakeCalls()) {
        int id = 0;
        char action[16] = {};
        if (std::sscanf(call.c_str(), "effect %d %15s", &id, action) == 2 && std::string(action) == "play")
            played.push_back(id);
    }
    return played;
}

std::string PlayRig::CloseLog() {
    VeloRuneDebug::CloseDebugLog();
    return folder.ReadText("Debug.txt");
}
