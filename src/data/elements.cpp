/*
 * Compares elements by id and builds the pair test and the damage multiplier lookup on that
 * comparison.
 */
#include "data/elements.h"

#include "data/record_codec.h"
#include "engine/animation/animator_controller.h"

namespace data {

bool SameElement(const Symbol* a, const Symbol* b) {
    // Also covers two absent elements, so the next test only meets the case where one is missing.
    if (a == b) return true;
    if (!a || !b) return false;
    return a->Id() == b->Id();
}

void ConditonMessage::Describe(engine::Fields& fields) {
    // The path is a temporary made for output, so reading skips it and leaves Target unchanged.
    if (!fields.IsReading()) {
        std::string target = ObjectPathOf(Target.Id());
        fields.Optional("Target", target);
    }
    fields.Optional("Condition", Condition);
}

bool ElementPairs::Contains(const engine::Ref<Symbol>& a, const engine::Ref<Symbol>& b) const {
    for (const SymbolPair& pair : _pairs)
        if ((SameElement(pair.First, a) && SameElement(pair.Second, b)) ||
            (SameElement(pair.First, b) && SameElement(pair.Second, a)))
            return true;
    return false;
}

// An absent element matches an entry that has no Element.
float DamageSettings::GetMultiplier(const engine::Ref<Symbol>& element) const {
    for (const DamageMultiplier& entry : DamageMultipliers)
        if (SameElement(entry.Element, element)) return entry.Value;
    return DefaultMultiplier;
}

int32_t AnimationStateHash(std::string_view stateName) {
    return engine::AnimatorHash(stateName);
}

}  // namespace data
