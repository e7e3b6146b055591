#pragma once

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/ui/ui_mesh.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A picture for the UI, drawn from an SVG file under content/sprites. Its size in canvas units is the SVG's width
/// and height. A nine-slice border comes from the root's `data-slice` attribute: one number for every side, or four
/// in the order top, right, bottom, left, in the same units. The drawing is rasterised afresh whenever the screen's
/// density changes, so it stays sharp at any window size.
class Sprite final : public Asset {
public:
    /// Canvas units.
    Vec2 Size() const { return _size; }
    /// Nine-slice borders in canvas units: left, bottom, right, top.
    const Vec4& Border() const { return _border; }
    bool HasBorder() const { return _border != Vec4(0); }
    /// Covers its whole rectangle without transparency.
    bool IsOpaque() const { return _opaque; }

    /// A sprite from SVG text; throws ContentError naming `file` when the drawing is broken.
    static std::unique_ptr<Sprite> FromSvg(std::string svg, const std::string& file);
    /// The loader of "sprites/" paths.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file, const std::string& path);

    /// Straight RGBA pixels of the drawing at `width` x `height`, rows top down; empty when it cannot be drawn.
    std::vector<uint8_t> Rasterise(int width, int height) const;

private:
    friend class SpriteAtlas;
    std::string _svg;
    Vec2 _size{0};
    Vec4 _border{0};
    bool _opaque = false;
    uint64_t _atlasGeneration = 0;
    AtlasPlace _place;
};

/// The sprite atlas: up to kUiSpritePages square pages of premultiplied RGBA pixels, filled as sprites are first
/// drawn. Page 0 starts with a white block for plain shapes. The renderer uploads the rows that changed.
class SpriteAtlas final {
public:
    static constexpr int kPageSize = 2048;

    struct Page {
        std::vector<uint8_t> pixels;  ///< kPageSize squared, RGBA premultiplied, rows bottom up
        int dirtyLow = 0;             ///< rows [dirtyLow, dirtyHigh) changed since the last upload
        int dirtyHigh = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    /// Where a sprite is, placing it now if need be; the white block for null.
    static AtlasPlace Place(const Sprite* sprite);
    /// Pixels per canvas unit that sprites are rasterised at. A change empties the atlas; sprites return on use.
    static void SetDensity(float density);
    static float Density();
    static int PageCount();
    static Page& PageAt(int index);
    /// Grows each time the atlas is emptied, so that the renderer knows to upload everything.
    static uint64_t Generation();
    static void Reset();
};

}  // namespace engine
