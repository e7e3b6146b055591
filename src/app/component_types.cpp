#include "app/program.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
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

namespace app {

void RegisterTypes() {
    // Components, then configuration assets, then operations, one line each.
    engine::ComponentTypes::Add<engine::TweenAnimation>("TweenAnimation");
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
    engine::ComponentTypes::Add<engine::RectMask>("RectMask");
    engine::ComponentTypes::Add<engine::Mask>("Mask");
    engine::ComponentTypes::Add<engine::HorizontalLayout>("HorizontalLayout");
    engine::ComponentTypes::Add<engine::VerticalLayout>("VerticalLayout");
    engine::ComponentTypes::Add<engine::GridLayout>("GridLayout");
    engine::ComponentTypes::Add<engine::LayoutElement>("LayoutElement");
    engine::ComponentTypes::Add<engine::FitToContent>("FitToContent");
    engine::ComponentTypes::Add<engine::SceneView>("SceneView");

    engine::Resources::AddLoader("sprites/", ".svg", &engine::Sprite::Load);
}

}  // namespace app
