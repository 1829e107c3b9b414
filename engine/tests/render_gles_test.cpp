// What only the GLES renderer has to get right: a frame drawn into the host's framebuffer is upright,
// pictures survive the loss of the context, textures
// beyond the GPU's limit draw from a scaled copy, and quads sharing a texture go in one draw call.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "easel/director.h"
#include "easel/gles_renderer.h"
#include "easel/log.h"
#include "easel/render_texture.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "node_test_support.h"
#include "platform_temp_dir.h"
#include "render_parity.h"
#include "render_test_support.h"

namespace easel {
namespace {

using testing::hex;

constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff;
constexpr int kSide = 8;
/// As a small GPU's limit, so that a test texture can pass it.
constexpr int kTextureSideLimit = 64;

class GlesRendererTest : public testing::DirectorTest {
  protected:
    void SetUp() override {
        testing::DirectorTest::SetUp();
        LogBuffer::instance().takeNew();
        context = OffscreenGlContext::create(whyNot);
        if (!context) GTEST_SKIP() << "no GLES context: " << whyNot;
        std::unique_ptr<GlesRenderer> created =
            GlesRenderer::create(GlesFrame::Offscreen, whyNot, kTextureSideLimit);
        ASSERT_NE(created, nullptr) << whyNot;
        gles = created.get();
        Director::instance().setRenderer(std::move(created));
    }
    void TearDown() override {
        Director::instance().setRenderer(createPixmanRenderer());
        testing::DirectorTest::TearDown();
    }

    /// Draws `node` into a kSide × kSide frame and reads it back.
    Image frameShowing(Node* node) {
        gles->beginFrame(kSide, kSide, testing::yUpView(kSide));
        gles->clear({0, 0, 0, 0});
        node->visit(*gles, AffineTransform::identity(), 255, Color3B::WHITE);
        gles->endTarget();
        return gles->framePixels();
    }

    std::string whyNot;
    std::unique_ptr<OffscreenGlContext> context;
    GlesRenderer* gles = nullptr;
};

TEST_F(GlesRendererTest, PicturesAndTexturesComeBackAfterTheContextIsLost) {
    RenderTexture* canvas = RenderTexture::create(kSide, kSide);
    canvas->setPosition(kSide / 2.0f, kSide / 2.0f);
    const RefPtr<Texture2D> red = testing::solidTexture(2, 2, kRed);
    Sprite* brush = Sprite::createWithTexture(red.get());
    brush->setAnchorPoint({0, 0});
    brush->setPosition(2, 2);
    canvas->beginWithClear(0, 0, 1, 1);
    canvas->visit(brush);
    canvas->end();

    // Going to the background keeps the picture in the render texture's image; then the context goes.
    gles->readBackTargets();
    context.reset();
    context = OffscreenGlContext::create(whyNot);
    ASSERT_NE(context, nullptr) << whyNot;
    gles->contextLost();

    const Image shown = frameShowing(canvas);
    EXPECT_EQ(hex(shown.pixel(2, 5)), hex(kRed)) << "the stamp, bottom-left at (2, 2)";
    EXPECT_EQ(hex(shown.pixel(6, 1)), hex(kBlue)) << "the cleared background";
    // The brush's own texture is uploaded again from its image, and painting goes on.
    brush->setPosition(5, 5);
    canvas->begin();
    canvas->visit(brush);
    canvas->end();
    const Image painted = canvas->newImage();
    EXPECT_EQ(hex(painted.pixel(5, 1)), hex(kRed));
    EXPECT_EQ(hex(painted.pixel(2, 5)), hex(kRed));
    EXPECT_EQ(hex(painted.pixel(0, 0)), hex(kBlue));
}

// The GPU keeps the only copy of a picture its file holds; after a context loss it is decoded again.
TEST_F(GlesRendererTest, AFilesPictureIsKeptOnlyOnTheGpuAndDecodedAgainAfterAContextLoss) {
    testing::TempDir folder;
    const std::string file = folder.file("red.png");
    ASSERT_TRUE(testing::imageFrom(2, 2, {kRed, kRed, kRed, kRed}).savePngFile(file));
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(kSide / 2.0f, kSide / 2.0f);
    sprite->setScale(kSide / 2.0f);
    EXPECT_EQ(hex(frameShowing(sprite).pixel(4, 4)), hex(kRed));
    EXPECT_TRUE(sprite->getTexture()->pixelsReleased());
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2);

