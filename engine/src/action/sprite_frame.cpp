/*
 * Pairs a texture with a rectangle and an image name, and keeps such frames by name in one shared
 * cache. Frames enter through addSpriteFrame(), or through frameFromFile(), which loads an image
 * when its name is not cached yet and marks the entry as coming from a file. That mark decides
 * what removeUnusedFileFrames() may drop; the other two removals ignore it.
 */
#include "easel/sprite_frame.h"

#include "easel/log.h"
#include "easel/texture.h"

namespace easel {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, const std::string& imageFile) {
    return createAutoreleased<SpriteFrame>(texture, rect, imageFile);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const std::string& imageFile) {
    Rect whole;
    // A null texture is passed on, for init() to log and refuse.
    if (texture) whole.size = texture->getContentSize();
    return create(texture, whole, imageFile);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, const std::string& imageFile) {
    if (!texture) {
        log("SpriteFrame: no texture for \"%s\"", imageFile.c_str());
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    imageFile_ = imageFile;
    return true;
}

SpriteFrame::~SpriteFrame() = default;

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: ignoring a null frame for \"%s\"", name.c_str());
        return;
    }
    // Replaces an entry of the same name and clears its file mark, so removeUnusedFileFrames()
    // leaves it alone.
    frames_[name] = Entry{RefPtr<SpriteFrame>(frame), false};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return found->second.frame.get();
}

SpriteFrame* SpriteFrameCache::frameFromFile(const std::string& name) {
    if (auto found = frames_.find(name); found != frames_.end()) return found->second.frame.get();
    SpriteFrame* frame = SpriteFrame::create(TextureCache::instance().addImage(name), name);
    // A failed load is not cached, so the next request tries again.
    if (frame) frames_[name] = Entry{RefPtr<SpriteFrame>(frame), true};
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
}

void SpriteFrameCache::removeUnusedFileFrames() {
    std::erase_if(frames_, [](const auto& named) {
        // A count of 1 means that only the cache still holds the frame.
        return named.second.fromFile && named.second.frame->referenceCount() == 1;
    });
}

}  // namespace easel
