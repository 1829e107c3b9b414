/*
 * Shows a rectangle of a texture as a single tinted quad. Loading a picture, assigning a texture
 * and applying a frame all end in setTextureRect, which keeps the drawn rectangle and the node's
 * content size equal. The sprite frame is a cache derived from texture and rectangle, dropped when
 * either changes and rebuilt on request.
 */
#include "easel/sprite.h"

#include "easel/log.h"
#include "easel/sprite_frame.h"
#include "easel/texture.h"

namespace easel {

namespace {

/// Runs one of Sprite's init functions on a new sprite and hands it out auto-released, or null.
template <typename Init>
Sprite* makeSprite(Init init) {
    Sprite* sprite = createAutoreleased<Sprite>();
    if (sprite && !init(*sprite)) return nullptr;  // the pool still owns it and frees it
    return sprite;
}

// Without a texture the rectangle is empty, so the sprite gets zero size and draw() skips it.
Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
}

}  // namespace

Sprite::~Sprite() = default;

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite& sprite) { return sprite.initWithFile(filename); });
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) log("Sprite::createWithTexture: no texture; the sprite draws nothing");
    return makeSprite([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithFile(const std::string& filename) {
    // A missing image comes back as an empty texture (the cache logs it), so the sprite still exists.
    Texture2D* texture = TextureCache::instance().addImage(filename);
    if (!initWithTexture(texture, wholeTexture(texture))) return false;
    imageFile_ = filename;
    return true;
}

// Texture and rectangle are set together, since setTextureRect derives the content size from the
// rectangle and not from the texture.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = texture;
    frame_.reset();
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    frame_.reset();
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(TextureCache::instance().addImage(filename));
    imageFile_ = filename;
}

// Selecting a region also resizes the node: a 32 by 16 rectangle gives a 32 by 16 content size,
// whatever the size of the whole texture.
void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    frame_.reset();
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame ignored");
        return;
    }
    RefPtr<SpriteFrame> keep(frame);  // the frame may be the one this sprite holds
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
    if (!frame->getImageFile().empty()) imageFile_ = frame->getImageFile();
    // Must come last, because setTextureRect above clears frame_.
    frame_ = keep;
}

// Builds the frame on the first request and keeps it, so repeated calls return the same object
// until a setter drops it. With neither a frame nor a texture the result is null.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!frame_ && texture_) frame_ = SpriteFrame::create(texture_.get(), textureRect_, imageFile_);
    return frame_.get();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                  const Color3B& color) {
    if (!texture_ || texture_->empty() || textureRect_.size.width <= 0 || textureRect_.size.height <= 0)
        return;
    TexturedQuad quad;
    quad.texture = texture_.get();
    quad.source = textureRect_;
    quad.toWorld = nodeToWorld;
    quad.flipX = flipX_;
    quad.flipY = flipY_;
    quad.tint = color;
    quad.opacity = opacity;
    quad.blend = blend_;
    quad.bandFill = bandFill_;
    renderer.drawQuad(quad);
}

}  // namespace easel
