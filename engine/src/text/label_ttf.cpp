#include "easel/label_ttf.h"

#include "easel/director.h"
#include "easel/texture.h"
#include "text/font_cache.h"
#include "text/text_layout.h"

namespace easel {

LabelTTF::LabelTTF() : layout_(std::make_unique<TextLayout>()) {}
LabelTTF::~LabelTTF() = default;

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize,
                    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    style_ = {fontName, fontSize, dimensions, hAlignment, vAlignment};
    relayout();
    return true;
}

template <typename T>
void LabelTTF::change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    relayout();
}

void LabelTTF::setString(const std::string& text) {
    change(text_, text);
}

void LabelTTF::setFontName(const std::string& fontName) {
    change(style_.fontName, fontName);
}

void LabelTTF::setFontSize(float fontSize) {
    change(style_.fontSize, fontSize);
}

void LabelTTF::setDimensions(const Size& dimensions) {
    change(style_.dimensions, dimensions);
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    change(style_.hAlignment, alignment);
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    change(style_.vAlignment, alignment);
}

// Layout runs at once because callers read the content size right after a change; rasterising waits
// for the next draw, so several changes in one frame render once. The text is laid out in window
// pixels (points times the view scale) so that it stays sharp on a framebuffer larger than the design.
void LabelTTF::relayout() {
    pixelsPerPoint_ = Director::instance().getViewScale().x;
    fontGeneration_ = FontCache::instance().generation();
    const float s = pixelsPerPoint_;
    TextStyle pixelStyle = style_;
    pixelStyle.fontSize *= s;
    pixelStyle.dimensions = {style_.dimensions.width * s, style_.dimensions.height * s};
    *layout_ = layoutText(text_, pixelStyle);
    const Size& box = layout_->boxSize;
    setContentSize({style_.dimensions.width > 0 ? style_.dimensions.width : box.width / s,
                    style_.dimensions.height > 0 ? style_.dimensions.height : box.height / s});
    textureStale_ = true;
}

bool LabelTTF::layoutOutdated() const {
    return pixelsPerPoint_ != Director::instance().getViewScale().x ||
           fontGeneration_ != FontCache::instance().generation();
}

Texture2D* LabelTTF::getTexture() {
    if (layoutOutdated()) relayout();
    if (textureStale_) {
        Image pixels = rasterizeText(*layout_);
        if (texture_) {
            texture_->setImage(std::move(pixels));
        } else {
            texture_ = Texture2D::createWithImage(std::move(pixels));
        }
        textureStale_ = false;
    }
    return texture_.get();
}

Rect LabelTTF::getInkBox() {
    if (layoutOutdated()) relayout();
    const Rect ink = inkBounds(*layout_);
    if (ink.size.width <= 0 || ink.size.height <= 0) return {};
    const float pointsPerPixel = 1 / pixelsPerPoint_;
    // Pixel rows count down from the content box's top edge, where the texture is pinned.
    return Rect(ink.minX() * pointsPerPixel, getContentSize().height - ink.maxY() * pointsPerPixel,
                ink.size.width * pointsPerPixel, ink.size.height * pointsPerPixel);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                    const Color3B& color) {
    Texture2D* texture = getTexture();
    if (texture->empty()) return;
    const Size textureSize = texture->getContentSize();
    const float pointsPerPixel = 1 / pixelsPerPoint_;
    TexturedQuad quad;
    quad.texture = texture;
    quad.source = {0, 0, textureSize.width, textureSize.height};
    // The texture is whole pixels; pin its top edge to the top of the content box.
    quad.toWorld =
        nodeToWorld *
        AffineTransform::translation(0, getContentSize().height - textureSize.height * pointsPerPixel) *
        AffineTransform::scaling(pointsPerPixel, pointsPerPixel);
    quad.tint = color;
    quad.opacity = opacity;
    quad.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    renderer.drawQuad(quad);
}

}  // namespace easel
