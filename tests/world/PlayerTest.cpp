/*
 * Exercises the global gPlayer on a PlayRig whose clock, recording device, keyboard state and
 * scratch folder the tests control. The tests call speed setters and steering directly, then draw
 * through Step, and read back positions, the camera globals, the transforms the device received,
 * and the effects and log the rig recorded. Asset loading is checked twice: against the empty
 * scratch folder, where everything is missing, and, when an environment variable names one,
 * against a generated asset folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/DirectInput.h"
#include "game/DirectX.h"
#include "game/OptionsFile.h"
#include "platform/device/D3DXMath.h"
#include "tests/support/play/PlayRig.h"
#include "world/objects/clsPlayer.h"

using d3d::CallKind;

namespace {

class Player : public ::testing::Test {
protected:
    // Draws one play step at the nominal 40 ms.
    void Step() {
        // The clock moves before draw, so the elapsed time draw sees is one nominal step.
        rig.clock.AdvanceMs(40);
        gPlayer.draw();
    }

    PlayRig rig;
};

}  // namespace

TEST_F(Player, SpeedRulesFormSumsInDoubleAndStoreSingles) {
    // Thirty calls of 0.02 land on the float nearest 0.6, 0.6000000238418579, and at that speed a
    // further call changes nothing.
    int calls = 0;
    while (gPlayer.ForwardVelocity() < 0.6 && calls < 100) {
        gPlayer.accelerate();
        ++calls;
    }
    EXPECT_EQ(calls, 30);  // float steps would take 31 and stop at 0.62
    EXPECT_EQ(gPlayer.ForwardVelocity(), 0.6000000238418579f);
    gPlayer.accelerate();
    EXPECT_EQ(gPlayer.ForwardVelocity(), 0.6000000238418579f);

    // The cap is checked before adding: from 0.59 one call overshoots to 0.61, and only after that
    // does accelerate stop.
    gPlayer.ForwardVelocity(0.59f);
    gPlayer.accelerate();
    EXPECT_FLOAT_EQ(gPlayer.ForwardVelocity(), 0.61f);
    gPlayer.accelerate();
    EXPECT_FLOAT_EQ(gPlayer.ForwardVelocity(), 0.61f);

    // Off ice, a call takes 0.04 off without going below zero, so 0.03 ends at 0; on ice, a call
    // takes only 0.01.
    gPlayer.ForwardVelocity(0.03f);
    gPlayer.deccelerate();
    EXPECT_EQ(gPlayer.ForwardVelocity(), 0.0f);
    gPlayer.SetPlayerOnIce();
    gPlayer.ForwardVelocity(0.5f);
    gPlayer.deccelerate();
    EXPECT_FLOAT_EQ(gPlayer.ForwardVelocity(), 0.49f);
    gPlayer.setplayernotonice();
    gPlayer.deccelerate();
    EXPECT_FLOAT_EQ(gPlayer.ForwardVelocity(), 0.45f);
}

TEST_F(Player, SidewaysSpeedKeepsWithinOneUnitAndSteersAtFixedSpeeds) {
    // Steering leaves the sideways speed at 0.12 one way or the other: after moving right, one
    // move left gives -0.12.
    gPlayer.MoveRight();
    EXPECT_EQ(gPlayer.HorizontalVelocity(), 0.12f);
    gPlayer.Moveleft();
    EXPECT_EQ(gPlayer.HorizontalVelocity(), -0.12f);
    // The setter keeps values from -1 to 1 as given; here any value outside that range, above or
    // below, is stored as -1.
    gPlayer.HorizontalVelocity(1.0f);
    EXPECT_EQ(gPlayer.HorizontalVelocity(), 1.0f);
    gPlayer.HorizontalVelocity(-1.0f);
    EXPECT_EQ(gPlayer.HorizontalVelocity(), -1.0f);
    gPlayer.HorizontalVelocity(1.0001f);
    EXPECT_EQ(gPlayer.HorizontalVelocity(), -1.0f);
    gPlayer.HorizontalVelocity(-1.5f);
    EXPECT_EQ(gPlayer.HorizontalVelocity(), -1.0f);
}

TEST_F(Player, CollisionBoxHangsFromThePositionAndNeverTurns) {
    // A bounce spin is running during this step, so the checks show that the box corners ignore
    // it.
    gPlayer.SetBouncePad();
    Step();  // a spin turns the mesh, not the box
    const d3d::Vector3 at = gPlayer.GetPosition();
    const d3d::Vector4 topLeftFront = gPlayer.GetCollisionPoint(1);
    const d3d::Vector4 bottomRightBack = gPlayer.GetCollisionPoint(8);
    // Point 1 is the top-left-front corner and point 8 the bottom-right-back one. X spans 0.4 on
    // each side of the position, Y runs 0.8 up from it and Z 0.8 back from it, so the position is
    // the box's bottom-front centre. Corners carry W 0 and the centre W 1.
    EXPECT_FLOAT_EQ(topLeftFront.X, at.X - 0.4f);
    EXPECT_FLOAT_EQ(topLeftFront.Y, at.Y + 0.8f);
    EXPECT_FLOAT_EQ(topLeftFront.Z, at.Z);
    EXPECT_FLOAT_EQ(bottomRightBack.X, at.X + 0.4f);
    EXPECT_FLOAT_EQ(bottomRightBack.Y, at.Y);
    EXPECT_FLOAT_EQ(bottomRightBack.Z, at.Z - 0.8f);
    EXPECT_EQ(topLeftFront.W, 0.0f);

    const d3d::Vector4 centre = gPlayer.CalculateCollisionBoxCentre();
    EXPECT_FLOAT_EQ(centre.Y, at.Y + 0.4f);
    EXPECT_FLOAT_EQ(centre.Z, at.Z - 0.4f);
    EXPECT_EQ(centre.W, 1.0f);

    // Along Y the radius is the half-height 0.4; along the diagonal (d, 0, -d) with d = sqrt(0.5),
    // it is 0.4d from X plus 0.4d from Z, which is 0.8d, about 0.566.
    EXPECT_FLOAT_EQ(gPlayer.CalculateEffectiveRadius({0, 1, 0}), 0.4f);
    const float d = std::sqrt(0.5f);
    EXPECT_FLOAT_EQ(gPlayer.CalculateEffectiveRadius({d, 0, -d}), 0.8f * d);
}

TEST_F(Player, DrawMovesAndTheCameraFollowsAlongZ) {
    const d3d::Vector3 eye = gCameraEye, lookAt = gCameraLookAt;
    gPlayer.HorizontalVelocity(0.12f);
    gPlayer.verticalvelocity(-0.1f);
    gPlayer.ForwardVelocity(0.5f);
    // Each draw adds the whole velocity once, so two steps from the rig's start at (0, 3, 1) move
    // the player by (0.24, -0.2, 1.0). The camera eye and target shift only along Z, by the same
    // 1.0, and the view is rebuilt from them with a left-handed look-at.
    Step();
    Step();
    EXPECT_FLOAT_EQ(gPlayer.Posx(), 0.24f);
    EXPECT_FLOAT_EQ(gPlayer.PosY(), 2.8f);
    EXPECT_FLOAT_EQ(gPlayer.Posz(), 2.0f);
    EXPECT_EQ(gCameraEye.X, eye.X);
    EXPECT_EQ(gCameraEye.Y, eye.Y);
    EXPECT_FLOAT_EQ(gCameraEye.Z, eye.Z + 1.0f);
    EXPECT_FLOAT_EQ(gCameraLookAt.Z, lookAt.Z + 1.0f);
    EXPECT_EQ(gCameraLookAt.Y, lookAt.Y);
    const d3d::Matrix view = rig.device.GetTransform(d3d::TS_VIEW);
    const d3d::Matrix expected = d3dx::MatrixLookAtLH(gCameraEye, gCameraLookAt, {0, 1, 0});
    EXPECT_EQ(view.m43, expected.m43);
    // The world transform carries the player's position as its translation.
    const d3d::Matrix world = rig.device.GetTransform(d3d::TS_WORLD);
    EXPECT_FLOAT_EQ(world.m41, 0.24f);
    EXPECT_FLOAT_EQ(world.m43, 2.0f);
}

TEST_F(Player, BouncePadSpinsTwoWholeTurnsInTwentyFiveDraws) {
    // The bounce flag stays set through 24 draws and clears on the 25th. The angle then reads 750,
    // which is 30 per draw; resetPLayer clears the flag and sets the angle to 720.
    gPlayer.SetBouncePad();
    for (int i = 0; i < 24; ++i) Step();
    EXPECT_TRUE(gPlayer.BounceFlag());
    Step();
    EXPECT_FALSE(gPlayer.BounceFlag());
    EXPECT_EQ(gPlayer.FlipAngle(), 750.0f);
    gPlayer.resetPLayer();
    EXPECT_FALSE(gPlayer.BounceFlag());
    EXPECT_EQ(gPlayer.FlipAngle(), 720.0f);
}

TEST_F(Player, OnIceTheVehicleSkids) {
    // On ice, a sideways speed turns the drawn vehicle by 0.17453292 radians, one way for right
    // and the other for left, which shows in the world matrix's m11 and m13. While the right key
    // is held, or when the sideways speed is zero, the matrix stays unturned.
    gPlayer.SetPlayerOnIce();
    gPlayer.MoveRight();
    Step();
    EXPECT_NEAR(rig.device.GetTransform(d3d::TS_WORLD).m11, std::cos(0.17453292f), 1e-6);
    gKeyboardState[dinput::DIK_RIGHT] = dinput::KEY_DOWN;
    Step();
    EXPECT_EQ(rig.device.GetTransform(d3d::TS_WORLD).m11, 1.0f);
    gPlayer.HorizontalVelocity(0);
    gKeyboardState[dinput::DIK_RIGHT] = 0;
    Step();
    EXPECT_EQ(rig.device.GetTransform(d3d::TS_WORLD).m11, 1.0f);
    gPlayer.Moveleft();
    Step();
    EXPECT_NEAR(rig.device.GetTransform(d3d::TS_WORLD).m13, -std::sin(0.17453292f), 1e-6);
}

TEST_F(Player, ExplosionPlaysThenDiesOnce) {
    // The forward speed of 0.5 never moves the player while the explosion plays. The loop ends at
    // death and is capped at 100 draws.
    gPlayer.ForwardVelocity(0.5f);
    gPlayer.explode();
    const d3d::Vector3 eye = gCameraEye;
    std::vector<std::string> shown;
    int draws = 0;
    while (!gPlayer.DeathStatus() && draws < 100) {
        rig.device.ClearRecording();
        Step();
        ++draws;
        for (const auto& draw : rig.device.DrawCalls()) {
            EXPECT_EQ(draw.Type, d3d::PT_POINTLIST);
            EXPECT_EQ(draw.RenderState(d3d::RS_ZWRITEENABLE), 0u);
            EXPECT_EQ(draw.RenderState(d3d::RS_ALPHABLENDENABLE), 1u);
            // A draw without a texture records an empty path, so the count also includes the draws
            // made when no picture loaded.
            shown.push_back(draw.Texture ? std::static_pointer_cast<d3d::FakeTexture>(draw.Texture)->Path : "");
        }
    }
    // Effect 5 plays once, and the death count rises once, however many draws the explosion takes.
    EXPECT_EQ(rig.EffectsPlayed(), std::vector<int>{5});
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "");      // no pictures in the scratch folder
    EXPECT_EQ(shown.size(), 13u * 3);  // the old timer skips picture 1; 2..14 three draws each
    EXPECT_EQ(gDeathCount, 1);
    EXPECT_EQ(gPlayer.Posz(), 1.0f);  // nothing moves while exploding
    EXPECT_EQ(gCameraEye.Z, eye.Z);
}

TEST_F(Player, ExplodingAgainDoesNotRestartTheExplosion) {
    gPlayer.explode();
    for (int i = 0; i < 10; ++i) Step();
    // A second explode while one is playing leaves the frame counter where it was, so the frame
    // never goes back.
    const int32_t frame = gPlayer.ExplosionFrame();
    EXPECT_GT(frame, 3);
    gPlayer.explode();
    Step();
    EXPECT_GE(gPlayer.ExplosionFrame(), frame);
    // The sprite is opaque white; with the player at Y 3 and Z 1, it sits 1 above the position and
    // 0.5 behind it.
    const d3d::PointVertex& sprite = gPlayer.ExplosionVertex();
    EXPECT_EQ(static_cast<uint32_t>(sprite.Diffuse), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(sprite.Y, 4.0f);
    EXPECT_FLOAT_EQ(sprite.Z, 0.5f);
}

TEST_F(Player, MissingModelSkinsAndPicturesAreLoggedAndPlayGoesOn) {
    // The scratch folder holds no model, so load logs the missing file and the missing explosion
    // pictures, and leaves no materials.
    gPlayer.load(platform::ProgramPath("models/player.x"));
    EXPECT_EQ(gPlayer.MaterialCount(), 0);
    gPlayer.ForwardVelocity(0.3f);
    Step();  // no mesh to draw, yet the camera follows
    EXPECT_TRUE(rig.device.DrawCalls().empty());
    // With no mesh nothing is drawn, yet the camera eye still moves on from -18 by the forward
    // speed.
    EXPECT_FLOAT_EQ(gCameraEye.Z, -18.0f + 0.3f);
    const std::string log = rig.CloseLog();
    EXPECT_NE(log.find("player.x"), std::string::npos);
    EXPECT_NE(log.find("explode16.bmp"), std::string::npos);
}

TEST_F(Player, ShippedVehicleLoadsWithSkinsAndKeyedExplosionPictures) {
    // Runs only when the environment variable names an asset folder. The program folder points
    // there just for the load and then returns to the scratch folder, so later path lookups read
    // the rig's files.
    const char* assets = std::getenv("VELORUNE_ASSETS");
    if (!assets) GTEST_SKIP() << "VELORUNE_ASSETS names no generated assets";
    platform::SetProgramFolder(assets);
    gPlayer.load(platform::ProgramPath("models/player.x"));
    platform::SetProgramFolder(rig.folder.Path());
    EXPECT_EQ(gPlayer.MaterialCount(), 3);
    size_t skins = 0, pictures = 0;
    // A skin counts only when its texture was created; every explosion picture must load, keyed on
    // opaque black in A1R5G5B5, sixteen in all.
    for (const auto& call : rig.device.CallsOf(CallKind::CreateTextureFromFile)) {
        if (call.Text.find("/skins/player_") != std::string::npos && call.Texture) ++skins;
        if (call.Text.find("/misc/explode") == std::string::npos) continue;
        ASSERT_TRUE(call.Texture) << call.Text;
        const auto& options = std::static_pointer_cast<d3d::FakeTexture>(call.Texture)->Options;
        EXPECT_EQ(options.ColorKey, 0xFF000000u);
        EXPECT_EQ(options.Format, d3d::TextureFormat::A1R5G5B5);
        ++pictures;
    }
    EXPECT_EQ(pictures, 16u);
    EXPECT_EQ(skins, 3u);

    // There is one draw call per material, and every mesh vertex lies inside the collision box
    // checked earlier.
    Step();  // the mesh stays inside the collision box
    for (const auto& draw : rig.device.DrawCalls())
        for (const auto& v : draw.VerticesAs<d3d::MeshVertex>()) {
            EXPECT_LE(std::abs(v.X), 0.4f);
            EXPECT_GE(v.Y, 0.0f);
            EXPECT_LE(v.Y, 0.8f);
            EXPECT_GE(v.Z, -0.8f);
            EXPECT_LE(v.Z, 0.0f);
        }
    EXPECT_EQ(rig.device.DrawCalls().size(), 3u);
}
