/*
 * Builds triangle meshes from a few dimensions, an outline or a path. Each builder adds a grid of
 * vertices with their normals first and then joins them by index, an order that matters because
 * AddTriangle reads the stored normals to choose the winding. The round solids only lay out a
 * (radius, height) profile and leave the meshing to Lathe, while the box, the extrusion and the
 * tube lay out grids of their own. AppendTube adds to a mesh it is given and the other builders
 * return a new one; SmoothPath makes no mesh, but its output can serve as AppendTube's path.
 */
#include "engine/render/shapes.h"

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float kPi = glm::pi<float>();

std::uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.uv = uv;
    mesh.vertices.push_back(vertex);
    return std::uint32_t(mesh.vertices.size() - 1);
}

/// Adds a triangle wound to face along its vertices' normals; drops it when it has no area.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = mesh.vertices[a];
    const Vertex& vb = mesh.vertices[b];
    const Vertex& vc = mesh.vertices[c];
    glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The cross product is as long as twice the triangle's area, so this drops anything whose
    // doubled area is under 1e-8. Grids can therefore include rows that collapse to a point or
    // coincide, such as Lathe's poles and creases, without special cases.
    if (glm::dot(face, face) < 1e-16f) return;
    glm::vec3 normal = va.normal + vb.normal + vc.normal;
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners go row by row, not round the edge: a and b on one row, c and d opposite them on the
// next. Both triangles share the diagonal from b to c.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, c, b, d);
}

/// Offsets along the face of a rounded box: flat middle, then the face's half of the rounded edge.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    std::vector<float> values;
    // The tangent spaces the offsets so that the normals RoundedBox derives from them turn by
    // equal angles, up to 45 degrees where the next face takes over. With half 1, radius 0.2 and 2
    // segments the values are -1, -0.883, -0.8, 0.8, 0.883 and 1. Zero segments leave just the two
    // inner values.
    float inner = half - radius;
    for (int k = segments; k >= 1; --k) values.push_back(-inner - radius * glm::tan(kPi * 0.25f * float(k) / segments));
    values.push_back(-inner);
    values.push_back(inner);
    for (int k = 1; k <= segments; ++k) values.push_back(inner + radius * glm::tan(kPi * 0.25f * float(k) / segments));
    return values;
}

// A quarter turn clockwise: (0, 1) becomes (1, 0). This points outward for a profile that runs
// from bottom to top and for the edges of a counter-clockwise outline.
glm::vec2 Perpendicular(glm::vec2 v) {
    return {v.y, -v.x};
}

}  // namespace

MeshData RoundedBox(glm::vec3 size, float radius, int segments) {
    glm::vec3 half = glm::abs(size) * 0.5f;
    // The factor 0.999 keeps the inner box from shrinking to nothing, so the flat middle of a face
    // has some width even at the largest radius.
    radius = glm::clamp(radius, 0.0f, glm::min(half.x, glm::min(half.y, half.z)) * 0.999f);
    segments = radius > 1e-4f ? glm::max(segments, 1) : 0;
    MeshData mesh;
    glm::vec3 inner = half - radius;
    for (int axis = 0; axis < 3; ++axis) {
        // Each of the six faces gets its own vertices. Neighbouring faces meet without a gap
        // because both reach the 45 degree line of their shared edge with the same position and
        // normal.
        for (float side : {-1.0f, 1.0f}) {
            int uAxis = (axis + 1) % 3;
            int vAxis = (axis + 2) % 3;
            std::vector<float> us = RoundedAxis(half[uAxis], radius, segments);
            std::vector<float> vs = RoundedAxis(half[vAxis], radius, segments);
            auto base = std::uint32_t(mesh.vertices.size());
            for (float v : vs) {
                for (float u : us) {
                    glm::vec3 point{0.0f};
                    point[axis] = side * half[axis];
                    point[uAxis] = u;
                    point[vAxis] = v;
                    // The core is the nearest point of the inner box, and the surface lies one
                    // radius away from it. Over the flat middle the two differ along the face axis
                    // alone, which gives the plain face normal; past the inner edge the difference
                    // leans outward and traces the rounding.
                    glm::vec3 core = glm::clamp(point, -inner, inner);
                    glm::vec3 normal{0.0f};
                    normal[axis] = side;
                    if (radius > 1e-4f) normal = glm::normalize(point - core);
                    glm::vec3 position = radius > 1e-4f ? core + normal * radius : point;
                    glm::vec2 uv{position[uAxis] / size[uAxis] + 0.5f, position[vAxis] / size[vAxis] + 0.5f};
                    AddVertex(mesh, position, normal, uv);
                }
            }
            auto columns = std::uint32_t(us.size());
            for (std::uint32_t row = 0; row + 1 < vs.size(); ++row)
                for (std::uint32_t column = 0; column + 1 < columns; ++column) {
                    std::uint32_t a = base + row * columns + column;
                    AddQuad(mesh, a, a + 1, a + columns, a + columns + 1);
                }
        }
    }
    return mesh;
}

