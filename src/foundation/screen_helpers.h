#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/model_renderer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace foundation {

/// The screen's size and safe area in pixels, read once when the App starts.
class ResolutionDetector final {
public:
    static int32_t ScreenWidth() { return _screenWidth; }
    static int32_t ScreenHeight() { return _screenHeight; }
    /// x, y, width, height: the part of the screen clear of notches and rounded corners.
    static engine::Vec4 SafeArea() { return _safeArea; }
    static void Init();

private:
    static inline int32_t _screenWidth = 0;
    static inline int32_t _screenHeight = 0;
    static inline engine::Vec4 _safeArea{0.0f};
};

/// Gathers per-renderer material overrides and gives them to the renderers once a frame. Each renderer keeps one
/// block, so a later change brings back its earlier values with the new one.
class MaterialBlockLookup final {
public:
    static void SetFloat(engine::ModelRenderer& renderer, std::string_view property, float value);
    static void SetColor(engine::ModelRenderer& renderer, std::string_view property, const engine::Color& color);
    static void SetVector4(engine::ModelRenderer& renderer, std::string_view property, const engine::Vec4& vector);
    /// Draws the renderer with `texture` as its main texture ("_MainTex"); content textures live for the run.
    static void SetTexture(engine::ModelRenderer& renderer, std::string_view property, const engine::Texture* texture);
    static void SetFloat(const std::vector<engine::ModelRenderer*>& renderers, std::string_view property, float value);
    static void SetColor(const std::vector<engine::ModelRenderer*>& renderers, std::string_view property,
                         const engine::Color& color);
    static void SetVector4(const std::vector<engine::ModelRenderer*>& renderers, std::string_view property,
                           const engine::Vec4& vector);
    /// Takes the blocks off the renderers at once; the kept blocks stay as they are.
    static void ResetBlock(const std::vector<engine::ModelRenderer*>& renderers);
    /// Gives the changed blocks to their renderers; the frame calls it.
    static void Apply();
    static void Init();
    static void Reset();
};

}  // namespace foundation
