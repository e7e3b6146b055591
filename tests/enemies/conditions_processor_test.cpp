/*
 * Drives a ConditionsProcessor by hand, with no scene or enemy, and checks the order of what it
 * reports. The fixture is also the processor's target, so callbacks and damage land in one `log`,
 * where a wrong order shows up as a different sequence. Pair tables are loaded before the
 * conditions they concern are applied. Durations run down only through ProcessConditions, with
 * steps the test picks, so the expected sums can be worked out by hand.
 */
#include "enemies/conditions_processor.h"

#include "app/program.h"
#include "engine/app.h"
#include "engine/content/json_fields.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace enemies {
namespace {

/// A target that writes down what reaches it, and a processor whose callbacks write into the same log.
class Conditions : public ::testing::Test, public IDamagable {
protected:
    Conditions() {
        // The type is registered before the loads below ask for a data::Symbol, and the content
        // root is set before their relative paths are used.
        engine::AssetTypes::Add<data::Symbol>("Symbol");
        _previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(app::Program::FindContent());
        for (const char* id : {"fire", "water", "ice", "electricity"})
            elements.push_back(&engine::Resources::Load<data::Symbol>(std::string("config/elements/") + id));
        processor.SetTarget(this);
        processor.ConditionAdded.Listen(this, [this](data::Condition c) { log.push_back("added " + Id(c)); });
        processor.ConditionUpdated.Listen(this, [this](data::Condition c) { log.push_back("updated " + Id(c)); });
        processor.ConditionRemoved.Listen(this, [this](data::Condition c) { log.push_back("removed " + Id(c)); });
        processor.ImmobilizationState.Subscribe(this, [this](bool held) { log.push_back(held ? "held" : "free"); });
        // Drops whatever the subscriptions above wrote, so a test's expected log starts with its
        // own first condition.
        log.clear();
    }
    // The root is shared by the whole process; putting it back keeps this fixture's choice from
    // reaching later tests.
    ~Conditions() override { engine::Resources::SetRoot(_previousRoot); }

    /// Reads the processor's pair tables as content gives them.
    void Tables(const char* json) {
        const nlohmann::json spec = nlohmann::json::parse(json);
        engine::JsonReader reader(spec, engine::ReadPlace{"pairs.json", "", nullptr, nullptr, nullptr});
        processor.Describe(reader);
    }

    // Indices follow the load order in the constructor: 0 fire, 1 water, 2 ice, 3 electricity. The
    // index must lie in that range.
    Element E(int index) const { return elements[size_t(index)]; }
    static std::string Id(const data::Condition& c) { return c.Element ? c.Element->Id() : "none"; }
    data::Condition Make(int element, float duration, float dps = 0, bool immobilizing = false) const {
        data::Condition c;
        c.Element = E(element);
        c.Duration = duration;
        c.DamagePerSecond = dps;
        c.fxPower = 0.5f;
        c.IsImmobilizing = immobilizing;
        return c;
    }

    IHealth* Target() override { return nullptr; }
    TargetType Type() const override { return TargetType::Creature; }
    bool CanDie() const override { return true; }
    void TakeDamage(float damage) override { taken += damage; }
    void TakeDamage(float damage, const Element&) override { taken += damage; }
    // Of the three overloads only this one adds to `power` and writes a "hurt" line, so a test
    // that expects either also pins which overload the processor calls.
    void TakeDamage(float damage, const Element& element, float fxPower) override {
        taken += damage;
        power += fxPower;
        log.push_back("hurt " + element->Id());
    }
    // Only logs, so the processor carries on after a kill and its later events can still be
    // checked.
    void Kill() override { log.push_back("kill"); }
    void Heal(float) override {}
    void ApplyCondition(const data::Condition&) override {}
    void ApplyConditions(std::span<const data::Condition>) override {}