// Makes one ring of vertices per profile point and joins neighbouring rings. Fewer than two points
// give an empty mesh. The profile must run upward on the outside, since the normals come from its
// direction and the triangles then follow the normals.
MeshData Lathe(std::span<const glm::vec2> profile, int segments) {
    MeshData mesh;
    if (profile.size() < 2) return mesh;
    segments = glm::max(segments, 3);
    auto count = profile.size();
    std::vector<float> lengths(count, 0.0f);
    // The running length along the profile becomes v, so the texture is spread by distance and not
    // by point count.
    for (std::size_t i = 1; i < count; ++i) lengths[i] = lengths[i - 1] + glm::distance(profile[i], profile[i - 1]);
    float total = glm::max(lengths.back(), 1e-6f);
    auto segmentNormal = [&](std::size_t from) {
        glm::vec2 direction = profile[from + 1] - profile[from];
        float length = glm::length(direction);
        return length > 1e-7f ? Perpendicular(direction / length) : glm::vec2(0.0f);
    };
    for (std::size_t i = 0; i < count; ++i) {
        bool creaseBefore = i > 0 && glm::distance(profile[i], profile[i - 1]) < 1e-6f;
        bool creaseAfter = i + 1 < count && glm::distance(profile[i], profile[i + 1]) < 1e-6f;
        glm::vec2 normal{0.0f};
        // A normal is the sum of those of the segments on either side, leaving out a side where
        // the point is repeated. At a cylinder's bottom rim, given twice, the first copy sees only
        // the base and gets (0, -1), the second sees only the wall and gets (1, 0), and the edge
        // stays hard.
        if (i > 0 && !creaseBefore) normal += segmentNormal(i - 1);
        if (i + 1 < count && !creaseAfter) normal += segmentNormal(i);
        // The fallback covers points without a usable neighbour and segments that double back,
        // whose normals cancel out.
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec2(1.0f, 0.0f);
        // The last vertex of a ring repeats the place of the first, so that u can run to 1 at the
        // seam instead of jumping back to 0 within one quad.
        for (int j = 0; j <= segments; ++j) {
            float angle = 2.0f * kPi * float(j) / float(segments);
            float c = glm::cos(angle);
            float s = glm::sin(angle);
            glm::vec3 position{profile[i].x * c, profile[i].y, profile[i].x * s};
            glm::vec3 n{normal.x * c, normal.y, normal.x * s};
            AddVertex(mesh, position, n, {float(j) / float(segments), lengths[i] / total});
        }
    }
    auto ring = std::uint32_t(segments + 1);
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(segments); ++j) {
            std::uint32_t a = i * ring + j;
            AddQuad(mesh, a, a + ring, a + 1, a + ring + 1);
        }
    return mesh;
}

