// Small scenes drawn through the node tree and compared with committed reference images
// (data/golden/*.png), drawn by the CPU renderer. Run with EASEL_UPDATE_GOLDEN=1 to rewrite the
// references, then look at them. The GLES renderer draws the same scenes and must agree with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "easel/director.h"
#include "easel/node.h"
#include "easel/render_texture.h"
#include "easel/renderer.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "node_test_support.h"
#include "render_parity.h"
#include "render_test_support.h"

namespace easel {
namespace {

constexpr int kSide = 96;
constexpr int kChannelTolerance = 3;
constexpr int kMaxDifferingPixels = 12;

uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    auto pre = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
    return (uint32_t{a} << 24) | (pre(r) << 16) | (pre(g) << 8) | pre(b);
}

/// A 32 × 12 arrow pointing right: red shaft, yellow head, blue stripe on its upper edge, so
/// rotation, flips and shear all show.
RefPtr<Texture2D> arrowTexture() {
    Image image(32, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint32_t pixel = 0;
            if (x < 22 && y >= 3 && y < 9) pixel = y < 5 ? argb(255, 40, 60, 230) : argb(255, 220, 30, 30);
            if (x >= 22 && std::abs(y - 5.5f) <= (31 - x) * 0.6f) pixel = argb(255, 250, 210, 20);
            image.pixels()[y * 32 + x] = pixel;
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithImage(std::move(image)));
}

/// A soft-edged disc of `diameter` pixels in one colour, alpha falling off to the rim.
RefPtr<Texture2D> discTexture(int diameter, Color3B color) {
    Image image(diameter, diameter);
    const float radius = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            const auto a = static_cast<uint8_t>(std::clamp(1.0f - d * d, 0.0f, 1.0f) * 255);
            image.pixels()[y * diameter + x] = argb(a, color.r, color.g, color.b);
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithImage(std::move(image)));
}

RefPtr<Texture2D> whiteSquareTexture(int side) {
    return testing::solidTexture(side, side, 0xffffffff);
}

Sprite* spriteAt(const RefPtr<Texture2D>& texture, float x, float y) {
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setPosition(x, y);
    return sprite;
}

/// Fresh director and renderer per test; each scene is drawn into a 96 × 96 point target.
class GoldenTest : public testing::DirectorTest, public ::testing::WithParamInterface<testing::Backend> {
  protected:
    void SetUp() override {
        testing::DirectorTest::SetUp();
        if (const std::string whyNot = testing::useBackend(GetParam()); !whyNot.empty())
            GTEST_SKIP() << whyNot;
        root = Node::create();
    }
    void TearDown() override {
        testing::useBackend(testing::Backend::Cpu);
        testing::DirectorTest::TearDown();
    }

    Renderer& renderer() { return Director::instance().getRenderer(); }

    /// Draws `root` over a background colour and compares with data/golden/<name>.png.
    void expectMatchesGolden(const std::string& name, Color4F background = {0.15f, 0.15f, 0.2f, 1}) {
        renderer().beginFrame(kSide, kSide, testing::yUpView(kSide));
        renderer().clear(background);
        root->visit(renderer(), AffineTransform::identity(), 255, Color3B::WHITE);
        renderer().endTarget();
        compareWithGolden(renderer().framePixels(), name);
    }

    void compareWithGolden(const Image& frame, const std::string& name) {
        const std::string path = std::string(EASEL_TEST_DATA_DIR) + "/golden/" + name + ".png";
        if (GetParam() == testing::Backend::Gles) {
            Image golden;
            ASSERT_TRUE(golden.loadPngFile(path)) << path;
            testing::expectBackendsAgree(frame, golden, name);
            return;
        }
        if (std::getenv("EASEL_UPDATE_GOLDEN")) {
            ASSERT_TRUE(frame.savePngFile(path));
            return;
        }
        Image golden;
        ASSERT_TRUE(golden.loadPngFile(path))
            << "no reference " << path << "; run with EASEL_UPDATE_GOLDEN=1";
        ASSERT_EQ(golden.width(), frame.width());
        ASSERT_EQ(golden.height(), frame.height());
        int differing = 0, worst = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const int distance = testing::channelDistance(frame.pixel(x, y), golden.pixel(x, y));
                worst = std::max(worst, distance);
                differing += distance > kChannelTolerance;
            }
        }
        EXPECT_LE(differing, kMaxDifferingPixels) << name << ": worst channel difference " << worst;
        if (differing > kMaxDifferingPixels)
            frame.savePngFile(::testing::TempDir() + "/" + name + ".actual.png");
    }

    Node* root = nullptr;
};

TEST_P(GoldenTest, RotationAboutAnAnchor) {
    // A fan of arrows turning clockwise about their tails at the centre, every 45 degrees, each a
    // little longer than the one before, so the direction of turning shows.
    const auto arrow = arrowTexture();
    for (int i = 0; i < 8; ++i) {
        Sprite* sprite = spriteAt(arrow, 48, 48);
        sprite->setAnchorPoint({0, 0.5f});
        sprite->setRotation(45.0f * i);
        sprite->setScale(0.6f + 0.08f * i, 1);
        root->addChild(sprite);
    }
    expectMatchesGolden("rotation_anchor");
}

