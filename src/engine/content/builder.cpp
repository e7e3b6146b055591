/*
 * Builds trees of SceneObjects from a scene file, a template or an existing object. The work runs
 * in two passes over one shared BuildState: FillObject or CopyTree creates objects and attaches
 * components while the references they read are queued, then BindRefs resolves the queue once the
 * targets exist. The Instantiate functions hand a tree to its parent or to the active scene only
 * after binding, so a reference that fails to bind throws before the tree joins a scene. Content
 * mistakes surface as ContentError with file, object and field.
 */
#include "engine/content/builder.h"

#include "engine/content/json_fields.h"
#include "engine/content/types.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {

// FillObject rejects other keys, while ApplyOverrides takes other keys as component selectors. A
// word added here can therefore no longer select a component type of the same name.
constexpr const char* kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                       "scale", "components", "children", "template", "set"};

struct BuildState {
    // Filled while components are read and emptied by BindRefs. Each entry points straight at a
    // field, so the owning component must stay alive, and the field must not move, until then.
    std::vector<PendingRef> refs;
    // The templates being expanded at this moment, outermost first; FillObject searches it to stop
    // endless nesting.
    std::vector<std::string> templateStack;
    Scene* scene = nullptr;  ///< for paths from the top; null when instantiating
};

struct Place {
    std::string file;
    SceneObject* context;  ///< references in this file are relative to it; null: from the top of the scene
};

// Being noreturn lets callers use a value right after its check, and lets LoadTemplate end its
// handlers without a return.
[[noreturn]] void Fail(const Place& place, const SceneObject* object, const std::string& field,
                       const std::string& message) {
    throw ContentError(place.file, object ? object->Path() : "", field, message);
}

