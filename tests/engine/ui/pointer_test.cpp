/*
 * Drives the UI's pointer handling with simulated touches and checks which object hears them. The
 * canvas is 1080 by 1920 units with its centre at {540, 960} and y growing upwards; tests press,
 * move and release by finger number. Recorders append what they hear to one list shared by the
 * fixture, so a single comparison checks both the receivers and their order, while widgets are
 * watched through their own events. Screens given as JSON are loaded first and their objects then
 * looked up by path.
 */
#include "engine/content/types.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using ui_testing::UiFixture;

/// Hears every pointer call on its object, in order.
struct Recorder final : engine::Component,
                        engine::PointerDownHandler,
                        engine::PointerUpHandler,
                        engine::PointerClickHandler {
    void OnPointerDown(engine::PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(engine::PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(engine::PointerEvent& event) override { Note("click", event); }
    void Note(const char* what, engine::PointerEvent& event) {
        // Gives entries such as "Back down 0": object, call, finger. The list must be set before
        // the first touch, as Target() does, since it is dereferenced here.
        calls->push_back(Owner().Name() + " " + what + " " + std::to_string(event.pointerId));
        last = &event;
    }
    std::vector<std::string>* calls = nullptr;
    engine::PointerEvent* last = nullptr;
};

class UiPointers : public UiFixture {
protected:
    /// A hit-enabled image with a recorder.
    Recorder& Target(const std::string& name, Vec2 position, Vec2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Make(name, position, size, parent);
        object.AddComponent<engine::Image>();
        auto& recorder = object.AddComponent<Recorder>();
        recorder.calls = &calls;
        return recorder;
    }
    std::vector<std::string> calls;
};

TEST_F(UiPointers, TheTopmostGraphicTakesTheTouchEvenWhenTransparentAndGroupsLetThrough) {
    Target("Back", {0, 0}, {600, 600});
    Target("Front", {100, 0}, {600, 600});  // drawn later, so on top where they overlap
    // Back spans x 240 to 840 and Front 340 to 940, so x 290 meets Back alone, while x 590 lies on
    // both and goes to Front.
    Tap({540 - 250, 960});
    Tap({540 + 50, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"Back down 0", "Back up 0", "Back click 0", "Front down 0", "Front up 0",
                                               "Front click 0"}));

    // A fully transparent cover with no handler still takes the touch; nothing below hears it.
    calls.clear();
    // Anchors from {0, 0} to {1, 1} stretch it over the canvas, so a size of zero still covers
    // everything.
    auto& cover = Make("TapLocker", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1});
    cover.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    Tap({540, 960});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::UiEvents::Raycast(Screen({540, 960}))->Owner().Name(), "TapLocker");

    // A group that does not block raycasts lets touches through to what is under it.
    cover.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    // The list needs no clearing before this tap: the one the cover took added nothing to it.
    Tap({540, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"Front down 0", "Front up 0", "Front click 0"}));

    // A canvas with a higher sort order is on top of this one, whatever the order they came in.
    calls.clear();
    auto& overlay = engine::SceneObject::Create("Overlay", scene);
    overlay.AddComponent<engine::RectTransform>();
    overlay.AddComponent<engine::Canvas>().SetSortOrder(5);
    // Raised above the overlay's 5 first, so Popup, though created last, lies under Front; with 0
    // the order turns round and the same tap reaches Popup.
    canvas->SetSortOrder(10);
    Target("Popup", {0, 0}, {200, 200}, &overlay);
    Tap({540, 960});
    EXPECT_EQ(calls.front(), "Front down 0");
    canvas->SetSortOrder(0);
    calls.clear();
    Tap({540, 960});
    EXPECT_EQ(calls.front(), "Popup down 0");
}

TEST_F(UiPointers, EventsBubbleAndTheReleaseGoesToThePressedObject) {
    auto& button = Make("Play", {0, 0}, {400, 160});
    button.AddComponent<engine::Image>();
    auto& play = button.AddComponent<engine::Button>();
    int clicked = 0;
    play.Clicked.Listen(this, [&] { ++clicked; });
    auto& label = Make("Label", {0, 0}, {300, 100}, &button);
    label.AddComponent<engine::Text>().SetContent("PLAY");
    Target("Other", {0, -400}, {400, 160});

    Tap({540, 960});  // on the label, which has no handler: the button takes it
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(play.IsPressed());

    Down(0, {540, 960});
    EXPECT_TRUE(play.IsPressed());
    Move(0, {540, 560});  // slides onto the other object and lets go there
    Up(0);
    EXPECT_EQ(clicked, 1) << "no click when released elsewhere";
    EXPECT_FALSE(play.IsPressed()) << "the release still reached the pressed button";
    EXPECT_TRUE(calls.empty()) << "the object under the release hears nothing";

    // Code can click it whether or not it is shown or interactable; a finger cannot while it is not interactable.
    play.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicked, 1);
    // The finger left the count at 1. Invoke() now raises Clicked on a button that is both
    // inactive and not interactable, giving 2.
    button.SetActive(false);
    play.Invoke();
    EXPECT_EQ(clicked, 2);
}

