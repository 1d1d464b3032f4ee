/*
 * Builds, once and on first call, the fixed list of draw kinds: each pairs a shader program key
 * with its sampling, primitive, screen vertex format, power-of-two needs, blending, depth and
 * multisampling. Every kind starts from one textured world-space program key and changes a few
 * fields. Describe prints every field of a kind on one line of text.
 */
#include "platform/gl/GlDrawKinds.h"

#include <cstdio>

#include "platform/device/D3DTypes.h"

namespace d3d {

const std::vector<GlDrawKind>& KnownDrawKinds() {
    static const std::vector<GlDrawKind> kinds = [] {
        // The operation and argument constants are taken as GLint to fill the keys' three-element
        // arrays.
        constexpr GLint kModulate = TOP_MODULATE, kSelect = TOP_SELECTARG1;
        constexpr GLint kTexture = TA_TEXTURE, kCurrent = TA_CURRENT, kDiffuse = TA_DIFFUSE;
        // The stage every picture is drawn with: its colours tinted by the diffuse colour, its
        // own alpha.
        const GlProgramKey world{.ColorOp = {kModulate, kTexture, kCurrent},
                                 .AlphaOp = {kSelect, kTexture, kCurrent},
                                 .Texture = true,
                                 .PointScale = true};
        // Every key starts as world. translucent and text are then replaced by screen, so they
        // also inherit its pre-transformed settings.
        GlProgramKey batched = world, sprites = world, screen = world, translucent = world, text = world;
        batched.TextureArray = true;
        sprites.Sprite = true;
        screen.PointScale = false;
        screen.Pretransformed = true;
        translucent = screen;
        // Colour stays texture times diffuse, but alpha comes from the diffuse colour alone
        // instead of the texture.
        translucent.AlphaOp = {kModulate, kDiffuse, kCurrent};  // the button's own level of translucency
        text = screen;
        // Both colour and alpha are texture times diffuse, so the diffuse colour tints the glyphs
        // and scales their coverage.
        text.ColorOp = text.AlphaOp = {kModulate, kTexture, kDiffuse};
        // The order is magnification, minification, wrap S, wrap T; neither sampling uses mipmaps.
        const GlSampling linear{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
        // Nearest filtering with clamped edges keeps each texel exact, for the text.
        const GlSampling exact{GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
        constexpr GLenum kAlpha = GL_SRC_ALPHA, kInverseAlpha = GL_ONE_MINUS_SRC_ALPHA;
        // Fields a kind leaves out take GlDrawKind's defaults through the designated initializers.
        return std::vector<GlDrawKind>{
            // The track: opaque faces in batches, with blending off (the editor, the level
            // select) and on (play, once the shadow has turned it on).
            {.Program = batched, .Sampling = linear, .PowerOfTwoWide = true, .PowerOfTwoHigh = true},
            {.Program = batched,
             .Sampling = linear,
             .PowerOfTwoWide = true,
             .PowerOfTwoHigh = true,
             .Blend = true,
             .SrcBlend = kAlpha,
             .DestBlend = kInverseAlpha},
            // Meshes (the vehicle, stars) and faces with see-through texels, one by one.
            {.Program = world,
             .Sampling = linear,
             .PowerOfTwoWide = true,
             .PowerOfTwoHigh = true,
             .Blend = true,
             .SrcBlend = kAlpha,
             .DestBlend = kInverseAlpha},
            // Sparks and the explosion.
            {.Program = sprites,
             .Primitive = GL_POINTS,
             .Sampling = linear,
             .PowerOfTwoWide = true,
             .PowerOfTwoHigh = true,
             .Blend = true,
             .SrcBlend = kAlpha,
             .DestBlend = kInverseAlpha,
             .DepthWrite = false},
            // The background picture, under the blending the draws before it left.
            {.Program = screen, .ScreenFvf = FVF_SCREENVERTEX, .Sampling = linear, .DepthWrite = false},
            {.Program = screen,
             .ScreenFvf = FVF_SCREENVERTEX,
             .Sampling = linear,
             .Blend = true,
             .SrcBlend = kAlpha,
             .DestBlend = kInverseAlpha,
             .DepthWrite = false},
            // Menu buttons, opaque and translucent.
            {.Program = screen,
             .ScreenFvf = FVF_SCREENVERTEX,
             .Sampling = linear,
             .Blend = true,
             .SrcBlend = kAlpha,
             .DestBlend = kInverseAlpha,
             .DepthTest = false,
             .DepthWrite = false,
             .Multisample = false},
            {.Program = translucent,
             .ScreenFvf = FVF_SCREENVERTEX,
             .Sampling = linear,
             .Blend = true,
             .SrcBlend = kAlpha,
             .DestBlend = GL_ONE,
             .DepthTest = false,
             .DepthWrite = false,
             .Multisample = false},
            // Text.
            {.Program = text,
             .ScreenFvf = FVF_SCREENVERTEX,
             .Sampling = exact,
             .Blend = true,
             .SrcBlend = kAlpha,
             .DestBlend = kInverseAlpha,
             .DepthTest = false,
             .DepthWrite = false},
        };
    }();
    return kinds;
}

std::string Describe(const GlDrawKind& k) {
    const GlProgramKey& p = k.Program;
    char line[640];
    // A line longer than the buffer is cut at 639 characters.
    std::snprintf(line, sizeof line,
                  "program {%d %d %d / %d %d %d, alpha test %d, texture %d, sprite %d, pre-transformed %d, point "
                  "scale %d, array %d}, fvf 0x%X, primitive 0x%X, sampling {0x%X 0x%X 0x%X 0x%X}, powers of two %d %d, "
                  "blend %d 0x%X 0x%X, depth test %d write %d func 0x%X, multisample %d",
                  p.ColorOp[0], p.ColorOp[1], p.ColorOp[2], p.AlphaOp[0], p.AlphaOp[1], p.AlphaOp[2], p.AlphaFunc,
                  p.Texture, p.Sprite, p.Pretransformed, p.PointScale, p.TextureArray, k.ScreenFvf, k.Primitive,
                  k.Sampling.MagFilter, k.Sampling.MinFilter, k.Sampling.WrapS, k.Sampling.WrapT, k.PowerOfTwoWide,
                  k.PowerOfTwoHigh, k.Blend, k.SrcBlend, k.DestBlend, k.DepthTest, k.DepthWrite, k.DepthFunc,
                  k.Multisample);
    return line;
}

}  // namespace d3d
