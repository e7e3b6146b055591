#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// The properties that materials and property blocks can set by name.
enum class MaterialProperty : std::uint8_t {
    BaseColor,       ///< "_BaseColor" (also "_Color"): RGBA, multiplies texture and vertex colour.
    MainTexST,       ///< "_MainTex_ST": the main texture's scale (x, y) and offset (z, w).
    DissolveAmount,  ///< "_DissolveAmount": 0 whole, 1 gone, with a glowing edge between.
    DissolveValue,   ///< "_DissolveValue": a second dissolve; the larger of the two applies.
    EmissionColor,   ///< "_EmissionColor": RGB added to the lit colour; may exceed 1.
    Count
};

/// The property of a shader name, or none for a name no shader has.
std::optional<MaterialProperty> FindMaterialProperty(std::string_view name);

/// Values that a draw can override: a material's own, or a property block's.
struct MaterialValues {
    glm::vec4 baseColor{1.0f};
    glm::vec4 mainTexST{1.0f, 1.0f, 0.0f, 0.0f};
    float dissolveAmount = 0.0f;
    float dissolveValue = 0.0f;
    glm::vec3 emission{0.0f};
};

enum class ShaderKind : std::uint8_t {
    Lit,    ///< Sun, sky light, rim light, shadows and fog.
    Unlit,  ///< Colour times texture, fog; for glows, beams and effects.
};

enum class BlendMode : std::uint8_t {
    Opaque,
    Transparent,  ///< Alpha blended, drawn back to front after the opaque world.
    Additive,     ///< Added to what is behind, drawn with the transparent ones.
};

/// How a surface looks. Shared by identity: many draws point at one material.
class Material {
public:
    Material();
    explicit Material(std::string name);

    const std::string& Name() const { return _name; }
    std::uint32_t Id() const { return _id; }

    MaterialValues values;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    const Texture* mainTexture = nullptr;  ///< None samples white.
    float gloss = 0.35f;                   ///< Strength of the sun's highlight, 0 to 1.
    float rim = 0.6f;                      ///< Strength of the rim light, 0 to 1.
    glm::vec3 dissolveEdgeColor{1.0f, 0.55f, 0.15f};
    float dissolveEdgeWidth = 0.08f;
    bool castShadows = true;
    bool receiveShadows = true;
    bool doubleSided = false;
    bool fog = true;

    bool IsTransparent() const { return blend != BlendMode::Opaque; }

    /// Sets a property by its shader name; false for a name that no shader has.
    bool SetFloat(std::string_view name, float value);
    bool SetVector(std::string_view name, glm::vec4 value);
    bool SetColor(std::string_view name, glm::vec4 value) { return SetVector(name, value); }
    /// Reads a property by its shader name; (0, 0, 0, 0) for an unknown name. Floats come back in x.
    glm::vec4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }

private:
    std::string _name;
    std::uint32_t _id;
};

/// Overrides of a material's values for one renderer, or for one material index of it. Copying is cheap and
/// allocates nothing.
class PropertyBlock {
public:
    bool SetFloat(std::string_view name, float value);
    bool SetVector(std::string_view name, glm::vec4 value);
    bool SetColor(std::string_view name, glm::vec4 value) { return SetVector(name, value); }
    bool Set(MaterialProperty property, glm::vec4 value);
    bool Has(MaterialProperty property) const { return (_set & Bit(property)) != 0; }
    /// Draws with `texture` in place of the material's main texture ("_MainTex", also "_BaseMap"); null takes
    /// the override off. False for another name. The texture must outlive the block's use.
    bool SetTexture(std::string_view name, const Texture* texture);
    /// The main texture that replaces the material's, or null.
    const Texture* MainTexture() const { return _mainTexture; }
    glm::vec4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void Clear() {
        _set = 0;
        _mainTexture = nullptr;
    }
    bool IsEmpty() const { return _set == 0 && _mainTexture == nullptr; }

    /// Writes the overridden properties over `values`.
    void ApplyTo(MaterialValues& values) const;

private:
    static std::uint32_t Bit(MaterialProperty property) { return 1u << unsigned(property); }
    std::uint32_t _set = 0;
    MaterialValues _values;
    const Texture* _mainTexture = nullptr;
};

/// Writes one property into a set of values.
void SetMaterialValue(MaterialValues& values, MaterialProperty property, glm::vec4 value);
glm::vec4 GetMaterialValue(const MaterialValues& values, MaterialProperty property);

}  // namespace engine