MeshData Sphere(float radius, int segments, int rings) {
    std::vector<glm::vec2> profile;
    // One ring would leave only the two poles and no surface; two give a pole, the equator and a
    // pole.
    rings = glm::max(rings, 2);
    for (int k = 0; k <= rings; ++k) {
        float angle = -kPi * 0.5f + kPi * float(k) / float(rings);
        profile.push_back({radius * glm::cos(angle), radius * glm::sin(angle)});
    }
    // The cosine of a quarter turn is only nearly zero in floats. An exact zero brings the whole
    // pole ring to one point.
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

MeshData Capsule(float radius, float height, int segments, int rings) {
    // Half the length of the straight wall between the two half spheres. A radius of 0.5 and a
    // height of 2 give 0.5, so the ends lie at -1 and 1. A height below twice the radius gives 0,
    // and the shape becomes a sphere of that radius.
    float middle = glm::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> profile;
    rings = glm::max(rings, 1);
    for (int k = 0; k <= rings; ++k) {
        float angle = -kPi * 0.5f + kPi * 0.5f * float(k) / float(rings);
        profile.push_back({radius * glm::cos(angle), -middle + radius * glm::sin(angle)});
    }
    for (int k = 0; k <= rings; ++k) {
        float angle = kPi * 0.5f * float(k) / float(rings);
        profile.push_back({radius * glm::cos(angle), middle + radius * glm::sin(angle)});
    }
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

MeshData Cylinder(float radius, float height, float bevel, int segments) {
    float half = height * 0.5f;
    // Staying just under the limit leaves a little flat cap and a little wall between the two
    // bevel arcs.
    bevel = glm::clamp(bevel, 0.0f, glm::min(radius, half) * 0.999f);
    std::vector<glm::vec2> profile{{0.0f, -half}};
    if (bevel < 1e-4f) {
        // Both rims are given twice, which Lathe takes as creases. The bevelled branch repeats no
        // point, so there the normals blend from cap to wall.
        profile.insert(profile.end(), {{radius, -half}, {radius, -half}, {radius, half}, {radius, half}});
    } else {
        const int steps = 3;
        for (int k = 0; k <= steps; ++k) {
            float angle = -kPi * 0.5f + kPi * 0.5f * float(k) / steps;
            profile.push_back({radius - bevel + bevel * glm::cos(angle), -half + bevel + bevel * glm::sin(angle)});
        }
        for (int k = 0; k <= steps; ++k) {
            float angle = kPi * 0.5f * float(k) / steps;
            profile.push_back({radius - bevel + bevel * glm::cos(angle), half - bevel + bevel * glm::sin(angle)});
        }
    }
    profile.push_back({0.0f, half});
    return Lathe(profile, segments);
}

MeshData Cone(float radius, float height, int segments) {
    float half = height * 0.5f;
    float tip = glm::min(radius, height) * 0.15f;
    std::vector<glm::vec2> profile{{0.0f, -half}, {radius, -half}, {radius, -half}};
    glm::vec2 slope = glm::normalize(glm::vec2(-radius, height));
    // Steps back from the apex along the slanted side. With radius 3 and height 4 the tip is 0.45
    // and the slope (-0.6, 0.8), so this point is (0.27, 1.64). The next one, about (0.108, 1.93),
    // lies outside the straight slant and blunts the tip before the apex at (0, 2).
    glm::vec2 near = glm::vec2(0.0f, half) - slope * tip;
    profile.push_back(near);
    profile.push_back({near.x * 0.4f, half - tip * 0.15f});
    profile.push_back({0.0f, half});
    return Lathe(profile, segments);
}

namespace {

/// Ear clipping of a simple counter-clockwise polygon; writes index triples into `triangles`.
void Triangulate(std::span<const glm::vec2> polygon, std::vector<std::uint32_t>& triangles) {
    std::vector<std::uint32_t> remaining(polygon.size());
    for (std::uint32_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    std::size_t guard = 0;
    while (remaining.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            std::uint32_t prev = remaining[(i + remaining.size() - 1) % remaining.size()];
            std::uint32_t curr = remaining[i];
            std::uint32_t next = remaining[(i + 1) % remaining.size()];
            glm::vec2 a = polygon[prev], b = polygon[curr], c = polygon[next];
            // Only a corner that turns left can be an ear; a reflex or straight one is passed
            // over.
            if (cross(a, b, c) <= 1e-9f) continue;
            bool inside = false;
            for (std::uint32_t other : remaining) {
                if (other == prev || other == curr || other == next) continue;
                glm::vec2 p = polygon[other];
                // For a counter-clockwise triangle, three values of zero or more mean the point is
                // inside or on an edge. Cutting off this corner would then cover ground that
                // another part of the outline borders.
                if (cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            triangles.insert(triangles.end(), {prev, curr, next});
            remaining.erase(remaining.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        // Another pass over the same points would find nothing new. The triangles cut so far are
        // kept and the rest of the polygon stays uncovered.
        if (!clipped) break;
    }
    if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
}

}  // namespace

MeshData Extrusion(std::span<const glm::vec2> outlineIn, float depth, float bevel, int bevelSegments) {
    MeshData mesh;
    std::vector<glm::vec2> outline(outlineIn.begin(), outlineIn.end());
    // A closed outline may repeat its first point at the end. The copy has to go, as it would form
    // an edge without length or direction.
    if (outline.size() > 1 && glm::distance(outline.front(), outline.back()) < 1e-6f) outline.pop_back();
    if (outline.size() < 3) return mesh;
    // Sums to twice the signed area, of which only the sign is used. A clockwise outline is
    // negative and gets reversed, because both the outward edge normals and Triangulate rely on
    // counter-clockwise order.
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());
    std::size_t n = outline.size();
    float half = depth * 0.5f;
    bevel = glm::clamp(bevel, 0.0f, half * 0.999f);
    bevelSegments = bevel > 1e-4f ? glm::max(bevelSegments, 1) : 0;

    std::vector<glm::vec2> edgeNormal(n);
    for (std::size_t i = 0; i < n; ++i)
        edgeNormal[i] = glm::normalize(Perpendicular(outline[(i + 1) % n] - outline[i]));
    std::vector<glm::vec2> miter(n);
    struct Column {
        std::size_t point;
        glm::vec2 normal;
    };
    std::vector<Column> columns;
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 before = edgeNormal[(i + n - 1) % n];
        glm::vec2 after = edgeNormal[i];
        // The small nudge keeps the sum from being zero when the outline turns straight back and
        // the two normals cancel out.
        glm::vec2 mid = glm::normalize(before + after + glm::vec2(1e-6f, 0.0f));
        // Moving a corner by its miter times an inset shifts both of its edges by that inset. At a
        // square corner the dot product is 0.707 and the miter 1.414 long. The floor of 0.35 holds
        // it to about 2.86, so a needle-like corner does not shoot far inward.
        miter[i] = mid / glm::max(glm::dot(mid, after), 0.35f);
        // 0.82 is the cosine of about 35 degrees. A gentler corner shares one column with a
        // blended normal; a sharper one gets two columns at the same point, each with the normal
        // of its own edge.
        if (glm::dot(before, after) > 0.82f) {
            columns.push_back({i, mid});
        } else {
            columns.push_back({i, before});
            columns.push_back({i, after});
        }
    }
    // Rings from the front cap (z = -half) round the bevel, along the wall, and round the back bevel.
    struct Ring {
        float inset;
        float z;
        float cosine;
        float sine;
    };
    std::vector<Ring> rings;
    // Counts down so that z rises from ring to ring. With depth 1, bevel 0.1 and 2 segments the
    // rings lie at -0.5, -0.471 and -0.4, inset by 0.1, 0.029 and 0; the second loop mirrors them.
    // Without a bevel each loop adds a single ring.
    for (int k = bevelSegments; k >= 0; --k) {
        float angle = kPi * 0.5f * float(k) / float(glm::max(bevelSegments, 1));
        rings.push_back({bevel * (1.0f - glm::cos(angle)), -(half - bevel) - bevel * glm::sin(angle), glm::cos(angle),
                         -glm::sin(angle)});
    }
    for (int k = 0; k <= bevelSegments; ++k) {
        float angle = kPi * 0.5f * float(k) / float(glm::max(bevelSegments, 1));
        rings.push_back({bevel * (1.0f - glm::cos(angle)), (half - bevel) + bevel * glm::sin(angle), glm::cos(angle),
                         glm::sin(angle)});
    }
    auto columnCount = std::uint32_t(columns.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (const Column& column : columns) {
            glm::vec2 p = outline[column.point] - miter[column.point] * rings[r].inset;
            glm::vec3 normal{column.normal * rings[r].cosine, rings[r].sine};
            AddVertex(mesh, {p, rings[r].z}, glm::normalize(normal), {float(column.point) / float(n), float(r)});
        }
    }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t c = 0; c < columnCount; ++c) {
            std::uint32_t next = (c + 1) % columnCount;
            // These are the two columns of one sharp corner, with no wall between them.
            if (columns[c].point == columns[next].point) continue;
            std::uint32_t a = r * columnCount + c, b = r * columnCount + next;
            AddQuad(mesh, a, b, a + columnCount, b + columnCount);
        }
    std::vector<glm::vec2> cap(n);
    // The full bevel inset makes the cap's edge meet the outermost rings.
    for (std::size_t i = 0; i < n; ++i) cap[i] = outline[i] - miter[i] * bevel;
    std::vector<std::uint32_t> triangles;
    Triangulate(cap, triangles);
    glm::vec2 low = cap[0], high = cap[0];
    for (glm::vec2 p : cap) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    for (float side : {-1.0f, 1.0f}) {
        auto base = std::uint32_t(mesh.vertices.size());
        // Both caps use the same triangle list. The normal given here makes AddTriangle turn the
        // winding round for one of them.
        for (glm::vec2 p : cap) AddVertex(mesh, {p, side * half}, {0.0f, 0.0f, side}, (p - low) / (high - low));
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
            AddTriangle(mesh, base + triangles[t], base + triangles[t + 1], base + triangles[t + 2]);
    }
    return mesh;
}

// Yields (points - 1) * subdivisions + 1 points: 4 points with 5 subdivisions give 16. Shorter
// input, or a subdivision of 1 or less, is copied as it is. `points` must not view the storage of
// `out`, which is cleared before they are read.
void SmoothPath(std::span<const glm::vec3> points, int subdivisions, std::vector<glm::vec3>& out) {
    out.clear();
    if (points.size() < 3 || subdivisions <= 1) {
        out.assign(points.begin(), points.end());
        return;
    }
    std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        // The curve needs a neighbour on both sides of a span, so the end points stand in for
        // their own missing ones.
        glm::vec3 p0 = points[i == 0 ? 0 : i - 1];
        glm::vec3 p1 = points[i];
        glm::vec3 p2 = points[i + 1];
        glm::vec3 p3 = points[i + 1 == last ? last : i + 2];
        // Starts at t = 0, which is p1 itself, and stops short of p2, since the next span begins
        // there. That is why the final point is added after the loop.
        for (int k = 0; k < subdivisions; ++k) {
            float t = float(k) / float(subdivisions);
            float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(points[last]);
}

void AppendTube(MeshData& out, std::span<const glm::vec3> path, const TubeShape& shape) {
    if (path.size() < 2) return;
    int sides = glm::max(shape.sides, 3);
    auto ring = std::uint32_t(sides + 1);
    // The mesh may already hold vertices, so every index below counts from here.
    auto first = std::uint32_t(out.vertices.size());
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i], path[i - 1]);
    total = glm::max(total, 1e-6f);
    auto tangentAt = [&](std::size_t i) {
        // Takes the direction between the two neighbours, which halves the turn at a bend; the
        // ends use their single neighbour.
        glm::vec3 ahead = path[glm::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1];
        float length = glm::length(ahead);
        return length > 1e-7f ? ahead / length : glm::vec3(0.0f, 0.0f, 1.0f);
    };
    glm::vec3 tangent = tangentAt(0);
    // The helper must not run along the tangent, or the cross product would vanish. X takes over
    // once the path starts out nearly vertical.
    glm::vec3 helper = glm::abs(tangent.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 normal = glm::normalize(glm::cross(helper, tangent));
    float travelled = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) travelled += glm::distance(path[i], path[i - 1]);
        glm::vec3 next = tangentAt(i);
        // Parallel transport: turn the frame by the smallest rotation that takes the old tangent to the new one.
        normal = normal - next * glm::dot(normal, next);
        float length = glm::length(normal);
        // Nothing is left of the old normal when the path turns straight into it, so a new one is
        // built from the helper.
        normal = length > 1e-6f ? normal / length : glm::normalize(glm::cross(helper, next));
        tangent = next;
        glm::vec3 binormal = glm::cross(tangent, normal);
        // Blends by distance travelled, so unevenly spaced points still give an even taper.
        float radius = glm::mix(shape.startRadius, shape.endRadius, travelled / total);
        for (int s = 0; s <= sides; ++s) {
            float angle = 2.0f * kPi * float(s) / float(sides);
            glm::vec3 direction = normal * glm::cos(angle) + binormal * glm::sin(angle);
            AddVertex(out, path[i] + direction * radius, direction,
                      {float(s) / float(sides), travelled / glm::max(shape.uvLength, 1e-6f)});
        }
    }
    for (std::uint32_t i = 0; i + 1 < path.size(); ++i)
        for (std::uint32_t s = 0; s < std::uint32_t(sides); ++s) {
            std::uint32_t a = first + i * ring + s;
            AddQuad(out, a, a + 1, a + ring, a + ring + 1);
        }
    if (!shape.caps) return;
    for (int end = 0; end < 2; ++end) {
        std::size_t at = end == 0 ? 0 : path.size() - 1;
        glm::vec3 outward = end == 0 ? -tangentAt(0) : tangentAt(at);
        std::uint32_t rimStart = first + std::uint32_t(at) * ring;
        std::uint32_t center = AddVertex(out, path[at], outward, {0.5f, 0.5f});
        auto capFirst = std::uint32_t(out.vertices.size());
        for (int s = 0; s <= sides; ++s) {
            // The rim is repeated so that the cap can have a flat outward normal while the wall
            // keeps its own. It is taken as a copy because push_back may move the vertices.
            Vertex rim = out.vertices[rimStart + std::uint32_t(s)];
            rim.normal = outward;
            out.vertices.push_back(rim);
        }
        for (std::uint32_t s = 0; s < std::uint32_t(sides); ++s)
            AddTriangle(out, center, capFirst + s, capFirst + s + 1);
    }
}

}  // namespace engine
