/*
 * Loads scenes and templates from JSON written to a folder by each test, and checks the resulting
 * objects, the error texts and the copying of object trees. Gadget and Slot declare their JSON
 * keys in Describe; the Content fixture registers Gadget and the "Ring" operation under the names
 * the JSON uses. Scene writes a scene with its build list and installs a new source, after which a
 * test either loads through Scenes or, by way of LoadError, builds from the source directly. The
 * copying test needs no source, as it creates its scene live and loads only a template.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/fields.h"
#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "support/content_folder.h"

#include <string>
#include <vector>

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// The strings are the spellings JSON uses, in the order of the enumerators. The unnamed namespace
// is closed around this line so that the macro expands at global scope.
LONGARM_ENUM(Mood, "Calm", "Angry");

namespace {

// A plain struct rather than a component: it is read as a list element, and errors name it by
// index, as in 'slots[0].id'.
struct Slot {
    std::string id;
    int price = 0;
    void Describe(engine::Fields& fields) {
        fields.Required("id", id);
        fields.Optional("price", price);
    }
};

/// Exercises every kind of field.
struct Gadget final : engine::Component {
    // These names are the keys a scene file may use; a key that is not described, such as "sped",
    // is an error. Only speed must be present, and the other members keep their initial values
    // when left out.
    void Describe(engine::Fields& fields) override {
        fields.Required("speed", speed);
        fields.Optional("count", count);
        fields.Optional("tint", tint);
        fields.Optional("offset", offset);
        fields.Optional("mood", mood);
        fields.Optional("slots", slots);
        fields.Optional("target", target);
        fields.Optional("partner", partner);
        fields.Optional("click", click);
    }
    float speed = 0;
    int count = 0;
    engine::Color tint;
    engine::Vec3 offset{0};
    Mood mood = Mood::Calm;
    std::vector<Slot> slots;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Gadget> partner;
    engine::OperationCall click;
};

class Content : public ::testing::Test {
protected:
    Content() {
        engine::ComponentTypes::Add<Gadget>("Gadget");
        // The operation writes into this fixture, so it must not be invoked after the test ends.
        // std::get<double> throws if the argument holds another type, so the 3 in a scene file has
        // to arrive as a double.
        engine::Operations::Add(
            "Ring", [this](const engine::Operations::Argument& argument) { rung = std::get<double>(argument); });
    }
    // Scene("level", ...) writes scenes/level.json and a build list of {"scenes": ["level"]}. The
    // files are written before the source is made, so they exist whenever it reads them. Scenes
    // receives a raw pointer while the fixture keeps ownership, so both must be replaced together.
    void Scene(const std::string& name, const std::string& text) {
        folder.Write("scenes/" + name + ".json", text);
        folder.Write("config/build.json", R"({"scenes": [")" + name + R"("]})");
        source = std::make_unique<engine::ContentSceneSource>();
        engine::Scenes::SetSource(source.get());
    }
    /// The message of the ContentError that loading the scene throws, or "" when it loads.
    std::string LoadError(const std::string& text) {
        Scene("broken", text);
        try {
            // Building directly from the source lets the ContentError arrive here. Another kind of
            // exception is not caught and fails the test.
            source->Build("broken", 0);
        } catch (const engine::ContentError& error) {
            return error.what();
        }
        return "";
    }

    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // app and outlives both the app and the source.
    testing_support::ContentFolder folder;
    engine::App app;
    std::unique_ptr<engine::ContentSceneSource> source;
    double rung = 0;
};

TEST_F(Content, LoadsFieldsBindsReferencesAndActivatesInFileOrder) {
    folder.Write("templates/lamp.json", R"({
        "name": "Lamp",
        "components": [{"type": "Gadget", "speed": 1, "target": "Bulb", "partner": "."}],
        "children": [{"name": "Bulb", "position": [0, 2, 0]}]
    })");
    // Player comes first yet refers to objects under Street, so references can be bound only once
    // the whole scene is built. In "set", the keys are paths from the instance's root, with "."
    // for the root itself: speed 9 replaces the template's 1, and Bulb becomes inactive.
    Scene("level", R"({"objects": [
        {"name": "Player", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Gadget", "speed": 2.5, "count": 7, "tint": "#ff8000", "offset": 2,
                         "mood": "Angry", "slots": [{"id": "a", "price": 5}, {"id": "b"}],
                         "target": "Street/Lamp/Bulb", "partner": "Street/Lamp",
                         "click": {"op": "Ring", "arg": 3}}]},
        {"name": "Street", "children": [
            {"template": "templates/lamp", "set": {"Bulb": {"active": false}, ".": {"Gadget": {"speed": 9}}}}
        ]}
    ]})");
    engine::Scene& scene = engine::Scenes::LoadNow("level");
    engine::SceneObject* player = scene.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Tag(), "Player");
    EXPECT_EQ(player->Layer(), 3);
    // A turn of 90 degrees about Y takes forward from +Z to +X.
    EXPECT_NEAR(player->Transform().Forward().x, 1.0f, 1e-5f);
    Gadget* gadget = player->GetComponent<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->speed, 2.5f);
    EXPECT_EQ(gadget->count, 7);
    EXPECT_EQ(gadget->tint, engine::Color::Hex(0xff8000));
    // A single number in the file fills all three components.
    EXPECT_EQ(gadget->offset, engine::Vec3(2));
    EXPECT_EQ(gadget->mood, Mood::Angry);
    ASSERT_EQ(gadget->slots.size(), 2u);
    EXPECT_EQ(gadget->slots[0].price, 5);
    EXPECT_EQ(gadget->slots[1].id, "b");
    engine::SceneObject* bulb = scene.Find("Street/Lamp/Bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_FALSE(bulb->ActiveSelf()) << "the instance's override holds";
    // Being inactive does not hide an object from references or from Find.
    EXPECT_EQ(gadget->target.TryGet(), bulb);
    Gadget* lampGadget = scene.Find("Street/Lamp")->GetComponent<Gadget>();
    EXPECT_EQ(gadget->partner.TryGet(), lampGadget);
    EXPECT_EQ(lampGadget->speed, 9.0f);
    EXPECT_EQ(lampGadget->target.TryGet(), bulb) << "template references are relative to the instance";
    EXPECT_EQ(lampGadget->partner.TryGet(), lampGadget);
    gadget->click.Invoke();
    EXPECT_EQ(rung, 3.0);
}

TEST_F(Content, ErrorsNameFileObjectAndField) {
    folder.Write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop"}]})");
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text is compared whole. In the first case the second comma is the 28th character,
    // counting from 1. In the last case the blame falls on the template's own file, because the
    // offending field stands there and not in the scene; the error also ends what would be endless
    // nesting.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",, } ]})", "scenes/broken.json: malformed JSON at line 1, column 28"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/broken.json: object 'A': field 'components[0]': unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "speed": 1, "sped": 2}]}]})",
         "scenes/broken.json: object 'A': field 'sped': unknown key"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget"}]}]})",
         "scenes/broken.json: object 'A': field 'speed': missing required field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "speed": "fast"}]}]})",
         "scenes/broken.json: object 'A': field 'speed': expected a number, got string \"fast\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "speed": 1, "target": "Ghost"}]}]})",
         "scenes/broken.json: object 'A': field 'target': reference 'Ghost' finds nothing"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "speed": 1, "slots": [{"price": 1}]}]}]})",
         "scenes/broken.json: object 'A': field 'slots[0].id': missing required field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "speed": 1, "mood": "Sad"}]}]})",
         "scenes/broken.json: object 'A': field 'mood': 'Sad' is none of: Calm, Angry"},
        {R"({"objects": [{"template": "templates/loop"}]})",
         "templates/loop.json: object 'Loop/loop': field 'template': template 'templates/loop' contains itself"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.text), c.expected) << c.text;
}

TEST_F(Content, CopiesRemapReferencesInsideTheTree) {
    folder.Write("templates/pair.json", R"({
        "name": "Pair",
        "components": [{"type": "Gadget", "speed": 4, "target": "Left", "partner": "Right"}],
        "children": [{"name": "Left"}, {"name": "Right", "components": [{"type": "Gadget", "speed": 1}]}]
    })");
    engine::Scene& scene = engine::Scenes::Create("Live");
    engine::SceneObject& outside = engine::SceneObject::Create("Outside", scene);
    engine::SceneObject& first = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/pair"));
    Gadget* original = first.GetComponent<Gadget>();
    // Both references that the template had bound inside the tree are replaced, leaving one empty
    // and one pointing outside it.
    original->partner = nullptr;
    original->target = &outside;
    engine::SceneObject& copy = engine::Instantiate(first);
    Gadget* copied = copy.GetComponent<Gadget>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 4.0f);
    EXPECT_EQ(copied->target.TryGet(), &outside) << "a reference out of the tree stays";

    // With the partner inside the tree again, a copy must point to its own Right; keeping the old
    // pointer would tie the copy to the original.
    original->partner = first.FindChild("Right")->GetComponent<Gadget>();
    engine::SceneObject& second = engine::Instantiate(first);
    EXPECT_EQ(second.GetComponent<Gadget>()->partner.TryGet(), second.FindChild("Right")->GetComponent<Gadget>());
}

}  // namespace
