#pragma once

#include <gtest/gtest.h>

#include "app/program.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "platform/main_thread.h"
#include "platform/placeholder_ads.h"
#include "platform/settings.h"
#include "publisher_sdk/velk_sdk_settings.h"
#include "support/temporary_data_folder.h"

#include <memory>
#include <string>

namespace testing_support {

/// A running game with the shipped content and a fresh data folder, stepped at 60 frames a second.
class SdkWorld : public testing::Test {
protected:
    SdkWorld() {
        static const bool registered = (app::RegisterTypes(), true);
        (void)registered;
        engine::Resources::SetRoot(app::Program::FindContent());
        app = std::make_unique<engine::App>(engine::AppOptions{1, &clock});
        // Only loopback: no outside address is ever asked.
        for (const char* address : {"region_url", "probe_url", "time_server"}) platform::Settings::Set(address, "");
        platform::Settings::Set("region", "US");
        // File reads on the worker land on the next frame, as in the scripted player, so runs repeat exactly.
        platform::MainThread::SetLockstep(true);
        _scenes = std::make_unique<engine::ContentSceneSource>();
        engine::Scenes::SetSource(_scenes.get());
    }
    ~SdkWorld() override {
        app.reset();
        engine::Scenes::SetSource(nullptr);
        platform::MainThread::SetLockstep(false);
        platform::Settings::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(16'666'667);
            app->RunFrame(1.0f / 60.0f);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    static publisher_sdk::VelkSDKSettings& Settings() { return publisher_sdk::VelkSDKSettings::Load(); }
    static platform::PlaceholderAdNetwork& Network() {
        return dynamic_cast<platform::PlaceholderAdNetwork&>(platform::AdNetwork::Current());
    }
    /// A template brought to life in a scene of its own.
    static engine::SceneObject& Place(const std::string& templatePath, const std::string& scene = "Test") {
        engine::Scene* target = engine::Scenes::Find(scene);
        if (!target) target = &engine::Scenes::Create(scene);
        engine::Scenes::SetActive(*target);
        return engine::Instantiate(engine::Resources::Load<engine::Template>(templatePath));
    }
    /// The SDK root, switched on, after all three layers have loaded their first ads (layers start 5 s apart).
    engine::SceneObject& StartSdk() {
        engine::SceneObject& root = Place("templates/sdk/sdk_root");
        root.SetActive(true);
        Seconds(11.5);
        return root;
    }

    TemporaryDataFolder folder;
    engine::ManualClock clock;
    std::unique_ptr<engine::App> app;

private:
    std::unique_ptr<engine::ContentSceneSource> _scenes;
};

}  // namespace testing_support
