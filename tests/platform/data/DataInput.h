#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/ComponentTypes.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/JsonSceneLoader.h"
#include "tests/platform/data/DataProbe.h"

namespace DataTesting {

// Arbitrary bytes through the data loader, as the game meets a file: a copy of the arena fixture in
// `folder` has its asset (settings/tuning.json) replaced when the input is an object, its scene
// (scenes/arena.json) otherwise, and scene 0 is built with fresh caches outside any world. The fuzz
// target and the regression cases it found both run through here.
class DataInput {
public:
    static constexpr const char* ScenePath = "scenes/arena.json";
    static constexpr const char* AssetPath = "settings/tuning.json";

    DataInput(const std::filesystem::path& fixture, std::filesystem::path folder)
        : _folder(std::move(folder)) {
        Platform::ComponentTypes::Register<Probe>("Probe");
        Platform::ComponentTypes::Register<Marker>("Marker");
        std::filesystem::copy(
            fixture, _folder,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        _scene = Read(ScenePath);
        _asset = Read(AssetPath);
    }

    // Whether the input loaded; a refused one has said why in one error line.
    bool Load(std::string_view input) {
        bool asset = input.find_first_not_of(" \t\r\n") != std::string_view::npos &&
                     input[input.find_first_not_of(" \t\r\n")] == '{';
        Write(ScenePath, asset ? std::string_view(_scene) : input);
        Write(AssetPath, asset ? input : std::string_view(_asset));
        auto loader = Platform::JsonSceneLoader::Open(std::make_shared<Platform::AssetLibrary>(_folder));
        return loader && loader->Build(0).has_value();
    }

private:
    std::string Read(const char* path) const {
        std::ifstream file(_folder / path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Write(const char* path, std::string_view text) const {
        std::ofstream(_folder / path, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::filesystem::path _folder;
    std::string _scene;
    std::string _asset;
};

}  // namespace DataTesting
