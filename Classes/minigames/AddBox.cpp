#include "minigames/AddBox.h"

#include <box2d/box2d.h>

#include "shell/DesignGrid.h"
#include "shell/GameVocabulary.h"

namespace {

// Half the box in metres on the design grid: 2.1 by 2 metres times the grid ratio, the pitch of the
// board's template box.
constexpr float kHalfWidth = 2.1f;
constexpr float kHalfHeight = 2.0f;
constexpr float kFriction = 1.0f;
constexpr float kRestitution = 0.5f;

}  // namespace

AddBox* AddBox::create(const std::string& image) {
    auto* box = easel::createAutoreleased<AddBox>();
    if (box && !box->initWithFile(image)) return nullptr;
    return box;
}

void AddBox::setBody(b2World* world, float x, float y, int value) {
    if (body_ || !world) return;
    const DesignGrid grid = DesignGrid::current();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x / kPointsPerMetre, y / kPointsPerMetre);
    def.bullet = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world->CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(kHalfWidth * grid.sx, kHalfHeight * grid.sy);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 0;
    fixture.friction = kFriction;
    fixture.restitution = kRestitution;
    body_->CreateFixture(&fixture);
    // A box of density 0 would have no mass and never fall: it weighs one unit, like every box.
    const float width = 2 * kHalfWidth * grid.sx;
    const float height = 2 * kHalfHeight * grid.sy;
    b2MassData unit{1, b2Vec2_zero, (width * width + height * height) / 12};
    body_->SetMassData(&unit);
    world_ = world;
    value_ = value;
    exist_ = true;
    followBody();
}

void AddBox::death() {
    if (body_ && world_) world_->DestroyBody(body_);
    body_ = nullptr;
    exist_ = false;
}

void AddBox::followBody() {
    if (!body_) return;
    const b2Vec2 at = body_->GetPosition();
    setPosition(at.x * kPointsPerMetre, at.y * kPointsPerMetre);
    setRotation(-body_->GetAngle() * Angle::kRadiansToDegrees);
}

void AddBox::visit(easel::Renderer& renderer, const easel::AffineTransform& parentToWorld,
                   uint8_t parentOpacity, const easel::Color3B& parentColor) {
    followBody();
    Sprite::visit(renderer, parentToWorld, parentOpacity, parentColor);
}
