#include "lab_commands.h"

#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui_query.h"
#include "fight.h"
#include "meta/tutorials/laboratory_tutorial.h"

namespace drive {

namespace {

const meta::LaboratoryTutorial* FindTutorial() {
    for (size_t i = 0; i < engine::Scenes::Count(); ++i)
        if (auto* tutorial = engine::Scenes::At(i).FindComponent<meta::LaboratoryTutorial>(true)) return tutorial;
    return nullptr;
}

}  // namespace

bool FollowLaboratoryTutorial(Driver& driver) {
    const meta::LaboratoryTutorial* tutorial = FindTutorial();
    if (!tutorial || !tutorial->Waiting()) return false;
    if (!TapIfReachable(driver, "Lobby/Root/Menu/Lab")) return false;
    driver.Wait(0.5);
    for (int step = 0; step < 8 && TapIfReachable(driver, "TutorialProxy"); ++step) driver.Wait(0.4);
    if (TapIfReachable(driver, "Lab/Root/Top/Close")) driver.Wait(0.4);
    return true;
}

}  // namespace drive
