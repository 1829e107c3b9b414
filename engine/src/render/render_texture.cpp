#include "easel/render_texture.h"

#include <algorithm>
#include <cmath>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/renderer.h"
#include "easel/sprite.h"
#include "easel/texture.h"

namespace easel {
namespace {

constexpr float kMaxPixelSide = 8192;

bool sizeIsDrawable(int width, int height, float pixelsPerPoint) {
    return width > 0 && height > 0 && std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0 &&
           static_cast<float>(width) * pixelsPerPoint <= kMaxPixelSide &&
           static_cast<float>(height) * pixelsPerPoint <= kMaxPixelSide;
}

/// The opacity and colour a node's parent hands down while drawing (only cascading parents do).
uint8_t inheritedOpacity(const Node* node) {
    const Node* parent = node->getParent();
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}

Color3B inheritedColor(const Node* node) {
    const Node* parent = node->getParent();
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::WHITE;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, float pixelsPerPoint) {
    return createAutoreleased<RenderTexture>(width, height, pixelsPerPoint);
}

bool RenderTexture::init(int width, int height, float pixelsPerPoint) {
    if (!Node::init()) return false;
    if (!sizeIsDrawable(width, height, pixelsPerPoint)) {
        log("RenderTexture: refusing %d x %d points at %g pixels per point", width, height, pixelsPerPoint);
        return false;
    }
    pixelsPerPoint_ = pixelsPerPoint;
    pointSize_ = {static_cast<float>(width), static_cast<float>(height)};
    const int pixelsWide = static_cast<int>(std::lround(width * pixelsPerPoint));
    const int pixelsHigh = static_cast<int>(std::lround(height * pixelsPerPoint));
    texture_ = Texture2D::createWithImage(Image(pixelsWide, pixelsHigh));
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    sprite_->setScale(1 / pixelsPerPoint);
    sprite_->setPosition(0, 0);
    addChild(sprite_.get());
    return true;
}

RenderTexture::~RenderTexture() {
    // The renderer must not keep drawing into pixels that are about to go.
    while (beginDepth_ > 0) end();
}

void RenderTexture::begin() {
    renderer_ = &Director::instance().getRenderer();
    renderer_->beginTarget(*texture_, pointsToPixels());
    ++beginDepth_;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::visit(Node* node) {
    if (!node) return;
    if (beginDepth_ == 0) {
        log("RenderTexture: visit() outside begin()/end() is ignored");
        return;
    }
    const Node* parent = node->getParent();
    const AffineTransform parentToWorld =
        parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    node->visit(*renderer_, parentToWorld, inheritedOpacity(node), inheritedColor(node));
}

AffineTransform RenderTexture::pointsToPixels() const {
    return {pixelsPerPoint_, 0, 0, -pixelsPerPoint_, 0, static_cast<float>(texture_->getPixelsHigh())};
}

AffineTransform RenderTexture::parentToTextureAsShown(const Node* node) const {
    const Node* parent = node->getParent();
    const AffineTransform parentToWorld =
        parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    // The sprite shows texture point (x, y) at (x - w / 2, y - h / 2) of this node.
    return AffineTransform::translation(pointSize_.width / 2, pointSize_.height / 2) *
           getWorldToNodeTransform() * parentToWorld;
}

void RenderTexture::visitAsShown(Node* node) {
    if (!node) return;
    if (beginDepth_ == 0) {
        log("RenderTexture: visitAsShown() outside begin()/end() is ignored");
        return;
    }
    node->visit(*renderer_, parentToTextureAsShown(node), inheritedOpacity(node), inheritedColor(node));
}

Rect RenderTexture::pixelBoundsAsShown(const Node* node) const {
    if (!node) return {};
    const AffineTransform toPixels =
        pointsToPixels() * parentToTextureAsShown(node) * node->getNodeToParentTransform();
    const Rect box = toPixels.applyToRect({{0, 0}, node->getContentSize()});
    // Bilinear sampling reaches one pixel beyond the box.
    const float left = std::max(0.0f, std::floor(box.origin.x) - 1);
    const float top = std::max(0.0f, std::floor(box.origin.y) - 1);
    const float right =
        std::min(static_cast<float>(texture_->getPixelsWide()), std::ceil(box.origin.x + box.size.width) + 1);
    const float bottom = std::min(static_cast<float>(texture_->getPixelsHigh()),
                                  std::ceil(box.origin.y + box.size.height) + 1);
    if (!(right > left && bottom > top)) return {};
    return {{left, top}, {right - left, bottom - top}};
}

void RenderTexture::end() {
    if (beginDepth_ == 0) {
        log("RenderTexture: end() without begin() is ignored");
        return;
    }
    --beginDepth_;
    renderer_->endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer& renderer = Director::instance().getRenderer();
    renderer.beginTarget(*texture_, AffineTransform::identity());
    renderer.clear(Color4F{r, g, b, a});
    renderer.endTarget();
}

const Image& RenderTexture::currentPixels() const {
    Director::instance().getRenderer().readBack(*texture_);
    return texture_->getImage();
}

void RenderTexture::replacePixels(Image image) {
    if (image.width() != texture_->getPixelsWide() || image.height() != texture_->getPixelsHigh()) {
        log("RenderTexture: a %d x %d picture cannot replace a %d x %d one", image.width(), image.height(),
            texture_->getPixelsWide(), texture_->getPixelsHigh());
        return;
    }
    texture_->setImage(std::move(image));
}

Image RenderTexture::newImage() const {
    return currentPixels();
}

bool RenderTexture::saveToFile(const std::string& fullPath) const {
    return currentPixels().savePngFile(fullPath);
}

}  // namespace easel