    context.reset();
    context = OffscreenGlContext::create(whyNot);
    ASSERT_NE(context, nullptr) << whyNot;
    gles->contextLost();
    EXPECT_EQ(hex(frameShowing(sprite).pixel(4, 4)), hex(kRed));
    EXPECT_EQ(hex(sprite->getTexture()->getImage().pixel(1, 1)), hex(kRed)) << "decoded when asked for";
}

TEST_F(GlesRendererTest, AFrameIntoTheHostsFramebufferIsUprightOnScreenAndWhenReadBack) {
    // The host's framebuffer, bottom row first as GL keeps it; the renderer draws into whatever is bound.
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::unique_ptr<GlesRenderer> host = GlesRenderer::create(GlesFrame::Current, whyNot);
    ASSERT_NE(host, nullptr) << whyNot;
    // A picture painted between frames (in a touch handler) leaves the host's framebuffer bound.
    const RefPtr<Texture2D> canvas = Texture2D::createWithImage(Image(kSide, kSide));
    host->beginTarget(*canvas, testing::yUpView(kSide));
    host->clear({0, 1, 0, 1});
    host->endTarget();

    const RefPtr<Texture2D> red = testing::solidTexture(kSide, 2, kRed);
    Sprite* top = Sprite::createWithTexture(red.get());
    top->setPosition(kSide / 2.0f, kSide - 1.0f);  // the two top rows
    host->beginFrame(kSide, kSide, testing::yUpView(kSide));
    host->clear({0, 0, 1, 1});
    top->visit(*host, AffineTransform::identity(), 255, Color3B::WHITE);
    host->endTarget();

    uint8_t rgba[4];
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, kSide - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);  // GL's top row
    EXPECT_EQ(rgba[0], 255) << "the top of the screen shows the top of the scene";
    EXPECT_EQ(rgba[2], 0);
    const Image& frame = host->framePixels();
    EXPECT_EQ(hex(frame.pixel(3, 0)), hex(kRed));
    EXPECT_EQ(hex(frame.pixel(3, 7)), hex(kBlue));
    host.reset();
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

TEST_F(GlesRendererTest, ATextureBeyondTheGpuLimitDrawsFromAScaledCopyWithOneLogLine) {
    constexpr int kWide = 3 * kTextureSideLimit;
    const RefPtr<Texture2D> strip = testing::solidTexture(kWide, 2, kRed);
    Sprite* sprite = Sprite::createWithTexture(strip.get());
    sprite->setScale(static_cast<float>(kSide) / kWide, 1);
    sprite->setPosition(kSide / 2.0f, kSide / 2.0f);
    const Image shown = frameShowing(sprite);
    EXPECT_EQ(hex(shown.pixel(4, 3)), hex(kRed));
    frameShowing(sprite);
    const std::vector<std::string> lines = LogBuffer::instance().takeNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("larger than the GPU allows"), std::string::npos) << lines[0];
}

TEST_F(GlesRendererTest, QuadsOfOneTextureAndBlendGoInOneDrawCall) {
    const RefPtr<Texture2D> red = testing::solidTexture(1, 1, kRed),
                            blue = testing::solidTexture(1, 1, kBlue);
    Node* root = Node::create();
    for (const Texture2D* texture : {red.get(), red.get(), red.get(), blue.get(), blue.get(), red.get()}) {
        Sprite* sprite = Sprite::createWithTexture(const_cast<Texture2D*>(texture));
        sprite->setPosition(static_cast<float>(root->getChildrenCount()) + 0.5f, 0.5f);
        root->addChild(sprite);
    }
    frameShowing(root);  // uploads
    const uint64_t before = gles->drawCalls();
    const Image shown = frameShowing(root);
    EXPECT_EQ(gles->drawCalls() - before, 3u) << "red ×3, blue ×2, red";
    EXPECT_EQ(hex(shown.pixel(3, 7)), hex(kBlue));
    EXPECT_EQ(hex(shown.pixel(5, 7)), hex(kRed));
}

}  // namespace
}  // namespace easel

namespace easel {
namespace {

TEST(SoftwareGlTest, RasterisersThatRunOnTheCpuAreKnownByTheirNames) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                 {"softpipe", true},
                 {"Google SwiftShader", true},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                 {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
                 {"", false},
                 {nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareGlRenderer(c.name), c.software) << (c.name ? c.name : "(none)");
}

}  // namespace
}  // namespace easel
