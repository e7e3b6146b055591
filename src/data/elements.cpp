#include "data/elements.h"

#include "data/record_codec.h"

namespace data {

bool SameElement(const Symbol* a, const Symbol* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->Id() == b->Id();
}

void ConditonMessage::Describe(engine::Fields& fields) {
    if (!fields.IsReading()) {
        std::string target = ObjectPathOf(Target.Id());
        fields.Optional("Target", target);
    }
    fields.Optional("Condition", Condition);
}

float DamageSettings::GetMultiplier(const engine::Ref<Symbol>& element) const {
    for (const DamageMultiplier& entry : DamageMultipliers)
        if (SameElement(entry.Element, element)) return entry.Value;
    return DefaultMultiplier;
}

int32_t AnimationStateHash(std::string_view stateName) {
    // FNV-1a over the name's bytes.
    uint32_t hash = 2166136261u;
    for (char c : stateName) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace data