TEST_P(GoldenTest, NestedNonUniformScaleWithARotatedChild) {
    // Parent stretched 2.5 × wide and 0.8 × high; the rotated child becomes a sheared arrow.
    Node* parent = Node::create();
    parent->setPosition(48, 48);
    parent->setScale(2.5f, 0.8f);
    root->addChild(parent);
    const auto arrow = arrowTexture();
    Sprite* child = spriteAt(arrow, 0, 10);
    child->setRotation(-40);
    parent->addChild(child);
    Sprite* grandchild = spriteAt(arrow, 16, 30);
    grandchild->setRotation(60);
    grandchild->setScale(0.5f);
    child->addChild(grandchild);
    expectMatchesGolden("nested_scale_rotated_child");
}

TEST_P(GoldenTest, TintAndOpacity) {
    // Over stripes: white squares tinted red, green, blue and orange at full opacity (top row) and
    // at half opacity (bottom row).
    const auto square = whiteSquareTexture(20);
    for (int stripe = 0; stripe < 4; ++stripe) {
        Sprite* band = spriteAt(square, 48, 12 + 24.0f * stripe);
        band->setScale(4.8f, 0.6f);
        band->setColor(stripe % 2 ? Color3B{40, 40, 40} : Color3B{200, 200, 200});
        root->addChild(band);
    }
    const Color3B tints[] = {Color3B::RED, Color3B::GREEN, Color3B::BLUE, {255, 140, 0}};
    for (int i = 0; i < 4; ++i) {
        for (int row = 0; row < 2; ++row) {
            Sprite* sprite = spriteAt(square, 14 + 23.0f * i, row ? 26 : 70);
            sprite->setColor(tints[i]);
            sprite->setOpacity(row ? 128 : 255);
            root->addChild(sprite);
        }
    }
    expectMatchesGolden("tint_opacity");
}

TEST_P(GoldenTest, AdditiveBlend) {
    // Three soft discs added on a dark background: white where all overlap, mixed colours in pairs.
    const Color3B colours[] = {{255, 40, 40}, {40, 255, 40}, {40, 80, 255}};
    const Vec2 centres[] = {{38, 56}, {58, 56}, {48, 38}};
    for (int i = 0; i < 3; ++i) {
        Sprite* disc = spriteAt(discTexture(48, colours[i]), centres[i].x, centres[i].y);
        disc->setBlendFunc(BlendFunc::ADDITIVE);
        root->addChild(disc);
    }
    expectMatchesGolden("additive", {0.05f, 0.05f, 0.08f, 1});
}

TEST_P(GoldenTest, EraserBlendClearsToTransparency) {
    // An orange square with a soft hole and a line of rotated erasing squares cut out of it; the
    // background is transparent, so the golden image shows the holes as alpha.
    const auto square = whiteSquareTexture(64);
    Sprite* paper = spriteAt(square, 48, 48);
    paper->setColor({250, 150, 40});
    root->addChild(paper);
    Sprite* hole = spriteAt(discTexture(40, Color3B::WHITE), 40, 56);
    hole->setBlendFunc(BlendFunc::ERASE);
    root->addChild(hole);
    const auto small = whiteSquareTexture(6);
    for (int i = 0; i < 5; ++i) {
        Sprite* cut = spriteAt(small, 24 + 12.0f * i, 24);
        cut->setRotation(30);
        cut->setBlendFunc(BlendFunc::ERASE);
        root->addChild(cut);
    }
    expectMatchesGolden("eraser", {0, 0, 0, 0});
}

TEST_P(GoldenTest, RenderTextureStamping) {
    // A brush stamped along a curve into a render texture, partly erased again, then shown by the
    // render texture's own sprite over a backdrop: the way the paint tools draw.
    RenderTexture* canvas = RenderTexture::create(kSide, kSide);
    ASSERT_NE(canvas, nullptr);
    canvas->setPosition(kSide / 2.0f, kSide / 2.0f);
    root->addChild(canvas);
    Node* layer = Node::create();
    root->addChild(layer);
    Sprite* brush = spriteAt(discTexture(14, Color3B::WHITE), 0, 0);
    brush->setColor({230, 40, 160});
    layer->addChild(brush);
    Sprite* eraser = spriteAt(discTexture(18, Color3B::WHITE), 0, 0);
    eraser->setBlendFunc(BlendFunc::ERASE);
    layer->addChild(eraser);
    brush->setVisible(false);  // stamped explicitly, never drawn by the tree itself
    eraser->setVisible(false);

    canvas->beginWithClear(0, 0, 0, 0);
    brush->setVisible(true);
    for (int i = 0; i <= 40; ++i) {
        const float t = i / 40.0f;
        brush->setPosition(12 + 72 * t, 48 + 30 * std::sin(t * 6.2832f));
        canvas->visit(brush);
    }
    brush->setVisible(false);
    canvas->end();
    // A later "frame": erase across the stroke.
    canvas->begin();
    eraser->setVisible(true);
    for (int i = 0; i <= 12; ++i) {
        eraser->setPosition(48, 14 + 6.0f * i);
        canvas->visit(eraser);
    }
    eraser->setVisible(false);
    canvas->end();
    expectMatchesGolden("render_texture_stamping");
}

INSTANTIATE_TEST_SUITE_P(Backends, GoldenTest,
                         ::testing::Values(testing::Backend::Cpu, testing::Backend::Gles),
                         testing::backendName);

}  // namespace
}  // namespace easel
