/*
 * Turns JSON descriptions into models, materials and textures, and caches what it loads by path.
 * Model::Parse reads materials, then bones, then parts, since parts refer to both; it builds each
 * part's shape twice, full and coarse, places it, weights it to a bone if there is a skeleton, and
 * joins the results into one mesh with an index range per material. Reader checks the values on
 * the way and reports a bad one as a ContentError with file and key path. RenderAssets supplies
 * the text, and Parse calls back into it for materials and textures kept in files of their own.
 */
#include "engine/render/model.h"

#include "engine/render/shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

namespace engine {

using Json = nlohmann::json;

// Turns about z first, then x, then y, because the rightmost factor acts on a vector first. With
// (90, 90, 0), +z swings to -y about x, and the turn about y then leaves it there.
glm::quat EulerDegrees(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {

/// Reads values out of one JSON object, naming the file and the key path in every error.
class Reader {
public:
    /// `path` is where the object sits in the file, such as "parts[2]"; empty for the top.
    Reader(const Json& json, std::string file, std::string path)
        : _json(json), _file(std::move(file)), _path(std::move(path)) {
        // Checked on construction so that the lookups below can assume an object.
        if (!_json.is_object()) Fail("expected an object");
    }

    [[noreturn]] void Fail(std::string_view what) const { throw ContentError(_file, "", _path, std::string(what)); }
    [[noreturn]] void Fail(std::string_view key, std::string_view what) const {
        throw ContentError(_file, "", Child(key), std::string(what));
    }
    const std::string& File() const { return _file; }
    // Builds the path shown in errors: key "size" in "parts[2]" gives "parts[2].size", and at the
    // top of the file just "size".
    std::string Child(std::string_view key) const {
        return _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
    }
    bool Has(std::string_view key) const { return _json.contains(key); }
    // The key has to be present, or the JSON library's own exception escapes without file and
    // path; call Has first.
    const Json& Raw(std::string_view key) const { return _json.at(key); }

    /// Throws for a key that is not in `known`.
    void OnlyKeys(std::initializer_list<std::string_view> known) const {
        // Without this a misspelt key would silently leave its setting at the fallback. A newly
        // supported key must also join its caller's list.
        for (const auto& [key, value] : _json.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) Fail(key, "unknown key");
        }
    }

    // The fallback covers only an absent key. A key that is there with the wrong type, null
    // included, is an error, and the other typed readers below follow the same rule.
    float Number(std::string_view key, float fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = _json.at(key);
        if (!value.is_number()) Fail(key, "expected a number");
        return value.get<float>();
    }
    float RequiredNumber(std::string_view key) const {
        if (!Has(key)) Fail(key, "missing");
        return Number(key, 0.0f);
    }
    int Integer(std::string_view key, int fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = _json.at(key);
        // A value written as 24.0 is stored as floating point and is refused here; it has to be
        // written 24.
        if (!value.is_number_integer()) Fail(key, "expected a whole number");
        return value.get<int>();
    }
    bool Flag(std::string_view key, bool fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = _json.at(key);
        if (!value.is_boolean()) Fail(key, "expected true or false");
        return value.get<bool>();
    }
    std::string Text(std::string_view key, std::string fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = _json.at(key);
        if (!value.is_string()) Fail(key, "expected a string");
        return value.get<std::string>();
    }
    template <int N>
    glm::vec<N, float> Vector(std::string_view key, glm::vec<N, float> fallback) const {
        if (!Has(key)) return fallback;
        return ToVector<N>(_json.at(key), key);
    }
    // Takes the value apart from its key so that Points can check one element of a list and still
    // name it, as in "points[3]".
    template <int N>
    glm::vec<N, float> ToVector(const Json& value, std::string_view key) const {
        if (!value.is_array() || value.size() != std::size_t(N) ||
            !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
            Fail(key, fmt::format("expected {} numbers", N));
        glm::vec<N, float> result;
        for (int i = 0; i < N; ++i) result[i] = value[std::size_t(i)].get<float>();
        return result;
    }
    /// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with channels 0 to 1.
    glm::vec4 Color(std::string_view key, glm::vec4 fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = _json.at(key);
        if (value.is_string()) {
            std::string text = value.get<std::string>();
            if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(key, "expected #rrggbb or #rrggbbaa");
            glm::vec4 color{1.0f};
            // Each step reads the two digits after position i, so "#ff8000" gives 1, 128 / 255 =
            // 0.502 and 0 from i = 0, 2 and 4. With seven characters the loop ends there and alpha
            // stays 1; nine characters fill it from i = 6.
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                char* end = nullptr;
                std::string pair = text.substr(i + 1, 2);
                long channel = std::strtol(pair.c_str(), &end, 16);
                // strtol stops at the first character it can't use, so a pair such as "g0" leaves
                // `end` short of the terminator.
                if (*end != '\0') Fail(key, "expected hexadecimal digits");
                color[int(i / 2)] = float(channel) / 255.0f;
            }
            return color;
        }
        // Three numbers mean an opaque colour. Anything else has to be four numbers, so the error
        // asks for four even when three would do. Channels given as numbers are not clamped here.
        if (value.is_array() && value.size() == 3) return {ToVector<3>(value, key), 1.0f};
        return ToVector<4>(value, key);
    }
    template <int N>
    std::vector<glm::vec<N, float>> Points(std::string_view key, std::size_t minimum) const {
        if (!Has(key)) Fail(key, "missing");
        const Json& value = _json.at(key);
        if (!value.is_array() || value.size() < minimum) Fail(key, fmt::format("expected {} or more points", minimum));
        std::vector<glm::vec<N, float>> points;
        for (std::size_t i = 0; i < value.size(); ++i)
            points.push_back(ToVector<N>(value[i], fmt::format("{}[{}]", key, i)));
        return points;
    }

private:
    // Held by reference: the JSON value must outlive the reader.
    const Json& _json;
    std::string _file;
    std::string _path;
};

// Rethrows the library's parse error as a ContentError, so that callers see one kind of error for
// bad syntax and bad values alike.
Json ParseJson(std::string_view text, const std::string& source) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw ContentError(source, "", "", fmt::format("not JSON: {}", error.what()));
    }
}

