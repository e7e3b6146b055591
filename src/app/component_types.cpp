/*
 * Ties text names to C++ types in two registries, one for components and one for assets, then adds
 * file loaders, debug actions and the profile's start-up step. Everything happens in one function
 * of static calls that returns nothing, so its whole effect is the shared state it leaves behind.
 * Within that run the types come first, then the loaders, then the debug actions, and the profile
 * step closes it. The headers are needed because the registrations name classes as template
 * arguments.
 */
#include "app/program.h"
#include "data/craft.h"
#include "data/elements.h"
#include "data/feature.h"
#include "data/features_manager.h"
#include "data/game_settings.h"
#include "data/hands.h"
#include "data/locations.h"
#include "data/platform.h"
#include "data/player_profile.h"
#include "data/rewards.h"
#include "data/skin_config.h"
#include "data/skins_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/enemy_movement.h"
#include "enemies/fx/enemy_fx.h"
#include "enemies/objects/booster.h"
#include "enemies/objects/element_traps.h"
#include "enemies/objects/explosive_barrel.h"
#include "enemies/objects/fan.h"
#include "enemies/objects/gidrant.h"
#include "enemies/objects/glass_wall.h"
#include "enemies/objects/guillotine.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "enemies/objects/scene_effects.h"
#include "enemies/objects/scene_helpers.h"
#include "enemies/objects/spike_tree.h"
#include "enemies/protective_element.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/model_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rope/rope_rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/rope/rope_system.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "foundation/audio/audio_event.h"
#include "foundation/audio/music_player.h"
#include "foundation/engine_ext.h"
#include "foundation/extensions.h"
#include "foundation/haptic_wrapper.h"
#include "foundation/hub_helpers.h"
#include "foundation/pooling.h"
#include "foundation/state_events.h"
#include "foundation/tweening/ab_tweener.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "hands/aimed/aim_hand.h"
#include "hands/aimed/air_hand.h"
#include "hands/aimed/area_hand.h"
#include "hands/aimed/beam_hand.h"
#include "hands/aimed/cast_detector.h"
#include "hands/aimed/hand_grip.h"
#include "hands/aimed/hand_input.h"
#include "hands/aimed/tap_hand.h"
#include "hands/booster/booster_hand.h"
#include "hands/finish_hand.h"
#include "hands/fx/beam_fx.h"
#include "hands/fx/beams_chain.h"
#include "hands/fx/flight_coin.h"
#include "hands/fx/particle_fx.h"
#include "hands/hand_controller.h"
#include "hands/hand_visual.h"
#include "hands/input/input_activator.h"
#include "hands/input/joystick.h"
#include "hands/input/stretch_hand_input_sender.h"
#include "hands/preview/preview_hand.h"
#include "hands/rope/debug_rigs.h"
#include "hands/rope/grab_rope_hand_controller.h"
#include "hands/rope/parent_rope_dynamic_point.h"
#include "hands/rope/pierce_rope_hand_controller.h"
#include "hands/rope/rope_fixed_update.h"
#include "hands/rope/rope_hand_config.h"
#include "hands/rope/smash_rope_hand_controller.h"
#include "hands/rope/wrap_rope_hand_controller.h"
#include "levels/control_point.h"
#include "levels/creative/creative_interactables.h"
#include "levels/creative/creative_run_enemy.h"
#include "levels/creative/creative_scene.h"
#include "levels/creative/curved_movement.h"
#include "levels/creative/hoop_throw.h"
#include "levels/dynamic_objects_handler.h"
#include "levels/finish_level_animation.h"
#include "levels/guard/sigma_guard_camera_controller.h"
#include "levels/guard/sigma_level_controller.h"
#include "levels/level_manager.h"
#include "levels/level_progress_handler.h"
#include "levels/level_spawner.h"
#include "levels/player_controller.h"
#include "levels/sky_material.h"
#include "levels/stats_tracker.h"
#include "meta/islands/island_config.h"
#include "meta/islands/island_controller.h"
#include "meta/islands/island_filler.h"
#include "meta/islands/islands_meta_game.h"
#include "meta/islands/reward_screen.h"
#include "meta/map/map_controller.h"
#include "meta/map/map_widgets.h"
#include "meta/passive_income/passive_income.h"
#include "meta/tutorials/laboratory_tutorial.h"
#include "meta/tutorials/meta_tutorial.h"
#include "meta/tutorials/passive_income_tutorial.h"
#include "meta/tutorials/rope_hand_tutorial.h"
#include "platform/game_stats_object.h"
#include "platform/placeholder_ad_view.h"
#include "platform/placeholder_social_view.h"
#include "publisher_sdk/advertisement_manager.h"
#include "publisher_sdk/backend_manager.h"
#include "publisher_sdk/cmp.h"
#include "publisher_sdk/gdpr_popup.h"
#include "publisher_sdk/gdpr_view.h"
#include "publisher_sdk/mediation_manager.h"
#include "publisher_sdk/playtime_calculator.h"
#include "publisher_sdk/rate_us_view.h"
#include "publisher_sdk/region_identifier.h"
#include "publisher_sdk/sdk_debug_actions.h"
#include "publisher_sdk/sdk_starter.h"
#include "publisher_sdk/toogle_controller.h"
#include "publisher_sdk/velk_sdk_settings.h"
#include "services/ads_controller.h"
#include "services/analytics_controller.h"
#include "services/connectivity.h"
#include "services/debug_actions.h"
#include "services/local_notifications.h"
#include "services/network_time.h"
#include "services/remote_config_controller.h"
#include "ui/lab/character_preview.h"
#include "ui/lab/character_tab.h"
#include "ui/lab/craft_lab_ui.h"
#include "ui/lab/hand_tab.h"
#include "ui/lab/lab_ui.h"
#include "ui/lab/merge_notices.h"
#include "ui/lab/object_rotator.h"
#include "ui/panels/currency_panel.h"
#include "ui/panels/payup_popup.h"
#include "ui/panels/settings_panel.h"
#include "ui/progress/level_progress_bar_single.h"
#include "ui/progress/location_bar_ui.h"
#include "ui/progress/progress_bar_ui.h"
#include "ui/rate_us/rate_us_screen.h"
#include "ui/screens/fail_screen.h"
#include "ui/screens/fail_stage.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/lobby_screen.h"
#include "ui/screens/notification_screen.h"
#include "ui/screens/revive_stage.h"
#include "ui/screens/scores_stage.h"
#include "ui/screens/start_loading_screen.h"
#include "ui/screens/win_screen.h"
#include "ui/shop/offers.h"
#include "ui/shop/shop_controller.h"
#include "ui/stages/booster_stage.h"
#include "ui/stages/unlock_feature_stage.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/indication.h"
#include "ui/widgets/small_widgets.h"