TEST_F(UiPointers, TwoFingersPressTwoButtonsAtOnceAndTheirRecordsStayLive) {
    auto& left = Target("Left", {-300, 0}, {300, 300});
    auto& right = Target("Right", {300, 0}, {300, 300});
    Down(1, {240, 960});
    Down(2, {840, 960});
    // Kept from the press and read again after the move and both releases without a new lookup, so
    // the pointer given to a handler has to stay valid and current.
    engine::PointerEvent* record = left.last;
    ASSERT_NE(record, nullptr);
    // Left spans x 90 to 390, so the finger is still inside it and its release counts as a click.
    Move(1, {250, 980});
    EXPECT_EQ(record->position, Screen({250, 980})) << "the record a handler kept follows the finger";
    EXPECT_TRUE(record->down);
    Up(2);
    Up(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Left down 1", "Right down 2", "Right up 2", "Right click 2",
                                               "Left up 1", "Left click 1"}));
    EXPECT_FALSE(record->down);
    // The record can still be found by its number after the finger has lifted, and it is the same
    // object.
    EXPECT_EQ(right.last, engine::UiEvents::Find(2));
}

TEST_F(UiPointers, ADragInAScrollViewCancelsTheClickAndAShortWiggleDoesNot) {
    // The view spans y 560 to 1360. The content hangs from its top edge, so the item, 200 below
    // that edge, is centred at y 1160. There are 2400 - 800 = 1600 units to scroll, and inertia is
    // off so that the content stays where the finger leaves it.
    Load(R"({"name": "Scroll", "components": [
        {"type": "RectTransform", "sizeDelta": [800, 800]}, {"type": "Image"}, {"type": "RectMask"},
        {"type": "ScrollRect", "content": "Content", "inertia": false}],
      "children": [{"name": "Content", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "sizeDelta": [0, 2400]}],
        "children": [{"name": "Item", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -200],
           "sizeDelta": [600, 200]}, {"type": "Image"}, {"type": "Button"}]}]}]})");
    auto& item = Get<engine::Button>("Scroll/Content/Item");
    auto& scroll = Get<engine::ScrollRect>("Scroll");
    int clicked = 0;
    item.Clicked.Listen(this, [&] { ++clicked; });
    Vec2 start = CenterOf(Find("Scroll/Content/Item"));

    Down(0, start);
    Move(0, start + Vec2(0, 8));  // under the drag threshold
    Up(0);
    EXPECT_EQ(clicked, 1);

    Down(0, start);
    EXPECT_TRUE(item.IsPressed());
    // One step of 150 passes the threshold, so the button loses its press while the finger is
    // still down, and the release cannot click it.
    Move(0, start + Vec2(0, 150));
    EXPECT_FALSE(item.IsPressed()) << "the drag took the press away";
    Move(0, start + Vec2(0, 300));
    Up(0);
    EXPECT_EQ(clicked, 1);
    // The whole distance from the press counts, threshold included: 1160 + 300 = 1460. That is 300
    // of the 1600 units, so the position below lies strictly between 0 and 1.
    EXPECT_NEAR(CenterOf(Find("Scroll/Content/Item")).y, start.y + 300, 1.0f) << "the content followed the finger";
    EXPECT_GT(scroll.NormalizedPosition().y, 0.0f);
    EXPECT_LT(scroll.NormalizedPosition().y, 1.0f);

    // Dragged past its end, elastic content springs back within a fraction of a second.
    Down(0, start);
    // The content starts 300 up, so a finger moving 600 down pulls 300 beyond its resting place.
    Move(0, start + Vec2(0, -600));
    Up(0);
    Frame(60);
    EXPECT_NEAR(CenterOf(Find("Scroll/Content/Item")).y, start.y, 1.0f);
}

