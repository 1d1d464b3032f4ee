/*
 * Drives clsParticles through a DrawingTestBed whose clock, random source and recording device the
 * tests control, checking how AddStarExplosion seeds thirty sparks, how draw ages, moves, fades
 * and retires them, and how they reach the device. Each test fixes the clock and the sequence of
 * random numbers first, since a spark's lifetime, speeds and colour come from those numbers and
 * its age from the clock. Draws then advance the clock, and the tests read back the particles,
 * their vertices and the recorded device calls.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "platform/device/DeviceState.h"
#include "tests/support/play/DrawingTestBed.h"
#include "world/RandomNumbers.h"
#include "world/objects/clsParticles.h"

namespace {

class Particles : public ::testing::Test {
protected:
    // Every test starts at tick 1000 with every random draw returning 0.5, and with the star
    // picture copied into the bed's folder so that create can find it.
    void SetUp() override {
        bed.CopyAsset("misc/starParticle.bmp");
        bed.clock.ticks = 1000;
        UseNumbers({0.5f});
    }
    // Puts the program's own generator back so a fixed source never leaks into later tests.
    void TearDown() override { RandomNumbers::SetSource({}); }

    // Each spark draws six numbers: lifetime, x speed, y speed, red, green, blue.
    static void UseNumbers(std::vector<float> numbers) {
        // The lambda owns its copy of the list and cycles through it, so a six-number list gives
        // every spark the same six draws and a one-number list gives every draw that number.
        RandomNumbers::SetSource([numbers, i = size_t{0}]() mutable { return numbers[i++ % numbers.size()]; });
    }

    // The clock moves before the draw, so the elapsed time the particles see is exactly ms.
    void DrawAfter(uint32_t ms) {
        bed.clock.ticks += ms;
        particles.draw();
    }

    DrawingTestBed bed;
    clsParticles particles;
};

TEST_F(Particles, OneBurstMakesThirtySparksAboveTheStar) {
    // With every draw at 0.5, each spark starts 0.2 right, 0.5 up and 0.2 back from (1, 2, 3),
    // lives 10000 ms, rises straight up at 0.6, and has colour channels of strength 5.1, which the
    // stored colour rounds to 5.
    particles.AddStarExplosion(1, 2, 3);
    ASSERT_EQ(particles.ParticleCount(), 30);
    for (const Particle& p : particles.Particles()) {
        EXPECT_FLOAT_EQ(p.Position.X, 1.2f);
        EXPECT_FLOAT_EQ(p.Position.Y, 2.5f);
        EXPECT_FLOAT_EQ(p.Position.Z, 2.8f);
        EXPECT_EQ(p.LifeTime, 10000);
        EXPECT_EQ(p.BirthTick, 1000);
        EXPECT_FLOAT_EQ(p.Velocity.X, 0.0f);
        EXPECT_FLOAT_EQ(p.Velocity.Y, 0.6f);
        EXPECT_EQ(p.Dead, 0);
        EXPECT_EQ(p.StartColour.R, 5.0f);  // strength 5.1 rounded
        EXPECT_EQ(p.StartColour.A, 1.0f);
    }
    EXPECT_EQ(particles.Vertices().size(), 30u);
    EXPECT_FLOAT_EQ(particles.Vertices()[29].Y, 2.5f);
}

TEST_F(Particles, RandomNumbersSpanLifetimesSpeedsAndColours) {
    // Draws of 0 and of nearly 1 pin the ends of each range: lifetime 7500 to 12500 ms, x speed
    // -0.3 to 0.3, y speed -0.6 to 1.8, colour strength 0.1 to about 10. The second burst is
    // appended, so its first spark is index 30.
    UseNumbers({0.0f});
    particles.AddStarExplosion(0, 0, 0);
    const Particle low = particles.Particles()[0];
    EXPECT_EQ(low.LifeTime, 7500);
    EXPECT_FLOAT_EQ(low.Velocity.X, -0.3f);
    EXPECT_FLOAT_EQ(low.Velocity.Y, -0.6f);
    EXPECT_EQ(low.StartColour.G, 0.0f);  // strength 0.1 rounds to nothing
    EXPECT_FLOAT_EQ(clsParticles::RandomColour(), 0.1f);

    UseNumbers({0.99999f});
    particles.AddStarExplosion(0, 0, 0);
    const Particle high = particles.Particles()[30];
    EXPECT_EQ(high.LifeTime, 12500);
    EXPECT_NEAR(high.Velocity.X, 0.3f, 1e-4);
    EXPECT_NEAR(high.Velocity.Y, 1.8f, 1e-4);
    EXPECT_EQ(high.StartColour.B, 10.0f);
}

TEST_F(Particles, AFallingSparkTurnsUpwardsAfterItsFirstStep) {
    UseNumbers({0.5f, 0.5f, 1.0f / 24, 0.5f, 0.5f, 0.5f});  // y speed 2 x 1.2 / 24 - 0.6 = -0.5
    particles.AddStarExplosion(0, 0, 0);
    ASSERT_NEAR(particles.Particles()[0].Velocity.Y, -0.5f, 1e-6);
    // Each 40 ms draw moves a spark by a fifth of its speed: at -0.5 it drops 0.1, from 0.5 to
    // 0.4. After that the y speed is expected to be 0.5001 upwards, so the next draw lifts it by
    // 0.5001 / 5.
    DrawAfter(40);
    EXPECT_NEAR(particles.Particles()[0].Position.Y, 0.4f, 1e-6);
    EXPECT_NEAR(particles.Particles()[0].Velocity.Y, 0.5001f, 1e-6);
    EXPECT_NEAR(particles.Vertices()[0].Y, 0.4f, 1e-6);
    DrawAfter(40);
    EXPECT_NEAR(particles.Particles()[0].Position.Y, 0.4f + 0.5001f / 5, 1e-6);
}

TEST_F(Particles, ColoursFadeAndStayWithinTheirChannels) {
    UseNumbers({0.5f, 0.5f, 0.5f, 0.99f, 0.0f, 0.25f});  // start colour (10, 0, 3), alpha 1
    particles.AddStarExplosion(0, 0, 0);
    EXPECT_EQ(static_cast<uint32_t>(particles.Vertices()[0].Diffuse), 0xFFFF00FFu);  // 2550 and 765 held at 255

    DrawAfter(5000);  // half its life
    EXPECT_FLOAT_EQ(particles.Particles()[0].Colour.R, 5.0f);
    EXPECT_EQ(static_cast<uint32_t>(particles.Vertices()[0].Diffuse), 0x80FF00FFu);  // alpha 127.5 to even 128

    // At 9800 ms of 10000, each value is 0.02 of its start: alpha 0.02 x 255 = 5.1, red 10 x 0.02
    // x 255 = 51, blue 3 x 0.02 x 255 = 15.3, which land in the bytes as 0x05, 0x33 and 0x0F.
    DrawAfter(4800);                                                                 // 98 % of its life
    EXPECT_EQ(static_cast<uint32_t>(particles.Vertices()[0].Diffuse), 0x0533000Fu);  // 5.1, 51, 0, 15.3

    DrawAfter(300);  // past its life: the fade overshoots below zero, which stays at 0
    EXPECT_EQ(particles.Particles()[0].Dead, 1);
    EXPECT_LT(particles.Particles()[0].Colour.R, 0.0f);
    EXPECT_EQ(particles.Vertices()[0].Diffuse, 0);
}

TEST_F(Particles, SparksRetireAndTheSetGoesOnceAllAreRetired) {
    particles.AddStarExplosion(0, 0, 0);  // lives 10000 ms
    DrawAfter(1000);
    particles.AddStarExplosion(5, 0, 0);  // a second burst while the first lives
    ASSERT_EQ(particles.ParticleCount(), 60);

    // The first burst was born at tick 1000 and the second at 2000, so at tick 11000 only the
    // first has reached its 10000 ms.
    DrawAfter(9000);  // the first burst reaches its lifetime: retired, still counted
    EXPECT_EQ(particles.Particles()[0].Dead, 1);
    EXPECT_EQ(particles.Particles()[30].Dead, 0);
    // A retired spark stays in the set but is moved to Z -1000 and drawn with a zero colour, so
    // the count holds at 60 until every spark is retired.
    DrawAfter(40);
    EXPECT_EQ(particles.ParticleCount(), 60);
    EXPECT_EQ(particles.Particles()[0].Position.Z, -1000.0f);
    EXPECT_EQ(particles.Vertices()[0].Diffuse, 0);

    // After this draw the tick is 12040, past the second burst's end at 12000.
    DrawAfter(1000);  // the second burst retires
    EXPECT_EQ(particles.ParticleCount(), 60);
    // Clearing the recording first makes the empty check below cover only the next draw.
    bed.device.ClearRecording();
    DrawAfter(40);  // no spark alive: the set is dropped and nothing is drawn
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_TRUE(particles.Vertices().empty());
    EXPECT_TRUE(bed.device.DrawCalls().empty());
}

TEST_F(Particles, ASparkBelowTheTrackRetires) {
    UseNumbers({0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f});  // y speed -0.6
    particles.AddStarExplosion(0, -1.4f, 0);           // starts at -0.9
    // The spark starts 0.5 above -1.4, at -0.9, and falls 0.6 / 5 = 0.12 in one draw to -1.02,
    // where it is marked dead long before its lifetime ends.
    DrawAfter(40);
    EXPECT_EQ(particles.Particles()[0].Dead, 1);
}

TEST_F(Particles, ResetRemovesEverySparkAtOnce) {
    particles.AddStarExplosion(0, 0, 0);
    DrawAfter(40);
    // resetParticles empties the set at once, without waiting for the sparks to retire, so the
    // next draw records no call.
    particles.resetParticles();
    EXPECT_EQ(particles.ParticleCount(), 0);
    bed.device.ClearRecording();
    DrawAfter(40);
    EXPECT_TRUE(bed.device.DrawCalls().empty());
}

TEST_F(Particles, SparksOfOneBurstGetDifferentColours) {
    // Each call starts from an empty set, so the tuples count only the thirty sparks of one burst;
    // more than 20 distinct start colours means the channels are drawn afresh for each spark.
    auto distinctColours = [this] {
        particles.resetParticles();
        particles.AddStarExplosion(0, 0, 0);
        std::set<std::tuple<float, float, float>> colours;
        for (const Particle& p : particles.Particles())
            colours.emplace(p.StartColour.R, p.StartColour.G, p.StartColour.B);
        return colours.size();
    };
    // The seeded generator keeps the first run repeatable and keeps every draw below 1.
    std::mt19937 seeded(7);
    RandomNumbers::SetSource([&] { return std::uniform_real_distribution<float>(0.0f, 0.999f)(seeded); });
    EXPECT_GT(distinctColours(), 20u);
    RandomNumbers::SetSource({});  // the program's own generator
    EXPECT_GT(distinctColours(), 20u);
}

TEST_F(Particles, DrawsPointSpritesKeepingBlendFactors) {
    // create loads the star picture from the bed's folder; both blend factors are set beforehand
    // so the test can show that draw never writes them.
    particles.create();
    bed.device.SetRenderState(d3d::RS_SRCBLEND, d3d::BLEND_SRCALPHA);  // as the shadow leaves them
    bed.device.SetRenderState(d3d::RS_DESTBLEND, d3d::BLEND_INVSRCALPHA);
    particles.AddStarExplosion(0, 0, 0);
    bed.device.ClearRecording();
    DrawAfter(40);

    // One point-list call covers all thirty sparks, drawn from memory with depth writes off and
    // blending on for its duration.
    ASSERT_EQ(bed.device.DrawCalls().size(), 1u);
    const d3d::DrawCall& draw = bed.device.DrawCalls()[0];
    EXPECT_EQ(draw.Type, d3d::PT_POINTLIST);
    EXPECT_EQ(draw.PrimitiveCount, 30u);
    EXPECT_TRUE(draw.FromMemory);
    EXPECT_EQ(draw.Stride, 24u);
    EXPECT_EQ(draw.Fvf, d3d::FVF_POINTVERTEX);
    EXPECT_EQ(draw.RenderState(d3d::RS_ZWRITEENABLE), 0u);
    EXPECT_EQ(draw.RenderState(d3d::RS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(d3d::BitsFloat(draw.RenderState(d3d::RS_POINTSIZE)), 0.03f);
    EXPECT_EQ(draw.State.World.m41, 0.0f);
    EXPECT_EQ(draw.State.World.m11, 1.0f);
    ASSERT_TRUE(draw.Texture);
    const auto& picture = dynamic_cast<const d3d::FakeTexture&>(*draw.Texture);
    EXPECT_EQ(picture.Path, bed.folder.File("misc/starParticle.bmp"));
    EXPECT_EQ(picture.Options.ColorKey, 0xFFFF00FFu);
    EXPECT_EQ(picture.Options.Format, d3d::TextureFormat::A1R5G5B5);

    // After the draw, depth writes are back on and blending is left on, and the loop shows that
    // neither blend factor was written at any point.
    EXPECT_EQ(bed.device.GetRenderState(d3d::RS_ZWRITEENABLE), 1u);
    EXPECT_EQ(bed.device.GetRenderState(d3d::RS_ALPHABLENDENABLE), 1u);
    for (const auto& [state, value] : bed.device.RenderStateWrites())
        EXPECT_TRUE(state != d3d::RS_SRCBLEND && state != d3d::RS_DESTBLEND) << state;
    EXPECT_NE(bed.LogText().find("\"CREATED PARTICLE ENGINE = True\""), std::string::npos);
}

TEST(ParticlesWithoutPicture, LogFailureAndDrawUntextured) {
    DrawingTestBed bed;  // no misc folder at all
    clsParticles particles;
    // Even when the picture fails to load, the log reports the failure and the sparks are still
    // drawn, only without a texture.
    particles.create();
    EXPECT_NE(bed.LogText().find("\"CREATED PARTICLE ENGINE = Failed\""), std::string::npos);
    particles.AddStarExplosion(0, 0, 0);
    particles.draw();
    ASSERT_EQ(bed.device.DrawCalls().size(), 1u);
    EXPECT_FALSE(bed.device.DrawCalls()[0].Texture);
}

}  // namespace
