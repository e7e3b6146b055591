/*
 * Keeps the list of scenes and a first-in, first-out queue of loads and unloads. LoadAsync and
 * UnloadAsync only record a request; RunFrame carries it out, building through the source,
 * removing old scenes for a single load, activating the new one and then raising the events.
 * Single loads and unloads work from slot 1 up, which is how objects moved to the kept scene
 * outlive them.
 */
#include "engine/scene/scenes.h"

#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"

#include <deque>

namespace engine {
namespace {

struct SceneListState {
    SceneSource* source = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;  ///< [0] is the kept scene
    Scene* active = nullptr;
    std::deque<std::shared_ptr<SceneOperation>> queue;
    std::vector<std::string> emptyBuildList;
};

SceneListState& State() {
    static SceneListState state;
    return state;
}

}  // namespace

void Scenes::SetSource(SceneSource* source) {
    State().source = source;
}

const std::vector<std::string>& Scenes::BuildList() {
    return State().source ? State().source->BuildList() : State().emptyBuildList;
}

int Scenes::IndexOf(std::string_view name) {
    const auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SceneOperation> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    auto operation = std::make_shared<SceneOperation>();
    operation->_name = std::string(name);
    // A name outside the build list is queued all the same, with index -1; whether it loads is
    // settled when the source builds it.
    operation->_buildIndex = IndexOf(name);
    operation->_mode = mode;
    State().queue.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> Scenes::LoadAsync(int buildIndex, LoadMode mode) {
    const auto& list = BuildList();
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
        Log::Error("Scene build index {} is out of range 0..{}", buildIndex, static_cast<int>(list.size()) - 1);
        // Handed back already done and never queued, so RunFrame does not touch it. With three
        // scenes in the list, index 3 ends up here.
        auto failed = std::make_shared<SceneOperation>();
        failed->_done = true;
        failed->_progress = 1;
        return failed;
    }
    return LoadAsync(list[static_cast<size_t>(buildIndex)], mode);
}

std::shared_ptr<SceneOperation> Scenes::UnloadAsync(Scene& scene) {
    auto operation = std::make_shared<SceneOperation>();
    operation->_name = scene.Name();
    operation->_unload = true;
    operation->_unloadTarget = &scene;
    State().queue.push_back(operation);
    return operation;
}

// Runs the queue inside this call, so requests made earlier are carried out first. A failed build
// also counts as done but leaves no result, which becomes the exception.
Scene& Scenes::LoadNow(std::string_view name, LoadMode mode) {
    auto operation = LoadAsync(name, mode);
    while (!operation->IsDone()) RunFrame();
    if (!operation->Result()) throw std::runtime_error("Scene '" + std::string(name) + "' did not load");
    return *operation->Result();
}

Scene& Scenes::Create(std::string name) {
    SceneListState& state = State();
    state.scenes.push_back(std::make_unique<Scene>(std::move(name), -1));
    Scene& scene = *state.scenes.back();
    // Activated while still empty, so objects adopted later come to life as they join.
    scene.Activate();
    // Takes over from the scene in slot 0 or from none, but not from another active scene.
    if (!state.active || state.active == state.scenes.front().get()) state.active = &scene;
    return scene;
}

Scene& Scenes::Kept() {
    SceneListState& state = State();
    if (state.scenes.empty()) {
        state.scenes.push_back(std::make_unique<Scene>("Kept", -1));
        state.scenes.front()->Activate();
    }
    return *state.scenes.front();
}

void Scenes::Keep(SceneObject& root) {
    if (root.Parent()) {
        Log::Warning("Only a top-level object can be kept across loads, not '{}'", root.Path());
        return;
    }
    Scene* from = root.GetScene();
    Scene& kept = Kept();
    if (from == &kept || !from) return;
    // Release gives up ownership without tearing the object down, and Adopt then points the whole
    // tree at the kept scene. Null means the object was not among that scene's roots.
    std::unique_ptr<SceneObject> moved = from->Release(root);
    if (moved) kept.Adopt(std::move(moved));
}

Scene& Scenes::Active() {
    SceneListState& state = State();
    return state.active ? *state.active : Kept();
}

void Scenes::SetActive(Scene& scene) {
    State().active = &scene;
}

Scene* Scenes::Find(std::string_view name) {
    for (const auto& scene : State().scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

size_t Scenes::Count() {
    Kept();
    return State().scenes.size();
}

Scene& Scenes::At(size_t index) {
    Kept();
    return *CheckedAt(State().scenes, static_cast<int64_t>(index), "scene index");
}

bool Scenes::IsBusy() {
    return !State().queue.empty();
}

void Scenes::TearDown(Scene& scene) {
    SceneListState& state = State();
    for (const auto& root : scene.Roots()) Lifecycle::DestroyTreeNow(*root);
    // Copied because erasing the scene frees its name, and Unloaded is raised only after that.
    std::string name = scene.Name();
    auto it = std::find_if(state.scenes.begin(), state.scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (state.active == &scene) state.active = nullptr;
    if (it != state.scenes.end()) state.scenes.erase(it);
    // Falls back to the newest remaining scene: with kept, A and B in the list, tearing down an
    // active A makes B active. When only slot 0 is left this stays null and Active returns the
    // kept scene.
    if (!state.active && state.scenes.size() > 1) state.active = state.scenes.back().get();
    Unloaded.Raise(name);
}

// The state is set before the event, so a handler sees the operation as finished.
void Scenes::Finish(SceneOperation& operation) {
    operation._done = true;
    operation._progress = 1;
    operation.Completed.Raise(operation);
}

void Scenes::RunFrame() {
    SceneListState& state = State();
    Kept();
    // Operations run in order; a held load holds up the ones behind it.
    while (!state.queue.empty()) {
        // This copy keeps the operation alive after it is popped from the queue.
        std::shared_ptr<SceneOperation> operation = state.queue.front();
        if (operation->_unload) {
            // The search starts past slot 0, so a request to unload the kept scene removes
            // nothing. A target that is not found still completes its operation.
            auto it = std::find_if(state.scenes.begin() + 1, state.scenes.end(),
                                   [&](const auto& s) { return s.get() == operation->_unloadTarget; });
            if (it != state.scenes.end()) TearDown(**it);
            // Popped before Completed is raised, so a handler that calls LoadNow does not meet
            // this operation at the front again.
            state.queue.pop_front();
            Finish(*operation);
            continue;
        }
        // A held load passes here again on later calls with _built already set, so it is built
        // once and its progress rests at 0.9 until Finish.
        if (!operation->_built) {
            if (!state.source) {
                Log::Error("No scene source to load '{}' from", operation->_name);
                state.queue.pop_front();
                Finish(*operation);
                continue;
            }
            try {
                // Building comes before any teardown, so a load that throws leaves the current
                // scenes as they were.
                operation->_built = state.source->Build(operation->_name, operation->_buildIndex);
            } catch (const std::exception& error) {
                Log::Error("Scene '{}' failed to load: {}", operation->_name, error.what());
                state.queue.pop_front();
                Finish(*operation);
                continue;
            }
            operation->_progress = 0.9f;
        }
        if (!operation->_allowActivation) return;
        state.queue.pop_front();
        // Removes from the back down to slot 0: with kept, A and B, first B goes and then A.
        if (operation->_mode == LoadMode::Single)
            while (state.scenes.size() > 1) TearDown(*state.scenes.back());
        state.scenes.push_back(std::move(operation->_built));
        Scene& scene = *state.scenes.back();
        // The active scene and the result are set before activation, so OnCreate callbacks already
        // find the new scene through Active. Loaded follows once the objects have been activated.
        if (operation->_mode == LoadMode::Single || !state.active) state.active = &scene;
        operation->_result = &scene;
        scene.Activate();
        Loaded.Raise(scene);
        Finish(*operation);
    }
}

void Scenes::Reset() {
    SceneListState& state = State();
    // The event handlers are cleared further down, so Unloaded is still raised for these scenes.
    // Queued operations were dropped without Completed.
    state.queue.clear();
    while (state.scenes.size() > 1) TearDown(*state.scenes.back());
    if (!state.scenes.empty()) {
        // The kept scene is taken down by hand, without TearDown, so no Unloaded is raised for it.
        for (const auto& root : state.scenes.front()->Roots()) Lifecycle::DestroyTreeNow(*root);
        state.scenes.clear();
    }
    state.active = nullptr;
    Loaded.Clear();
    Unloaded.Clear();
    // Puts a fresh kept scene in slot 0 before other scenes can be added.
    Kept();
}

}  // namespace engine
