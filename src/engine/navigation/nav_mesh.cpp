/*
 * Builds a navigation mesh from triangles with Recast and Detour, walks a crowd of agents over it
 * and cuts obstacles out of it at run time. Build voxelises tile by tile, stores height layers in
 * a tile cache, and makes the mesh, path query and crowd. Obstacle calls only queue changes;
 * Update rebuilds tiles, then settles arrivals, steers, moves and turns agents, in that order.
 * Agent methods mostly set flags that Update turns into crowd requests. Positions are kept on the
 * mesh surface and lowered to the floor when given out.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr unsigned short WalkFlag = 1;
// Also a factor in the size of the tile cache and the mesh, so raising it can leave fewer bits for
// polygons per tile.
constexpr int MaxLayersPerTile = 8;
// Bounds the stack buffers in FindPath: a route over more polygons than this does not reach its
// end polygon and comes back empty.
constexpr int MaxPathPolys = 256;
// Limits the rebuild work of one Update; what is left over continues on the next one.
constexpr int MaxTileCacheSteps = 64;

/// Tiles are kept as they are built: levels are small, and memory is not what limits us.
struct PlainCompressor final : dtTileCacheCompressor {
    // The output is a plain copy, so it is never larger than the input.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

/// Every walkable polygon gets the walk flag, which the default query filter needs.
struct WalkableFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? WalkFlag : 0;
    }
};

// Takes the library's free function as a template argument, so the pointers below release partial
// results when Fail throws halfway through a tile.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSetPtr = std::unique_ptr<rcHeightfieldLayerSet, Deleter<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

// Relies on glm::vec3 being three floats in a row. The pointer lives only as long as the vector,
// so a temporary may be passed straight into a call but not kept.
const float* Raw(const glm::vec3& v) {
    return &v.x;
}
glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Rounds up: 96 gives 128, and a power of two gives itself.
unsigned int NextPowerOfTwo(unsigned int v) {
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down: 128 gives 7, and both 0 and 1 give 0.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1) ++r;
    return r;
}

// Ignores y, so agents on a slope or a step are compared by their footprint alone.
float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// The slot outlives its agent: the generation in the agent stays after removal, and AddAgent
// raises it for the next one.
struct AgentSlot {
    NavAgent agent;
    bool used = false;
};

// The tile cache keeps pointers to the allocator, compressor and mesh process members, so an Impl
// must stay at one address once Build has run.
struct NavMesh::Impl {
    std::string name;
    NavMeshSettings settings;
    dtTileCacheAlloc allocator;
    PlainCompressor compressor;
    WalkableFlags meshProcess;
    dtNavMesh* mesh = nullptr;
    dtTileCache* tileCache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<AgentSlot> agents;
    // Set when an obstacle change is accepted and cleared only when the tile cache reports that it
    // has caught up.
    bool obstaclesChanged = false;

    ~Impl() {
        // The crowd and the query refer to the mesh and go before it. The free functions accept
        // null, so this also cleans up after a Build that threw partway. The tile cache goes while
        // its allocator and compressor members still exist.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(tileCache);
        dtFreeNavMesh(mesh);
    }

    [[noreturn]] void Fail(std::string_view what) const {
        throw std::runtime_error(fmt::format("{}: navigation mesh: {}", name, what));
    }

    rcConfig TileConfig() const {
        rcConfig config{};
        config.cs = settings.cellSize;
        config.ch = settings.cellHeight;
        config.walkableSlopeAngle = settings.agentMaxSlope;
        // Lengths become whole cells, rounded to the cautious side: headroom and radius up, climb
        // down. With cells 0.2 high, a height of 1.9 gives 10 cells and a climb of 0.5 gives 2.
        config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
        config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
        config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
        config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
        config.maxSimplificationError = 1.3f;
        config.minRegionArea = 8 * 8;
        config.mergeRegionArea = 20 * 20;
        config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        config.tileSize = settings.tileSize;
        // The tile is voxelised with a margin wide enough for the erosion by the radius. With a
        // radius of 2 cells the border is 5, so a tile of 48 cells is built on a 58 by 58 grid.
        config.borderSize = config.walkableRadius + 3;
        config.width = config.tileSize + config.borderSize * 2;
        config.height = config.tileSize + config.borderSize * 2;
        config.detailSampleDist = config.cs * 6.0f;
        config.detailSampleMaxError = config.ch;
        return config;
    }

    /// Voxelises the triangles that reach one tile into height layers and stores them in the tile cache.
    void BuildTileLayers(int tx, int ty, const float* bmin, std::span<const glm::vec3> vertices,
                         std::span<const uint32_t> indices, std::vector<unsigned char>& areas) {
        rcContext context(false);
        rcConfig config = TileConfig();
        const float tileWorld = static_cast<float>(config.tileSize) * config.cs;
        const float border = static_cast<float>(config.borderSize) * config.cs;
        // Neighbouring tiles overlap by the border, so both see the same geometry near their seam.
        // With 0.3 cells, tile size 48 and border 5, tile 1 spans 14.4 - 1.5 = 12.9 to 28.8 + 1.5
        // = 30.3 from the origin in x.
        config.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld - border;
        config.bmin[1] = bmin[1];
        config.bmin[2] = bmin[2] + static_cast<float>(ty) * tileWorld - border;
        config.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
        config.bmax[2] = bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

        // The height range comes from all vertices, not just those over this tile, with room for
        // an agent above the highest one.
        float top = bmin[1];
        for (const glm::vec3& v : vertices) top = std::max(top, v.y);
        config.bmax[1] = top + settings.agentHeight;

        HeightfieldPtr heightfield(rcAllocHeightfield());
        if (!heightfield || !rcCreateHeightfield(&context, *heightfield, config.width, config.height, config.bmin,
                                                 config.bmax, config.cs, config.ch))
            Fail("out of memory for a height field");

        const int triangleCount = static_cast<int>(indices.size() / 3);
        // The buffer is shared by all tiles, and the marking below writes only the walkable
        // triangles, so old marks have to go first.
        std::fill(areas.begin(), areas.end(), 0);
        const auto* verts = reinterpret_cast<const float*>(vertices.data());
        // Build has checked that the indices are whole triangles and within the vertices; nothing
        // here checks again.
        const auto* tris = reinterpret_cast<const int*>(indices.data());
        rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts, static_cast<int>(vertices.size()), tris,
                                triangleCount, areas.data());
        if (!rcRasterizeTriangles(&context, verts, static_cast<int>(vertices.size()), tris, areas.data(), triangleCount,
                                  *heightfield, config.walkableClimb))
            Fail("cannot rasterise the triangles");
        // The order matters: this pass makes low obstacles walkable when they can be stepped onto,
        // and the next two then close ledges and spots without headroom. Run later, it could
        // reopen spans that the ledge filter had closed.
        rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *heightfield);
        rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *heightfield);
        rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *heightfield);

        CompactPtr compact(rcAllocCompactHeightfield());
        if (!compact ||
            !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *heightfield, *compact))
            Fail("cannot build a compact height field");
        // Shrinking the area by the agent's radius lets path finding treat the agent as a point.
        // The obstacle methods grow their shapes for the same reason.
        if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) Fail("cannot erode the walkable area");

        LayerSetPtr layers(rcAllocHeightfieldLayerSet());
        if (!layers || !rcBuildHeightfieldLayers(&context, *compact, config.borderSize, config.walkableHeight, *layers))
            Fail("cannot build height layers");

        for (int i = 0; i < std::min(layers->nlayers, MaxLayersPerTile); ++i) {
            const rcHeightfieldLayer& layer = layers->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = ty;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            // These fit into a byte because the layer is the tile without its border, and Build
            // limits the tile size to 255 cells.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int dataSize = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                     &data, &dataSize)))
                Fail(fmt::format("cannot store layer {} of tile ({}, {})", i, tx, ty));
            // On success the tile cache owns the data and frees it, as the flag asks. On failure
            // it has not taken it, so it is freed here before throwing.
            if (dtStatusFailed(tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(data);
                Fail(fmt::format("no room for layer {} of tile ({}, {})", i, tx, ty));
            }
        }
    }

    // Runs once on a fresh Impl. Each stage uses the one before: tile cache, mesh, stored layers,
    // mesh tiles, then the query and the crowd. Any failure throws through Fail, and the
    // destructor releases what exists by then.
    void Build(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices) {
        if (indices.empty() || indices.size() % 3 != 0) Fail("expected whole triangles");
        // The voxeliser reads vertices through raw pointers, so an index past the end has to be
        // caught here.
        for (const uint32_t index : indices)
            if (index >= vertices.size()) Fail(fmt::format("index {} is past the {} vertices", index, vertices.size()));
        if (settings.cellSize <= 0.0f || settings.cellHeight <= 0.0f || settings.tileSize < 8 ||
            settings.tileSize > 255)
            Fail("cell sizes must be above 0 and the tile size 8 to 255 cells");

        float bmin[3], bmax[3];
        rcCalcBounds(reinterpret_cast<const float*>(vertices.data()), static_cast<int>(vertices.size()), bmin, bmax);
        int gridWidth = 0, gridHeight = 0;
        rcCalcGridSize(bmin, bmax, settings.cellSize, &gridWidth, &gridHeight);
        // Rounds up so that a partly filled last tile still counts: 100 cells at tile size 48 give
        // (100 + 47) / 48 = 3 tiles.
        const int tilesX = (gridWidth + settings.tileSize - 1) / settings.tileSize;
        const int tilesZ = (gridHeight + settings.tileSize - 1) / settings.tileSize;

        dtTileCacheParams cacheParams{};
        dtVcopy(cacheParams.orig, bmin);
        cacheParams.cs = settings.cellSize;
        cacheParams.ch = settings.cellHeight;
        cacheParams.width = settings.tileSize;
        cacheParams.height = settings.tileSize;
        // The tile cache takes these in world units, unlike the Recast config, which counts cells.
        cacheParams.walkableHeight = settings.agentHeight;
        cacheParams.walkableRadius = settings.agentRadius;
        cacheParams.walkableClimb = settings.agentMaxClimb;
        cacheParams.maxSimplificationError = 1.3f;
        cacheParams.maxTiles = tilesX * tilesZ * MaxLayersPerTile;
        cacheParams.maxObstacles = settings.maxObstacles;
        tileCache = dtAllocTileCache();
        if (!tileCache || dtStatusFailed(tileCache->init(&cacheParams, &allocator, &compressor, &meshProcess)))
            Fail("cannot start the tile cache");

        // With 32-bit polygon references, tile and polygon numbers share 22 bits here. A grid of 4
        // by 3 tiles with 8 layers each needs 96 entries, rounded to 128: 7 bits for tiles,
        // leaving 15 bits or 32768 polygons per tile. The cap of 14 keeps at least 8 bits, 256
        // polygons.
        const unsigned int tileBits =
            std::min(Log2(NextPowerOfTwo(static_cast<unsigned int>(tilesX * tilesZ * MaxLayersPerTile))), 14u);
        dtNavMeshParams meshParams{};
        dtVcopy(meshParams.orig, bmin);
        meshParams.tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
        meshParams.tileHeight = meshParams.tileWidth;
        meshParams.maxTiles = 1 << tileBits;
        meshParams.maxPolys = 1 << (22 - tileBits);
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(&meshParams))) Fail("cannot start the mesh");

        // One area mark per triangle, allocated once and reused for every tile.
        std::vector<unsigned char> areas(indices.size() / 3);
        for (int tz = 0; tz < tilesZ; ++tz)
            for (int tx = 0; tx < tilesX; ++tx) BuildTileLayers(tx, tz, bmin, vertices, indices, areas);
        // Obstacle changes repeat this step from the stored layers, so the source triangles are
        // not needed after Build.
        for (int tz = 0; tz < tilesZ; ++tz)
            for (int tx = 0; tx < tilesX; ++tx)
                if (dtStatusFailed(tileCache->buildNavMeshTilesAt(tx, tz, mesh)))
                    Fail(fmt::format("cannot build tile ({}, {})", tx, tz));

        query = dtAllocNavMeshQuery();
        if (!query || dtStatusFailed(query->init(mesh, 2048))) Fail("cannot start path queries");
        crowd = dtAllocCrowd();
        // The crowd derives its search box for placing agents from this radius, and the methods
        // below read that box back. The floor of 0.1 keeps the box from vanishing when the agent
        // radius is 0.
        if (!crowd || !crowd->init(settings.maxAgents, std::max(settings.agentRadius, 0.1f) * 4.0f, mesh))
            Fail("cannot start the crowd");
        // Polygons that the mesh process left with flag 0 match no include flag, so searches pass
        // them over.
        filter.setIncludeFlags(WalkFlag);
        filter.setExcludeFlags(0);
    }

    /// The mesh's surface lies one cell above the floor it was built from (heights are rounded up to whole cells);
    /// positions given out are put back on the floor.
    glm::vec3 ToFloor(glm::vec3 onMesh) const { return onMesh - glm::vec3(0.0f, settings.cellHeight, 0.0f); }

    // Snaps a point to the closest walkable polygon within the box. The output point is written
    // only on success, which Warp relies on to fall back to the position it was given.
    bool Nearest(glm::vec3 point, glm::vec3 halfExtents, dtPolyRef& ref, glm::vec3& nearest) const {
        float found[3];
        ref = 0;
        // A search that finds nothing in the box still reports success with a reference of 0, so
        // both are tested.
        if (dtStatusFailed(query->findNearestPoly(Raw(point), Raw(halfExtents), &filter, &ref, found)) || ref == 0)
            return false;
        nearest = Vec(found);
        return true;
    }

    dtCrowdAgentParams CrowdParams(const NavAgentParams& p, NavAgent* owner) const {
        dtCrowdAgentParams params{};
        params.radius = p.radius;
        params.height = p.height;
        params.maxAcceleration = p.acceleration;
        params.maxSpeed = p.speed;
        // The ranges scale with the agent: a radius of 0.5 looks for neighbours within 6 units and
        // optimises its path within 15.
        params.collisionQueryRange = p.radius * 12.0f;
        params.pathOptimizationRange = p.radius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 3;
        params.queryFilterType = 0;
        // The crowd keeps this raw pointer to the agent, so the slot must not move while the agent
        // is in the crowd.
        params.userData = owner;
        return params;
    }

    /// Asks the crowd to walk the agent to its destination, snapped afresh (tiles may have been rebuilt).
    void RequestTarget(NavAgent& agent) {
        dtPolyRef ref = 0;
        glm::vec3 target{};
        const float* extents = crowd->getQueryHalfExtents();
        // When no polygon is near, for instance under a new obstacle, the flag stays false and
        // Steer tries again on the next Update.
        if (!Nearest(agent._destination, Vec(extents) * 2.0f, ref, target)) {
            agent._targetRequested = false;
            return;
        }
        crowd->requestMoveTarget(agent._crowdIndex, ref, Raw(target));
        agent._targetRequested = true;
    }

    // Asks for zero velocity instead of dropping the agent. Clearing the flag makes Steer request
    // the target afresh once the agent may walk again.
    void Hold(NavAgent& agent) {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        crowd->requestMoveVelocity(agent._crowdIndex, zero);
        agent._targetRequested = false;
    }

    // Measures along the corners the crowd has worked out so far. Before a target is requested, or
    // without corners, it falls back to the straight distance, which can be shorter than the walk.
    float PathLeft(const NavAgent& agent) const {
        const dtCrowdAgent* a = crowd->getAgent(agent._crowdIndex);
        glm::vec3 at = Vec(a->npos);
        if (!agent._targetRequested || a->ncorners == 0) return glm::distance(at, agent._destination);
        float distance = 0.0f;
        for (int i = 0; i < a->ncorners; ++i) {
            const glm::vec3 corner = Vec(&a->cornerVerts[i * 3]);
            distance += glm::distance(at, corner);
            at = corner;
        }
        // The crowd keeps only the next few corners. If the last is not the path's end, the rest
        // is added as a straight line: legs of 3 and 4 with the target 5 further on give 12.
        if ((a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) == 0)
            distance += glm::distance(at, Vec(a->targetPos));
        return distance;
    }

    // Decides arrival in two stages: by each agent's own distance, then by contact with agents
    // that have already arrived. It runs before Steer so that an arrival stops the agent in the
    // same Update.
    void UpdateArrivals() {
        for (AgentSlot& slot : agents) {
            NavAgent& agent = slot.agent;
            if (!slot.used || !agent._hasDestination) continue;
            const float left = PathLeft(agent);
            // The minimum keeps a stopping distance of 0 reachable, since an agent rarely lands
            // exactly on its target.
            const float stop = std::max(agent._params.stoppingDistance, 0.05f);
            // Leaving takes more than arriving, so a jostled agent does not flicker between the
            // two. With stop 0.05 and radius 0.5 it arrives at 0.05 and sets off again only beyond
            // 0.55.
            if (agent._arrived && left > stop + agent._params.radius) agent._arrived = false;
            if (!agent._arrived && left <= stop) agent._arrived = true;
        }
        // A crowd cannot all stand on one spot: pressing against an arrived agent bound for the same place counts.
        bool spread = true;
        // Arrival passes from agent to agent through a packed group, so the passes repeat until
        // one changes nothing. This ends because each repeat needs a newly arrived agent and none
        // is unmarked here.
        while (spread) {
            spread = false;
            for (AgentSlot& slot : agents) {
                NavAgent& agent = slot.agent;
                if (!slot.used || !agent._hasDestination || agent._arrived || agent._stopped) continue;
                // Only once it is held up: an agent still walking freely may yet find a way round.
                const dtCrowdAgent* a = crowd->getAgent(agent._crowdIndex);
                // At a speed of 3.5 an agent counts as held up at 1.05 or slower.
                if (dtVlen(a->vel) > 0.3f * agent._params.speed) continue;
                const glm::vec3 at = Vec(a->npos);
                for (const AgentSlot& other : agents) {
                    const NavAgent& o = other.agent;
                    if (!other.used || &o == &agent || !o._arrived ||
                        glm::distance(o._destination, agent._destination) > 0.5f)
                        continue;
                    const glm::vec3 otherAt = Vec(crowd->getAgent(o._crowdIndex)->npos);
                    // Two agents of radius 0.5 touch at a distance of 1, and up to 1.5 is accepted
                    // because the crowd keeps them a little apart.
                    if (Horizontal(at, otherAt) <= 1.5f * (agent._params.radius + o._params.radius)) {
                        agent._arrived = true;
                        spread = true;
                        break;
                    }
                }
            }
        }
    }

    // Brings the crowd in line with each agent's flags. A target is requested once and then left
    // alone until something clears _targetRequested; an agent with neither a destination nor a
    // request is not touched.
    void Steer() {
        for (AgentSlot& slot : agents) {
            NavAgent& agent = slot.agent;
            if (!slot.used) continue;
            const bool walk = agent._hasDestination && !agent._stopped && !agent._arrived;
            if (walk && !agent._targetRequested) RequestTarget(agent);
            if (!walk && (agent._targetRequested || agent._hasDestination)) Hold(agent);
        }
    }

    // Turns agents towards their actual velocity, not their destination, so they face the way they
    // move around obstacles.
    void Turn(float seconds) {
        for (AgentSlot& slot : agents) {
            NavAgent& agent = slot.agent;
            if (!slot.used) continue;
            const dtCrowdAgent* a = crowd->getAgent(agent._crowdIndex);
            const glm::vec2 heading(a->vel[0], a->vel[2]);
            // The direction of a nearly still agent is mostly noise, so it keeps the rotation it
            // has.
            if (glm::length(heading) < 0.05f) continue;
            // A yaw of 0 faces +z: moving along +x gives atan2(1, 0), which is 90 degrees.
            const float yaw = std::atan2(heading.x, heading.y);
            const glm::quat target = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
            const float angle = glm::degrees(glm::angle(glm::normalize(glm::conjugate(agent._rotation) * target)));
            // The angular speed is in degrees per second: at 120, a frame of 0.1 s allows 12
            // degrees, so a turn of 90 covers 12 / 90 of the way.
            const float step = agent._params.angularSpeed * seconds;
            agent._rotation =
                angle <= step || angle < 1e-3f ? target : glm::slerp(agent._rotation, target, step / angle);
        }
    }
};

// NavAgent

glm::vec3 NavAgent::Position() const {
    return _mesh->_impl->ToFloor(Vec(_mesh->_impl->crowd->getAgent(_crowdIndex)->npos));
}

void NavAgent::Warp(glm::vec3 position) {
    NavMesh::Impl& impl = *_mesh->_impl;
    dtPolyRef ref = 0;
    glm::vec3 at = position;
    impl.Nearest(position, Vec(impl.crowd->getQueryHalfExtents()) * 2.0f, ref, at);
    // The agent is taken out and added again at the new spot, so its crowd index may change and
    // its crowd velocity and path are lost. A destination stays, and the cleared flag below makes
    // Steer request it again.
    impl.crowd->removeAgent(_crowdIndex);
    const dtCrowdAgentParams params = impl.CrowdParams(_params, this);
    _crowdIndex = impl.crowd->addAgent(Raw(at), &params);
    _targetRequested = false;
    _arrived = false;
}

void NavAgent::SetParams(const NavAgentParams& params) {
    _params = params;
    const dtCrowdAgentParams crowdParams = _mesh->_impl->CrowdParams(_params, this);
    // Takes effect in place: the crowd index, position and current target are kept.
    _mesh->_impl->crowd->updateAgentParameters(_crowdIndex, &crowdParams);
}

void NavAgent::SetSpeed(float speed) {
    NavAgentParams params = _params;
    params.speed = std::max(speed, 0.0f);
    SetParams(params);
}

bool NavAgent::SetDestination(glm::vec3 destination) {
    NavMesh::Impl& impl = *_mesh->_impl;
    dtPolyRef ref = 0;
    glm::vec3 snapped{};
    // A point too far from the mesh changes nothing, so an earlier destination stays in force.
    // Success means only that the point is near the mesh, not that a path leads there.
    if (!impl.Nearest(destination, Vec(impl.crowd->getQueryHalfExtents()) * 2.0f, ref, snapped)) return false;
    // Kept on the mesh surface, not lowered to the floor, because PathLeft compares it with crowd
    // positions.
    _destination = snapped;
    _hasDestination = true;
    _arrived = false;
    _targetRequested = false;
    return true;
}

void NavAgent::ResetPath() {
    _hasDestination = false;
    _arrived = false;
    _targetRequested = false;
    // Steer skips an agent without a destination or a request, so the crowd's own target has to be
    // dropped here.
    _mesh->_impl->crowd->resetMoveTarget(_crowdIndex);
}

void NavAgent::SetStopped(bool stopped) {
    if (_stopped == stopped) return;
    _stopped = stopped;
    // Takes hold at once rather than on the next Update. Resuming needs no call, because Hold
    // cleared the request flag and Steer asks again.
    if (stopped) _mesh->_impl->Hold(*this);
}

glm::vec3 NavAgent::Velocity() const {
    return Vec(_mesh->_impl->crowd->getAgent(_crowdIndex)->vel);
}

void NavAgent::SetVelocity(glm::vec3 velocity) {
    // The crowd keeps actual, planned and desired velocity apart; all three are set so that none
    // is left with the old value.
    dtCrowdAgent* a = _mesh->_impl->crowd->getEditableAgent(_crowdIndex);
    dtVcopy(a->vel, Raw(velocity));
    dtVcopy(a->nvel, Raw(velocity));
    dtVcopy(a->dvel, Raw(velocity));
}

float NavAgent::RemainingDistance() const {
    return _hasDestination ? _mesh->_impl->PathLeft(*this) : 0.0f;
}

// NavMesh

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices,
                                        const NavMeshSettings& settings, const std::string& name) {
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->settings = settings;
    impl->Build(vertices, indices);
    // Sized once and never grown: the crowd and callers of Agent hold pointers into this vector.
    impl->agents.resize(static_cast<size_t>(settings.maxAgents));
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

const NavMeshSettings& NavMesh::Settings() const {
    return _impl->settings;
}

void NavMesh::Update(float seconds) {
    Impl& impl = *_impl;
    if (impl.obstaclesChanged) {
        bool upToDate = false;
        // One call may rebuild only part of the pending tiles, so it is repeated until the cache
        // is current or the step limit is reached. In the latter case obstaclesChanged stays set
        // and the next Update goes on.
        for (int step = 0; step < MaxTileCacheSteps && !upToDate; ++step)
            impl.tileCache->update(0.0f, impl.mesh, &upToDate);
        if (upToDate) {
            impl.obstaclesChanged = false;
            // Rebuilt tiles can invalidate a target's polygon or open a better way, so each agent
            // gets a new request and its arrival is judged again.
            for (AgentSlot& slot : impl.agents)
                if (slot.used) slot.agent._targetRequested = false, slot.agent._arrived = false;
        }
    }
    impl.UpdateArrivals();
    impl.Steer();
    // With no time passed the crowd stands still, while arrivals and requests are still brought up
    // to date.
    if (seconds > 0.0f) impl.crowd->update(seconds, nullptr);
    impl.Turn(seconds);
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest{};
    if (!_impl->Nearest(point, halfExtents, ref, nearest)) return std::nullopt;
    return _impl->ToFloor(nearest);
}

std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    const Impl& impl = *_impl;
    dtPolyRef start = 0, end = 0;
    glm::vec3 a{}, b{};
    const glm::vec3 extents{2.0f, 4.0f, 2.0f};
    if (!impl.Nearest(from, extents, start, a) || !impl.Nearest(to, extents, end, b)) return {};
    dtPolyRef polys[MaxPathPolys];
    int polyCount = 0;
    // A search that cannot reach the goal returns the way to the closest polygon it found.
    // Comparing the last polygon with the end turns such partial paths into an empty result.
    if (dtStatusFailed(
            impl.query->findPath(start, end, Raw(a), Raw(b), &impl.filter, polys, &polyCount, MaxPathPolys)) ||
        polyCount == 0 || polys[polyCount - 1] != end)
        return {};
    // Pulls the polygon corridor tight into corner points, including the start and the end.
    float corners[MaxPathPolys * 3];
    int cornerCount = 0;
    impl.query->findStraightPath(Raw(a), Raw(b), polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                 MaxPathPolys);
    std::vector<glm::vec3> path;
    for (int i = 0; i < cornerCount; ++i) path.push_back(impl.ToFloor(Vec(&corners[i * 3])));
    return path;
}

NavObstacleId NavMesh::AddCylinderObstacle(glm::vec3 base, float radius, float height) {
    // Agents keep their radius from walls, so obstacles grow by it too.
    dtObstacleRef ref = 0;
    if (dtStatusFailed(_impl->tileCache->addObstacle(Raw(base), radius + _impl->settings.agentRadius, height, &ref)))
        return {};
    // The mesh is unchanged until Update runs, so a path searched right after this call still
    // ignores the obstacle.
    _impl->obstaclesChanged = true;
    return NavObstacleId{ref};
}

NavObstacleId NavMesh::AddBoxObstacle(glm::vec3 center, glm::vec3 halfExtents, float yawDegrees) {
    const float grow = _impl->settings.agentRadius;
    // Only the sides grow: half extents of (1, 1, 1) with an agent radius of 0.5 become (1.5, 1,
    // 1.5).
    const glm::vec3 grown{halfExtents.x + grow, halfExtents.y, halfExtents.z + grow};
    dtObstacleRef ref = 0;
    if (dtStatusFailed(_impl->tileCache->addBoxObstacle(Raw(center), Raw(grown), glm::radians(yawDegrees), &ref)))
        return {};
    _impl->obstaclesChanged = true;
    return NavObstacleId{ref};
}

void NavMesh::RemoveObstacle(NavObstacleId id) {
    if (!id) return;
    if (dtStatusSucceed(_impl->tileCache->removeObstacle(id.value))) _impl->obstaclesChanged = true;
}

// Returns an empty id when no slot is free, when the position is too far from the mesh, or when
// the crowd takes no more agents.
NavAgentId NavMesh::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    Impl& impl = *_impl;
    auto free = std::find_if(impl.agents.begin(), impl.agents.end(), [](const AgentSlot& s) { return !s.used; });
    if (free == impl.agents.end()) return {};
    dtPolyRef ref = 0;
    glm::vec3 at{};
    if (!impl.Nearest(position, glm::vec3(2.0f, 4.0f, 2.0f), ref, at)) return {};
    NavAgent& agent = free->agent;
    // Read before the wipe below, so ids of the slot's earlier agents no longer match.
    const uint32_t generation = agent._generation + 1;
    agent = NavAgent{};
    agent._mesh = this;
    agent._generation = generation;
    agent._params = params;
    const dtCrowdAgentParams crowdParams = impl.CrowdParams(params, &agent);
    agent._crowdIndex = impl.crowd->addAgent(Raw(at), &crowdParams);
    // The slot is marked used only after this test, so a refused agent leaves it free.
    if (agent._crowdIndex < 0) return {};
    free->used = true;
    return NavAgentId{static_cast<uint32_t>(free - impl.agents.begin()), generation};
}

void NavMesh::RemoveAgent(NavAgentId id) {
    NavAgent* agent = Agent(id);
    if (agent == nullptr) return;
    _impl->crowd->removeAgent(agent->_crowdIndex);
    // The generation stays as it is: the id fails on the used flag now, and on the generation once
    // the slot is taken again.
    _impl->agents[id.slot].used = false;
}

// Gives null for an id out of range, removed or replaced. The pointer stays valid memory as long
// as the mesh, but after removal the slot may belong to another agent, so keep the id rather than
// the pointer.
NavAgent* NavMesh::Agent(NavAgentId id) {
    if (id.slot >= _impl->agents.size()) return nullptr;
    AgentSlot& slot = _impl->agents[id.slot];
    return slot.used && slot.agent._generation == id.generation ? &slot.agent : nullptr;
}

const NavAgent* NavMesh::Agent(NavAgentId id) const {
    return const_cast<NavMesh*>(this)->Agent(id);
}

}  // namespace engine
