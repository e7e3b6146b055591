#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Builds scenes from content: objects made and references bound, nothing activated yet.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// The scenes by build index.
    virtual const std::vector<std::string>& BuildList() const = 0;
    /// Throws ContentError naming file, object and field when the scene is broken.
    virtual std::unique_ptr<Scene> Build(const std::string& name, int buildIndex) = 0;
};

enum class LoadMode { Single, Additive };

/// A scene load or unload under way. Activation can be held: the load then stops at progress 0.9.
class SceneOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowActivation() const { return _allowActivation; }
    void SetAllowActivation(bool allow) { _allowActivation = allow; }
    /// The loaded scene once done, or null (also after a failed load).
    Scene* Result() const { return _result; }
    const std::string& SceneName() const { return _name; }
    /// Raised once, when done.
    Event<SceneOperation&> Completed;

private:
    friend class Scenes;
    std::string _name;
    int _buildIndex = -1;
    LoadMode _mode = LoadMode::Single;
    bool _unload = false;
    bool _allowActivation = true;
    bool _done = false;
    float _progress = 0;
    Scene* _result = nullptr;
    std::unique_ptr<Scene> _built;
    Scene* _unloadTarget = nullptr;
};

/// The open scenes. Loads and unloads take effect at the start of a frame, never inside the call that asked.
class Scenes final {
public:
    static inline Event<Scene&> Loaded;
    static inline Event<std::string> Unloaded;  ///< the scene's name, after all of its OnDestroy calls

    static void SetSource(SceneSource* source);
    static const std::vector<std::string>& BuildList();
    /// Build index of a scene name, or -1.
    static int IndexOf(std::string_view name);

    static std::shared_ptr<SceneOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<SceneOperation> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<SceneOperation> UnloadAsync(Scene& scene);
    /// Loads at once; only for code that runs outside the frame, such as start-up and tests.
    static Scene& LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);

    /// A scene made in code, already active.
    static Scene& Create(std::string name);
    /// The scene that outlives every load: objects moved here are kept.
    static Scene& Kept();
    /// Moves a top-level object, with everything below it, into the kept scene.
    static void Keep(SceneObject& root);
    /// Where new top-level objects go when no scene is named.
    static Scene& Active();
    static void SetActive(Scene& scene);
    static Scene* Find(std::string_view name);
    static size_t Count();
    static Scene& At(size_t index);
    static bool IsBusy();

    /// Carries out queued loads and unloads. Called by the frame.
    static void RunFrame();
    /// Tears every scene down and starts with an empty kept scene.
    static void Reset();

private:
    static void Finish(SceneOperation& operation);
    static void TearDown(Scene& scene);
};

}  // namespace engine