TEST_F(UiPointers, LinksInTextRaiseTheirIdAndTheRestOfTheLabelBubbles) {
    std::vector<std::string> opened;
    engine::Operations::Add("OpenPage", [&](const engine::Operations::Argument& argument) {
        opened.push_back(std::get<std::string>(argument));
    });
    Load(R"({"name": "Notice", "components": [
        {"type": "RectTransform", "sizeDelta": [1000, 400]}, {"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "Body", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Text", "fontSize": 60, "alignment": "Left", "wrap": false,
         "text": "Read the <link=terms>terms</link> and the <link=privacy>privacy policy</link>"},
        {"type": "TextLinks", "onClick": "OpenPage"}]}]})");
    auto& text = Get<engine::Text>("Notice/Body");
    int buttonClicks = 0;
    Get<engine::Button>("Notice").Clicked.Listen(this, [&] { ++buttonClicks; });

    // Find the two spans by probing along the line: the first link word starts after "Read the ".
    auto* rect = text.Rectangle();
    // Walks the text's middle line in steps of 4 and returns a local point 12 units past the first
    // hit, inside the word rather than on its edge: a hit at x = -100 gives -88. An id that is not
    // found gives a point far off the canvas.
    auto linkCentre = [&](const std::string& id) {
        for (float x = rect->LocalRect().min.x; x < rect->LocalRect().Max().x; x += 4) {
            const std::string* link = text.LinkAt({x, 0});
            if (link && *link == id) return Vec2(x + 12, 0);
        }
        return Vec2(1e9f);
    };
    Vec2 terms = linkCentre("terms"), privacy = linkCentre("privacy");
    ASSERT_LT(terms.x, privacy.x);
    Vec2 origin = CenterOf(Find("Notice/Body"));
    Tap(origin + terms);
    Tap(origin + privacy);
    EXPECT_EQ(opened, (std::vector<std::string>{"terms", "privacy"}));
    EXPECT_EQ(buttonClicks, 0);
    // The text is left-aligned, so 20 units in falls on the first word. With no link to take it,
    // the touch goes up to the button on the parent.
    Tap(origin + Vec2(rect->LocalRect().min.x + 20, 0));  // "Read": no link there
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(UiPointers, TogglesInAGroupKeepOneOnAndTextFieldsTakeTheKeyboard) {
    // Paths in these components start at the loaded root: "." is Tabs, which carries the
    // ToggleGroup. Hands starts on, so the first tap on Heroes changes both toggles.
    Load(R"({"name": "Tabs", "components": [{"type": "RectTransform", "sizeDelta": [900, 200]}, {"type": "ToggleGroup"},
        {"type": "HorizontalLayout", "spacing": 20}],
      "children": [
        {"name": "Hands", "components": [{"type": "RectTransform", "sizeDelta": [300, 160]}, {"type": "Image"},
          {"type": "Toggle", "isOn": true, "group": ".", "checkmark": "Hands/Mark"}],
          "children": [{"name": "Mark", "components": [{"type": "RectTransform"}]}]},
        {"name": "Heroes", "components": [{"type": "RectTransform", "sizeDelta": [300, 160]}, {"type": "Image"},
          {"type": "Toggle", "group": ".", "checkmark": "Heroes/Mark"}],
          "children": [{"name": "Mark", "components": [{"type": "RectTransform"}]}]}]})");
    auto& hands = Get<engine::Toggle>("Tabs/Hands");
    auto& heroes = Get<engine::Toggle>("Tabs/Heroes");
    std::vector<bool> changes;
    heroes.Changed.Listen(this, [&](bool on) { changes.push_back(on); });
    Tap(CenterOf(Find("Tabs/Heroes")));
    EXPECT_TRUE(heroes.IsOn());
    EXPECT_FALSE(hands.IsOn());
    EXPECT_FALSE(Find("Tabs/Hands/Mark").ActiveSelf());
    // Raises no Changed, which is why the list below holds just true from the first tap and false
    // from the tap on Hands.
    Tap(CenterOf(Find("Tabs/Heroes")));
    EXPECT_TRUE(heroes.IsOn()) << "the group keeps one on";
    Tap(CenterOf(Find("Tabs/Hands")));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    Load(R"({"name": "Name", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400],
        "sizeDelta": [600, 140]}, {"type": "Image"},
        {"type": "InputField", "textComponent": "Text", "placeholder": "Hint", "characterLimit": 6}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                   {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Your name"}]}]})");
    auto& field = Get<engine::InputField>("Name");
    std::vector<std::string> submitted;
    field.Submitted.Listen(this, [&](std::string value) { submitted.push_back(value); });
    // The frame uses this text up while no field is being edited. Were it held back, it would come
    // ahead of the next text and fill the six characters.
    engine::TextEntry::QueueText("ignored");
    Frame();
    EXPECT_EQ(field.Value(), "") << "typing reaches only the field being edited";
    Tap(CenterOf(Find("Name")));
    EXPECT_TRUE(field.IsEditing());
    EXPECT_FALSE(Find("Name/Hint").ActiveSelf());
    engine::TextEntry::QueueText("Ada <b>Lovelace");
    Frame();
    // Spaces and tag signs count as characters: "Ada " takes four and "<b" the last two.
    // Backspace() then removes the "b" before the value is submitted.
    EXPECT_EQ(field.Value(), "Ada <b") << "up to six characters";
    field.Backspace();
    field.Submit();
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ada <"}));
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(Get<engine::Text>("Name/Text").PlainText(), "Ada <") << "shown as typed, tags and all";
    // A press elsewhere also ends editing.
    Tap(CenterOf(Find("Name")));
    Tap(CenterOf(Find("Tabs/Hands")));
    EXPECT_FALSE(field.IsEditing());
}

}  // namespace
