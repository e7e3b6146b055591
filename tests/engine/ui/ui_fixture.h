#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/content_folder.h"

#include <string>

namespace ui_testing {

MATCHER_P2(Near2, expected, tolerance, "") {
    return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance;
}

/// An App with one canvas on a screen of the given size, and helpers that place UI objects and drive pointers
/// through the engine's input, in canvas units.
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(engine::Vec2 screen = {540, 960}) {
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        engine::Input::SetScreenSize(screen);
        canvasObject.AddComponent<engine::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        Frame();
    }

    /// A UI object under `parent` (the canvas when null) with the given anchors, pivot, position and size.
    engine::SceneObject& Make(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                              engine::SceneObject* parent = nullptr, engine::Vec2 anchorMin = {0.5f, 0.5f},
                              engine::Vec2 anchorMax = {0.5f, 0.5f}, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent ? *parent : canvasObject);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetLayout(anchorMin, anchorMax, position, size);
        rect.SetPivot(pivot);
        return object;
    }

    /// A tree of UI objects from a template's JSON, under `parent` (the canvas when null).
    engine::SceneObject& Load(const std::string& json, engine::SceneObject* parent = nullptr) {
        std::string path = "templates/ui" + std::to_string(++_templates);
        folder.Write(path + ".json", json);
        engine::SceneObject& made =
            engine::Instantiate(engine::Resources::Load<engine::Template>(path), parent ? parent : &canvasObject);
        Frame();
        return made;
    }
    /// A descendant of the canvas by its path below it.
    engine::SceneObject& Find(const std::string& path) const {
        engine::SceneObject* found = canvasObject.FindChild(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    template <class T>
    T& Get(const std::string& path) const {
        T* found = Find(path).GetComponent<T>();
        if (!found) throw std::runtime_error("no component on " + path);
        return *found;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) app.RunFrame(1.0f / 60.0f);
    }
    /// Screen pixels at a point of the canvas.
    engine::Vec2 Screen(engine::Vec2 canvasPoint) const {
        return canvas->ScreenArea().min + canvasPoint * canvas->ScaleFactor();
    }
    /// The canvas point at the centre of an object.
    engine::Vec2 CenterOf(engine::SceneObject& object) const {
        auto* rect = object.GetComponent<engine::RectTransform>();
        return (rect->LocalToScreen(rect->LocalRect().Center()) - canvas->ScreenArea().min) / canvas->ScaleFactor();
    }
    void Down(int finger, engine::Vec2 canvasPoint) {
        engine::Input::QueuePress(finger, Screen(canvasPoint));
        Frame();
    }
    void Move(int finger, engine::Vec2 canvasPoint) {
        engine::Input::QueueMove(finger, Screen(canvasPoint));
        Frame();
    }
    void Up(int finger) {
        engine::Input::QueueRelease(finger);
        Frame();
    }
    void Tap(engine::Vec2 canvasPoint, int finger = 0) {
        Down(finger, canvasPoint);
        Up(finger);
    }
    void Resize(engine::Vec2 screen) {
        engine::Input::SetScreenSize(screen);
        Frame();
    }

    testing_support::ContentFolder folder;
    int _templates = 0;
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Ui");
    engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas", scene);
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
