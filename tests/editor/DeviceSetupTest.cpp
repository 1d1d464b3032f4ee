// The editor's device on the viewport: multisampling, presentation, render states, the
// camera, and the messages when the device cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>

#include "editor/DirectX.h"
#include "editor/forms/frmMain.h"
#include "platform/device/D3DXMath.h"
#include "tests/editor/support/EditorTestBed.h"

namespace {

// Only the offered multisample counts differ from a default adapter, so each case below changes
// nothing else.
d3d::FakeAdapter WithSamples(std::set<uint32_t> samples) {
    d3d::FakeAdapter adapter;
    adapter.MultiSamples = std::move(samples);
    return adapter;
}

// The bytes are compared, so the code under test must build each matrix with the same calls as the
// expected one; values that are merely close fail.
bool SameMatrix(const d3d::Matrix& a, const d3d::Matrix& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(EditorDevice, TakesTwoSamplesThenFourButNeverFourAlone) {
    // Each pair is the offered sample counts and the count expected on the device. Two is taken
    // when offered, four only on top of two, so {4} alone and {} both give 0. Six is never taken:
    // {2, 4, 6} gives 4.
    const std::vector<std::pair<std::set<uint32_t>, uint32_t>> cases = {
        {{2}, 2}, {{2, 4}, 4}, {{2, 4, 6}, 4}, {{4}, 0}, {{}, 0}};
    for (const auto& [offered, taken] : cases) {
        EditorTestBed bed(WithSamples(offered));
        ASSERT_TRUE(DirectX::InitD3D(bed.viewport));
        EXPECT_EQ(bed.Device().Parameters().MultiSampleType, taken);
        // gMultisampleOn and the antialiasing render state must follow the chosen count, on for 2
        // or 4 and off for 0.
        EXPECT_EQ(gMultisampleOn, taken != 0);
        const auto writes = bed.Device().RenderStateWrites();
        const bool antialiasing =
            std::find(writes.begin(), writes.end(), std::pair(d3d::RS_MULTISAMPLEANTIALIAS, 1u)) != writes.end();
        EXPECT_EQ(antialiasing, taken != 0) << taken;
    }
}

TEST(EditorDevice, IsAWindowedSoftwareProcessedDeviceOfTheViewportsSize) {
    EditorTestBed bed;
    // The back buffer size is read from frmMain.viewport's scale size at InitD3D time, so this
    // write must come after the bed is built and before the call.
    frmMain.viewport = {.ScaleWidth = 640, .ScaleHeight = 401};
    ASSERT_TRUE(DirectX::InitD3D(bed.viewport));
    const d3d::PresentParameters& params = bed.Device().Parameters();
    EXPECT_EQ(params.BackBufferWidth, 640u);
    EXPECT_EQ(params.BackBufferHeight, 401u);
    // The back buffer takes the adapter's current display mode format.
    EXPECT_EQ(params.BackBufferFormat, static_cast<uint32_t>(bed.adapter.Mode.Format));
    EXPECT_EQ(params.BackBufferCount, 0u);
    EXPECT_EQ(params.SwapEffect, 1u);
    EXPECT_EQ(params.Windowed, 1u);
    EXPECT_EQ(params.EnableAutoDepthStencil, 1u);
    EXPECT_EQ(params.AutoDepthStencilFormat, 80u);
    EXPECT_EQ(bed.root->LastBehaviour(), 32u);
}

TEST(EditorDevice, SetsItsRenderStatesInOrderWithoutAlphaBlending) {
    EditorTestBed bed(WithSamples({2}));
    ASSERT_TRUE(DirectX::InitD3D(bed.viewport));
    using State = std::pair<d3d::RenderState, uint32_t>;
    // The whole list of writes is compared, order included, so adding a state such as alpha
    // blending or moving one breaks this. With two samples the antialiasing write comes second.
    EXPECT_EQ(bed.Device().RenderStateWrites(),
              (std::vector<State>{{d3d::RS_LIGHTING, 0},
                                  {d3d::RS_MULTISAMPLEANTIALIAS, 1},
                                  {d3d::RS_ZENABLE, 1},
                                  {d3d::RS_POINTSPRITEENABLE, 1},
                                  {d3d::RS_POINTSCALEENABLE, 1},
                                  {d3d::RS_POINTSIZE, std::bit_cast<uint32_t>(0.03f)}}));
    EXPECT_EQ(bed.Device().State().Stage[0][d3d::TSS_MAGFILTER], d3d::TEXF_LINEAR);
    EXPECT_EQ(bed.Device().State().Stage[0][d3d::TSS_MINFILTER], d3d::TEXF_LINEAR);
}

// The eye starts at (0, 25, -18) looking at (0, 8, 0), and the projection uses a quarter-pi field
// of view, aspect 1, near 1 and far 500, whatever the viewport's size.
TEST(EditorDevice, StartsWithTheCameraAtItsResetAndTheFixedProjection) {
    EditorTestBed bed;
    ASSERT_TRUE(DirectX::InitD3D(bed.viewport));
    EXPECT_EQ(gCameraEye.Y, 25.0f);
    EXPECT_EQ(gCameraEye.Z, -18.0f);
    EXPECT_EQ(gCameraLookAt.Y, 8.0f);
    EXPECT_EQ(gCameraLookAt.Z, 0.0f);
    const d3d::DeviceState& state = bed.Device().State();
    EXPECT_TRUE(SameMatrix(state.View, d3dx::MatrixLookAtLH({0, 25, -18}, {0, 8, 0}, {0, 1, 0})));
    EXPECT_TRUE(SameMatrix(state.Projection, d3dx::MatrixPerspectiveFovLH(3.1415927f / 4, 1.0f, 1.0f, 500.0f)));
    EXPECT_TRUE(SameMatrix(state.World, d3dx::MatrixIdentity()));
}

// Only a missing hardware device gives the no-card message, and it stops before any device
// creation is tried.
TEST(EditorDevice, OnlyAnAdapterWithoutHardwareSaysThereIsNoCard) {
    d3d::FakeAdapter noHal;
    noHal.HasHal = false;
    EditorTestBed without(noHal);
    EXPECT_FALSE(DirectX::InitD3D(without.viewport));
    EXPECT_EQ(without.messages, std::vector<std::string>{"Error, no 3D card detected"});
    EXPECT_EQ(without.messageTitles, std::vector<std::string>{"Velorune Level Editor"});
    EXPECT_EQ(without.root->CreateDeviceCalls(), 0);

    d3d::FakeAdapter otherFailure;
    // Any other failure of the capabilities query is not treated as fatal: InitD3D still succeeds
    // and shows nothing.
    otherFailure.CapsResult = d3d::D3DERR_INVALIDCALL;
    EditorTestBed other(otherFailure);
    EXPECT_TRUE(DirectX::InitD3D(other.viewport));
    EXPECT_TRUE(other.messages.empty());
}

TEST(EditorDevice, AnyOtherFailureIsAnErrorCommunicatingWithTheDevice) {
    d3d::FakeAdapter refusing;
    refusing.CreateDeviceResult = d3d::D3DERR_NOTAVAILABLE;
    d3d::FakeAdapter noMode;
    noMode.DisplayModeResult = d3d::D3DERR_NOTAVAILABLE;
    // Both a refused device creation and a failed display mode query end in the one generic
    // message, and neither leaves a device pointer behind.
    for (const d3d::FakeAdapter& adapter : {refusing, noMode}) {
        EditorTestBed bed(adapter);
        EXPECT_FALSE(DirectX::InitD3D(bed.viewport));
        EXPECT_EQ(bed.messages, std::vector<std::string>{"Error when communicating with DirectX"});
        EXPECT_EQ(gD3DDevice, nullptr);
    }
    EditorTestBed noSize;
    frmMain.viewport = {.ScaleWidth = 0, .ScaleHeight = 0};  // a device of no size cannot be made
    EXPECT_FALSE(DirectX::InitD3D(noSize.viewport));
    EXPECT_EQ(noSize.messages, std::vector<std::string>{"Error when communicating with DirectX"});
}

// Shutdown must cope with pointers it has already cleared.
TEST(EditorDevice, ReleasingTwiceIsHarmless) {
    EditorTestBed bed;
    ASSERT_TRUE(DirectX::InitD3D(bed.viewport));
    DirectX::ShutdownD3D();
    DirectX::ShutdownD3D();
    EXPECT_EQ(gD3DDevice, nullptr);
    EXPECT_EQ(gD3D, nullptr);
    DirectX::SetupMatrices();  // a late camera move after the release only computes
    // gMatProj is still computed with no device, so camera code may run after release.
    EXPECT_TRUE(SameMatrix(gMatProj, d3dx::MatrixPerspectiveFovLH(3.1415927f / 4, 1.0f, 1.0f, 500.0f)));
}