// Fills a material from its JSON object. Settings such as gloss and rim keep the value the
// material came with when their key is absent, while colours, tiling, shader and blend are set to
// the defaults given here.
void ReadMaterial(const Reader& in, Material& material, RenderAssets& assets) {
    in.OnlyKeys({"color", "gloss", "rim", "shader", "blend", "emission", "texture", "tiling", "doubleSided",
                 "castShadows", "receiveShadows", "fog", "dissolveEdgeColor", "dissolveEdgeWidth"});
    material.values.baseColor = in.Color("color", glm::vec4(1.0f));
    material.values.emission = glm::vec3(in.Color("emission", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
    material.values.mainTexST = in.Vector<4>("tiling", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    material.gloss = in.Number("gloss", material.gloss);
    material.rim = in.Number("rim", material.rim);
    std::string shader = in.Text("shader", "lit");
    if (shader == "lit")
        material.shader = ShaderKind::Lit;
    else if (shader == "unlit")
        material.shader = ShaderKind::Unlit;
    else
        in.Fail("shader", fmt::format("unknown shader '{}' (lit, unlit)", shader));
    std::string blend = in.Text("blend", "opaque");
    if (blend == "opaque")
        material.blend = BlendMode::Opaque;
    else if (blend == "transparent")
        material.blend = BlendMode::Transparent;
    else if (blend == "additive")
        material.blend = BlendMode::Additive;
    else
        in.Fail("blend", fmt::format("unknown blend '{}' (opaque, transparent, additive)", blend));
    if (in.Has("texture")) {
        try {
            // The material gets a bare pointer. The texture is kept alive by the cache in
            // `assets`, which therefore has to outlive the material.
            material.mainTexture = assets.LoadTexture(in.Text("texture", "")).get();
        } catch (const std::exception& error) {
            // Reports a failed load against this material's key, so the message says which
            // material asked for the texture and not only which texture failed.
            in.Fail("texture", error.what());
        }
    }
    material.doubleSided = in.Flag("doubleSided", material.doubleSided);
    // The default depends on whether the material is transparent, so this comes after the blend
    // mode is set.
    material.castShadows = in.Flag("castShadows", !material.IsTransparent());
    material.receiveShadows = in.Flag("receiveShadows", material.receiveShadows);
    material.fog = in.Flag("fog", material.fog);
    material.dissolveEdgeColor = glm::vec3(in.Color("dissolveEdgeColor", glm::vec4(material.dissolveEdgeColor, 1)));
    material.dissolveEdgeWidth = in.Number("dissolveEdgeWidth", material.dissolveEdgeWidth);
}

/// How finely a part is divided: as authored, or coarse, with about half the divisions round each curve.
enum class Detail : std::uint8_t { Full, Coarse };

// Reads only the keys its shape uses and builds the shape around its own origin; the caller
// applies position, rotation and scale. Calling it once per detail level reads the same JSON
// again, so both levels differ only in their division counts.
MeshData BuildShape(const Reader& part, Detail detail) {
    // An authored count of divisions, halved for the coarse shape but never below `least` (nor above the count).
    const auto divisions = [&](std::string_view key, int fallback, int least) {
        int authored = part.Integer(key, fallback);
        // For `least` 8, a count of 24 becomes 12, 10 becomes 8 because half would be 5, and 6
        // stays 6 since the coarse shape may not exceed the authored one. Adding 1 rounds odd
        // counts up: 5 halves to 3.
        return detail == Detail::Full ? authored : glm::min(authored, glm::max(least, (authored + 1) / 2));
    };
    std::string shape = part.Text("shape", "");
    if (shape == "rounded_box")
        return RoundedBox(part.Vector<3>("size", glm::vec3(1.0f)), part.Number("radius", 0.1f),
                          divisions("segments", 3, 1));
    if (shape == "sphere")
        return Sphere(part.Number("radius", 0.5f), divisions("segments", 24, 8), divisions("rings", 12, 4));
    if (shape == "capsule")
        return Capsule(part.Number("radius", 0.5f), part.Number("height", 2.0f), divisions("segments", 20, 8),
                       divisions("rings", 5, 2));
    if (shape == "cylinder")
        return Cylinder(part.Number("radius", 0.5f), part.Number("height", 1.0f), part.Number("bevel", 0.0f),
                        divisions("segments", 24, 8));
    if (shape == "cone")
        return Cone(part.Number("radius", 0.5f), part.Number("height", 1.0f), divisions("segments", 24, 8));
    if (shape == "lathe") return Lathe(part.Points<2>("profile", 2), divisions("segments", 24, 8));
    if (shape == "extrusion")
        return Extrusion(part.Points<2>("outline", 3), part.Number("depth", 0.2f), part.Number("bevel", 0.0f),
                         divisions("bevelSegments", 2, 1));
    if (shape == "tube") {
        std::vector<glm::vec3> points = part.Points<3>("points", 2);
        std::vector<glm::vec3> smooth;
        // The authored points go through SmoothPath before the tube is built along the result, so
        // "smooth" sets divisions along the length and "sides" those round it. By default the
        // coarse tube uses 3 and 6 in place of 6 and 10.
        SmoothPath(points, divisions("smooth", 6, 2), smooth);
        TubeShape tube;
        glm::vec2 radius{0.1f};
        // A radius may be one number for an even tube or a pair [start, end] for a tapering one.
        // The type is tested first because Number would refuse an array and Vector a number.
        if (part.Has("radius") && part.Raw("radius").is_array())
            radius = part.Vector<2>("radius", radius);
        else
            radius = glm::vec2(part.Number("radius", 0.1f));
        tube.startRadius = radius.x;
        tube.endRadius = radius.y;
        tube.sides = divisions("sides", 10, 6);
        tube.caps = part.Flag("caps", true);
        MeshData mesh;
        AppendTube(mesh, smooth, tube);
        return mesh;
    }
    // Also reached when "shape" is absent, as the empty name matches none of the cases.
    part.Fail("shape", fmt::format("unknown shape '{}' (rounded_box, sphere, capsule, cylinder, cone, lathe, "
                                   "extrusion, tube)",
                                   shape));
}

/// Distance along a bone from its head, and the bone's length, for the bone-to-bone blend at joints.
struct BoneSegment {
    glm::vec3 head{0.0f};
    glm::vec3 tail{0.0f};
    // Index of the child whose head serves as the tail, or -1 when the bone has no children and
    // the tail is estimated.
    int child = -1;
};

// Finds the line a part's vertices are measured along, in model space. A bone stores no tail, so
// the head of a direct child stands in; where several children branch off, the one nearest the
// part's centre is taken, because that is the joint the part is likeliest to reach.
BoneSegment SegmentOf(const Skeleton& skeleton, int bone, glm::vec3 partCenter) {
    BoneSegment segment;
    segment.head = glm::vec3(skeleton.BindModel(bone)[3]);
    float best = 1e30f;
    for (std::size_t i = 0; i < skeleton.BoneCount(); ++i) {
        if (skeleton.Parent(int(i)) != bone) continue;
        glm::vec3 head = glm::vec3(skeleton.BindModel(int(i))[3]);
        float distance = glm::distance(head, partCenter);
        if (distance < best) {
            best = distance;
            segment.child = int(i);
            segment.tail = head;
        }
    }
    // With no child the tail is put as far beyond the part's centre as the head is before it: a
    // head at y = 1 and a centre at y = 1.25 give a tail at y = 1.5.
    if (segment.child < 0) segment.tail = segment.head + (partCenter - segment.head) * 2.0f;
    return segment;
}

/// Weights a part's vertices to its bone, blending smoothly into the parent near the bone's head and into the
/// nearest child near its tail, over `blend` metres.
void WeightVertices(MeshData& mesh, const Skeleton& skeleton, int bone, float blend, glm::vec3 partCenter) {
    // Bone heads come from the bind pose in model space, so the vertices must already be placed by
    // the part's transform.
    BoneSegment segment = SegmentOf(skeleton, bone, partCenter);
    int parent = skeleton.Parent(bone);
    glm::vec3 axis = segment.tail - segment.head;
    float length = glm::length(axis);
    for (Vertex& vertex : mesh.vertices) {
        // Metres from the head along the bone, negative before the head and above `length` past
        // the tail. A segment too short to have a direction would divide by about zero, so a fixed
        // value is used.
        float along = length > 1e-5f ? glm::dot(vertex.position - segment.head, axis / length) : 0.5f;
        // Falls from 0.5 at `blend` before the head to 0 at `blend` beyond it. With a blend of
        // 0.12, a vertex level with the head has smoothstep 0.5 and so gives 0.25 to the parent,
        // stored as 64, which leaves 191 for its own bone. The child's share mirrors this at the
        // tail.
        float toParent = parent >= 0 && blend > 0.0f ? 0.5f * (1.0f - glm::smoothstep(-blend, blend, along)) : 0.0f;
        float toChild =
            segment.child >= 0 && blend > 0.0f ? 0.5f * glm::smoothstep(length - blend, length + blend, along) : 0.0f;
        float own = 1.0f - toParent - toChild;
        auto byte = [](float w) { return std::uint8_t(glm::clamp(w, 0.0f, 1.0f) * 255.0f + 0.5f); };
        vertex.bones[0] = std::uint8_t(bone);
        // A missing parent or child is replaced by the bone itself, so the slot holds a valid
        // index even though its weight is 0.
        vertex.bones[1] = std::uint8_t(parent >= 0 ? parent : bone);
        vertex.bones[2] = std::uint8_t(segment.child >= 0 ? segment.child : bone);
        vertex.bones[3] = 0;
        vertex.weights[1] = byte(toParent);
        vertex.weights[2] = byte(toChild);
        vertex.weights[3] = 0;
        // Takes the remainder instead of rounding a third number, so the weights add up to exactly
        // 255. It can't go below zero: the parent's share falls along the bone as the child's
        // rises, and together they stay within 0.5, or 128 as bytes.
        vertex.weights[0] = std::uint8_t(255 - vertex.weights[1] - vertex.weights[2]);
        (void)own;
    }
}

}  // namespace

// The index returned is also the number of the mesh's index range for that material. Names need
// not be unique, as an inline material is named after its part; the first match wins, and -1 means
// none.
int Model::FindMaterial(std::string_view name) const {
    for (std::size_t i = 0; i < _materials.size(); ++i)
        if (_materials[i]->Name() == name) return int(i);
    return -1;
}

std::shared_ptr<Model> Model::Parse(std::string_view text, const std::string& source, RenderAssets& assets) {
    Json json = ParseJson(text, source);
    Reader root(json, source, "");
    root.OnlyKeys({"materials", "bones", "parts"});
    auto model = std::make_shared<Model>();
    model->_source = source;

    // Holds the file's own materials while parts are read. One that no part uses never reaches the
    // model.
    std::unordered_map<std::string, std::shared_ptr<Material>> named;
    if (root.Has("materials")) {
        const Json& materials = root.Raw("materials");
        if (!materials.is_object()) root.Fail("materials", "expected an object of named materials");
        for (const auto& [name, value] : materials.items()) {
            auto material = std::make_shared<Material>(name);
            ReadMaterial(Reader(value, source, fmt::format("materials.{}", name)), *material, assets);
            named[name] = material;
        }
    }

    if (root.Has("bones")) {
        const Json& bones = root.Raw("bones");
        if (!bones.is_array()) root.Fail("bones", "expected a list");
        model->_skeleton.emplace();
        for (std::size_t i = 0; i < bones.size(); ++i) {
            Reader bone(bones[i], source, fmt::format("bones[{}]", i));
            bone.OnlyKeys({"name", "parent", "position", "rotation"});
            std::string name = bone.Text("name", "");
            if (name.empty()) bone.Fail("name", "missing");
            int parent = -1;
            if (bone.Has("parent")) {
                // Find sees only the bones added so far, so parents must be listed before their
                // children. That also rules out cycles.
                parent = model->_skeleton->Find(bone.Text("parent", ""));
                if (parent < 0) bone.Fail("parent", "names no earlier bone");
            }
            // Positions are given in model space, which is easier to author; the skeleton keeps them local.
            glm::vec3 position = bone.Vector<3>("position", glm::vec3(0.0f));
            BoneTransform bind;
            bind.rotation = EulerDegrees(bone.Vector<3>("rotation", glm::vec3(0.0f)));
            glm::vec3 parentPosition = parent >= 0 ? glm::vec3(model->_skeleton->BindModel(parent)[3]) : glm::vec3(0);
            glm::quat parentRotation =
                parent >= 0 ? glm::quat_cast(model->_skeleton->BindModel(parent)) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            // Takes the offset from the parent into the parent's own axes. Under an unrotated
            // parent at (0, 1, 0), a bone authored at (0, 1.5, 0) is stored as (0, 0.5, 0).
            bind.position = glm::inverse(parentRotation) * (position - parentPosition);
            // Rotation is authored in model space as well, so the parent's is taken out here;
            // without this it would be applied twice.
            bind.rotation = glm::inverse(parentRotation) * bind.rotation;
            try {
                model->_skeleton->AddBone(name, parent, bind);
            } catch (const std::invalid_argument& error) {
                // Gives the skeleton's complaint the file and the bone's place in the list.
                bone.Fail(error.what());
            }
        }
        // The limit also keeps bone indices within the single byte that a vertex has for each.
        if (model->_skeleton->BoneCount() > 64) root.Fail("bones", "more than 64 bones");
    }

    if (!root.Has("parts") || !root.Raw("parts").is_array() || root.Raw("parts").empty())
        root.Fail("parts", "expected a list of one or more parts");
    const Json& parts = root.Raw("parts");
    // Runs in step with the model's `_materials`: entry k holds the triangles of material k and
    // becomes index range k of the mesh.
    std::vector<std::array<MeshData, 2>> byMaterial;  ///< Full and coarse triangles of each material.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Reader part(parts[i], source, fmt::format("parts[{}]", i));
        part.OnlyKeys({"shape",   "size",     "radius",        "segments", "rings",  "height", "bevel", "profile",
                       "outline", "depth",    "bevelSegments", "points",   "smooth", "sides",  "caps",  "material",
                       "color",   "position", "rotation",      "scale",    "bone",   "blend",  "name"});
        std::shared_ptr<Material> material;
        if (!part.Has("material")) part.Fail("material", "missing");
        if (part.Raw("material").is_string()) {
            std::string name = part.Text("material", "");
            // The file's own materials are looked up first, so one of them hides a material file
            // of the same name.
            if (auto found = named.find(name); found != named.end())
                material = found->second;
            else if (name.ends_with(".json"))
                material = assets.LoadMaterial(name);
            else
                part.Fail("material", fmt::format("no material named '{}'", name));
        } else {
            // An inline material is a new object for each part, so two parts with identical inline
            // settings still get separate ranges. Parts that should share a range have to use a
            // named material or a material file.
            material = std::make_shared<Material>(fmt::format("part{}", i));
            ReadMaterial(Reader(part.Raw("material"), source, part.Child("material")), *material, assets);
        }
        glm::vec3 position = part.Vector<3>("position", glm::vec3(0.0f));
        // Scale acts first, then rotation, then translation, so the scale follows the part's own
        // axes and "position" is where its origin ends up.
        glm::mat4 transform = glm::translate(glm::mat4(1.0f), position) *
                              glm::mat4_cast(EulerDegrees(part.Vector<3>("rotation", glm::vec3(0.0f)))) *
                              glm::scale(glm::mat4(1.0f), part.Vector<3>("scale", glm::vec3(1.0f)));
        // Stays -1 in a model without a skeleton, which skips weighting below. With a skeleton, a
        // part has to name one of its bones.
        int bone = -1;
        if (model->_skeleton) {
            std::string boneName = part.Text("bone", "");
            bone = model->_skeleton->Find(boneName);
            if (bone < 0) part.Fail("bone", fmt::format("no bone named '{}'", boneName));
        } else if (part.Has("bone")) {
            part.Fail("bone", "the model has no bones");
        }
        // Compares pointers, not names or settings. Named materials and cached material files hand
        // out the same pointer each time, which is what merges their parts into one range.
        auto slot = std::find(model->_materials.begin(), model->_materials.end(), material);
        if (slot == model->_materials.end()) {
            model->_materials.push_back(material);
            byMaterial.emplace_back();
            // push_back may have moved the list's storage, so the iterator is taken afresh.
            slot = model->_materials.end() - 1;
        }
        for (Detail detail : {Detail::Full, Detail::Coarse}) {
            MeshData placed;
            // The part's colour is multiplied into the vertices, so parts of different colours can
            // share a material and its range.
            placed.Append(BuildShape(part, detail), transform, part.Color("color", glm::vec4(1.0f)));
            // Has to follow the placement above, as weights are measured in model space. The
            // part's position serves as its centre.
            if (bone >= 0) WeightVertices(placed, *model->_skeleton, bone, part.Number("blend", 0.12f), position);
            // The vertex has one byte for its range, so the number stops at 255 instead of
            // wrapping round to 0.
            auto range = std::uint8_t(glm::min(slot - model->_materials.begin(), std::ptrdiff_t(255)));
            for (Vertex& vertex : placed.vertices) vertex.part = range;
            byMaterial[std::size_t(slot - model->_materials.begin())][std::size_t(detail)].Append(placed,
                                                                                                  glm::mat4(1.0f));
        }
    }
    // Both shapes keep one range per material, in the same order.
    const auto join = [&](Detail detail) {
        MeshData all;
        std::vector<SubMesh> ranges;
        for (const auto& data : byMaterial) {
            auto first = std::uint32_t(all.indices.size());
            all.Append(data[std::size_t(detail)], glm::mat4(1.0f));
            ranges.push_back({first, std::uint32_t(all.indices.size()) - first});
        }
        Mesh mesh(all);
        // Must follow the constructor, whose upload sets a single range over the whole mesh.
        mesh.SetSubMeshes(std::move(ranges));
        return mesh;
    };
    model->_mesh = join(Detail::Full);
    // Set after the assignment above, which replaces the mesh's coarse shape along with everything
    // else.
    model->_mesh.SetCoarse(std::make_unique<Mesh>(join(Detail::Coarse)));
    model->_bounds = model->_mesh.LocalBounds();
    if (model->_skeleton) {
        // The bounds come from the bind pose, and bones can carry vertices outside it. Each side
        // is therefore moved out by 35% of the longest extent: a model measuring 1 by 2 by 0.5
        // grows by 0.7 in each direction.
        glm::vec3 size = model->_bounds.max - model->_bounds.min;
        float reach = glm::max(size.x, glm::max(size.y, size.z)) * 0.35f;
        model->_bounds.min -= reach;
        model->_bounds.max += reach;
        model->_mesh.SetLocalBounds(model->_bounds);
    }
    return model;
}

RenderAssets::RenderAssets(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

std::string RenderAssets::ReadText(const std::string& path) const {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(_root / path, std::ios::binary);
    if (!file) throw ContentError(path, "", "", fmt::format("cannot open the file under {}", _root.string()));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The cache key is the path exactly as given, so two spellings of one path load twice. A load that
// throws stores nothing, and the next call tries again.
std::shared_ptr<const Model> RenderAssets::LoadModel(const std::string& path) {
    if (auto found = _models.find(path); found != _models.end()) return found->second;
    std::shared_ptr<const Model> model = Model::Parse(ReadText(path), path, *this);
    _models[path] = model;
    return model;
}

std::shared_ptr<Material> RenderAssets::ParseMaterial(std::string_view text, const std::string& source) {
    Json json = ParseJson(text, source);
    // The file name without folder or extension becomes the material's name: "materials/red.json"
    // gives "red".
    std::string name = std::filesystem::path(source).stem().string();
    auto material = std::make_shared<Material>(name);
    ReadMaterial(Reader(json, source, ""), *material, *this);
    return material;
}

// Callers asking for the same path share one material that can be changed, so a change made
// through one of them shows for all.
std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path) {
    if (auto found = _materials.find(path); found != _materials.end()) return found->second;
    std::shared_ptr<Material> material = ParseMaterial(ReadText(path), path);
    _materials[path] = material;
    return material;
}

namespace {

// Draws a built-in texture pixel by pixel. The pixels start as opaque white; "tiles" darkens the
// colour and leaves alpha full, while the other patterns write only alpha, so they take their
// colour from whatever they are multiplied with.
Texture MakeBuiltin(std::string_view name) {
    const int size = name == "builtin:white" ? 4 : name == "builtin:tiles" || name == "builtin:pill" ? 128 : 64;
    std::vector<std::uint8_t> pixels(std::size_t(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1 to 1, with the half-pixel offset keeping the pattern
            // symmetric: at size 64 the first column lies at -0.984 and the last at 0.984.
            glm::vec2 p = (glm::vec2(x, y) + 0.5f) / float(size) * 2.0f - 1.0f;
            float alpha = 1.0f;
            if (name == "builtin:dot") {
                float r = glm::length(p);
                alpha = glm::clamp(1.0f - r, 0.0f, 1.0f);
                // Smooths the linear falloff so that the dot has no visible peak or rim: halfway
                // out alpha is 0.5, and a quarter of the way out it is 0.84 instead of 0.75.
                alpha = alpha * alpha * (3.0f - 2.0f * alpha);
            } else if (name == "builtin:spark") {
                float r = glm::length(p);
                // The product x * y is small only near the axes, which draws a four-pointed star:
                // it reaches zero where |x * y| is 1/40. The second factor fades the arms out
                // towards the rim.
                float star = glm::max(0.0f, 1.0f - glm::abs(p.x * p.y) * 40.0f) * glm::max(0.0f, 1.0f - r);
                float core = glm::clamp(1.0f - r * 2.2f, 0.0f, 1.0f);
                alpha = glm::clamp(star + core, 0.0f, 1.0f);
            } else if (name == "builtin:tiles") {
                // Rounded tiles with a soft groove, two to a side, so that a tiling of 1 gives a checker.
                glm::vec2 cell = glm::fract((p * 0.5f + 0.5f) * 2.0f) * 2.0f - 1.0f;
                glm::vec2 corner = glm::max(glm::abs(cell) - 0.8f, 0.0f);
                // The edges are given in reverse so that the result falls from 1 on the tile to 0
                // in the groove. Midway along a tile's border the corner distance is 0.2, less
                // 0.08 is 0.12, so the shade there drops to 0.82.
                float groove = glm::smoothstep(0.12f, 0.0f, glm::length(corner) - 0.08f);
                bool dark = ((x * 2 / size) + (y * 2 / size)) % 2 == 1;
                float shade = (dark ? 0.9f : 1.0f) * (0.82f + 0.18f * groove);
                for (int c = 0; c < 3; ++c) pixels[std::size_t((y * size + x) * 4 + c)] = std::uint8_t(shade * 255.0f);
            } else if (name == "builtin:pill" || name == "builtin:disc") {
                // A capsule (or circle) with a one-texel soft edge, for UI bars and badges.
                glm::vec2 q = name == "builtin:pill" ? glm::vec2(glm::max(glm::abs(p.x) * 2.0f - 1.0f, 0.0f), p.y) : p;
                float distance = glm::length(q) - 1.0f;
                // One texel is 2 / size wide here, so alpha runs from 1 to 0 between 1 / size
                // inside the edge and 1 / size outside it, with 0.5 on the edge itself.
                alpha = glm::clamp(0.5f - distance * float(size) * 0.5f, 0.0f, 1.0f);
            } else if (name == "builtin:stripes") {
                // The cosine makes two full waves across the texture and peaks at both sides, so
                // the stripes join up when it repeats along x.
                float band = 0.5f + 0.5f * glm::cos(p.x * 3.14159265f * 2.0f);
                float across = 1.0f - glm::abs(p.y);
                alpha = glm::clamp((0.35f + 0.65f * band) * glm::sqrt(glm::max(across, 0.0f)), 0.0f, 1.0f);
            }
            std::uint8_t* pixel = &pixels[std::size_t((y * size + x) * 4)];
            pixel[3] = std::uint8_t(alpha * 255.0f + 0.5f);
        }
    // Dot and spark are single sprites, so they clamp and don't bleed in from the opposite edge;
    // the others may repeat.
    return Texture({size, size}, pixels,
                   name == "builtin:dot" || name == "builtin:spark" ? Texture::Wrap::Clamp : Texture::Wrap::Repeat);
}

}  // namespace

std::shared_ptr<const Texture> RenderAssets::LoadTexture(const std::string& path) {
    if (auto found = _textures.find(path); found != _textures.end()) return found->second;
    std::shared_ptr<const Texture> texture;
    if (path.starts_with("builtin:")) {
        // MakeBuiltin would return plain white for a name it doesn't know, so names are checked
        // here. A new pattern has to be added in both places.
        if (path != "builtin:white" && path != "builtin:dot" && path != "builtin:spark" && path != "builtin:stripes" &&
            path != "builtin:tiles" && path != "builtin:pill" && path != "builtin:disc")
            throw ContentError(path, "", "", "no such built-in texture");
        texture = std::make_shared<Texture>(MakeBuiltin(path));
    } else {
        texture = std::make_shared<Texture>(Texture::Load(_root / path));
    }
    _textures[path] = texture;
    return texture;
}

}  // namespace engine
