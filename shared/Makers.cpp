/*
 * Fills the drawing library's vertex, vector, colour and matrix values from separate numbers, and
 * packs or reinterprets bits for colours and render states.
 */
#include "shared/Makers.h"

#include <bit>

#include "platform/device/D3DXMath.h"

namespace DirectX {

void MakeLitVertex(LitVertex& v, float x, float y, float z, int32_t diffuse, int32_t specular, float tu, float tv) {
    v = {x, y, z, diffuse, specular, tu, tv};
}

void MakeScreenVertex(ScreenVertex& v, float x, float y, float z, float rhw, int32_t diffuse, int32_t specular,
                      float tu, float tv) {
    v = {x, y, z, rhw, diffuse, specular, tu, tv};
}

void MakeVector(Vector3& v, float x, float y, float z) { v = {x, y, z}; }

// Arguments arrive alpha first but are stored red, green, blue, alpha, without scaling, so 255
// stays 255.0f.
void MakeColorValue(ColorValue& c, int16_t a, int16_t r, int16_t g, int16_t b) {
    c = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

void MakeTranslationMatrix(Matrix& m, const Vector3& v) { m = d3dx::MatrixTranslation(v.X, v.Y, v.Z); }

// Reinterprets the bits rather than converting the value: 1.0f gives 0x3F800000, not 1.
int32_t FloatToLongBits(float value) { return std::bit_cast<int32_t>(value); }

}  // namespace DirectX

// With a=255, r=0, g=128, b=0 the result is 0xFF008000, which is negative as an int32.
int32_t ColorARGB(int16_t a, int16_t r, int16_t g, int16_t b) {
    return static_cast<int32_t>((static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
                                (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b));
}
