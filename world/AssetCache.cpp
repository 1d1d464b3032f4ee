/*
 * Loads textures and meshes by path on the current gD3DDevice and keeps each result, so every
 * later request for that path gets the same object. Named pairs a folder and name with one shared
 * record. The store is dropped and rebuilt whenever the device or its serial changes.
 */
#include "world/AssetCache.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "shared/DeviceAndCamera.h"
#include "world/WorldRules.h"

namespace AssetCache {

namespace {

// Device and serial record which device the held resources belong to, so TheStore can tell when
// they are stale.
struct Store {
    const d3d::Device* device = nullptr;
    uint64_t serial = 0;
    std::unordered_map<std::string, d3d::TexturePtr> textures;
    std::unordered_map<std::string, d3dx::MeshPtr> meshes;
    std::map<std::pair<std::string, std::string>, NamedTexturePtr> named;  // by folder and name
};

Store& TheStore() {
    static Store store;
    // A new device, or the same one with a new serial, replaces the whole store and releases every
    // resource it held.
    if (store.device != gD3DDevice || (gD3DDevice && store.serial != gD3DDevice->Serial())) {
        store = Store{};
        store.device = gD3DDevice;
        store.serial = gD3DDevice ? gD3DDevice->Serial() : 0;
    }
    return store;
}

}  // namespace

d3d::TexturePtr Texture(const std::string& path) {
    if (!gD3DDevice) return nullptr;
    auto& textures = TheStore().textures;
    if (auto found = textures.find(path); found != textures.end()) return found->second;
    d3d::TexturePtr texture = gD3DDevice->CreateTextureFromFile(path);
    if (!texture) LogUnloaded(path, "Missing texture file: " + path);
    // Failures are stored as nullptr too, so a missing file is logged once and not read again
    // until the store resets.
    textures.emplace(path, texture);
    return texture;
}

NamedTexturePtr Named(const std::string& folder, const std::string& name) {
    auto& named = TheStore().named;
    // Only a new folder and name pair gets an entry; repeats return the same record. Without a
    // device the record keeps the name with a null texture.
    auto [entry, added] = named.try_emplace({folder, name});
    if (added) entry->second = std::make_shared<const NamedTexture>(NamedTexture{name, Texture(folder + name)});
    return entry->second;
}

d3dx::MeshPtr Mesh(const std::string& path) {
    if (!gD3DDevice) return nullptr;
    auto& meshes = TheStore().meshes;
    if (auto found = meshes.find(path); found != meshes.end()) return found->second;
    std::string error;
    d3dx::MeshPtr mesh = d3dx::LoadMeshFromX(path, *gD3DDevice, &error);
    if (!mesh) LogUnloaded(path, "Cannot load mesh " + path + ": " + error);
    meshes.emplace(path, mesh);
    return mesh;
}

// The empty store records no device, so the next access resets it again to the current device.
void Clear() { TheStore() = Store{}; }

}  // namespace AssetCache