// Each local starts with the object's present value, so an absent key keeps it. That is what lets
// a spec be laid over a template, and an override over both. Keys such as "components" are left to
// the callers.
void ReadObjectSettings(SceneObject& object, const json& spec, const Place& place) {
    ReadPlace readPlace{place.file, object.Path(), place.context, nullptr, nullptr};
    JsonReader reader(spec, readPlace, true);
    std::string name = object.Name(), tag = object.Tag();
    int layer = object.Layer();
    bool active = object.ActiveSelf();
    Vec3 position = object.Transform().LocalPosition();
    Quat rotation = object.Transform().LocalRotation();
    Vec3 scale = object.Transform().LocalScale();
    reader.Optional("name", name);
    reader.Optional("tag", tag);
    reader.Optional("layer", layer);
    reader.Optional("active", active);
    reader.Optional("position", position);
    reader.Optional("rotation", rotation);
    reader.Optional("scale", scale);
    // Checked before the setters run, so a layer of 32 throws with none of this spec's settings
    // applied.
    if (layer < 0 || layer > 31) Fail(place, &object, "layer", "a layer is 0 to 31");
    object.SetName(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.SetActive(active);  // the tree is not alive yet: only the flag changes
    object.Transform().SetLocalPosition(position);
    object.Transform().SetLocalRotation(rotation);
    object.Transform().SetLocalScale(scale);
}

// New components are read with `partial` false; overrides pass true, since they name just the
// fields to change on a component that is already filled. References are queued in `state`, not
// bound here.
void ReadComponent(Component& component, const json& spec, const Place& place, BuildState& state, bool partial) {
    ReadPlace readPlace{place.file, component.Owner().Path(), place.context, &state.refs, nullptr};
    JsonReader reader(spec, readPlace, partial);
    component.Describe(reader);
    // "type" is consumed by AddComponents to pick the class rather than by Describe, so it is
    // exempt from the check.
    reader.CheckUnknownKeys({"type"});
}

void FillObject(SceneObject& object, const json& spec, const Place& place, BuildState& state);

void AddComponents(SceneObject& object, const json& list, const Place& place, BuildState& state) {
    if (!list.is_array()) Fail(place, &object, "components", "expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& spec = list[i];
        std::string field = "components[" + std::to_string(i) + "]";
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
            Fail(place, &object, field, "a component needs \"type\"");
        std::string type = spec["type"].get<std::string>();
        std::unique_ptr<Component> component = ComponentTypes::Create(type);
        if (!component) Fail(place, &object, field, "unknown component type '" + type + "'");
        // Attached before it is read, because ReadComponent asks the component's owner for the
        // path used in error messages. The object owns the component from here on.
        Component& attached = object.Attach(std::move(component));
        ReadComponent(attached, spec, place, state, false);
    }
}

void AddChildren(SceneObject& object, const json& list, const Place& place, BuildState& state) {
    if (!list.is_array()) Fail(place, &object, "children", "expected a list of objects");
    for (const json& spec : list) {
        // "Object" is a placeholder: FillObject demands a name from the spec or takes one from the
        // template.
        SceneObject& child = SceneObject::Create("Object", object);
        FillObject(child, spec, place, state);
    }
}

// The selector is a type name with an optional zero-based position among components of that type.
// For "Light#1" the first Light compares 1 with 0 and lowers the index to 0, and the second Light
// is returned. Other types don't touch the index, because && stops before the decrement. Without
// '#' the first match wins; null means there is none.
Component* FindComponentByType(SceneObject& object, std::string_view selector) {
    std::string_view type = selector;
    int index = 0;
    if (size_t hash = selector.find('#'); hash != std::string_view::npos) {
        type = selector.substr(0, hash);
        index = std::atoi(std::string(selector.substr(hash + 1)).c_str());
    }
    for (const auto& component : object.Components())
        if (component->TypeName() == type && index-- == 0) return component.get();
    return nullptr;
}

// Each key of `overrides` is a path below the instance, with "" or "." for its root. Under it,
// object keys change the object itself and other keys select one of its components. References
// read here use the `place` of the file that holds the override, not the template's.
void ApplyOverrides(SceneObject& root, const json& overrides, const Place& place, BuildState& state) {
    if (!overrides.is_object()) Fail(place, &root, "set", "expected an object of paths");
    // nlohmann::json keeps object keys sorted, so overrides apply in key order, not in the order
    // they were written.
    for (const auto& [path, settings] : overrides.items()) {
        SceneObject* target = path.empty() || path == "." ? &root : root.FindChild(path);
        if (!target) Fail(place, &root, "set." + path, "no object at this path in the instance");
        if (!settings.is_object()) Fail(place, target, "set." + path, "expected an object");
        ReadObjectSettings(*target, settings, place);
        for (const auto& [key, value] : settings.items()) {
            // The capture is spelled `&key = key` because C++17 lambdas can't capture a structured
            // binding directly.
            if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys),
                             [&key = key](const char* k) { return key == k; }) != std::end(kObjectKeys)) {
                // ReadObjectSettings has already applied the plain settings, so the remaining
                // object keys need work only here. "components" and "children" add to what the
                // template made; they replace nothing.
                if (key == "components")
                    AddComponents(*target, value, place, state);
                else if (key == "children")
                    AddChildren(*target, value, place, state);
                else if (key == "template" || key == "set")
                    Fail(place, target, "set." + path + "." + key, "not allowed in an override");
                continue;
            }
            Component* component = FindComponentByType(*target, key);
            if (!component) Fail(place, target, "set." + path + "." + key, "no component '" + key + "' there");
            if (!value.is_object()) Fail(place, target, "set." + path + "." + key, "expected an object of fields");
            ReadComponent(*component, value, place, state, true);
        }
    }
}

// Rethrows a failure under the file and object that asked for the template, with the inner message
// kept in the text. ContentError is itself a std::exception, so its handler has to come first.
const Template& LoadTemplate(const std::string& path, const Place& place, SceneObject& object) {
    try {
        return Resources::Load<Template>(path);
    } catch (const ContentError& error) {
        Fail(place, &object, "template", std::string("template '") + path + "' failed: " + error.what());
    } catch (const std::exception& error) {
        Fail(place, &object, "template", error.what());
    }
}

