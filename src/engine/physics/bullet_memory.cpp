#include "engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Bullet makes its bodies, shapes, joints, tree nodes and arrays one by one through its own allocation hooks. Left
// to the general heap they end up strewn among everything else the game allocates, and a physics step, which walks
// all of them, waits on memory. Here blocks of one size come from the same few chunks, so that the things a step
// walks lie close together. Bullet runs on the main thread only, so the arena takes no lock.

constexpr size_t kGrain = 16;           // Every block is a multiple of this and aligned to it.
constexpr size_t kLargestBlock = 4096;  // Larger blocks, mostly growing arrays, come from the heap.
constexpr size_t kClasses = kLargestBlock / kGrain;
constexpr size_t kChunk = size_t(1) << 20;

/// Sits just before every block handed out.
struct alignas(kGrain) Header {
    void* heapBlock;  // What the heap gave, for a large block; null for one of the arena's.
    uint32_t sizeClass;
};
static_assert(sizeof(Header) == kGrain);

struct FreeBlock {
    FreeBlock* next;
};

class Arena {
public:
    void* Allocate(size_t size, int alignment) {
        const size_t total = sizeof(Header) + size;
        if (total > kLargestBlock || size_t(alignment) > kGrain) return AllocateLarge(size, size_t(alignment));
        const size_t sizeClass = (total + kGrain - 1) / kGrain;
        void* block = _free[sizeClass];
        if (block) {
            _free[sizeClass] = static_cast<FreeBlock*>(block)->next;
        } else {
            const size_t bytes = sizeClass * kGrain;
            if (size_t(_end - _next) < bytes) NewChunk();
            block = _next;
            _next += bytes;
        }
        auto* header = static_cast<Header*>(block);
        header->heapBlock = nullptr;
        header->sizeClass = uint32_t(sizeClass);
        return header + 1;
    }

    void Free(void* pointer) {
        if (!pointer) return;
        Header* header = static_cast<Header*>(pointer) - 1;
        if (header->heapBlock) {
            std::free(header->heapBlock);
            return;
        }
        auto* block = reinterpret_cast<FreeBlock*>(header);
        block->next = _free[header->sizeClass];
        _free[header->sizeClass] = block;
    }

private:
    static void* AllocateLarge(size_t size, size_t alignment) {
        alignment = std::max(alignment, kGrain);
        void* heapBlock = std::malloc(sizeof(Header) + size + alignment);
        if (!heapBlock) return nullptr;
        auto start = reinterpret_cast<uintptr_t>(heapBlock) + sizeof(Header);
        start = (start + alignment - 1) & ~(uintptr_t(alignment) - 1);
        auto* header = reinterpret_cast<Header*>(start) - 1;
        header->heapBlock = heapBlock;
        header->sizeClass = 0;
        return reinterpret_cast<void*>(start);
    }

    void NewChunk() {
        // The rest of the old chunk is left unused: at most one block's worth.
        _chunks.push_back(std::unique_ptr<Chunk>(new Chunk));  // Left uninitialised.
        _next = _chunks.back()->bytes;
        _end = _next + kChunk;
    }

    struct alignas(kGrain) Chunk {
        char bytes[kChunk];
    };
    std::array<FreeBlock*, kClasses + 1> _free{};
    std::vector<std::unique_ptr<Chunk>> _chunks;
    char* _next = nullptr;
    char* _end = nullptr;
};

/// Never destroyed: Bullet objects owned by other static objects may be freed after it would be.
Arena& TheArena() {
    static Arena* arena = new Arena;
    return *arena;
}

// Unused under the address sanitizer, below.
[[maybe_unused]] void* Allocate(size_t size, int alignment) {
    return TheArena().Allocate(size, alignment);
}

[[maybe_unused]] void Free(void* pointer) {
    TheArena().Free(pointer);
}

}  // namespace

BulletMemory::BulletMemory() {
#ifndef __SANITIZE_ADDRESS__  // The sanitizer watches Bullet's memory only when the heap gives it.
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
#endif
}

}  // namespace engine
