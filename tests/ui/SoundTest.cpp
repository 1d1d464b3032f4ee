/*
 * Tests the sound module against a recording audio output that logs each call and keeps state for
 * each effect and stream. The fixture puts the saved volumes in gOptions, then starts sound with a
 * fresh recorder whose unreadable set names files that fail to load. It drains the start-up calls
 * so that each test sees only the calls it causes. Tests check the module's globals, the
 * recorder's effects and streams, and the little-endian longs written to options.dat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/DebugLog.h"
#include "game/OptionsFile.h"
#include "platform/recording/RecordingAudio.h"
#include "tests/support/files/ScratchFolder.h"
#include "ui/DXmusicSFX.h"

using platform::RecordingAudio;
using platform::StreamState;
using Calls = std::vector<std::string>;

namespace {

// Sound started on a recording output, in a scratch program folder that catches options.dat.
class Sound : public ::testing::Test {
protected:
    // The default start has effects at 0, which is full, and music at 100.
    void SetUp() override { Start(0, 100); }
    void TearDown() override { DXmusicSFX::ShutdownSound(); }

    // Shuts down first so the new recorder replaces the old one; the raw pointer is taken before
    // ownership moves into InitSound.
    void Start(int32_t sfxVolume, int32_t musicVolume, std::set<std::string> unreadable = {}) {
        DXmusicSFX::ShutdownSound();
        gOptions.SfxVolume = sfxVolume;
        gOptions.MusicVolume = musicVolume;
        auto output = std::make_unique<RecordingAudio>();
        // Must be set before InitSound, because the effects and tracks are loaded during start-up.
        output->unreadable = std::move(unreadable);
        audio = output.get();
        started = DXmusicSFX::InitSound(std::move(output));
        // Empties the recorder's call log so a later TakeCalls returns only what the test caused;
        // it is skipped when start-up fails.
        if (started) audio->TakeCalls();
    }

    // Reads the index-th four-byte little-endian signed long of options.dat; the tests use index 0
    // for music volume and 1 for effects volume.
    int32_t SavedLong(size_t index) const {
        auto bytes = folder.Read("options.dat");
        uint32_t v = 0;
        // Builds the value from the highest byte down, so bytes 18 FC FF FF at index 1 give
        // 0xFFFFFC18, which is -1000; at() throws if the file is too short.
        for (int k = 3; k >= 0; --k) v = (v << 8) | bytes.at(index * 4 + static_cast<size_t>(k));
        return static_cast<int32_t>(v);
    }

    ScratchFolder folder;
    RecordingAudio* audio = nullptr;  // owned by the sound module
    bool started = false;
};

}  // namespace

// Effects 1 and 3 to 9 are loaded and number 2 is absent; track 1 loops and track 7 plays once.
TEST_F(Sound, StartUpLoadsEveryEffectAndBothTracks) {
    ASSERT_TRUE(started);
    EXPECT_TRUE(gSoundOK);
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(audio->effects.contains(n)) << n;
    EXPECT_FALSE(audio->effects.contains(2));
    EXPECT_EQ(audio->effects[1].path, folder.File("sfx/Jump.wav"));
    EXPECT_EQ(audio->effects[7].path, folder.File("sfx/turboplatform.wav"));
    EXPECT_EQ(audio->streams[1].path, folder.File("music/track01.ogg"));
    EXPECT_TRUE(audio->streams[1].loop);
    EXPECT_EQ(audio->streams[7].path, folder.File("music/winlevel.ogg"));
    EXPECT_FALSE(audio->streams[7].loop);
}

// Effect 3 rewinds and plays with no stop, effect 5 only plays, and every other loaded effect
// stops, rewinds and plays.
TEST_F(Sound, EachEffectStartsByItsOwnRule) {
    const Calls restart = {"stop", "rewind", "play"};
    const std::map<int16_t, Calls> expected = {
        {1, restart}, {3, {"rewind", "play"}}, {4, restart}, {5, {"play"}}, {6, restart}, {7, restart}, {8, restart},
        {9, restart},
    };
    for (const auto& [n, actions] : expected) {
        DXmusicSFX::PlaySound(n);
        Calls want;
        for (const auto& a : actions) want.push_back("effect " + std::to_string(n) + " " + a);
        EXPECT_EQ(audio->TakeCalls(), want) << "sound " << n;
    }
    // Zero, the absent 2, and numbers past either end produce no calls at all.
    for (int16_t n : {0, 2, 10, -1}) {
        DXmusicSFX::PlaySound(n);
        EXPECT_TRUE(audio->TakeCalls().empty()) << "sound " << n;
    }
}

// A second explosion while the first still sounds only calls play, so it is not rewound; the fall
// sound rewinds on every call.
TEST_F(Sound, ExplosionStillSoundingIsNotRestartedButFallStartsOver) {
    DXmusicSFX::PlaySound(5);
    DXmusicSFX::PlaySound(5);
    EXPECT_TRUE(audio->effects[5].sounding);
    EXPECT_FALSE(audio->effects[5].atStart);
    EXPECT_EQ(audio->TakeCalls(), (Calls{"effect 5 play", "effect 5 play"}));

    DXmusicSFX::PlaySound(3);
    DXmusicSFX::PlaySound(3);
    EXPECT_EQ(audio->TakeCalls(), (Calls{"effect 3 rewind", "effect 3 play", "effect 3 rewind", "effect 3 play"}));
    EXPECT_TRUE(audio->effects[3].sounding);
}

TEST_F(Sound, EffectsVolumeIsAnAttenuationThatSparesTheRolloverSound) {
    DXmusicSFX::SetSFXVolume(-1000);
    // -1000 in hundredths of a decibel is 10^(-1000/2000), about 0.316.
    const float minus10dB = static_cast<float>(std::pow(10.0, -0.5));
    for (int n : {1, 3, 4, 5, 6, 7, 9}) EXPECT_NEAR(audio->effects[n].gain, minus10dB, 1e-6) << n;
    EXPECT_EQ(audio->effects[8].gain, 1.0f);
    EXPECT_EQ(gSfxVolume, -1000);
    EXPECT_FALSE(gSfxOff);
    EXPECT_EQ(SavedLong(1), -1000);

    // -2000 gives 10^-1 = 0.1 and sets gSfxOff, after which PlaySound emits nothing; effect 8
    // keeps gain 1 throughout.
    DXmusicSFX::SetSFXVolume(-2000);
    EXPECT_NEAR(audio->effects[1].gain, 0.1f, 1e-6);
    EXPECT_EQ(audio->effects[8].gain, 1.0f);
    EXPECT_TRUE(gSfxOff);
    audio->TakeCalls();
    DXmusicSFX::PlaySound(1);
    DXmusicSFX::PlaySound(8);
    EXPECT_TRUE(audio->TakeCalls().empty());
    DXmusicSFX::StopFallSound(3);  // still stops the fall sound while effects are off
    EXPECT_EQ(audio->TakeCalls(), (Calls{"effect 3 stop"}));
}

TEST_F(Sound, VolumesAreClamped) {
    struct Case {
        int32_t asked, kept;
        bool off;
    };
    // Effects are clamped to -2000..0 and count as off only at -2000; each kept value also lands
    // in gOptions and options.dat.
    for (Case c :
         {Case{200, 0, false}, Case{-2200, -2000, true}, Case{-2000, -2000, true}, Case{-1800, -1800, false}}) {
        DXmusicSFX::SetSFXVolume(c.asked);
        EXPECT_EQ(gSfxVolume, c.kept) << c.asked;
        EXPECT_EQ(gSfxOff, c.off) << c.asked;
        EXPECT_EQ(gOptions.SfxVolume, c.kept) << c.asked;
        EXPECT_EQ(SavedLong(1), c.kept) << c.asked;
    }
    // Music is clamped to 0..100 and counts as off only at 0.
    for (Case c : {Case{110, 100, false}, Case{-10, 0, true}, Case{0, 0, true}, Case{10, 10, false}}) {
        DXmusicSFX::SetMusicVolume(c.asked);
        EXPECT_EQ(gMusicVolume, c.kept) << c.asked;
        EXPECT_EQ(gMusicOff, c.off) << c.asked;
        EXPECT_EQ(SavedLong(0), c.kept) << c.asked;
        // The output's music volume is the kept value over 100, so 10 gives 0.1.
        EXPECT_FLOAT_EQ(audio->musicVolume, c.kept / 100.0f) << c.asked;
    }
}

TEST_F(Sound, SavedVolumesOutOfRangeAreClampedAtStartUp) {
    // 350 clamps to 0 and -40 clamps to 0, which turns music off; both clamped values are written
    // back at start-up.
    Start(350, -40);
    EXPECT_EQ(gSfxVolume, 0);
    EXPECT_EQ(gMusicVolume, 0);
    EXPECT_TRUE(gMusicOff);
    EXPECT_EQ(audio->musicVolume, 0.0f);
    EXPECT_EQ(SavedLong(0), 0);
    EXPECT_EQ(SavedLong(1), 0);
}

TEST_F(Sound, LabelsShowThePercentages) {
    struct Case {
        int32_t volume;
        const char* label;
    };
    // The label shows (volume + 2000) / 20 percent, so -150 gives 1850/20 = 92.5% and -1 gives
    // 99.95%.
    for (Case c : {Case{-150, "92.5%"}, Case{-2000, "0%"}, Case{0, "100%"}, Case{-200, "90%"}, Case{-1, "99.95%"}}) {
        DXmusicSFX::SetSFXVolume(c.volume);
        EXPECT_EQ(DXmusicSFX::SfxVolumeLabel(), c.label);
    }
    DXmusicSFX::SetMusicVolume(0);
    EXPECT_EQ(DXmusicSFX::MusicVolumeLabel(), "0%");
    // One step below the maximum reads as 90%.
    DXmusicSFX::SetMusicVolume(DXmusicSFX::kMusicVolumeMax - DXmusicSFX::kMusicVolumeStep);
    EXPECT_EQ(DXmusicSFX::MusicVolumeLabel(), "90%");
}

TEST_F(Sound, StartingATrackStopsAndRewindsBothFirst) {
    // Both streams are stopped and then both are rewound before the asked track plays, so the
    // other track is left stopped at its start.
    DXmusicSFX::PlayMusic(1);
    EXPECT_EQ(audio->TakeCalls(),
              (Calls{"stream 1 stop", "stream 7 stop", "stream 1 rewind", "stream 7 rewind", "stream 1 play"}));
    DXmusicSFX::PlayMusic(7);
    EXPECT_EQ(audio->streams[1].state, StreamState::Stopped);
    EXPECT_TRUE(audio->streams[1].atStart);
    EXPECT_EQ(audio->streams[7].state, StreamState::Playing);
    EXPECT_EQ(gCurrentTrack, 7);
    DXmusicSFX::PauseMusic();
    EXPECT_EQ(audio->streams[7].state, StreamState::Paused);
}

TEST_F(Sound, UnknownTrackSilencesBoth) {
    DXmusicSFX::PlayMusic(1);
    // Track 3 has no stream, yet gCurrentTrack still becomes 3 and both streams stop; pause and
    // resume then emit nothing.
    DXmusicSFX::PlayMusic(3);
    EXPECT_EQ(gCurrentTrack, 3);
    EXPECT_EQ(audio->streams[1].state, StreamState::Stopped);
    EXPECT_EQ(audio->streams[7].state, StreamState::Stopped);
    audio->TakeCalls();
    DXmusicSFX::PauseMusic();
    DXmusicSFX::ResumeMusic();
    EXPECT_TRUE(audio->TakeCalls().empty());
}

TEST_F(Sound, ResumeGoesOnFromThePauseAndOnlyAfterAPause) {
    DXmusicSFX::PlayMusic(1);
    audio->TakeCalls();
    // Resume acts only on a paused track.
    DXmusicSFX::ResumeMusic();  // playing already
    EXPECT_TRUE(audio->TakeCalls().empty());
    DXmusicSFX::PauseMusic();
    DXmusicSFX::SetMusicVolume(0);  // a paused track resumes silently at volume 0
    DXmusicSFX::ResumeMusic();
    // Volume 0 while paused only sets the volume; resume still continues from the pause point
    // rather than the start.
    EXPECT_EQ(audio->TakeCalls(), (Calls{"stream 1 pause", "music volume 0.000000", "stream 1 play"}));
    EXPECT_FALSE(audio->streams[1].atStart);
    EXPECT_EQ(audio->streams[1].state, StreamState::Playing);

    DXmusicSFX::PlayMusic(7);  // blocked by the music being off: track 1 plays on
    // The rejected start leaves gCurrentTrack at the track that is still playing.
    EXPECT_EQ(gCurrentTrack, 1);
    EXPECT_EQ(audio->streams[1].state, StreamState::Playing);
}

TEST_F(Sound, MusicOffOnlyKeepsATrackFromStarting) {
    DXmusicSFX::PlayMusic(1);
    // Volume 0 does not stop a track that is already playing; raising the volume later only sets
    // it, to 0.3 here.
    DXmusicSFX::SetMusicVolume(0);
    EXPECT_EQ(audio->streams[1].state, StreamState::Playing);
    audio->TakeCalls();
    DXmusicSFX::SetMusicVolume(30);  // heard again without a new start
    EXPECT_EQ(audio->TakeCalls(), (Calls{"music volume 0.300000"}));
    EXPECT_EQ(audio->streams[1].state, StreamState::Playing);
}

TEST_F(Sound, MusicVolumeZeroAtStartUpStartsNoTrackUntilRaised) {
    // With music at 0 from start-up, PlayMusic does nothing and gCurrentTrack stays 0.
    Start(0, 0);
    EXPECT_TRUE(gMusicOff);
    DXmusicSFX::PlayMusic(1);
    DXmusicSFX::PlayMusic(7);
    EXPECT_TRUE(audio->TakeCalls().empty());
    EXPECT_EQ(gCurrentTrack, 0);
    DXmusicSFX::SetMusicVolume(10);
    // Raising the volume does not start the track by itself; a later PlayMusic is needed.
    EXPECT_EQ(audio->streams[1].state, StreamState::Stopped);
    DXmusicSFX::PlayMusic(1);
    EXPECT_EQ(audio->streams[1].state, StreamState::Playing);
}

TEST_F(Sound, WithoutADeviceEverythingIsSilentButVolumesAreKept) {
    DXmusicSFX::ShutdownSound();
    gOptions.SfxVolume = -400;
    gOptions.MusicVolume = 60;
    // With no output, start-up fails and gSoundOK stays false, yet both volumes are still taken
    // from gOptions.
    EXPECT_FALSE(DXmusicSFX::InitSound(nullptr));
    EXPECT_FALSE(gSoundOK);
    EXPECT_EQ(gSfxVolume, -400);
    EXPECT_EQ(gMusicVolume, 60);
    DXmusicSFX::PlaySound(1);
    DXmusicSFX::PlayMusic(1);
    DXmusicSFX::PauseMusic();
    DXmusicSFX::ResumeMusic();
    DXmusicSFX::StopFallSound(3);
    DXmusicSFX::SetMusicVolume(70);
    EXPECT_EQ(gCurrentTrack, 0);
    // Every call stays silent, but the music volume is still saved.
    EXPECT_EQ(SavedLong(0), 70);
}

TEST_F(Sound, ADamagedEffectSilencesOnlyItselfAndIsLoggedByName) {
    // The log is opened around the start so the load failure reaches Debug.txt.
    VeloRuneDebug::OpenDebugLog();
    Start(0, 100, {folder.File("sfx/getstar.wav")});
    VeloRuneDebug::CloseDebugLog();
    ASSERT_TRUE(started);  // the device works, so sound is on
    EXPECT_NE(folder.ReadText("Debug.txt").find("sfx/getstar.wav"), std::string::npos);
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9}) DXmusicSFX::PlaySound(static_cast<int16_t>(n));
    for (int n : {1, 3, 5, 6, 7, 8, 9}) EXPECT_TRUE(audio->effects[n].sounding) << n;
    // getstar.wav is effect 4, so only it is missing, and the other seven effects and both tracks
    // still work.
    EXPECT_FALSE(audio->effects.contains(4));
    DXmusicSFX::PlayMusic(1);
    EXPECT_EQ(audio->streams[1].state, StreamState::Playing);
    DXmusicSFX::PlayMusic(7);
    EXPECT_EQ(audio->streams[7].state, StreamState::Playing);
}

TEST_F(Sound, MissingMusicFileSilencesItsTrackOnly) {
    VeloRuneDebug::OpenDebugLog();
    Start(0, 100, {folder.File("music/winlevel.ogg")});
    VeloRuneDebug::CloseDebugLog();
    ASSERT_TRUE(started);
    EXPECT_NE(folder.ReadText("Debug.txt").find("music/winlevel.ogg"), std::string::npos);
    // The missing track has no stream, but PlayMusic(7) still records it as the current track.
    EXPECT_FALSE(audio->streams.contains(7));
    DXmusicSFX::PlayMusic(7);
    EXPECT_EQ(gCurrentTrack, 7);
    DXmusicSFX::PlayMusic(1);
    EXPECT_EQ(audio->streams[1].state, StreamState::Playing);
    DXmusicSFX::PlaySound(4);
    EXPECT_TRUE(audio->effects[4].sounding);
}