// Fills an object that already exists, in layers: the template's content first, then this spec's
// settings, components and children, and "set" last. Later layers win, so the order matters. It
// recurses through AddChildren and through nested templates.
void FillObject(SceneObject& object, const json& spec, const Place& place, BuildState& state) {
    if (!spec.is_object()) Fail(place, &object, "", "an object is a JSON object, not " + std::string(spec.type_name()));
    for (const auto& [key, value] : spec.items())
        if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys),
                         [&key = key](const char* k) { return key == k; }) == std::end(kObjectKeys))
            Fail(place, &object, key, "unknown key");

    auto templateKey = spec.find("template");
    if (templateKey != spec.end()) {
        if (!templateKey->is_string()) Fail(place, &object, "template", "expected a template path");
        // The name is what follows the last slash: "props/crate" gives "crate". Without a slash,
        // rfind returns npos, and npos + 1 wraps to 0, which keeps the whole path.
        std::string path = templateKey->get<std::string>();
        // Until the template names it, the instance goes by the template's file name.
        object.SetName(path.substr(path.rfind('/') + 1));
        // Only templates still being expanded count. Two sibling children may use the same
        // template, since its path is popped once the first is filled.
        if (std::find(state.templateStack.begin(), state.templateStack.end(), path) != state.templateStack.end())
            Fail(place, &object, "template", "template '" + path + "' contains itself");
        const Template& source = LoadTemplate(path, place, object);
        state.templateStack.push_back(path);
        // The template's content fills this same object, not a child. The new Place makes
        // references written in the template relative to this instance and its errors name the
        // template's file.
        FillObject(object, *static_cast<const json*>(source.Json()), Place{source.File(), &object}, state);
        state.templateStack.pop_back();
    } else {
        // Required only without a template, which otherwise provides a name.
        if (!spec.contains("name")) Fail(place, &object, "name", "missing required field");
    }

    ReadObjectSettings(object, spec, place);
    if (auto components = spec.find("components"); components != spec.end())
        AddComponents(object, *components, place, state);
    if (auto children = spec.find("children"); children != spec.end()) AddChildren(object, *children, place, state);
    // Runs after children are added, so an override path can also reach a child listed in this
    // spec.
    if (auto overrides = spec.find("set"); overrides != spec.end()) {
        if (templateKey == spec.end()) Fail(place, &object, "set", "overrides need a template");
        ApplyOverrides(object, *overrides, place, state);
    }
}

// Tries three ways in order: '@' paths through the map of cloned objects, then paths relative to
// the reference's context, then paths from the top of the scene. Null means nothing was found, and
// BindRefs turns that into an error.
SceneObject* ResolvePath(const PendingRef& ref, Scene* scene,
                         const std::unordered_map<std::string, SceneObject*>* cloned, std::string_view path) {
    if (!path.empty() && path[0] == '@') {
        if (!cloned) return nullptr;
        auto found = cloned->find(std::string(path));
        return found == cloned->end() ? nullptr : found->second;
    }
    if (ref.context) {
        if (path.empty() || path == ".") return ref.context;
        return ref.context->FindChild(path);
    }
    return scene ? scene->Find(path) : nullptr;
}

