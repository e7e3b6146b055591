#pragma once

#include "engine/content/asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Content by path, loaded once and shared by identity until the App ends. Paths are relative to the content
/// folder and have no extension: "config/game_settings", "templates/enemies/normal".
class Resources final {
public:
    /// Makes an asset from the file at `file` (a full path); throws ContentError when the file is wrong.
    using Loader = std::unique_ptr<Asset> (*)(const std::filesystem::path& file, const std::string& path);

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    /// Finds the content folder from the program's own folder upward; empty when there is none.
    static std::filesystem::path FindRoot(const std::filesystem::path& start);

    /// Assets whose path starts with `prefix` ("models/") come from this loader and this file extension.
    static void AddLoader(std::string prefix, std::string extension, Loader loader);

    /// The asset, loaded now if need be; throws ContentError when it is missing, broken or not a T.
    template <class T>
    static T& Load(std::string_view path) {
        Asset& asset = LoadAsset(path);
        if (T* typed = dynamic_cast<T*>(&asset)) return *typed;
        throw WrongType(path);
    }
    /// The asset, or null with a logged warning when it is missing or broken.
    template <class T>
    static T* TryLoad(std::string_view path) {
        Asset* asset = TryLoadAsset(path);
        T* typed = dynamic_cast<T*>(asset);
        if (asset && !typed) ReportWrongType(path);
        return typed;
    }
    static Asset& LoadAsset(std::string_view path);
    static Asset* TryLoadAsset(std::string_view path);

    /// The whole text of a content file; throws ContentError when it cannot be read.
    static std::string ReadText(const std::filesystem::path& relative);
    static void Reset();

private:
    static std::runtime_error WrongType(std::string_view path);
    static void ReportWrongType(std::string_view path);
};

/// A template: a tree of objects in content, instantiated whole, with its own references remapped.
class Template final : public Asset {
public:
    Template();
    ~Template() override;
    /// The parsed file, for the builder.
    const void* Json() const { return _json.get(); }
    const std::string& File() const { return _file; }

private:
    friend class Resources;
    friend struct TemplateLoading;
    std::shared_ptr<const void> _json;
    std::string _file;
};

}  // namespace engine
