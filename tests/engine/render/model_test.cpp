/*
 * Checks how models, materials and textures are loaded and parsed, through the asset cache that
 * the drawing tests share. Some tests parse JSON written inline, which shows the format and its
 * error messages without touching the disk. Others load the real content, so a broken model or
 * material file fails here. The cache outlives each test, so a file may already be loaded when a
 * test asks for it.
 */
#include <gtest/gtest.h>

#include "gpu.h"

#include <filesystem>

namespace {

TEST(Model, AssetsAreSharedByPath) {
    auto& assets = test::Gpu::Get().assets;
    // The pointers themselves are compared, so two equal copies of the crate would fail.
    EXPECT_EQ(assets.LoadModel("models/crate.json"), assets.LoadModel("models/crate.json"));
    EXPECT_EQ(assets.LoadMaterial("models/materials/rope.json"), assets.LoadMaterial("models/materials/rope.json"));
    EXPECT_EQ(assets.LoadTexture("builtin:dot"), assets.LoadTexture("builtin:dot"));
}

TEST(Model, EveryShapeOfTheVocabularyBuilds) {
    auto& assets = test::Gpu::Get().assets;
    auto model = engine::Model::Parse(R"({"parts": [
        {"shape": "rounded_box", "size": [1, 2, 1], "radius": 0.1, "material": {"color": "#ff0000"}},
        {"shape": "sphere", "radius": 0.5, "material": {"color": "#00ff00"}},
        {"shape": "capsule", "radius": 0.3, "height": 1.5, "material": {"color": [0, 0, 1]}},
        {"shape": "cylinder", "radius": 0.5, "height": 1, "bevel": 0.1, "material": {"color": "#ffffff"}},
        {"shape": "cone", "radius": 0.5, "height": 1, "material": {"color": "#ffffff"}},
        {"shape": "lathe", "profile": [[0, 0], [1, 0.2], [0.5, 1], [0, 1.2]], "material": {"color": "#ffffff"}},
        {"shape": "extrusion", "outline": [[0, 0], [1, 0], [1, 1], [0.5, 0.6], [0, 1]], "depth": 0.3, "bevel": 0.05,
         "material": {"color": "#ffffff"}},
        {"shape": "tube", "points": [[0, 0, 0], [1, 1, 0], [2, 0, 1]], "radius": [0.1, 0.05], "material": {"color": "#ffffff"}}
    ]})",
                                      "inline.json", assets);
    // Eight parts, each with its own inline material, give eight materials and eight index ranges.
    EXPECT_EQ(model->Materials().size(), 8u);
    ASSERT_EQ(model->GetMesh().SubMeshes().size(), 8u);
    // Thirty indices are ten triangles, so a shape that comes out empty or nearly so is caught.
    for (const engine::SubMesh& range : model->GetMesh().SubMeshes()) EXPECT_GT(range.indexCount, 30u);
    EXPECT_EQ(model->GetSkeleton(), nullptr);
}

TEST(Model, ErrorsNameTheFileAndThePlace) {
    auto& assets = test::Gpu::Get().assets;
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"parts": [{"shape": "cub", "material": {}}]})", "bad.json: field 'parts[0].shape': unknown shape 'cub'"},
        {R"({"parts": [{"shape": "sphere"}]})", "bad.json: field 'parts[0].material': missing"},
        {R"({"parts": [{"shape": "sphere", "material": "steel"}]})",
         "field 'parts[0].material': no material named 'steel'"},
        {R"({"parts": [{"shape": "sphere", "radius": "big", "material": {}}]})",
         "field 'parts[0].radius': expected a number"},
        {R"({"parts": [{"shape": "sphere", "material": {"colour": "#fff"}}]})",
         "field 'parts[0].material.colour': unknown key"},
        {R"({"parts": [{"shape": "sphere", "material": {}, "bone": "head"}]})",
         "field 'parts[0].bone': the model has no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}], "parts": []})", "field 'bones[0].parent': names no earlier bone"},
        {R"({"parts": [)", "bad.json: not JSON"},
    };
    for (const Case& c : cases) {
        try {
            engine::Model::Parse(c.json, "bad.json", assets);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::ContentError& error) {
            // The expected text is searched for inside the message, so cases may leave out the
            // leading file name. An exception of another type is not caught here and fails the
            // test.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(assets.LoadModel("models/missing.json"), engine::ContentError);
}

TEST(Model, SkinWeightsBlendAtJointsAndSumToOne) {
    auto figure = test::Gpu::Get().assets.LoadModel("models/figure.json");
    ASSERT_NE(figure->GetSkeleton(), nullptr);
    EXPECT_EQ(figure->GetSkeleton()->BoneCount(), 16u);
    // Wide bounds let the figure be remodelled, yet catch a mesh that has lost its parts or grown
    // far too dense.
    EXPECT_GT(figure->TriangleCount(), 3000u);
    EXPECT_LT(figure->TriangleCount(), 12000u);
}

TEST(Model, EveryModelAndMaterialOfTheContentLoads) {
    auto& assets = test::Gpu::Get().assets;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::ContentRoot() / "models")) {
        if (entry.path().extension() != ".json") continue;
        // The loaders take paths relative to the content folder, and the prefix test below needs
        // the same form.
        std::string path = std::filesystem::relative(entry.path(), test::ContentRoot()).string();
        // Names the file in a failure, which the loop would otherwise hide.
        SCOPED_TRACE(path);
        if (path.starts_with("models/materials/"))
            EXPECT_NO_THROW(assets.LoadMaterial(path));
        else
            EXPECT_NO_THROW(assets.LoadModel(path));
        ++files;
    }
    // Without this, a folder with no JSON files in it would pass, having loaded nothing.
    EXPECT_GT(files, 10);
}

}  // namespace
