/*
 * Answers the root graphics object's questions from the OpenGL context that the GlContextQueries
 * report, and creates a GlDevice on an OpenGL window surface. The identifier, caps and multisample
 * checks first require a current context and return D3DERR_NOTAVAILABLE without one. The display
 * mode depends only on the DesktopMode query. Multisampling is refused on Mesa's software
 * rasterizers and above GL_MAX_SAMPLES.
 */
#include "platform/gl/GlDirect3D.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Window.h"
#include "platform/gl/GlDevice.h"
#include "platform/gl/GlSurface.h"

namespace d3d {
namespace {

// Mesa's software rasterizers: multisampling there costs more than a frame's budget.
bool IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A missing renderer string counts as software, so multisampling is refused.
    if (!renderer) return true;
    const std::string name(renderer);
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

}  // namespace

GlContextQueries SdlContextQueries() {
    // A context counts only when SDL's video is initialised and a context is current.
    return {[] { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext() != nullptr; },
            [](DisplayMode& out) {
                SDL_DisplayMode mode{};
                if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
                out = {mode.w, mode.h, mode.refresh_rate, 22};  // 32-bit colour
                return true;
            }};
}

Result GlDirect3D::GetAdapterIdentifier(AdapterIdentifier& out) {
    out = {};
    if (!HasContext()) return D3DERR_NOTAVAILABLE;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // out was zeroed first, so copying at most size-1 bytes always leaves a terminator; long names
    // are cut short.
    if (renderer) std::strncpy(out.Description, renderer, sizeof(out.Description) - 1);
    return D3D_OK;
}

Result GlDirect3D::GetDeviceCaps(DeviceType, Caps& out) {
    out = {};
    if (!HasContext()) return D3DERR_NOTAVAILABLE;
    out.DevCaps = DEVCAPS_HWTRANSFORMANDLIGHT;
    return D3D_OK;
}

Result GlDirect3D::GetAdapterDisplayMode(DisplayMode& out) {
    out = {};
    if (!queries_.DesktopMode || !queries_.DesktopMode(out)) return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

Result GlDirect3D::CheckDeviceMultiSampleType(DeviceType, uint32_t, bool, uint32_t samples) {
    // Fewer than 2 samples is no multisampling at all.
    if (!HasContext() || samples < 2 || IsSoftwareRenderer()) return D3DERR_NOTAVAILABLE;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    return samples <= static_cast<uint32_t>(maxSamples) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

Result GlDirect3D::CreateDevice(DeviceType, platform::Window& focusWindow, uint32_t, const PresentParameters& params,
                                std::unique_ptr<Device>& out) {
    auto* surface = dynamic_cast<platform::GlSurface*>(&focusWindow);
    // Any window that is not a GlSurface is refused before a device is made.
    if (!surface) return D3DERR_INVALIDCALL;
    Result result = D3D_OK;
    auto device = GlDevice::Create(*surface, &focusWindow, params, result);
    // On failure the device's own result is passed back and out is left untouched.
    if (!device) return result;
    out = std::move(device);
    return D3D_OK;
}

}  // namespace d3d
