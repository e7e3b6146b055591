/*
 * Checks a camera's conversions between world, viewport and screen space by going out and back,
 * then its frustum, look-at and orthographic behaviour against values worked out by hand. Three of
 * the tests start from MakeCamera, whose shifted and turned pose keeps a mistake from hiding
 * behind an identity transform; the other two set up a plain camera. ExpectNear compares vectors
 * component by component, and its tolerance absorbs the rounding of the matrix work.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_view.h"

#include <glm/gtc/epsilon.hpp>

namespace {

engine::CameraView MakeCamera() {
    engine::CameraView camera;
    camera.SetPixelSize({540, 960});
    camera.SetPose({1.0f, 2.0f, -10.0f}, glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    camera.SetFieldOfView(60.0f);
    camera.SetNearClip(0.3f);
    camera.SetFarClip(200.0f);
    return camera;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

TEST(CameraView, ViewportAndScreenPointsRoundTrip) {
    engine::CameraView camera = MakeCamera();
    for (glm::vec3 world : {glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(3.0f, -1.0f, 5.0f), glm::vec3(-2.0f, 4.0f, 30.0f)}) {
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
    }
    // The centre of the view lies on the forward axis; z is the distance in front.
    glm::vec3 ahead = camera.Position() + camera.Forward() * 7.0f;
    ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 7.0f});
    // Half of 540 x 960 pixels gives 270 and 480. Only x and y are scaled to pixels; z stays the
    // same distance of 7 as in viewport space.
    ExpectNear(camera.WorldToScreenPoint(ahead), {270.0f, 480.0f, 7.0f});
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.WorldToViewportPoint(camera.Position() - camera.Forward()).z, 0.0f);
    // +X is right and +Y up on the screen.
    glm::vec3 right = camera.WorldToViewportPoint(ahead + camera.Right());
    glm::vec3 up = camera.WorldToViewportPoint(ahead + camera.Up());
    EXPECT_GT(right.x, 0.5f);
    EXPECT_GT(up.y, 0.5f);
}

TEST(CameraView, FrustumCornersAndRays) {
    engine::CameraView camera = MakeCamera();
    std::array<glm::vec3, 4> corners = camera.FrustumCorners(10.0f);
    // The corners run bottom left, top left, top right, bottom right, so corners 0 and 1 span the
    // full height of the view.
    ExpectNear(camera.WorldToViewportPoint(corners[0]), {0.0f, 0.0f, 10.0f});
    ExpectNear(camera.WorldToViewportPoint(corners[1]), {0.0f, 1.0f, 10.0f});
    ExpectNear(camera.WorldToViewportPoint(corners[2]), {1.0f, 1.0f, 10.0f});
    ExpectNear(camera.WorldToViewportPoint(corners[3]), {1.0f, 0.0f, 10.0f});
    float halfHeight = glm::distance(corners[0], corners[1]) * 0.5f;
    // The field of view is the vertical angle: at depth 10 the half height is 10 * tan(30°), about
    // 5.77.
    EXPECT_NEAR(halfHeight, 10.0f * glm::tan(glm::radians(30.0f)), 1e-3f);

    engine::Ray ray = camera.ViewportPointToRay({0.25f, 0.75f, 0.0f});
    glm::vec3 hit = ray.At(20.0f);
    glm::vec3 viewport = camera.WorldToViewportPoint(hit);
    // Depth is left out, because 20 units along a slanted ray is not a depth of 20.
    EXPECT_NEAR(viewport.x, 0.25f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.75f, 1e-4f);
}

TEST(CameraView, FrustumCullsBoxesOutsideAndKeepsThoseThatTouch) {
    engine::CameraView camera;
    camera.SetPose({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    camera.SetFarClip(100.0f);
    engine::Frustum frustum = camera.ViewFrustum();
    struct Case {
        glm::vec3 center;
        bool visible;
    };
    // Each box reaches 0.5 from its centre. The one at z = 100.4 starts at 99.9, inside the far
    // plane at 100, so touching is enough to be kept.
    for (Case c : {Case{{0, 0, 10}, true}, Case{{0, 0, -10}, false}, Case{{0, 0, 150}, false},
                   Case{{200, 0, 10}, false}, Case{{0, 0, 100.4f}, true}}) {
        EXPECT_EQ(frustum.Intersects(engine::Bounds::FromCenterSize(c.center, glm::vec3(1.0f))), c.visible)
            << c.center.x << "," << c.center.z;
    }
    EXPECT_FALSE(frustum.Intersects(engine::Bounds{}));
}

TEST(CameraView, LookAtFacesTheTargetAndStaysFiniteStraightDown) {
    engine::CameraView camera;
    camera.SetPosition({0.0f, 5.0f, 0.0f});
    camera.LookAt({3.0f, 5.0f, 4.0f});
    ExpectNear(camera.Forward(), {0.6f, 0.0f, 0.8f});
    // The direction is now parallel to world up, where a plain cross product with up is zero and
    // normalizing it would give NaN.
    camera.LookAt({0.0f, 0.0f, 0.0f});
    ExpectNear(camera.Forward(), {0.0f, -1.0f, 0.0f});
    EXPECT_FALSE(glm::any(glm::isnan(camera.Up())));
}

TEST(CameraView, OrthographicConversionsRoundTrip) {
    engine::CameraView camera = MakeCamera();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.0f);
    glm::vec3 world{2.0f, 1.0f, 3.0f};
    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
    std::array<glm::vec3, 4> corners = camera.FrustumCorners(5.0f);
    // The orthographic size is half the view height, so 4 gives an edge of 8 whatever the depth.
    EXPECT_NEAR(glm::distance(corners[0], corners[1]), 8.0f, 1e-4f);
}

}  // namespace
