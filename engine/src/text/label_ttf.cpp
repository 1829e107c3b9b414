#include "easel/label_ttf.h"

#include "easel/texture.h"

namespace easel {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextHAlignment hAlignment, TextVAlignment vAlignment) {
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

void LabelTTF::setString(const std::string& text) { change(text_, text); }

void LabelTTF::setFontName(const std::string& fontName) { change(style_.fontName, fontName); }

void LabelTTF::setFontSize(float fontSize) { change(style_.fontSize, fontSize); }

void LabelTTF::setDimensions(const Size& dimensions) { change(style_.dimensions, dimensions); }

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) { change(style_.hAlignment, alignment); }

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) { change(style_.vAlignment, alignment); }

// Layout runs at once because callers read the content size right after a change; rasterising waits
// for the next draw, so several changes in one frame render once.
void LabelTTF::relayout() {
    layout_ = layoutText(text_, style_);
    setContentSize(layout_.boxSize);
    textureStale_ = true;
}

Texture2D* LabelTTF::getTexture() {
    if (textureStale_) {
        Image pixels = rasterizeText(layout_);
        if (texture_) {
            texture_->setImage(std::move(pixels));
        } else {
            texture_ = Texture2D::createWithImage(std::move(pixels));
        }
        textureStale_ = false;
    }
    return texture_.get();
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity, const Color3B& color) {
    Texture2D* texture = getTexture();
    if (texture->empty()) return;
    const Size textureSize = texture->getContentSize();
    TexturedQuad quad;
    quad.texture = texture;
    quad.source = {0, 0, textureSize.width, textureSize.height};
    // The texture is whole pixels; pin its top edge to the top of a fractional content box.
    quad.toWorld = nodeToWorld * AffineTransform::translation(0, getContentSize().height - textureSize.height);
    quad.tint = color;
    quad.opacity = opacity;
    quad.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    renderer.drawQuad(quad);
}

}  // namespace easel