    engine::App app;
    std::vector<data::Symbol*> elements;
    std::filesystem::path _previousRoot;
    ConditionsProcessor processor;
    std::vector<std::string> log;
    float taken = 0;
    float power = 0;
};

TEST_F(Conditions, ARepeatedElementMergesIntoTheHeldOneWithTheLongerDurationAndTheLargerDamage) {
    processor.ApplyCondition(Make(0, 2.0f, 10.0f));
    processor.ApplyCondition(Make(0, 5.0f, 4.0f));
    ASSERT_EQ(processor.Conditions().size(), 1u);
    EXPECT_FLOAT_EQ(processor.Conditions()[0].Duration, 5.0f);
    EXPECT_FLOAT_EQ(processor.Conditions()[0].DamagePerSecond, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"added Fire", "updated Fire"}));

    // Half a second at 10 damage per second gives 5 damage, Make's fxPower of 0.5 gives 0.25, and
    // the merged 5 seconds run down to 4.5.
    processor.ProcessConditions(0.5f);
    EXPECT_FLOAT_EQ(taken, 5.0f);
    EXPECT_FLOAT_EQ(power, 0.25f);
    EXPECT_FLOAT_EQ(processor.Conditions()[0].Duration, 4.5f);
}

TEST_F(Conditions, PairTablesCancelBeforeTheAdditionAndKillBeforeIt) {
    Tables(R"({
        "_incompatibleCombinations": [{"First": "config/elements/fire", "Second": "config/elements/water"}],
        "_fatalCombinations": [{"First": "config/elements/water", "Second": "config/elements/electricity"}]})");
    processor.ApplyCondition(Make(1, 3.0f));
    processor.ApplyCondition(Make(0, 3.0f));
    // The table names fire first and water second. The step before brought fire to a held water,
    // this one brings water to a held fire, so the pair must cancel in both orders.
    processor.ApplyCondition(Make(1, 3.0f));
    processor.ApplyCondition(Make(3, 3.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"added Water", "removed Water", "added Fire", "removed Fire",
                                             "added Water", "kill", "added Electricity"}));
}

TEST_F(Conditions, ImmobilisationHoldsWhileAnyImmobilisingConditionDoes) {
    processor.ApplyCondition(Make(0, 1.0f, 0, true));
    processor.ApplyCondition(Make(1, 3.0f, 0, true));
    processor.ApplyCondition(Make(1, 9.0f, 0, false));  // A merge changes no count.
    log.clear();
    // Fire's one second is used up here, but water still immobilises, so the log gains no "free".
    processor.ProcessConditions(1.0f);
    EXPECT_TRUE(processor.ImmobilizationState.Value());
    EXPECT_EQ(log, (std::vector<std::string>{"removed Fire"}));
    // The last immobilising condition goes: the state turns free before the removal is reported.
    processor.RemoveCondition(E(1));
    EXPECT_EQ(log, (std::vector<std::string>{"removed Fire", "free", "removed Water"}));
}

TEST_F(Conditions, DurationsRunDownBeforeDamageAndPersistentOnesWaitUntilSwitchedBack) {
    data::Condition brief = Make(0, 0.02f, 100.0f);
    data::Condition lasting = Make(2, 0.5f, 0.0f);
    lasting.isPersistent = true;
    processor.ApplyCondition(brief);
    processor.ApplyCondition(lasting);
    processor.ProcessConditions(0.02f);
    EXPECT_FLOAT_EQ(taken, 0.0f) << "a condition that ran out deals no damage in its last frame";
    ASSERT_EQ(processor.Conditions().size(), 1u);
    // Ten seconds pass against a duration of 0.5, and the persistent condition must lose none of
    // it.
    for (int i = 0; i < 100; ++i) processor.ProcessConditions(0.1f);
    EXPECT_TRUE(processor.HasCondition(E(2)));
    processor.SwitchPersistentCondition(lasting, false);
    // Once switched back, the full 0.5 seconds start to run: 0.2 are left after this step and the
    // next one ends them.
    processor.ProcessConditions(0.3f);
    EXPECT_TRUE(processor.HasCondition(E(2)));
    processor.ProcessConditions(0.3f);
    EXPECT_FALSE(processor.HasConditions());
}

}  // namespace
}  // namespace enemies