// Must run after the whole tree is built, since a reference may name an object that comes later in
// the file. An unresolved reference throws and leaves the rest of the queue unbound.
void BindRefs(BuildState& state, const std::unordered_map<std::string, SceneObject*>* cloned = nullptr) {
    for (const PendingRef& ref : state.refs) {
        std::string_view path = ref.path;
        std::string_view type;
        // Splits off the part after the last colon: "Door/Hinge:Light" becomes path "Door/Hinge"
        // and type "Light". A path containing '#' is not split. Both views point into ref.path,
        // which outlives this pass of the loop.
        if (size_t colon = path.rfind(':');
            colon != std::string_view::npos && path.find('#') == std::string_view::npos) {
            type = path.substr(colon + 1);
            path = path.substr(0, colon);
        }
        SceneObject* object = ResolvePath(ref, state.scene, cloned, path);
        if (!object) throw ContentError(ref.file, ref.object, ref.field, "reference '" + ref.path + "' finds nothing");
        Object* target = nullptr;
        if (ref.slot.kind == Fields::RefSlot::Kind::SceneObject) {
            target = object;
        } else if (!type.empty() && std::all_of(type.begin(), type.end(), ::isdigit)) {
            // An all-digit type is a position in the component list: "@/0:1" takes the second
            // component of the object at "@/0". A position past the end leaves the target null and
            // fails below.
            size_t index = static_cast<size_t>(std::atoi(std::string(type).c_str()));
            if (index < object->Components().size()) target = object->Components()[index].get();
        } else {
            // Without a type, the first component that the slot accepts is taken; with one, its
            // type name must match as well.
            for (const auto& component : object->Components())
                if ((type.empty() || component->TypeName() == type) && ref.slot.accepts(component.get())) {
                    target = component.get();
                    break;
                }
        }
        // slot.set may cast without a check, so the target has to pass `accepts` before it is
        // stored.
        if (!target || !ref.slot.accepts(target))
            throw ContentError(
                ref.file, ref.object, ref.field,
                "reference '" + ref.path + "' finds no " +
                    (ref.slot.kind == Fields::RefSlot::Kind::SceneObject ? "object" : "component of the right type"));
        ref.slot.set(ref.slot.ref, target);
    }
    state.refs.clear();
}

}  // namespace

// The names keep the order of the file, and a missing or malformed list throws instead of giving
// an empty one.
ContentSceneSource::ContentSceneSource() {
    const std::string file = "config/build.json";
    json list = ParseJson(Resources::ReadText(file), file);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw ContentError(file, "", "scenes", "expected a list of scene names");
    for (const json& name : list["scenes"]) {
        if (!name.is_string()) throw ContentError(file, "", "scenes", "scene names are texts");
        _buildList.push_back(name.get<std::string>());
    }
}

std::unique_ptr<Scene> ContentSceneSource::Build(const std::string& name, int buildIndex) {
    const std::string file = "scenes/" + name + ".json";
    json spec = ParseJson(Resources::ReadText(file), file);
    if (!spec.is_object()) throw ContentError(file, "", "", "a scene is a JSON object");
    // "objects" is the one key a scene may have, so a misspelled key fails here by name.
    for (const auto& [key, value] : spec.items())
        if (key != "objects") throw ContentError(file, "", key, "unknown key");
    auto objects = spec.find("objects");
    if (objects == spec.end() || !objects->is_array())
        throw ContentError(file, "", "objects", "expected a list of objects");

    auto scene = std::make_unique<Scene>(name, buildIndex);
    BuildState state;
    state.scene = scene.get();
    // Top-level objects get a null context, so their references are looked up from the top of the
    // scene. Those inside a template get the instance as context from FillObject.
    for (const json& objectSpec : *objects) {
        auto root = std::make_unique<SceneObject>("Object");
        SceneObject& built = scene->Adopt(std::move(root));  // the scene is not active yet: nothing runs
        FillObject(built, objectSpec, Place{file, nullptr}, state);
    }
    // Waits for the last root, so the first object may refer to the last. If it throws, the
    // unique_ptr discards the scene.
    BindRefs(state);
    return scene;
}

namespace {

// Passes ownership on and returns the object in its new home. Callers bind references first,
// because components may start running here.
SceneObject& Bring(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    // The tree comes to life in its new place if that place is active.
    return parent ? parent->Adopt(std::move(root)) : Scenes::Active().Adopt(std::move(root));
}

}  // namespace

SceneObject& Instantiate(const Template& source, SceneObject* parent) {
    BuildState state;
    auto root = std::make_unique<SceneObject>("Object");
    // The new root is the context, so the template's references start from it. Until Bring, a
    // throw destroys the unfinished tree with `root`.
    FillObject(*root, *static_cast<const json*>(source.Json()), Place{source.File(), root.get()}, state);
    BindRefs(state);
    return Bring(std::move(root), parent);
}

SceneObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation, SceneObject* parent) {
    BuildState state;
    auto root = std::make_unique<SceneObject>("Object");
    FillObject(*root, *static_cast<const json*>(source.Json()), Place{source.File(), root.get()}, state);
    BindRefs(state);
    // Set while the root has no parent, so the pose is in world terms, and before Bring, so
    // components that wake up there already see it.
    root->Transform().SetLocalPose(position, rotation);
    SceneObject& object = Bring(std::move(root), nullptr);
    if (parent) object.Transform().SetParent(&parent->Transform(), true);
    return object;
}

namespace {

// Gives each object and component a text address by position. The root is "@", its second
// component "@:1", its third child "@/2" and that child's first component "@/2:0".
void IndexTree(const SceneObject& object, const std::string& path,
               std::unordered_map<const Object*, std::string>& index) {
    index[&object] = path;
    for (size_t c = 0; c < object.Components().size(); ++c)
        index[object.Components()[c].get()] = path + ":" + std::to_string(c);
    for (size_t i = 0; i < object.Children().size(); ++i)
        IndexTree(*object.Children()[i], path + "/" + std::to_string(i), index);
}

// Copies one object and recurses into its children, recording each copy in `cloned` under the
// address that IndexTree gave the original. BindRefs later uses that map to turn an address into
// the matching copy.
void CopyTree(const SceneObject& original, SceneObject& copy, const std::string& path,
              const std::unordered_map<const Object*, std::string>& index,
              std::unordered_map<std::string, SceneObject*>& cloned, BuildState& state) {
    cloned[path] = &copy;
    copy.SetName(original.Name());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    copy.Transform().SetLocalPosition(original.Transform().LocalPosition());
    copy.Transform().SetLocalRotation(original.Transform().LocalRotation());
    copy.Transform().SetLocalScale(original.Transform().LocalScale());
    for (const auto& component : original.Components()) {
        if (component->IsDestroying()) continue;
        std::unique_ptr<Component> made = ComponentTypes::Create(component->TypeName());
        if (!made)
            throw ContentError("", original.Path(), component->TypeName(),
                               "only registered component types can be copied");
        // Fields travel through JSON: Describe writes them from the original, then the same
        // Describe reads them into the new component. A field that Describe doesn't list keeps its
        // default in the copy.
        json fields;
        JsonWriter writer(fields, &index);
        component->Describe(writer);
        Component& attached = copy.Attach(std::move(made));
        ReadPlace place{"(copy)", copy.Path(), nullptr, &state.refs, &cloned};
        JsonReader reader(fields, place, true);
        attached.Describe(reader);
        attached.SetEnabled(component->Enabled());
    }
    // Child positions must be counted as in IndexTree, or addresses would lead to the wrong
    // copies.
    for (size_t i = 0; i < original.Children().size(); ++i) {
        const SceneObject& child = *original.Children()[i];
        SceneObject& childCopy = SceneObject::Create(child.Name(), copy);
        CopyTree(child, childCopy, path + "/" + std::to_string(i), index, cloned, state);
    }
}

}  // namespace

// The index has to cover the whole original before copying starts, since a component may refer to
// an object further down the tree. Binding waits likewise until `cloned` is complete.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<const Object*, std::string> index;
    IndexTree(original, "@", index);
    std::unordered_map<std::string, SceneObject*> cloned;
    BuildState state;
    auto root = std::make_unique<SceneObject>(original.Name());
    CopyTree(original, *root, "@", index, cloned, state);
    // Paths written into the copy name cloned objects ("@/0:1") and resolve among them.
    for (PendingRef& ref : state.refs) ref.context = nullptr;
    BindRefs(state, &cloned);
    return Bring(std::move(root), parent);
}

}  // namespace engine