namespace app {

// Registration is an explicit call rather than a set of static initialisers, whose order between
// source files C++ leaves open. Nothing here checks for an earlier run, so a second call repeats
// each step. To add a type, include its header and add a line to the matching registry. The
// compiler checks the class name but not the string beside it, so a renamed class still builds
// with its former name in the text.
void RegisterTypes() {
    // Components, then configuration assets, then operations, one line each.
    engine::ComponentTypes::Add<engine::TweenAnimation>("TweenAnimation");
    // The string is the class name without its namespace. Two classes called the same in, say, ui
    // and levels would therefore ask for the same text, so a new component needs a short name that
    // no line of this registry already uses.
    engine::ComponentTypes::Add<engine::RigidBody>("RigidBody");
    // Each shape is a type of its own and no plain Collider is registered, so a new shape stays
    // without a name until it gets a line here.
    engine::ComponentTypes::Add<engine::BoxCollider>("BoxCollider");
    engine::ComponentTypes::Add<engine::SphereCollider>("SphereCollider");
    engine::ComponentTypes::Add<engine::CapsuleCollider>("CapsuleCollider");
    engine::ComponentTypes::Add<engine::ConfigurableJoint>("ConfigurableJoint");
    engine::ComponentTypes::Add<engine::Ragdoll>("Ragdoll");
    engine::ComponentTypes::Add<engine::RopeSystem>("RopeSystem");
    engine::ComponentTypes::Add<engine::RopeCollider>("RopeCollider");
    engine::ComponentTypes::Add<engine::RopeStrand>("RopeStrand");
    // RopeRigidBody and RigidBody are two entries for two classes. The whole string is the name,
    // so registering one does nothing for the other.
    engine::ComponentTypes::Add<engine::RopeRigidBody>("RopeRigidBody");
    engine::ComponentTypes::Add<engine::RopeAttachment>("RopeAttachment");
    engine::ComponentTypes::Add<engine::Animator>("Animator");
    engine::ComponentTypes::Add<engine::AudioSource>("AudioSource");
    engine::ComponentTypes::Add<engine::AudioListener>("AudioListener");
    engine::ComponentTypes::Add<engine::NavMeshSurface>("NavMeshSurface");
    engine::ComponentTypes::Add<engine::NavMeshBox>("NavMeshBox");
    engine::ComponentTypes::Add<engine::NavMeshAgent>("NavMeshAgent");
    engine::ComponentTypes::Add<engine::NavMeshObstacle>("NavMeshObstacle");
    engine::ComponentTypes::Add<engine::Spline>("Spline");
    engine::ComponentTypes::Add<engine::SplineFollower>("SplineFollower");
    engine::ComponentTypes::Add<engine::Camera>("Camera");
    engine::ComponentTypes::Add<engine::CameraBrain>("CameraBrain");
    engine::ComponentTypes::Add<engine::VirtualCamera>("VirtualCamera");
    engine::ComponentTypes::Add<engine::Light>("Light");
    engine::ComponentTypes::Add<engine::ModelRenderer>("ModelRenderer");
    engine::ComponentTypes::Add<engine::ParticleSystem>("ParticleSystem");
    engine::ComponentTypes::Add<engine::LineRenderer>("LineRenderer");
    // TubeRenderer has no header named after it among the includes and arrives through another
    // one. Several types below do the same, so when an include looks unused, check which of the
    // registered classes it declares before taking it out.
    engine::ComponentTypes::Add<engine::TubeRenderer>("TubeRenderer");
    engine::ComponentTypes::Add<engine::SpriteRenderer>("SpriteRenderer");
    engine::ComponentTypes::Add<foundation::GenericPooler>("GenericPooler");
    engine::ComponentTypes::Add<foundation::AutoPooler>("AutoPooler");
    engine::ComponentTypes::Add<foundation::PoolingPreWarmer>("PoolingPreWarmer");
    engine::ComponentTypes::Add<foundation::PoolingPreWarmPerFrame>("PoolingPreWarmPerFrame");
    engine::ComponentTypes::Add<foundation::DisableOnAwake>("DisableOnAwake");
    // The debug components are registered like the rest, with no build switch around them. Their
    // names are therefore known wherever this function runs, and putting them behind a switch
    // would take the names away from builds without it.
    engine::ComponentTypes::Add<foundation::DebugDisabled>("DebugDisabled");
    engine::ComponentTypes::Add<foundation::DebugEnabled>("DebugEnabled");
    engine::ComponentTypes::Add<foundation::DebugOutputChildren>("DebugOutputChildren");
    engine::ComponentTypes::Add<foundation::HapticWrapper>("HapticWrapper");
    engine::ComponentTypes::Add<foundation::ParentChangerUtility>("ParentChangerUtility");
    engine::ComponentTypes::Add<foundation::CopyTransform>("CopyTransform");
    engine::ComponentTypes::Add<foundation::FadeAfter>("FadeAfter");
    engine::ComponentTypes::Add<foundation::HideAfter>("HideAfter");
    engine::ComponentTypes::Add<foundation::SceneLoader>("SceneLoader");
    engine::ComponentTypes::Add<foundation::EventSystemCreator>("EventSystemCreator");
    engine::ComponentTypes::Add<foundation::StateEvents>("StateEvents");
    engine::ComponentTypes::Add<foundation::TapLocker>("TapLocker");
    engine::ComponentTypes::Add<foundation::Pointer>("Pointer");
    engine::ComponentTypes::Add<foundation::PointerController>("PointerController");
    engine::ComponentTypes::Add<foundation::FPS>("FPS");
    engine::ComponentTypes::Add<foundation::LimitCameraFarPlane>("LimitCameraFarPlane");
    engine::ComponentTypes::Add<foundation::LongCollisionEvent>("LongCollisionEvent");
    // This is the class data::Platform, not the namespace platform, whose own components are
    // registered further down. Keep the qualifier, since the two differ only in the capital
    // letter.
    engine::ComponentTypes::Add<data::Platform>("Platform");
    engine::ComponentTypes::Add<foundation::AudioObject>("AudioObject");
    engine::ComponentTypes::Add<foundation::AudioSync>("AudioSync");
    engine::ComponentTypes::Add<foundation::AudioSyncTarget>("AudioSyncTarget");
    engine::ComponentTypes::Add<foundation::PlaySound>("PlaySound");
    engine::ComponentTypes::Add<foundation::MusicPlayer>("MusicPlayer");
    engine::ComponentTypes::Add<foundation::LoopSoundPlayer>("LoopSoundPlayer");
    // Each of these movers and tweeners is registered under its own AB name, and no entry stands
    // for the family as a whole. A new kind needs its own line even when it shares its code with
    // the ones here.
    engine::ComponentTypes::Add<foundation::ABMover>("ABMover");
    // ABMover, ABLocalMover and ABAnchoredMover are separate classes, so changing the string on
    // one line gives that name a different class rather than a different setting of the same one.
    engine::ComponentTypes::Add<foundation::ABLocalMover>("ABLocalMover");
    engine::ComponentTypes::Add<foundation::ABAnchoredMover>("ABAnchoredMover");
    engine::ComponentTypes::Add<foundation::ABCanvasFader>("ABCanvasFader");
    engine::ComponentTypes::Add<foundation::ABColorTweener>("ABColorTweener");
    engine::ComponentTypes::Add<foundation::ABCurveRotatorZ>("ABCurveRotatorZ");
    engine::ComponentTypes::Add<foundation::ABOffsetTweener>("ABOffsetTweener");
    engine::ComponentTypes::Add<foundation::ABScaler>("ABScaler");
    engine::ComponentTypes::Add<foundation::ABRectTrmSizeTweener>("ABRectTrmSizeTweener");
    engine::ComponentTypes::Add<foundation::ABAlphaSpriteTweener>("ABAlphaSpriteTweener");
    engine::ComponentTypes::Add<foundation::Rotator>("Rotator");
    engine::ComponentTypes::Add<foundation::OnEnableTriggerTweeners>("OnEnableTriggerTweeners");
    engine::ComponentTypes::Add<foundation::TweenWhileTweening>("TweenWhileTweening");
    // Enemies and the objects of the platforms.
    engine::ComponentTypes::Add<enemies::Enemy>("Enemy");
    engine::ComponentTypes::Add<enemies::EnemyBody>("EnemyBody");
    engine::ComponentTypes::Add<enemies::EnemyBone>("EnemyBone");
    engine::ComponentTypes::Add<enemies::EnemyShard>("EnemyShard");
    // The two movement classes are separate components. Nothing here ties either of them to Enemy
    // or chooses between them; this function only makes both names known.
    engine::ComponentTypes::Add<enemies::NavMeshMovement>("NavMeshMovement");
    engine::ComponentTypes::Add<enemies::PhysicsMovement>("PhysicsMovement");
    engine::ComponentTypes::Add<enemies::ProtectiveElement>("ProtectiveElement");
    engine::ComponentTypes::Add<enemies::ProtectiveElementShard>("ProtectiveElementShard");
    engine::ComponentTypes::Add<enemies::Shield>("Shield");
    // EnemyFX is registered beside the more specific effects, so it can be named in its own right.
    // An effect class added later is not covered by this entry and needs a line of its own.
    engine::ComponentTypes::Add<enemies::EnemyFX>("EnemyFX");
    engine::ComponentTypes::Add<enemies::DarkEnergyEnemyFX>("DarkEnergyEnemyFX");
    engine::ComponentTypes::Add<enemies::AddMechFX>("AddMechFX");
    engine::ComponentTypes::Add<enemies::LightEnemyFX>("LightEnemyFX");
    engine::ComponentTypes::Add<enemies::ParticleEnemyFX>("ParticleEnemyFX");
    // This name ends in Fx, as do FireCoalFx and FadeoutFx, while the other effects end in FX.
    // BoxFireFx and BoxFireFX are different strings, so copy the ending exactly instead of making
    // it match its neighbours.
    engine::ComponentTypes::Add<enemies::BoxFireFx>("BoxFireFx");
    engine::ComponentTypes::Add<enemies::ElectricityEnemyFX>("ElectricityEnemyFX");
    engine::ComponentTypes::Add<enemies::WaterEnemyFX>("WaterEnemyFX");
    engine::ComponentTypes::Add<enemies::ElectroWaterFX>("ElectroWaterFX");
    engine::ComponentTypes::Add<enemies::FireEnemyFX>("FireEnemyFX");
    engine::ComponentTypes::Add<enemies::FireRopeEnemyFX>("FireRopeEnemyFX");
    engine::ComponentTypes::Add<enemies::FireCoalFx>("FireCoalFx");
    engine::ComponentTypes::Add<enemies::InkEnemyFX>("InkEnemyFX");
    engine::ComponentTypes::Add<enemies::GlassEnemyFX>("GlassEnemyFX");
    engine::ComponentTypes::Add<enemies::IceEnemyFX>("IceEnemyFX");
    engine::ComponentTypes::Add<enemies::DissolveEnemyFX>("DissolveEnemyFX");
    engine::ComponentTypes::Add<enemies::FadeoutFx>("FadeoutFx");
    engine::ComponentTypes::Add<enemies::BoneMirror>("BoneMirror");
    engine::ComponentTypes::Add<enemies::ObjectVisibility>("ObjectVisibility");
    // BoxObstacle and Box are separate components, and BoxReward further down is an asset type. A
    // text search for Box finds all of them, so match the whole quoted name when changing one.
    engine::ComponentTypes::Add<enemies::BoxObstacle>("BoxObstacle");
    engine::ComponentTypes::Add<enemies::Coin>("Coin");
    engine::ComponentTypes::Add<enemies::Box>("Box");
    engine::ComponentTypes::Add<enemies::Booster>("Booster");
    engine::ComponentTypes::Add<enemies::CameraShakeFX>("CameraShakeFX");
    engine::ComponentTypes::Add<enemies::FinishAnimation>("FinishAnimation");
    engine::ComponentTypes::Add<enemies::FlyingToTargetParticlesFX>("FlyingToTargetParticlesFX");
    engine::ComponentTypes::Add<enemies::BreakableModel>("BreakableModel");
    engine::ComponentTypes::Add<enemies::DeathTrigger>("DeathTrigger");
    // The creative scene has a tower class of its own, registered as CreativeElectricityTower. The
    // prefix keeps the two strings apart within the one component registry, so a change to one
    // class leaves the other as it is.
    engine::ComponentTypes::Add<enemies::ElectricityTower>("ElectricityTower");
    engine::ComponentTypes::Add<enemies::EnvAudio>("EnvAudio");
    engine::ComponentTypes::Add<enemies::ExplosiveBarrel>("ExplosiveBarrel");
    engine::ComponentTypes::Add<enemies::Fan>("Fan");
    engine::ComponentTypes::Add<enemies::FireFlower>("FireFlower");
    engine::ComponentTypes::Add<enemies::Gidrant>("Gidrant");
    engine::ComponentTypes::Add<enemies::GidrantBreakAnimation>("GidrantBreakAnimation");
    engine::ComponentTypes::Add<enemies::GlassBreaker>("GlassBreaker");
    engine::ComponentTypes::Add<enemies::GlassWall>("GlassWall");
    engine::ComponentTypes::Add<enemies::Guillotine>("Guillotine");
    engine::ComponentTypes::Add<enemies::GuillotineCollision>("GuillotineCollision");
    engine::ComponentTypes::Add<enemies::GuillotineLoopSwitch>("GuillotineLoopSwitch");
    // The plural in GuillotinesChain is part of the name, while the three lines above it use the
    // singular. The same spelling is needed in the template argument and in the string.
    engine::ComponentTypes::Add<enemies::GuillotinesChain>("GuillotinesChain");
    engine::ComponentTypes::Add<enemies::Lever>("Lever");
    engine::ComponentTypes::Add<enemies::ParentToTrigger>("ParentToTrigger");
    engine::ComponentTypes::Add<enemies::SpikeNode>("SpikeNode");
    engine::ComponentTypes::Add<enemies::SpikeTree>("SpikeTree");
    engine::ComponentTypes::Add<enemies::SpikeTreeLeg>("SpikeTreeLeg");
    // These three data classes are components, while the configuration types of the same area are
    // assets and stand in the second half of the function. GameSettings belongs here, for example,
    // and GameSettingsConfig belongs there.
    engine::ComponentTypes::Add<data::FeaturesManager>("FeaturesManager");
    engine::ComponentTypes::Add<data::SkinsManager>("SkinsManager");
    engine::ComponentTypes::Add<data::GameSettings>("GameSettings");
    // From here on come the engine's own interface types, which have plain names such as Button,
    // Text and Image. The game's widgets use longer ones, such as TabButton or AdaptiveImage, and
    // so can share the registry with them.
    engine::ComponentTypes::Add<engine::RectTransform>("RectTransform");
    engine::ComponentTypes::Add<engine::Canvas>("Canvas");
    engine::ComponentTypes::Add<engine::CanvasGroup>("CanvasGroup");
    engine::ComponentTypes::Add<engine::Image>("Image");
    engine::ComponentTypes::Add<engine::Text>("Text");
    engine::ComponentTypes::Add<engine::TextLinks>("TextLinks");
    engine::ComponentTypes::Add<engine::Button>("Button");
    engine::ComponentTypes::Add<engine::Toggle>("Toggle");
    engine::ComponentTypes::Add<engine::ToggleGroup>("ToggleGroup");
    engine::ComponentTypes::Add<engine::InputField>("InputField");
    engine::ComponentTypes::Add<engine::ScrollRect>("ScrollRect");
    // RectMask and Mask are two classes with two entries. Swapping the strings would still
    // compile, because the string is not checked against the class, and each name would then lead
    // to the other type.
    engine::ComponentTypes::Add<engine::RectMask>("RectMask");
    engine::ComponentTypes::Add<engine::Mask>("Mask");
    // The three layouts have separate names and there is no entry called Layout, so the direction
    // is chosen by the type that is named. LayoutElement is a further component and not a fourth
    // layout.
    engine::ComponentTypes::Add<engine::HorizontalLayout>("HorizontalLayout");
    engine::ComponentTypes::Add<engine::VerticalLayout>("VerticalLayout");
    engine::ComponentTypes::Add<engine::GridLayout>("GridLayout");
    engine::ComponentTypes::Add<engine::LayoutElement>("LayoutElement");
    engine::ComponentTypes::Add<engine::FitToContent>("FitToContent");
    engine::ComponentTypes::Add<engine::SceneView>("SceneView");
    engine::ComponentTypes::Add<platform::GameStatsObject>("GameStatsObject");
    // The placeholder views are registered without a condition, so their names exist whether or
    // not a run has any use for them.
    engine::ComponentTypes::Add<platform::PlaceholderAdView>("PlaceholderAdView");
    engine::ComponentTypes::Add<platform::PlaceholderSocialView>("PlaceholderSocialView");
    // Publisher SDK, game services and the rate-us screen.
    engine::ComponentTypes::Add<publisher_sdk::SDKStarter>("SDKStarter");
    engine::ComponentTypes::Add<publisher_sdk::IntroAnimationController>("IntroAnimationController");
    engine::ComponentTypes::Add<publisher_sdk::AttributionStarter>("AttributionStarter");
    engine::ComponentTypes::Add<publisher_sdk::SocialSdkManager>("SocialSdkManager");
    // GameStatsManager comes from the publisher SDK, and GameStatsObject, a few lines up, comes
    // from the platform layer. Their shared beginning does not make them one type, so check the
    // namespace when following either name.
    engine::ComponentTypes::Add<publisher_sdk::GameStatsManager>("GameStatsManager");
    engine::ComponentTypes::Add<publisher_sdk::BackendManager>("BackendManager");
    engine::ComponentTypes::Add<publisher_sdk::PlaytimeCalculator>("PlaytimeCalculator");
    engine::ComponentTypes::Add<publisher_sdk::AdvertisementManager>("AdvertisementManager");
    engine::ComponentTypes::Add<publisher_sdk::MediationManager>("MediationManager");
    engine::ComponentTypes::Add<publisher_sdk::RateUsView>("RateUsView");
    // CMP is a component type and also a holder of shared state: fuzz/consent_record.cpp assigns
    // to CMP::Data() and calls UpdateConsents and SaveTCData without creating an instance.
    // Registering the type here does not touch that record.
    engine::ComponentTypes::Add<publisher_sdk::CMP>("CMP");
    engine::ComponentTypes::Add<publisher_sdk::CMPListener>("CMPListener");
    engine::ComponentTypes::Add<publisher_sdk::RegionIdentifier>("RegionIdentifier");
    // GDPR and GDPRView are registered apart, as are CMP and CMPListener above, so each half of
    // such a pair needs its own line to have a name.
    engine::ComponentTypes::Add<publisher_sdk::GDPR>("GDPR");
    engine::ComponentTypes::Add<publisher_sdk::GDPRView>("GDPRView");
    engine::ComponentTypes::Add<publisher_sdk::LearnMorePageController>("LearnMorePageController");
    engine::ComponentTypes::Add<publisher_sdk::PrivacySettingsView>("PrivacySettingsView");
    engine::ComponentTypes::Add<publisher_sdk::TextExpander>("TextExpander");
    engine::ComponentTypes::Add<publisher_sdk::ConsentPageButton>("ConsentPageButton");
    engine::ComponentTypes::Add<publisher_sdk::PartnersInfoController>("PartnersInfoController");
    engine::ComponentTypes::Add<publisher_sdk::LinkHandlerForRichText>("LinkHandlerForRichText");
    engine::ComponentTypes::Add<publisher_sdk::WEBLinkHandler>("WEBLinkHandler");
    // The spelling is the one the SDK code uses, also in its enum ToogleType. The string and the
    // class agree letter for letter, so a change to either alone would separate the registered
    // name from the class name.
    engine::ComponentTypes::Add<publisher_sdk::ToogleController>("ToogleController");
    // Only some of the service components stand here, beside the SDK. The rest have a group of
    // their own after the rope hands, so look in both places before deciding that a service has no
    // entry.
    engine::ComponentTypes::Add<services::AdsController>("AdsController");
    engine::ComponentTypes::Add<services::BannerRefresher>("BannerRefresher");
    engine::ComponentTypes::Add<services::AttManager>("AttManager");
    engine::ComponentTypes::Add<services::RemoteConfigController>("RemoteConfigController");
    // RateUsScreen is the game's class in ui, while RateUsView above belongs to the publisher SDK.
    // Both are registered, and neither entry replaces the other.
    engine::ComponentTypes::Add<ui::RateUsScreen>("RateUsScreen");
    engine::ComponentTypes::Add<ui::StarButton>("StarButton");
    // Aimed hands, their touch areas and the pooled effects.
    engine::ComponentTypes::Add<hands::AirBubble>("AirBubble");
    // Most hands in this group have a configuration asset named after them: AirHand goes with
    // AirHandConfig, IceHand with IceHandConfig. The two halves sit in different registries, so a
    // new hand with its own configuration class takes two lines, one here and one among the
    // assets.
    engine::ComponentTypes::Add<hands::AirHand>("AirHand");
    engine::ComponentTypes::Add<hands::Aim>("Aim");
    engine::ComponentTypes::Add<hands::AimHandController>("AimHandController");
    engine::ComponentTypes::Add<hands::AreaHand>("AreaHand");
    engine::ComponentTypes::Add<hands::CremationHand>("CremationHand");
    engine::ComponentTypes::Add<hands::FireHand>("FireHand");
    // The two detectors are registered separately, so whether a cast or an overlap is used is
    // decided by the type that is named, not by anything in this function.
    engine::ComponentTypes::Add<hands::SphereCastDetector>("SphereCastDetector");
    engine::ComponentTypes::Add<hands::SphereOverlapDetector>("SphereOverlapDetector");
    engine::ComponentTypes::Add<hands::TapHandController>("TapHandController");
    engine::ComponentTypes::Add<hands::BeamHand>("BeamHand");
    // BoosterHand is one of three names built on the same word: enemies has Booster and ui has
    // BoosterStage. They are separate classes in separate namespaces, so rename them one at a
    // time.
    engine::ComponentTypes::Add<hands::BoosterHand>("BoosterHand");
    engine::ComponentTypes::Add<hands::DarkHand>("DarkHand");
    engine::ComponentTypes::Add<hands::GlassHand>("GlassHand");
    engine::ComponentTypes::Add<hands::IceHand>("IceHand");
    // WaterHand has no WaterHandConfig among the assets below, and neither does BoosterHand have a
    // configuration of its own name. Do not assume that a configuration type exists just because
    // the hand does.
    engine::ComponentTypes::Add<hands::WaterHand>("WaterHand");
    engine::ComponentTypes::Add<hands::HandGrip>("HandGrip");
    engine::ComponentTypes::Add<hands::HandInput>("HandInput");
    engine::ComponentTypes::Add<hands::RirirHandInputSender>("RirirHandInputSender");
    engine::ComponentTypes::Add<hands::FullScreenInput>("FullScreenInput");
    // These are the game's own particle components in hands. The engine's ParticleSystem was
    // registered earlier under its own name and is a separate type.
    engine::ComponentTypes::Add<hands::ParticleFX>("ParticleFX");
    engine::ComponentTypes::Add<hands::ParticleSetup>("ParticleSetup");
    engine::ComponentTypes::Add<hands::ParticleGroupSetup>("ParticleGroupSetup");
    engine::ComponentTypes::Add<hands::StraightBeamFX>("StraightBeamFX");
    engine::ComponentTypes::Add<hands::ParticlesBeamFX>("ParticlesBeamFX");
    engine::ComponentTypes::Add<hands::SpiralBeamFX>("SpiralBeamFX");
    engine::ComponentTypes::Add<hands::SpiralLineDrawer>("SpiralLineDrawer");
    engine::ComponentTypes::Add<hands::LineFX>("LineFX");
    engine::ComponentTypes::Add<hands::BeamsChainController>("BeamsChainController");
    // FlightCoin and FlightCoinFX differ only in the ending, and enemies::Coin is a third class.
    // Any of the three names is valid on its own, so a shortened name can pass unnoticed as
    // another registered type.
    engine::ComponentTypes::Add<hands::FlightCoin>("FlightCoin");
    engine::ComponentTypes::Add<hands::FlightCoinFX>("FlightCoinFX");
    // The level flow and the player rig.
    engine::ComponentTypes::Add<levels::LevelSpawner>("LevelSpawner");
    // These components take part in the level flow, while the level descriptions, LevelData and
    // LevelList, are assets registered in the second half. The word Level at the start does not
    // tell which registry a type is in.
    engine::ComponentTypes::Add<levels::LevelProgressHandler>("LevelProgressHandler");
    engine::ComponentTypes::Add<levels::StatsTracker>("StatsTracker");
    engine::ComponentTypes::Add<levels::DynamicObjectsHandler>("DynamicObjectsHandler");
    engine::ComponentTypes::Add<levels::LevelManager>("LevelManager");
    engine::ComponentTypes::Add<levels::ControlPoint>("ControlPoint");
    engine::ComponentTypes::Add<levels::ExtraEnemies>("ExtraEnemies");
    engine::ComponentTypes::Add<levels::PlayerController>("PlayerController");
    engine::ComponentTypes::Add<levels::MainCameraInstance>("MainCameraInstance");
    engine::ComponentTypes::Add<levels::PlayerMovement>("PlayerMovement");
    // FinishLevelAnimation is not the FinishAnimation registered with the enemies group. The two
    // come from different namespaces, and the middle word is all that separates the strings.
    engine::ComponentTypes::Add<levels::FinishLevelAnimation>("FinishLevelAnimation");
    engine::ComponentTypes::Add<levels::FinishPlayer>("FinishPlayer");
    engine::ComponentTypes::Add<levels::FinishPlayerVisual>("FinishPlayerVisual");
    // The creative scene.
    engine::ComponentTypes::Add<levels::ActivatorWithDelay>("ActivatorWithDelay");
    // The creative scene's types go into the same registry as the ordinary level's, without a
    // condition. Where both have a class for a similar thing, the prefix Creative keeps the names
    // apart.
    engine::ComponentTypes::Add<levels::CreativeBasketballObject>("CreativeBasketballObject");
    engine::ComponentTypes::Add<levels::CreativeElectricityTower>("CreativeElectricityTower");
    engine::ComponentTypes::Add<levels::CreativeEnemyVisual>("CreativeEnemyVisual");
    engine::ComponentTypes::Add<levels::CreativeJumpCP>("CreativeJumpCP");
    engine::ComponentTypes::Add<levels::CreativeJumpDelay>("CreativeJumpDelay");
    engine::ComponentTypes::Add<levels::CreativePlayer>("CreativePlayer");
    engine::ComponentTypes::Add<levels::CreativePushEnemy>("CreativePushEnemy");
    engine::ComponentTypes::Add<levels::CreativeRunEnemy>("CreativeRunEnemy");
    engine::ComponentTypes::Add<levels::CreativeSceneController>("CreativeSceneController");
    engine::ComponentTypes::Add<levels::CreativeStickEnemyMover>("CreativeStickEnemyMover");
    engine::ComponentTypes::Add<levels::CurvedMovement>("CurvedMovement");
    // The suffix is part of the class name and makes this a second type beside CurvedMovement.
    // Both names are registered, so taking out either line would leave that name without a type
    // even though the other one remains.
    engine::ComponentTypes::Add<levels::CurvedMovement_2>("CurvedMovement_2");
    engine::ComponentTypes::Add<levels::SwitchRagdollToDead>("SwitchRagdollToDead");
    // Rope hands, their slots and input.
    engine::ComponentTypes::Add<hands::BasicHandController>("BasicHandController");
    engine::ComponentTypes::Add<hands::GrabRopeHandController>("GrabRopeHandController");
    // IceRopeHandController belongs to the rope hands, and IceHand above to the aimed ones. Their
    // configurations are split the same way, IceRopeHandConfig and IceHandConfig, so keep the word
    // Rope in mind when matching a hand to its asset.
    engine::ComponentTypes::Add<hands::IceRopeHandController>("IceRopeHandController");
    engine::ComponentTypes::Add<hands::PierceRopeHandController>("PierceRopeHandController");
    // The matching asset is called SuckerHandConfig, without Rope, unlike GrabRopeHandConfig or
    // WrapRopeHandConfig. Swapping Controller for Config in this name gives SuckerRopeHandConfig,
    // which no line registers.
    engine::ComponentTypes::Add<hands::SuckerRopeHandController>("SuckerRopeHandController");
    engine::ComponentTypes::Add<hands::WrapRopeHandController>("WrapRopeHandController");
    engine::ComponentTypes::Add<hands::HandActionTrigger>("HandActionTrigger");
    engine::ComponentTypes::Add<hands::HandComponents>("HandComponents");
    engine::ComponentTypes::Add<hands::HandVisual>("HandVisual");
    engine::ComponentTypes::Add<hands::FinishHand>("FinishHand");
    engine::ComponentTypes::Add<hands::GrabAreaChanger>("GrabAreaChanger");
    // The doubled letter is in the class name as well, so the string has to keep it to stay equal
    // to the class.
    engine::ComponentTypes::Add<hands::TestControlls>("TestControlls");
    // This name says Updater and the next one says Update. They are two classes, and the one
    // letter is easy to lose when a line is copied.
    engine::ComponentTypes::Add<hands::RopeFixedUpdaterInstance>("RopeFixedUpdaterInstance");
    engine::ComponentTypes::Add<hands::RopeFixedUpdateSubscriber>("RopeFixedUpdateSubscriber");
    engine::ComponentTypes::Add<hands::ParentRopeDynamicPoint>("ParentRopeDynamicPoint");
    // RopeAttachmentSwitch is the hands' class, and RopeAttachment is the engine's, registered
    // with the rope types near the top. Each needs its own entry.
    engine::ComponentTypes::Add<hands::RopeAttachmentSwitch>("RopeAttachmentSwitch");
    engine::ComponentTypes::Add<hands::StretchHandsBorderActivator>("StretchHandsBorderActivator");
    engine::ComponentTypes::Add<hands::Joystick>("Joystick");
    engine::ComponentTypes::Add<hands::StretchHandInputSender>("StretchHandInputSender");
    engine::ComponentTypes::Add<hands::InputActivator>("InputActivator");

    // Game services.
    engine::ComponentTypes::Add<services::InternetChecker>("InternetChecker");
    engine::ComponentTypes::Add<services::GamingServicesController>("GamingServicesController");
    // RewardsController is a component. The reward descriptions, from Rewards to the currency
    // items, are assets and are registered in the other half of the function.
    engine::ComponentTypes::Add<services::RewardsController>("RewardsController");
    engine::ComponentTypes::Add<services::TimeController>("TimeController");
    // Notifications are split over both registries: the controller is a component, while the
    // channel and the notification texts and lists are described by three asset types near the
    // end.
    engine::ComponentTypes::Add<services::LocalNotificationController>("LocalNotificationController");
    engine::ComponentTypes::Add<services::AnalyticsController>("AnalyticsController");

    // The screens, their widgets and the hand tutorial.
    engine::ComponentTypes::Add<ui::TimerBtn>("TimerBtn");
    // The ending Btn is part of these class names, whereas ButtonSound and the engine's Button
    // spell the word out. Writing DisabledStateButton here would register a name that no class in
    // this list has.
    engine::ComponentTypes::Add<ui::DisabledStateBtn>("DisabledStateBtn");
    engine::ComponentTypes::Add<ui::VibroResponseBtn>("VibroResponseBtn");
    engine::ComponentTypes::Add<ui::ButtonSound>("ButtonSound");
    engine::ComponentTypes::Add<ui::Counter>("Counter");
    engine::ComponentTypes::Add<ui::CurrencyViewUI>("CurrencyViewUI");
    engine::ComponentTypes::Add<ui::Indication>("Indication");
    engine::ComponentTypes::Add<ui::ProgressSegmentUI>("ProgressSegmentUI");
    engine::ComponentTypes::Add<ui::ResizableText>("ResizableText");
    engine::ComponentTypes::Add<ui::TrackTargetUI>("TrackTargetUI");
    engine::ComponentTypes::Add<ui::AdaptiveImage>("AdaptiveImage");
    engine::ComponentTypes::Add<ui::SplashScreenBlocker>("SplashScreenBlocker");
    engine::ComponentTypes::Add<ui::PauseTweenersOnState>("PauseTweenersOnState");
    // This line uses the other form of Add, which takes a name and the address of a function
    // instead of a template argument. MakeCutoutMaskUI supplies the component, so there need be no
    // class called CutoutMaskUI. The function is only handed over here, not called.
    engine::ComponentTypes::Add("CutoutMaskUI", &ui::MakeCutoutMaskUI);
    // The soft and the meta currency have a panel class each. The reward assets below follow the
    // same split, so a further currency would touch both halves of this function.
    engine::ComponentTypes::Add<ui::SoftCurrencyPanel>("SoftCurrencyPanel");
    engine::ComponentTypes::Add<ui::MetaCurrencyPanel>("MetaCurrencyPanel");
    engine::ComponentTypes::Add<ui::SettingsPanel>("SettingsPanel");
    engine::ComponentTypes::Add<ui::ProgressBarUI>("ProgressBarUI");
    engine::ComponentTypes::Add<ui::LevelProgressBarSingle>("LevelProgressBarSingle");
    engine::ComponentTypes::Add<ui::LocationBarUI>("LocationBarUI");
    // Whole screens and the stages shown within the flow are registered alike, one name each. A
    // screen's line does not bring in its stages: WinScreen, ScoresStage and FailStage each stand
    // on their own.
    engine::ComponentTypes::Add<ui::WinScreen>("WinScreen");
    engine::ComponentTypes::Add<ui::ScoresStage>("ScoresStage");
    engine::ComponentTypes::Add<ui::BoosterStage>("BoosterStage");
    // UnlockFeatureStage and UnlockFeatureUI are components, and UnlockFeatureConfig is an asset.
    // All three start the same, so take the registry from the kind of type and not from the name.
    engine::ComponentTypes::Add<ui::UnlockFeatureStage>("UnlockFeatureStage");
    engine::ComponentTypes::Add<ui::UnlockFeatureUI>("UnlockFeatureUI");
    engine::ComponentTypes::Add<ui::FailScreen>("FailScreen");
    engine::ComponentTypes::Add<ui::ReviveStage>("ReviveStage");
    engine::ComponentTypes::Add<ui::FailStage>("FailStage");
    engine::ComponentTypes::Add<ui::LobbyScreen>("LobbyScreen");
    engine::ComponentTypes::Add<ui::GameScreen>("GameScreen");
    engine::ComponentTypes::Add<ui::StartLoadingScreen>("StartLoadingScreen");
    engine::ComponentTypes::Add<ui::NotificationScreen>("NotificationScreen");
    // The groups follow use and not namespace: this meta class and the levels classes below stand
    // among the ui screens. Search for the quoted name when looking for a type, since its
    // namespace does not tell where its line is.
    engine::ComponentTypes::Add<meta::RopeHandTutorial>("RopeHandTutorial");
    engine::ComponentTypes::Add<meta::MapController>("MapController");
    engine::ComponentTypes::Add<levels::SigmaLevelController>("SigmaLevelController");
    engine::ComponentTypes::Add<levels::SigmaGuardController>("SigmaGuardController");
    engine::ComponentTypes::Add<levels::SigmaGuardGatesController>("SigmaGuardGatesController");
    engine::ComponentTypes::Add<levels::SigmaGuardCoinsPayup>("SigmaGuardCoinsPayup");
    engine::ComponentTypes::Add<levels::SigmaGuardCameraController>("SigmaGuardCameraController");
    engine::ComponentTypes::Add<levels::SigmaTapCatcher>("SigmaTapCatcher");
    // This popup is registered next to the SigmaGuard classes although it belongs to ui. Here the
    // word is spelled Popup, as in MissionPopup, while MergeUnlockedPopUp and NotificationPopUp
    // have a capital U.
    engine::ComponentTypes::Add<ui::PayupPopup>("PayupPopup");
    engine::ComponentTypes::Add<meta::MapSegment>("MapSegment");
    // MapLevelButton and MapButton are two components, both in meta. Shortening the longer name
    // gives the other one, which still compiles in the string and silently names a different
    // class.
    engine::ComponentTypes::Add<meta::MapLevelButton>("MapLevelButton");
    engine::ComponentTypes::Add<meta::MapPlayer>("MapPlayer");
    engine::ComponentTypes::Add<meta::MapPlayerTracker>("MapPlayerTracker");
    engine::ComponentTypes::Add<meta::MissionPopup>("MissionPopup");
    engine::ComponentTypes::Add<meta::MapGuardConfetti>("MapGuardConfetti");
    engine::ComponentTypes::Add<meta::MapButton>("MapButton");
    engine::ComponentTypes::Add<meta::MapTutorial>("MapTutorial");
    // Laboratory, craft laboratory and shop.
    engine::ComponentTypes::Add<ui::LabUI>("LabUI");
    engine::ComponentTypes::Add<ui::TabButton>("TabButton");
    // HandTabButton is registered as well as TabButton, so both the general and the hand form can
    // be named directly.
    engine::ComponentTypes::Add<ui::HandTabButton>("HandTabButton");
    engine::ComponentTypes::Add<ui::TabsController>("TabsController");
    engine::ComponentTypes::Add<ui::LabButton>("LabButton");
    engine::ComponentTypes::Add<ui::ObjectRotator>("ObjectRotator");
    engine::ComponentTypes::Add<ui::HandItem>("HandItem");
    engine::ComponentTypes::Add<ui::AdditionalHandItem>("AdditionalHandItem");
    engine::ComponentTypes::Add<ui::AdditionalPanelButton>("AdditionalPanelButton");
    engine::ComponentTypes::Add<ui::ScrollRectListener>("ScrollRectListener");
    engine::ComponentTypes::Add<ui::HandTab>("HandTab");
    // HandMenu and HandsMenu are different classes one letter apart, and CharacterMenu and
    // CharactersMenu repeat the pattern below. Check the singular and the plural on both sides of
    // the line when editing.
    engine::ComponentTypes::Add<ui::HandMenu>("HandMenu");
    engine::ComponentTypes::Add<ui::HandsMenu>("HandsMenu");
    engine::ComponentTypes::Add<ui::CharacterItem>("CharacterItem");
    engine::ComponentTypes::Add<ui::CharacterTab>("CharacterTab");
    engine::ComponentTypes::Add<ui::CharacterMenu>("CharacterMenu");
    engine::ComponentTypes::Add<ui::CharactersMenu>("CharactersMenu");
    engine::ComponentTypes::Add<ui::PreviewCharacterChooser>("PreviewCharacterChooser");
    engine::ComponentTypes::Add<ui::PreviewCharacter>("PreviewCharacter");
    // Character is among the shortest names in the list. A class called Character in another
    // namespace, such as levels, would ask for the same string, so it would have to be registered
    // under a different one.
    engine::ComponentTypes::Add<ui::Character>("Character");
    engine::ComponentTypes::Add<ui::PreviewCharacterHand>("PreviewCharacterHand");
    // The two preview hand types come from hands, while the preview characters around them come
    // from ui. They are kept together because the laboratory group lists what is used side by
    // side.
    engine::ComponentTypes::Add<hands::PreviewHand>("PreviewHand");
    engine::ComponentTypes::Add<hands::PreviewHandChooser>("PreviewHandChooser");
    engine::ComponentTypes::Add<ui::CraftLabUI>("CraftLabUI");
    engine::ComponentTypes::Add<ui::CraftLabUIItem>("CraftLabUIItem");
    engine::ComponentTypes::Add<ui::ManualScroller>("ManualScroller");
    engine::ComponentTypes::Add<ui::CraftLabButton>("CraftLabButton");
    engine::ComponentTypes::Add<ui::MergeUnlockedPopUp>("MergeUnlockedPopUp");
    // NotificationPopUp and NotificationScreen are both ui components with separate entries.
    // Neither is one of the notification asset types, which come from services.
    engine::ComponentTypes::Add<ui::NotificationPopUp>("NotificationPopUp");
    engine::ComponentTypes::Add<ui::ShopController>("ShopController");
    engine::ComponentTypes::Add<ui::ShopButton>("ShopButton");
    // Scroller, ManualScroller and ScrollerArrow are the game's classes, and ScrollRect is the
    // engine's. All four are registered, so the part of the name around Scroll decides which one
    // is meant.
    engine::ComponentTypes::Add<ui::Scroller>("Scroller");
    engine::ComponentTypes::Add<ui::ScrollerArrow>("ScrollerArrow");
    // The component is RewardedBoost, and its data type RewardedBoostData is registered as an
    // asset. Leaving out the word Data therefore changes both the class and the registry.
    engine::ComponentTypes::Add<ui::RewardedBoost>("RewardedBoost");
    engine::ComponentTypes::Add<ui::HandOffer>("HandOffer");
    engine::ComponentTypes::Add<ui::HeroOffer>("HeroOffer");
    // The offers use the singular and their controllers the plural: HandOffer with
    // HandsOfferController, HeroOffer with HeroesOfferController. Adding Controller to the offer's
    // name does not give a registered name.
    engine::ComponentTypes::Add<ui::HandsOfferController>("HandsOfferController");
    engine::ComponentTypes::Add<ui::HeroesOfferController>("HeroesOfferController");
    engine::ComponentTypes::Add<meta::LaboratoryTutorial>("LaboratoryTutorial");
    // A tutorial and its stage are separate components. This one has a single stage class, while
    // MetaTutorial below has three, so a new stage class means a new line as well.
    engine::ComponentTypes::Add<meta::LaboratoryTutorialScreenStage>("LaboratoryTutorialScreenStage");
    // Here UI stands at the front of the name, while the panels nearby, such as IslandPanelUI,
    // carry it at the end. The order is that of the class and must be kept in the string.
    engine::ComponentTypes::Add<meta::UIIslandBuilding>("UIIslandBuilding");
    engine::ComponentTypes::Add<meta::IslandController>("IslandController");
    engine::ComponentTypes::Add<meta::IslandsMetaGame>("IslandsMetaGame");
    engine::ComponentTypes::Add<meta::IslandPanelUI>("IslandPanelUI");
    engine::ComponentTypes::Add<meta::ProgressPanelUI>("ProgressPanelUI");
    // PointerBtn is a meta class, separate from Pointer and PointerController, which foundation
    // contributes near the top of the list.
    engine::ComponentTypes::Add<meta::PointerBtn>("PointerBtn");
    engine::ComponentTypes::Add<meta::IslandFiller>("IslandFiller");
    engine::ComponentTypes::Add<meta::IslandFillFXController>("IslandFillFXController");
    engine::ComponentTypes::Add<meta::IslandsMetaBtn>("IslandsMetaBtn");
    engine::ComponentTypes::Add<meta::RewardScreenUI>("RewardScreenUI");
    engine::ComponentTypes::Add<meta::RewardItemUI>("RewardItemUI");
    engine::ComponentTypes::Add<meta::TimerUI>("TimerUI");
    engine::ComponentTypes::Add<meta::RatePanelUI>("RatePanelUI");
    engine::ComponentTypes::Add<meta::PassiveIncomeUI>("PassiveIncomeUI");
    engine::ComponentTypes::Add<meta::MetaTutorial>("MetaTutorial");
    engine::ComponentTypes::Add<meta::MetaBuildScreenStage>("MetaBuildScreenStage");
    engine::ComponentTypes::Add<meta::MetaCloseScreenStage>("MetaCloseScreenStage");
    engine::ComponentTypes::Add<meta::MetaLobbyScreenStage>("MetaLobbyScreenStage");
    engine::ComponentTypes::Add<meta::PassiveIncomeTutorial>("PassiveIncomeTutorial");
    engine::ComponentTypes::Add<meta::PassiveIncomeTutorialScreenStage>("PassiveIncomeTutorialScreenStage");

    // From here the lines go to AssetTypes, a second registry beside ComponentTypes. A name added
    // to one is not thereby added to the other, so a copied line has to keep the registry that
    // fits the kind of type.
    engine::AssetTypes::Add<engine::AnimationClip>("AnimationClip");
    // AnimatorController is the asset, and Animator, without the second word, was registered
    // earlier as the component.
    engine::AssetTypes::Add<engine::AnimatorController>("AnimatorController");
    engine::AssetTypes::Add<foundation::SimpleAudioEvent>("SimpleAudioEvent");
    // MusicSettings is data and MusicPlayer is a component, so each is in its own registry
    // although both come from foundation.
    engine::AssetTypes::Add<foundation::MusicSettings>("MusicSettings");
    engine::AssetTypes::Add<data::Symbol>("Symbol");
    engine::AssetTypes::Add<data::ElementPairs>("ElementPairs");
    engine::AssetTypes::Add<data::LockableButtonSettings>("LockableButtonSettings");
    // The general HandConfig is registered as well as the specific hand configurations that follow
    // it. Adding another specific class does not change this line, and this line does not give the
    // new class a name.
    engine::AssetTypes::Add<data::HandConfig>("HandConfig");
    engine::AssetTypes::Add<data::AreaHandConfig>("AreaHandConfig");
    engine::AssetTypes::Add<data::AirHandConfig>("AirHandConfig");
    engine::AssetTypes::Add<data::BeamHandConfig>("BeamHandConfig");
    engine::AssetTypes::Add<data::DarkHandConfig>("DarkHandConfig");
    engine::AssetTypes::Add<data::GlassHandConfig>("GlassHandConfig");
    engine::AssetTypes::Add<data::IceHandConfig>("IceHandConfig");
    // This type and FireHandConfig come from hands, while the aimed hands' other configurations
    // above come from data. The strings look alike all the same, because the namespace is not part
    // of them.
    engine::AssetTypes::Add<hands::CremationHandConfig>("CremationHandConfig");
    engine::AssetTypes::Add<hands::FireHandConfig>("FireHandConfig");
    engine::AssetTypes::Add<data::CharacterConfig>("CharacterConfig");
    engine::AssetTypes::Add<ui::RewardedBoostData>("RewardedBoostData");
    // RopeHandConfig is the general name and the five below it are specific, the same arrangement
    // as with HandConfig and the aimed hands.
    engine::AssetTypes::Add<hands::RopeHandConfig>("RopeHandConfig");
    engine::AssetTypes::Add<hands::GrabRopeHandConfig>("GrabRopeHandConfig");
    engine::AssetTypes::Add<hands::IceRopeHandConfig>("IceRopeHandConfig");
    engine::AssetTypes::Add<hands::PierceRopeHandConfig>("PierceRopeHandConfig");
    engine::AssetTypes::Add<hands::SuckerHandConfig>("SuckerHandConfig");
    engine::AssetTypes::Add<hands::WrapRopeHandConfig>("WrapRopeHandConfig");
    engine::AssetTypes::Add<data::LevelData>("LevelData");
    // LocationConfig and LocationOrderConfig are separate asset types, as are LevelData and
    // LevelList, so an entry and the type that orders or lists entries each have a name.
    engine::AssetTypes::Add<data::LocationConfig>("LocationConfig");
    engine::AssetTypes::Add<data::LocationOrderConfig>("LocationOrderConfig");
    engine::AssetTypes::Add<data::LevelList>("LevelList");
    // The four reward items are two currencies times two forms, a plain one and a random range. A
    // third currency in both forms would make three times two, six lines, because no entry covers
    // a combination by itself.
    engine::AssetTypes::Add<data::SoftCurrencyRewardItem>("SoftCurrencyRewardItem");
    engine::AssetTypes::Add<data::MetaCurrencyRewardItem>("MetaCurrencyRewardItem");
    engine::AssetTypes::Add<data::SoftCurrencyRandomRangeRewardItem>("SoftCurrencyRandomRangeRewardItem");
    engine::AssetTypes::Add<data::MetaCurrencyRandomRangeRewardItem>("MetaCurrencyRandomRangeRewardItem");
    engine::AssetTypes::Add<data::Rewards>("Rewards");
    // IslandConfig, IslandsConfig and IslandNamesConfig are three types. The first two differ by
    // one letter, so a lost s still gives a registered name, only the wrong one.
    engine::AssetTypes::Add<meta::IslandConfig>("IslandConfig");
    engine::AssetTypes::Add<meta::IslandsConfig>("IslandsConfig");
    engine::AssetTypes::Add<meta::IslandNamesConfig>("IslandNamesConfig");
    engine::AssetTypes::Add<data::BoxReward>("BoxReward");
    engine::AssetTypes::Add<data::HandsCraftConfig>("HandsCraftConfig");
    engine::AssetTypes::Add<data::UnlockFeatureConfig>("UnlockFeatureConfig");
    // SkinConfig, HandSkinConfig and SkinConfigList are assets, while SkinsManager is registered
    // among the components.
    engine::AssetTypes::Add<data::SkinConfig>("SkinConfig");
    engine::AssetTypes::Add<data::HandSkinConfig>("HandSkinConfig");
    engine::AssetTypes::Add<data::SkinConfigList>("SkinConfigList");
    // The ending Config is what separates this asset from the component GameSettings. The two
    // strings sit in different registries as well as being different words.
    engine::AssetTypes::Add<data::GameSettingsConfig>("GameSettingsConfig");
    engine::AssetTypes::Add<publisher_sdk::VelkSDKSettings>("VelkSDKSettings");
    engine::AssetTypes::Add<levels::SkyMaterial>("SkyMaterial");
    engine::AssetTypes::Add<services::NotificationChannelData>("NotificationChannelData");
    // NotificationData and NotificationsData differ by one letter and are two classes. Mixing up
    // the strings would compile, so compare each one with the class in its own line.
    engine::AssetTypes::Add<services::NotificationData>("NotificationData");
    engine::AssetTypes::Add<services::NotificationsData>("NotificationsData");

    // Assets that are not configuration files.
    engine::Sound::RegisterLoader();
    // The loaders for graphics are set up by the graphics code itself, as the sound loader is by
    // the sound code. Only the sprite loader below is spelled out here, with its folder and
    // ending.
    engine::Graphics::RegisterLoaders();
    // The arguments describe files under sprites/ that end in .svg, so sprites/coin.svg fits them
    // and sprites/coin.png does not. Passing the address of Load only hands the function over; no
    // sprite is read at this point.
    engine::Resources::AddLoader("sprites/", ".svg", &engine::Sprite::Load);

    // Buttons of the debug panel, which the scripted player's `debug` also runs.
    services::DebugActions::Register();
    // The SDK keeps its debug actions in a class of its own, so both calls are needed for the full
    // set: dropping this one would leave the services' actions registered but not the SDK's.
    publisher_sdk::SdkDebugActions::Register();

    // Start-up steps that every App takes.
    data::PlayerProfile::InitWithEachApp();
}

}  // namespace app
