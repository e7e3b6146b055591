/*
 * Collects material overrides per renderer and hands them over once a frame, and records the
 * screen's size and safe area. The setters write into a block kept for the renderer and queue that
 * renderer; Apply, hooked to the frame update by Init, gives out the queued blocks and empties the
 * queue. On an app reset the blocks are dropped before both Init methods run again.
 */
#include "foundation/screen_helpers.h"

#include "engine/core/frame.h"
#include "engine/core/object.h"
#include "engine/core/reset.h"
#include "platform/device.h"

#include <map>

namespace foundation {
namespace {

// The blocks in lookup last across frames, while queued holds just the renderers changed since the
// last Apply.
struct Blocks {
    std::map<uint64_t, engine::PropertyBlock> lookup;
    std::map<uint64_t, engine::Ref<engine::ModelRenderer>> queued;
};

Blocks& TheBlocks() {
    static Blocks blocks;
    return blocks;
}

// Packs slot into the high 32 bits and generation into the low ones: slot 3 with generation 2
// gives 0x300000002. The cast comes first so that the shift happens in 64 bits.
uint64_t KeyOf(const engine::ModelRenderer& renderer) {
    engine::ObjectId id = renderer.Id();
    return static_cast<uint64_t>(id.slot) << 32 | id.generation;
}

// Queues the renderer and returns its block, created empty on first use. Queuing the same key
// again overwrites the entry, so several changes in one frame lead to a single SetPropertyBlock.
engine::PropertyBlock& BlockOf(engine::ModelRenderer& renderer) {
    Blocks& blocks = TheBlocks();
    uint64_t key = KeyOf(renderer);
    blocks.queued[key] = &renderer;
    return blocks.lookup[key];
}

void StartAfresh() {
    MaterialBlockLookup::Reset();
    MaterialBlockLookup::Init();
    ResolutionDetector::Init();
}

const bool kResets = engine::OnAppReset(&StartAfresh);

}  // namespace

void ResolutionDetector::Init() {
    (void)kResets;
    engine::Vec2 size = platform::Device::ScreenSize();
    _screenWidth = static_cast<int32_t>(size.x);
    _screenHeight = static_cast<int32_t>(size.y);
    _safeArea = platform::Device::SafeArea();
}

void MaterialBlockLookup::SetFloat(engine::ModelRenderer& renderer, std::string_view property, float value) {
    BlockOf(renderer).SetFloat(property, value);
}

void MaterialBlockLookup::SetColor(engine::ModelRenderer& renderer, std::string_view property,
                                   const engine::Color& color) {
    BlockOf(renderer).SetColor(property, color.ToVec4());
}

void MaterialBlockLookup::SetVector4(engine::ModelRenderer& renderer, std::string_view property,
                                     const engine::Vec4& vector) {
    BlockOf(renderer).SetVector(property, vector);
}

void MaterialBlockLookup::SetTexture(engine::ModelRenderer& renderer, std::string_view property,
                                     const engine::Texture* texture) {
    BlockOf(renderer).SetTexture(property, texture);
}

void MaterialBlockLookup::SetFloat(const std::vector<engine::ModelRenderer*>& renderers, std::string_view property,
                                   float value) {
    for (engine::ModelRenderer* renderer : renderers)
        if (renderer) SetFloat(*renderer, property, value);
}

void MaterialBlockLookup::SetColor(const std::vector<engine::ModelRenderer*>& renderers, std::string_view property,
                                   const engine::Color& color) {
    for (engine::ModelRenderer* renderer : renderers)
        if (renderer) SetColor(*renderer, property, color);
}

void MaterialBlockLookup::SetVector4(const std::vector<engine::ModelRenderer*>& renderers, std::string_view property,
                                     const engine::Vec4& vector) {
    for (engine::ModelRenderer* renderer : renderers)
        if (renderer) SetVector4(*renderer, property, vector);
}

void MaterialBlockLookup::ResetBlock(const std::vector<engine::ModelRenderer*>& renderers) {
    // The queue is not touched, so a renderer changed earlier in the frame still gets its kept
    // block at the next Apply.
    for (engine::ModelRenderer* renderer : renderers)
        if (renderer) renderer->SetPropertyBlock(engine::PropertyBlock());
}

void MaterialBlockLookup::Apply() {
    Blocks& blocks = TheBlocks();
    for (auto& [key, renderer] : blocks.queued) {
        // Resolved here because the renderer may have been destroyed after it was queued.
        if (engine::ModelRenderer* alive = renderer.TryGet())
            alive->SetPropertyBlock(blocks.lookup[key]);
        else
            blocks.lookup[key].Clear();  // a destroyed renderer's block is emptied
    }
    // Without this, unchanged blocks would be handed over again on the next frame.
    blocks.queued.clear();
}

void MaterialBlockLookup::Init() {
    engine::Frame::Update.Add(+[](float) { MaterialBlockLookup::Apply(); });
}

// Changes still waiting for Apply are lost along with the kept blocks.
void MaterialBlockLookup::Reset() {
    TheBlocks() = Blocks{};
}

}  // namespace foundation
