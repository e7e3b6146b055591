#include "lab_commands.h"

#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui_query.h"
#include "expectations.h"
#include "fight.h"
#include "meta/tutorials/laboratory_tutorial.h"

namespace drive {

namespace {

const meta::LaboratoryTutorial* FindTutorial() {
    for (size_t i = 0; i < engine::Scenes::Count(); ++i)
        if (auto* tutorial = engine::Scenes::At(i).FindComponent<meta::LaboratoryTutorial>(true)) return tutorial;
    return nullptr;
}

// `expect reachable NAME`: a tap on NAME would reach it now, uncovered and on screen, so an owned item of a list
// can be told from a locked one without choosing it.
const bool kRegistered = [] {
    AddExpectation("reachable", [](Driver&, const Driver::Arguments& words) {
        if (words.size() != 1) throw CommandError("usage: expect reachable NAME");
        engine::UiQuery::Tap tap = engine::UiQuery::FindTap(words[0]);
        if (!tap.error.empty()) throw CommandError("expect reachable: " + tap.error);
    });
    return true;
}();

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
