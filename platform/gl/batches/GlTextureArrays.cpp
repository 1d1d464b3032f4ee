/*
 * Keeps one RGBA8 texture array per picture size, found by a linear search, and hands out each
 * array's layers from a free list whose lowest layer sits at the back. LayerOf copies a texture
 * into a layer on first use and stores that layer and the shared freed_ list in the texture.
 * Layers listed in freed_ return to their array only when ReleaseFreedLayers runs.
 */
#include "platform/gl/batches/GlTextureArrays.h"

#include <algorithm>

namespace d3d {

GlTextureArrays::~GlTextureArrays() {
    for (Array& a : arrays_) glDeleteTextures(1, &a.id);
}

bool GlTextureArrays::Available() {
    return epoxy_has_gl_extension("GL_EXT_texture_array") &&
           (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"));
}

uint32_t GlTextureArrays::ArrayFor(int width, int height) {
    for (uint32_t i = 0; i < arrays_.size(); ++i)
        if (arrays_[i].width == width && arrays_[i].height == height) return i;
    Array a;
    a.width = width;
    a.height = height;
    arrays_.push_back(a);
    Grow(arrays_.back());
    // Layer 0: white.
    const std::vector<uint8_t> white(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    glBindTexture(GL_TEXTURE_2D_ARRAY, arrays_.back().id);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // Grow listed layer 0 last, so it is found at the back; taking it out keeps the white layer
    // from ever going to a texture.
    arrays_.back().free.erase(std::find(arrays_.back().free.begin(), arrays_.back().free.end(), 0u));
    return static_cast<uint32_t>(arrays_.size() - 1);
}

// Twice the layers (at least 16), the old ones copied over.
void GlTextureArrays::Grow(Array& a) {
    const uint32_t layers = std::max(16u, a.layers * 2);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, a.width, a.height, static_cast<GLsizei>(layers), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // One level only, so the array is complete and samples without mipmaps.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    if (a.id) {
        glCopyImageSubData(a.id, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, id, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, a.width,
                           a.height, static_cast<GLsizei>(a.layers));
        glDeleteTextures(1, &a.id);
    }
    // Example: growing from 16 to 32 layers pushes 31 down to 16, so layer 16 is handed out next;
    // the old layers keep their indices.
    for (uint32_t layer = layers; layer-- > a.layers;) a.free.push_back(layer);  // lowest last
    // Room for every layer to be freed: a texture's destructor then takes no memory.
    freed_->reserve(freed_->capacity() + layers - a.layers);
    a.id = id;
    a.layers = layers;
    // The new texture object has none of the old one's sampling set, so the record of it starts
    // over.
    a.sampling = GlSampling{};
}

GlTexture::ArrayLayer GlTextureArrays::LayerOf(const std::shared_ptr<GlTexture>& texture) {
    // Layer 0 of the array used last keeps a draw without a picture in the same array as its
    // neighbours; a 1 by 1 array is made only before any array was used.
    if (!texture) return {last_ != UINT32_MAX ? last_ : ArrayFor(1, 1), 0};
    // A live freed list in the texture means it was given a layer already; that layer is returned
    // with no copy.
    if (!texture->FreedLayers.expired()) {
        last_ = texture->Layer.Array;
        return texture->Layer;
    }
    const uint32_t index = ArrayFor(texture->Width(), texture->Height());
    last_ = index;
    Array& a = arrays_[index];
    if (a.free.empty()) Grow(a);
    const uint32_t layer = a.free.back();
    a.free.pop_back();
    glCopyImageSubData(texture->Id(), GL_TEXTURE_2D, 0, 0, 0, 0, a.id, GL_TEXTURE_2D_ARRAY, 0, 0, 0,
                       static_cast<GLint>(layer), a.width, a.height, 1);
    texture->Layer = {index, layer};
    texture->FreedLayers = freed_;
    return texture->Layer;
}

void GlTextureArrays::ReleaseFreedLayers() {
    for (const GlTexture::ArrayLayer& l : *freed_) arrays_[l.Array].free.push_back(l.Layer);
    freed_->clear();
}

}  // namespace d3d
