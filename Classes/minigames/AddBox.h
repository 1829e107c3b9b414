#pragma once
// AddBox: a number box of the adding game. It owns one Box2D body and is drawn at that body's pose
// (position in metres times 32, the body's angle), so it always follows the physics, even between
// the layer's own updates.

#include "easel/sprite.h"
#include "easel/sprite_frame.h"
#include "easel/texture.h"

class b2Body;
class b2World;

class AddBox : public easel::Sprite {
  public:
    static constexpr float kPointsPerMetre = 32;

    static AddBox* create(const std::string& image);
    std::string className() const override { return "AddBox"; }

    /// A dynamic body at (x, y) points with a box fixture of the board's pitch; the body's user data
    /// is this box. Only the first call makes a body.
    void setBody(b2World* world, float x, float y, int value);
    b2Body* getBody() const { return body_; }
    bool isExist() const { return exist_; }
    int getValue() const { return value_; }
    void replaceValue(int value) { value_ = value; }
    /// Takes the box off the board for good: its body is destroyed, it no longer exists.
    void death();

    /// Moves the sprite onto the body's pose.
    void followBody();
    void visit(easel::Renderer& renderer, const easel::AffineTransform& parentToWorld, uint8_t parentOpacity,
               const easel::Color3B& parentColor) override;

  private:
    b2World* world_ = nullptr;
    b2Body* body_ = nullptr;
    int value_ = 0;
    bool exist_ = false;
};
