// A device that draws nothing and notes what the track objects ask of it, for the world tests.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/DirectX.h"
#include "platform/device/Device.h"
#include "world/AssetCache.h"

// A 1 x 1 texture that keeps only the path it was loaded from, so draws can be matched to files.
class WorldFakeTexture : public d3d::Texture {
public:
    explicit WorldFakeTexture(std::string path) : Path(std::move(path)) {}
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    std::string Path;
};

class WorldFakeDevice : public d3d::Device {
public:
    // One DrawPrimitive call, with the texture name and world matrix in effect when it was made.
    struct Draw {
        d3d::PrimitiveType Type;
        uint32_t Start, Count;
        std::string Texture;  // file of the stage-0 texture, empty for none
        d3d::Matrix World;
    };

    std::vector<std::string> TextureLoads;  // every file asked for, in order
    std::vector<Draw> Draws;
    // Every buffer created, kept alive here so a test can inspect it after the code under test
    // drops its own pointer.
    std::vector<d3d::VertexBufferPtr> Buffers;
    // The last vertex format set.
    uint32_t VertexShader = 0;
    // DrawPrimitiveUP calls are only counted; they are not noted in Draws.
    uint32_t DrawUpCount = 0;

    // Installs itself as gD3DDevice for the test's lifetime.
    WorldFakeDevice() : previous_(gD3DDevice) {
        gD3DDevice = this;
        // The asset cache is emptied when this device goes in and again before the previous device
        // returns, so no cached asset crosses between devices.
        AssetCache::Clear();
    }
    ~WorldFakeDevice() override {
        AssetCache::Clear();
        gD3DDevice = previous_;
    }

    d3d::Result Reset(const d3d::PresentParameters&) override { return d3d::D3D_OK; }
    d3d::Result TestCooperativeLevel() override { return d3d::D3D_OK; }
    void Clear(uint32_t, uint32_t, float) override {}
    void BeginScene() override {}
    void EndScene() override {}
    void Present() override {}
    // Only the world matrix is kept, and GetTransform returns it whatever type is asked for.
    void SetTransform(d3d::TransformType type, const d3d::Matrix& m) override {
        if (type == d3d::TS_WORLD) world_ = m;
    }
    d3d::Matrix GetTransform(d3d::TransformType) const override { return world_; }
    void SetRenderState(d3d::RenderState, uint32_t) override {}
    uint32_t GetRenderState(d3d::RenderState) const override { return 0; }
    void SetTextureStageState(uint32_t, d3d::TextureStageState, uint32_t) override {}
    uint32_t GetTextureStageState(uint32_t, d3d::TextureStageState) const override { return 0; }
    void SetTexture(uint32_t, const d3d::TexturePtr& texture) override {
        // A texture this device did not make, or no texture, is noted as an empty name.
        auto* t = dynamic_cast<WorldFakeTexture*>(texture.get());
        texture_ = t ? t->Path : "";
    }
    void SetMaterial(const d3d::Material&) override {}
    void SetVertexShader(uint32_t fvf) override { VertexShader = fvf; }
    void SetStreamSource(uint32_t, const d3d::VertexBufferPtr&, uint32_t) override {}
    void DrawPrimitive(d3d::PrimitiveType type, uint32_t start, uint32_t count) override {
        Draws.push_back({type, start, count, texture_, world_});
    }
    void DrawPrimitiveUP(d3d::PrimitiveType, uint32_t, const void*, uint32_t) override { ++DrawUpCount; }
    d3d::VertexBufferPtr CreateVertexBuffer(size_t bytes, uint32_t fvf) override {
        Buffers.push_back(std::make_shared<d3d::VertexBuffer>(bytes, fvf));
        return Buffers.back();
    }
    d3d::TexturePtr CreateTextureFromFile(const std::string& path, const d3d::TextureLoadOptions&) override {
        // The path is noted before the check, so a missing file still appears. Anything but a
        // regular file gives null, which the caller sees as a failed load.
        TextureLoads.push_back(path);
        if (!std::filesystem::is_regular_file(path)) return nullptr;
        return std::make_shared<WorldFakeTexture>(path);
    }
    d3d::FontPtr CreateFont(const d3d::FontDesc&) override { return nullptr; }
    int BackBufferWidth() const override { return 800; }
    int BackBufferHeight() const override { return 600; }

private:
    // The device that was installed before; the destructor puts it back.
    d3d::Device* previous_;
    d3d::Matrix world_;
    // Empty until SetTexture, so draws made before any texture note no file.
    std::string texture_;
};
