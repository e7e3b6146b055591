#pragma once

namespace engine {

/// Gives Bullet its own memory, in which blocks of a size lie together. Made once, before Bullet makes anything,
/// by the physics world's file.
struct BulletMemory {
    BulletMemory();
};

}  // namespace engine
