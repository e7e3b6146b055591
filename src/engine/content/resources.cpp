/*
 * Loads content on request, stores each asset under its path without extension and hands out the
 * stored object, so asking again gives the same one. A load tries the registered loaders first,
 * then the built-in handling of templates, then a JSON file whose "type" picks the asset class to
 * create and fill. Root folder, cache and the paths in progress share one static state; the
 * loaders sit in another, which Reset does not touch. Reading an asset can load others, so
 * LoadAsset may call itself through JsonReader.
 */
#include "engine/content/resources.h"

#include "engine/content/json_fields.h"
#include "engine/content/types.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"

#include <fstream>
#include <map>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

struct LoaderEntry {
    std::string prefix;
    std::string extension;
    Resources::Loader loader;
};

struct ResourceState {
    std::filesystem::path root;
    // The transparent comparison lets a string_view be looked up without building a string.
    // Holding assets by pointer keeps their addresses fixed however the map changes.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> cache;
    std::vector<std::string> loading;  ///< paths being loaded, to catch an asset that needs itself
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Loaders are registered once at start-up, like component types.
std::vector<LoaderEntry>& Loaders() {
    static std::vector<LoaderEntry> loaders;
    return loaders;
}

bool ValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The comparison includes the end of the text so that a trailing slash is caught: for "a/" the
    // last round sees an empty part and refuses it, as it does the middle of "a//b".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

struct TemplateLoading {
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file, const std::string& path) {
        auto made = std::make_unique<Template>();
        std::string relative = path + ".json";
        // Held as a pointer to const void, yet still destroyed as JSON, because the shared pointer
        // remembers how it was made.
        made->_json = std::make_shared<const json>(ParseJson(Resources::ReadText(relative), relative));
        made->_file = relative;
        (void)file;
        return made;
    }
};

Template::Template() = default;
Template::~Template() = default;

void Resources::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return State().root;
}

std::filesystem::path Resources::FindRoot(const std::filesystem::path& start) {
    std::error_code error;
    for (std::filesystem::path dir = std::filesystem::absolute(start, error); !dir.empty(); dir = dir.parent_path()) {
        std::filesystem::path candidate = dir / "content";
        // The marker file has to be there, so a folder that merely has the right name is passed
        // over and the search goes on upward.
        if (std::filesystem::exists(candidate / "config" / "build.json", error)) return candidate;
        // The top folder is its own parent, so without this the loop would never end.
        if (dir == dir.parent_path()) break;
    }
    return {};
}

void Resources::AddLoader(std::string prefix, std::string extension, Loader loader) {
    Loaders().push_back({std::move(prefix), std::move(extension), loader});
}

std::string Resources::ReadText(const std::filesystem::path& relative) {
    std::filesystem::path full = State().root / relative;
    // Binary mode keeps the bytes as they are, with no line ending conversion.
    std::ifstream in(full, std::ios::binary);
    if (!in) throw ContentError(relative.generic_string(), "", "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Asset& Resources::LoadAsset(std::string_view path) {
    ResourceState& state = State();
    if (auto found = state.cache.find(path); found != state.cache.end()) return *found->second;
    std::string key(path);
    if (!ValidPath(path)) throw ContentError(key, "", "", "not a content path");
    // If "a" needs "b" and "b" needs "a", the list holds both when "a" is asked for again, and
    // this throws instead of recursing forever.
    if (std::find(state.loading.begin(), state.loading.end(), key) != state.loading.end())
        throw ContentError(key + ".json", "", "", "the asset needs itself");

    state.loading.push_back(key);
    // Removes the path on return and on a throw alike. Nested loads have removed theirs by then,
    // so the last entry is this one.
    struct Unwind {
        ~Unwind() { State().loading.pop_back(); }
    } unwind;

    std::unique_ptr<Asset> asset;
    for (const LoaderEntry& entry : Loaders()) {
        // The first loader whose prefix matches decides, so the order of AddLoader calls matters
        // when prefixes overlap. If it returns null, the ways below are still tried.
        if (key.rfind(entry.prefix, 0) != 0) continue;
        asset = entry.loader(state.root / (key + entry.extension), key);
        break;
    }
    if (!asset && key.rfind("templates/", 0) == 0) asset = TemplateLoading::Load(state.root / (key + ".json"), key);
    if (!asset) {
        std::string file = key + ".json";
        json spec = ParseJson(ReadText(file), file);
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
            throw ContentError(file, "", "type", "an asset file names its \"type\"");
        std::string type = spec["type"].get<std::string>();
        asset = AssetTypes::Create(type);
        if (!asset) throw ContentError(file, "", "type", "unknown asset type '" + type + "'");
        // Set before the fields are read, so the path is already there during Describe; the line
        // after this block covers the other ways of loading.
        asset->_path = key;
        ReadPlace place{file, "", nullptr, nullptr, nullptr};
        JsonReader reader(spec, place);
        asset->Describe(reader);
        // "type" was read directly from the JSON above, so the reader never marked it as used.
        reader.CheckUnknownKeys({"type"});
    }
    asset->_path = key;
    Asset& stored = *asset;
    // Stored only once complete: a failed load leaves nothing behind, and the next request tries
    // again.
    state.cache.emplace(key, std::move(asset));
    return stored;
}

Asset* Resources::TryLoadAsset(std::string_view path) {
    try {
        return &LoadAsset(path);
    } catch (const std::exception& error) {
        Log::Warning("Resource '{}' could not be loaded: {}", path, error.what());
        return nullptr;
    }
}

std::runtime_error Resources::WrongType(std::string_view path) {
    return ContentError(std::string(path), "", "", "the asset is of another type");
}

void Resources::ReportWrongType(std::string_view path) {
    Log::Warning("Resource '{}' is of another type than asked for", path);
}

void Resources::Reset() {
    // Destroys the assets, so references handed out earlier must no longer be used. The root
    // folder stays set.
    State().cache.clear();
    State().loading.clear();
}

}  // namespace engine
