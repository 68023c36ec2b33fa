/*
 * Draws small scenes into an offscreen window and judges them by the pixels read back and by the
 * renderer's counts of meshes, particles and draw calls. A drawing test builds its objects with
 * the Make helpers, calls Frames to step the world and draw once, and then samples points with
 * ExpectColor or PixelAt. Expected points are worked out by hand from the window size, the canvas
 * scale and the camera's distance, so changing one of these moves them. The last test runs outside
 * the fixture, because it needs a world without a window.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scenes.h"
#include "platform/input/ScreenInfo.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextureImage.h"
#include "tests/platform/window/OffscreenWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// The colour expected wherever nothing covers the background.
const glm::vec4 Sky{0.55f, 0.74f, 0.90f, 1};
const glm::vec4 Red{1, 0, 0, 1};

// Frames drawn into an offscreen window at 540 x 960 and read back pixel by pixel.
class RendererTest : public Testing::WorldTest {
protected:
    static void SetUpTestSuite() { Testing::OffscreenWindow::Open(); }
    static void TearDownTestSuite() { Testing::OffscreenWindow::Close(); }

    void SetUp() override {
        OFFSCREEN_WINDOW_OR_SKIP();
        // The sample points below are fixed pixel positions, such as {270, 480} for the centre,
        // and hold at this size only.
        ASSERT_EQ(ScreenInfo::Size(), glm::vec2(540, 960));
        world.Service<Renderer>();
    }

    // The camera looks along +z, so the default position sees the origin from 5 units away.
    Camera& MakeCamera(glm::vec3 position = {0, 0, -5}) {
        SceneObject& object = Create("Camera");
        object.SetTag("MainCamera");
        object.Transform().SetPosition(position);
        return object.Add<Camera>();
    }
    MeshRenderer& MakeMesh(PrimitiveMesh mesh, glm::vec3 position, glm::vec4 color = Red) {
        SceneObject& object = Create("Mesh");
        object.Transform().SetPosition(position);
        auto& renderer = object.Add<MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetColor(color);
        return renderer;
    }
    // A screen canvas laid out at 1080 x 1920, so that layout units are two pixels each.
    SceneObject& MakeCanvas(int sortOrder = 0) {
        SceneObject& object = Create("Canvas");
        object.Add<CanvasScaler>();
        object.Add<Canvas>().SetSortOrder(sortOrder);
        return object;
    }
    // With equal anchors sizeDelta is the element's size: {400, 400} covers 200 x 200 pixels. With
    // anchors {0, 0} and {1, 1} it is added to the parent's size, so {0, 0} fills the parent.
    template <class G = Image>
    G& MakeElement(SceneObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                   glm::vec4 color) {
        SceneObject& object = Create("Element");
        object.Transform().SetParent(parent.TransformRef(), false);
        auto& rect = object.Add<RectangleTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetSizeDelta(sizeDelta);
        auto& graphic = object.Add<G>();
        graphic.SetColor(color);
        return graphic;
    }

    static glm::vec4 PixelAt(glm::vec2 point) {
        std::uint8_t rgba[4] = {};
        // OpenGL counts rows from the bottom, so y grows upward here as it does in the layout.
        // Fractions of a pixel are cut off.
        glReadPixels(GLint(point.x), GLint(point.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.0f;
    }
    static void ExpectColor(glm::vec2 point, glm::vec4 expected, float tolerance = 0.02f) {
        glm::vec4 actual = PixelAt(point);
        // Alpha is left out of the comparison. The default tolerance of 0.02 allows about 5 steps
        // of 255.
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(actual[channel], expected[channel], tolerance)
                << "channel " << channel << " at " << point.x << ", " << point.y;
        }
    }
    const Renderer::Statistics& Drawn() { return world.Service<Renderer>().LastFrame(); }
    // Steps as a frame does, then draws what the steps left, once.
    void Frames(int count = 1) {
        WorldTest::Frames(count);
        world.Service<Renderer>().Draw();
    }
};

TEST_F(RendererTest, ACubeIsDrawnLitWhereTheCameraSeesIt) {
    Camera& camera = MakeCamera();
    for (glm::vec3 position : {glm::vec3(0), glm::vec3(1, 1.5f, 0), glm::vec3(-1, -2, 3)}) {
        SCOPED_TRACE(position.x);
        MeshRenderer& cube = MakeMesh(PrimitiveMesh::Cube, position);
        Frames();
        // The centre of the face nearest the camera, half a unit in front of the cube's own
        // centre.
        glm::vec2 onScreen = camera.ScreenPointOf(position - glm::vec3(0, 0, 0.5f));
        glm::vec4 pixel = PixelAt(onScreen);
        // The face toward the camera is lit from the front (a back face would be no brighter than 0.45).
        EXPECT_GT(pixel.r, 0.6f);
        EXPECT_LT(pixel.g, 0.05f);
        // For a cube at z = 0 that face is 4.5 units away and reaches about 92 pixels up from its
        // centre, so 120 pixels up is past the edge.
        ExpectColor(onScreen + glm::vec2(0, 120), Sky);
        Scenes::Destroy(cube.Object());
        // One more frame after Destroy, so that this cube is gone before the next position is
        // tried.
        Frames();
    }
}

TEST_F(RendererTest, AProgramThatDoesNotBuildSaysWhichStageFailedAndStaysInvalid) {
    const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* fragment =
        "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n";
    const char* broken = "#version 300 es\nvoid main() { not glsl }\n";
    // Both sources build together, so a failure below comes from the one source that was swapped.
    EXPECT_TRUE(GlProgram(vertex, fragment).Valid());
    struct Case {
        const char* vertex;
        const char* fragment;
    };
    for (Case test : {Case{broken, fragment}, Case{vertex, broken}}) {
        EXPECT_FALSE(GlProgram(test.vertex, test.fragment).Valid());
        EXPECT_TRUE(log.ExpectError("Shader does not compile: "));
        // Cleared so that the second case has to log its own line and cannot pass on the first
        // one's.
        log.Clear();
    }
    // Each stage compiles, but the fragment stage reads what the vertex stage does not write.
    const char* reads =
        "#version 300 es\nprecision mediump float;\nin vec3 v_missing;\nout vec4 o;\n"
        "void main() { o = vec4(v_missing, 1.0); }\n";
    EXPECT_FALSE(GlProgram(vertex, reads).Valid());
    EXPECT_TRUE(log.ExpectError("Shader program does not link: "));
}

TEST_F(RendererTest, NothingBehindTheCameraOrWithoutACameraIsDrawn) {
    Camera& camera = MakeCamera();
    MakeMesh(PrimitiveMesh::Sphere, {0, 0, -8});
    Frames();
    ExpectColor({270, 480}, Sky);
    // The count is of meshes handed over for drawing, not of visible ones: the sphere behind the
    // camera counts although no pixel shows it. Without an active camera the count drops to 0, yet
    // the background is still painted.
    EXPECT_EQ(Drawn().meshes, 1);
    camera.Object().SetActive(false);
    Frames();
    EXPECT_EQ(Drawn().meshes, 0);
    ExpectColor({270, 480}, Sky);
}

TEST_F(RendererTest, HundredsOfMeshesCostOneDrawCallPerKind) {
    MakeCamera({0, 10, -40});
    for (int i = 0; i < 300; ++i) {
        // A grid 20 wide, with kinds alternating: i = 45 is a capsule at x = 5 - 10 = -5 and z = 2
        // * 1.5 = 3. That makes 150 of each kind.
        MakeMesh(i % 2 ? PrimitiveMesh::Capsule : PrimitiveMesh::Cube, {i % 20 - 10.0f, 0, i / 20 * 1.5f});
    }
    // A third kind, but inactive: it must add neither a mesh nor a draw call.
    MakeMesh(PrimitiveMesh::Sphere, {0, 2, 0}).Object().SetActive(false);
    Frames();
    EXPECT_EQ(Drawn().meshes, 300);
    EXPECT_EQ(Drawn().drawCalls, 2 + 1) << "one per kind, and the sky behind them";
}

TEST_F(RendererTest, EveryPrimitiveDrawsAtItsObjectsScaleAndRotation) {
    MakeCamera();
    for (auto [mesh, name] : PrimitiveMeshNames) {
        SCOPED_TRACE(name);
        MeshRenderer& renderer = MakeMesh(mesh, {0, 0, 0});
        // The plane is 10 units wide where the others are 1, so 0.05 brings it to the same half
        // unit. It also needs the -90 degree turn below, which points its upward face at the
        // camera; otherwise it would be seen nearly edge-on.
        renderer.Transform().SetLocalScale(glm::vec3(mesh == PrimitiveMesh::Plane ? 0.05f : 0.5f));
        renderer.Transform().SetLocalRotation(
            glm::quat(glm::radians(glm::vec3(mesh == PrimitiveMesh::Plane ? -90 : 20, 30, 0))));
        Frames();
        EXPECT_GT(PixelAt({270, 480}).r, 0.4f);
        ExpectColor({270 + 150, 480}, Sky);
        Scenes::Destroy(renderer.Object());
        Frames();
    }
}

TEST_F(RendererTest, AButtonImageIsDrawnWhereItsAnchorsPutIt) {
    SceneObject& canvas = MakeCanvas();
    // Top-right corner, 200 x 100 layout units: 100 x 50 pixels at the screen's top right.
    Image& button = MakeElement(canvas, {1, 1}, {1, 1}, {200, 100}, {0, 0, 1, 1});
    // With the pivot at its top-right corner the button hangs inside the screen, over x 440 to 540
    // and y 910 to 960. The samples lie 5 pixels to either side of its left and bottom edges.
    button.Get<RectangleTransform>()->SetPivot({1, 1});
    Frames();
    ExpectColor({445, 915}, {0, 0, 1, 1});
    ExpectColor({535, 955}, {0, 0, 1, 1});
    ExpectColor({435, 935}, Sky);
    ExpectColor({490, 905}, Sky);
}

TEST_F(RendererTest, CanvasesDrawInSortOrderAndFillsCutFromTheLeft) {
    // The canvas that belongs on top is made first, so drawing in order of creation would fail.
    SceneObject& above = MakeCanvas(5);
    SceneObject& below = MakeCanvas(1);
    MakeElement(below, {0, 0}, {1, 1}, {0, 0}, Red);
    // The square covers x 170 to 370; half filled it ends at 270, so 250 is green and 290 shows
    // the red below.
    MakeElement(above, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 1, 0, 1}).SetFillAmount(0.5f);
    Frames();
    ExpectColor({250, 480}, {0, 1, 0, 1});
    ExpectColor({290, 480}, Red);
    ExpectColor({20, 20}, Red);
}

TEST_F(RendererTest, LabelsDrawTheirTextInside) {
    SceneObject& canvas = MakeCanvas();
    MakeElement(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0, 0, 1});
    auto& label = MakeElement<TextLabel>(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 200}, {1, 1, 1, 1});
    auto countLit = [] {
        std::vector<std::uint8_t> pixels(300 * 100 * 4);
        // Exactly the label's rectangle: 600 x 200 units are 300 x 100 pixels, centred on {270,
        // 480}.
        glReadPixels(120, 430, 300, 100, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 128;
        return lit;
    };
    Frames();
    // A label without text draws nothing, so the pixels counted later come from the glyphs.
    EXPECT_EQ(countLit(), 0);
    label.SetText("GATE 42");
    label.SetFontSize(80);
    Frames();
    int lit = countLit();
    // Glyph strokes, not a filled box: some of the label's area, far from all of it.
    EXPECT_GT(lit, 500);
    EXPECT_LT(lit, 300 * 100 / 2);
    ExpectColor({20, 20}, {0, 0, 0, 1});
}

TEST_F(RendererTest, ATwoPixelTextureClampedAndBilinearIsAVerticalGradient) {
    SceneObject& canvas = MakeCanvas();
    auto& picture = MakeElement<TextureImage>(canvas, {0, 0}, {1, 1}, {0, 0}, {1, 1, 1, 1});
    auto texture = std::make_shared<Texture>(1, 2);
    // The two texel centres lie at a quarter and three quarters of the height, y 240 and 720.
    // Clamping holds the end colours beyond them, so y 100 is pure blue; a repeating texture would
    // blend in yellow there.
    texture->SetWrapMode(TextureWrap::Clamp);
    texture->SetFilter(TextureFilter::Bilinear);
    texture->SetPixel(0, 0, {0, 0, 1, 1});
    texture->SetPixel(0, 1, {1, 1, 0, 1});
    texture->Apply();
    picture.SetTexture(texture);
    Frames();
    ExpectColor({270, 480}, {0.5f, 0.5f, 0.5f, 1});
    ExpectColor({270, 100}, {0, 0, 1, 1});
    ExpectColor({270, 860}, {1, 1, 0, 1});
    // New pixels show after Apply, not before.
    texture->SetPixel(0, 0, Red);
    texture->SetPixel(0, 1, Red);
    Frames();
    ExpectColor({270, 100}, {0, 0, 1, 1});
    texture->Apply();
    Frames();
    ExpectColor({270, 100}, Red);
}

TEST_F(RendererTest, ScrollContentIsClippedToItsViewport) {
    SceneObject& canvas = MakeCanvas();
    Image& viewport = MakeElement(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0, 0, 1});
    Image& content = MakeElement(viewport.Object(), {0, 1}, {1, 1}, {0, 0}, {0, 1, 0, 1});
    content.Get<RectangleTransform>()->SetPivot({0.5f, 1});
    content.Object().Add<ScrollContent>();
    Image& row = MakeElement(content.Object(), {0, 1}, {1, 1}, {0, 1000}, Red);
    // Hung from the top of the content, the row runs from y 580 down to 80, while the viewport
    // ends at 380. The sample at 370 is inside the row but outside the viewport.
    row.Get<RectangleTransform>()->SetPivot({0.5f, 1});
    Frames(2);
    ExpectColor({270, 480}, Red);
    // The row runs 1000 units down, far below the 400-unit viewport: cut at the viewport's edge.
    ExpectColor({270, 370}, Sky);
}

TEST_F(RendererTest, WorldSpaceCanvasesDrawInTheScene) {
    MakeCamera();
    SceneObject& bar = Create("Bar");
    bar.Transform().SetLocalScale(glm::vec3(0.01f));
    bar.Add<Canvas>().SetRenderMode(CanvasRenderMode::WorldSpace);
    // At a scale of 0.01 the bar is 1 x 0.2 world units, about 166 x 33 pixels from 5 units away.
    // It ends near x 353, so the sample at 340 is red only because the wall covers it.
    bar.Get<RectangleTransform>()->SetSizeDelta({100, 20});
    MakeElement(bar, {0, 0}, {1, 1}, {0, 0}, {0, 1, 0, 1});
    // A wall nearer the camera hides the bar's right end.
    MakeMesh(PrimitiveMesh::Cube, {0.75f, 0, -1}).Transform().SetLocalScale({1, 1, 0.1f});
    Frames();
    ExpectColor({270 - 40, 480}, {0, 1, 0, 1});
    EXPECT_GT(PixelAt({270 + 70, 480}).r, 0.6f);
    ExpectColor({270 - 40, 500}, Sky);
}

TEST_F(RendererTest, LiveParticlesDrawAsDotsFacingTheCamera) {
    MakeCamera();
    SceneObject& burst = Create("Burst");
    burst.Transform().SetPosition({1, 0, 0});
    // Set up while inactive: the burst plays when the object becomes active.
    burst.SetActive(false);
    auto& effect = burst.Add<ParticleEffect>();
    effect.SetBurstCount(3);
    // Without speed the particles stay on the object's position, so one sample point finds them.
    effect.SetSpeed(0);
    effect.SetSize(0.5f);
    effect.SetStartColor({0, 1, 0, 1});
    // The same colour at both ends, so a particle's age does not change what is sampled.
    effect.SetEndColor({0, 1, 0, 1});
    burst.SetActive(true);
    Frames();
    EXPECT_EQ(Drawn().particles, 3);
    // The dot's radius is about 41 pixels. The offset (36, 36) is 51 pixels from the centre,
    // beyond the circle but within a square of that size; (25, 0) is well inside.
    glm::vec2 centre = Camera::Main()->ScreenPointOf({1, 0, 0});
    ExpectColor(centre, {0, 1, 0, 1});
    // A dot 0.5 across (about 83 pixels here), not a square: its corners stay clear.
    ExpectColor(centre + glm::vec2(36, 36), Sky);
    ExpectColor(centre + glm::vec2(25, 0), {0, 1, 0, 1});
}

// Effects join the renderer when they are made: a hidden or destroyed one is not drawn.
TEST_F(RendererTest, OnlyActiveEffectsAreDrawn) {
    MakeCamera();
    // Set up while inactive: each plays one burst of two when its object becomes active.
    auto makeBurst = [this](glm::vec3 position, bool active = true) -> SceneObject& {
        SceneObject& burst = Create("Burst");
        burst.Transform().SetPosition(position);
        burst.SetActive(false);
        auto& effect = burst.Add<ParticleEffect>();
        effect.SetBurstCount(2);
        effect.SetSpeed(0);
        burst.SetActive(active);
        return burst;
    };
    makeBurst({1, 0, 0});
    SceneObject& hidden = makeBurst({-1, 0, 0}, false);
    Scenes::Destroy(makeBurst({0, 1, 0}));
    Frames();
    // Only the first burst counts: the second has not become active and the third is destroyed.
    EXPECT_EQ(Drawn().particles, 2);
    hidden.SetActive(true);
    Frames();
    // The first burst's two particles are still alive and join the two of the burst just shown.
    EXPECT_EQ(Drawn().particles, 4);
}

TEST_F(RendererTest, AScreenshotIsThePngOfTheLastFrame) {
    MakeCamera();
    MakeMesh(PrimitiveMesh::Cube, {0, 0, 0});
    Frames();
    Testing::TempDir folder;
    auto path = (folder.Path() / "frame.png").string();
    ASSERT_TRUE(Screenshot::Write(path));
    std::ifstream file(path, std::ios::binary);
    // Zero-filled, so a file shorter than 24 bytes fails the checks below instead of leaving stray
    // values.
    std::vector<unsigned char> header(24);
    file.read(reinterpret_cast<char*>(header.data()), 24);
    EXPECT_EQ(std::string(header.begin() + 1, header.begin() + 4), "PNG");
    auto bigEndian = [&](int at) {
        // The PNG header stores width and height with the highest byte first: 540 is 0, 0, 2, 28,
        // and 2 * 256 + 28 = 540.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(bigEndian(16), 540);
    EXPECT_EQ(bigEndian(20), 960);

    // The folder does not exist, and writing a screenshot must report that rather than create it.
    EXPECT_FALSE(Screenshot::Write((folder.Path() / "missing" / "frame.png").string()));
    EXPECT_TRUE(log.ExpectError("frame.png: the file cannot be written"));
}

// Without a window there is no context: the renderer draws nothing and a screenshot is refused.
TEST(RendererWithoutWindowTest, DrawsNothingAndRefusesScreenshots) {
    // Declared before the world and so destroyed after it. No fixture checks the log here, hence
    // the explicit look at Unexpected at the end.
    Testing::LogCapture log;
    World world;
    SceneObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.Add<Camera>();
    world.CreateObject("Cube").Add<MeshRenderer>();
    world.Step(1.0f / 60);
    world.Service<Renderer>().Draw();
    // There is a main camera and an active mesh, so only the absent window can account for the 0.
    EXPECT_EQ(world.Service<Renderer>().LastFrame().meshes, 0);
    EXPECT_FALSE(Screenshot::Write("never.png"));
    EXPECT_TRUE(log.ExpectError("nothing is drawn without a window"));
    EXPECT_FALSE(std::filesystem::exists("never.png"));
    EXPECT_TRUE(log.Unexpected().empty());
}

}  // namespace
