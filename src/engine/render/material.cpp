/*
 * Maps shader property names to an enum and reads or writes the matching field in a set of
 * material values. A Material writes its own values, while a PropertyBlock keeps separate values
 * with a bit for each one set, and ApplyTo lays just those over a copy of the material's. Unknown
 * names change nothing, and setters warn about them once.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace engine {

namespace {

// Atomic, so materials made on different threads still get different ids; counting starts at 1.
std::atomic<std::uint32_t> nextMaterialId{1};

/// Warns once for each name, since effects set their properties every frame.
void WarnUnknown(std::string_view name) {
    static std::vector<std::string> warned;
    if (std::find(warned.begin(), warned.end(), name) != warned.end()) return;
    warned.emplace_back(name);
    Log::Warning("Material: no shader has a property named '{}'; it is ignored", name);
}

}  // namespace

// Names must match exactly, including case and the leading underscore. A new property needs a line
// here and a case in both switches below.
std::optional<MaterialProperty> FindMaterialProperty(std::string_view name) {
    if (name == "_BaseColor" || name == "_Color") return MaterialProperty::BaseColor;
    if (name == "_MainTex_ST") return MaterialProperty::MainTexST;
    if (name == "_DissolveAmount") return MaterialProperty::DissolveAmount;
    if (name == "_DissolveValue") return MaterialProperty::DissolveValue;
    if (name == "_EmissionColor") return MaterialProperty::EmissionColor;
    return std::nullopt;
}

void SetMaterialValue(MaterialValues& values, MaterialProperty property, glm::vec4 value) {
    switch (property) {
        case MaterialProperty::BaseColor: values.baseColor = value; break;
        case MaterialProperty::MainTexST: values.mainTexST = value; break;
        // Scalar properties take x and drop the rest; emission likewise drops w.
        case MaterialProperty::DissolveAmount: values.dissolveAmount = value.x; break;
        case MaterialProperty::DissolveValue: values.dissolveValue = value.x; break;
        case MaterialProperty::EmissionColor: values.emission = glm::vec3(value); break;
        case MaterialProperty::Count: break;
    }
}

glm::vec4 GetMaterialValue(const MaterialValues& values, MaterialProperty property) {
    switch (property) {
        case MaterialProperty::BaseColor: return values.baseColor;
        case MaterialProperty::MainTexST: return values.mainTexST;
        case MaterialProperty::DissolveAmount: return {values.dissolveAmount, 0.0f, 0.0f, 0.0f};
        case MaterialProperty::DissolveValue: return {values.dissolveValue, 0.0f, 0.0f, 0.0f};
        // Emission has no alpha of its own, so it reads back with w = 1 whatever was written.
        case MaterialProperty::EmissionColor: return {values.emission, 1.0f};
        case MaterialProperty::Count: break;
    }
    return glm::vec4(0.0f);
}

Material::Material() : _id(nextMaterialId++) {}

Material::Material(std::string name) : _name(std::move(name)), _id(nextMaterialId++) {}

bool Material::SetFloat(std::string_view name, float value) {
    // On a vector property this overwrites the other components too: SetFloat("_BaseColor", 0.5)
    // stores (0.5, 0, 0, 0).
    return SetVector(name, {value, 0.0f, 0.0f, 0.0f});
}

bool Material::SetVector(std::string_view name, glm::vec4 value) {
    std::optional<MaterialProperty> property = FindMaterialProperty(name);
    if (!property) {
        WarnUnknown(name);
        return false;
    }
    SetMaterialValue(values, *property, value);
    return true;
}

glm::vec4 Material::GetVector(std::string_view name) const {
    std::optional<MaterialProperty> property = FindMaterialProperty(name);
    return property ? GetMaterialValue(values, *property) : glm::vec4(0.0f);
}

bool PropertyBlock::SetFloat(std::string_view name, float value) {
    return SetVector(name, {value, 0.0f, 0.0f, 0.0f});
}

bool PropertyBlock::SetVector(std::string_view name, glm::vec4 value) {
    std::optional<MaterialProperty> property = FindMaterialProperty(name);
    if (!property) {
        WarnUnknown(name);
        return false;
    }
    return Set(*property, value);
}

bool PropertyBlock::Set(MaterialProperty property, glm::vec4 value) {
    // Count is the enum's size, not a property; without this test its bit would be set and IsEmpty
    // would turn false with no value stored.
    if (property >= MaterialProperty::Count) return false;
    SetMaterialValue(_values, property, value);
    // The bit marks the value as an override. BaseColor (1) and DissolveAmount (4) together give
    // _set = 5.
    _set |= Bit(property);
    return true;
}

bool PropertyBlock::SetTexture(std::string_view name, const Texture* texture) {
    // The texture is kept outside MaterialValues and has no bit, so its names are checked here and
    // not in FindMaterialProperty.
    if (name != "_MainTex" && name != "_BaseMap") {
        WarnUnknown(name);
        return false;
    }
    _mainTexture = texture;
    return true;
}

glm::vec4 PropertyBlock::GetVector(std::string_view name) const {
    std::optional<MaterialProperty> property = FindMaterialProperty(name);
    // A property not set in this block reads as zeros, not as the material's value; after Clear
    // the old numbers remain in _values but are hidden by the bits.
    return property && Has(*property) ? GetMaterialValue(_values, *property) : glm::vec4(0.0f);
}

// Properties without a bit keep what the caller passed in. The replacement texture is not applied
// here; the caller has to ask MainTexture() for it.
void PropertyBlock::ApplyTo(MaterialValues& values) const {
    if (_set == 0) return;
    for (unsigned i = 0; i < unsigned(MaterialProperty::Count); ++i) {
        auto property = MaterialProperty(i);
        if (Has(property)) SetMaterialValue(values, property, GetMaterialValue(_values, property));
    }
}

}  // namespace engine
