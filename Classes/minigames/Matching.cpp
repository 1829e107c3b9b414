/*
 * Runs a colour-matching round on boxes that Box2D stacks. Each cell has one entry in bodies_,
 * sprites_ and board_ under the same row-by-row index: the body decides the position, update
 * copies it to the sprite and then to the board, and the board searches for groups. Lifting a
 * finger finds the tapped cell, and removeGroup scores its group and sends each box back to the
 * top in a new colour through refill. Bodies are reused for the whole round, so the three stores
 * keep their size.
 */
#include "minigames/Matching.h"

#include <box2d/box2d.h>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/label_ttf.h"
#include "easel/random.h"
#include "easel/sprite.h"
#include "shell/DesignGrid.h"
#include "shell/GameVocabulary.h"

namespace {

constexpr float kPpm = Matching::kPointsPerMetre;
// The frame time that pays for one physics step. The length simulated by that step is
// kPhysicsStep, so the ratio of the two sets how fast the boxes seem to fall.
constexpr float kGameFrame = 1.0f / 60;
constexpr int kSolverIterations = 8;

constexpr float kFirstX = 40;
constexpr float kColumnStep = 40;
constexpr float kFirstRowY = 350;
constexpr float kRowStep = 48;
constexpr float kBodyStartY = 500;
// Below the upper end of the side walls at 968, so a refilled box starts between them.
constexpr float kRefillY = 900;
constexpr float kRefillForce = -500;
constexpr float kGapSeconds = 2.0f;
constexpr int kGroupLabelZ = 30;

constexpr easel::Color3B kRed{255, 0, 0};
constexpr easel::Color3B kGreen{0, 255, 0};
constexpr easel::Color3B kLightGreen{200, 255, 166};
constexpr easel::Color3B kMauve{200, 150, 166};
// The opening board draws from two colours, which makes large groups likely; refills draw from
// four, so groups get harder to find as play goes on.
constexpr std::array kStartColours = {kRed, kGreen};
constexpr std::array kRefillColours = {kRed, kGreen, kLightGreen, kMauve};

char colourLetter(const easel::Color3B& colour) {
    if (colour == kRed) return 'R';
    if (colour == kGreen) return 'G';
    if (colour == kLightGreen) return 'L';
    if (colour == kMauve) return 'M';
    return '?';
}

// N comes from the array, so adding a colour to a palette widens the draw without other changes. A
// new colour also needs a letter in colourLetter, or it is reported as '?'.
template <size_t N>
easel::Color3B randomColour(const std::array<easel::Color3B, N>& colours) {
    return colours[static_cast<size_t>(easel::Random::instance().nextInt(0, static_cast<int>(N) - 1))];
}

b2Vec2 toMetres(float x, float y) {
    return {x / kPpm, y / kPpm};
}

}  // namespace

Matching::Matching() = default;
// Destroying world_ needs the full definition of b2World, which the Box2D include provides here.
Matching::~Matching() = default;

bool Matching::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setScale(rules().layerScale);
    const DesignGrid grid = DesignGrid::current();
    board_.setGridRatio(grid.sx);
    sendAnalyticsHit(rules().analyticsName);
    // The world must exist before createWalls and createBoxes, which add bodies to it. Gravity
    // points down and is about twenty times the Earth's, so boxes drop quickly despite their
    // damping.
    world_ = std::make_unique<b2World>(b2Vec2(0, -200));
    createWalls();

    easel::Sprite* sky = easel::Sprite::create("Boo_Sky.png");
    sky->setPosition(grid.point(384, 512));
    sky->setScale(grid.sx * 1.2f, grid.sy * 1.2f);
    // All round, a tall or wide window continues the sky and the grass, not the frame mirrored.
    sky->setBandFill({.above = easel::BandFill::Stretch,
                      .below = easel::BandFill::Stretch,
                      .beside = easel::BandFill::Stretch});
    addChild(sky, 0);

    createBoxes();
    // The gap is measured from where the bodies have settled, so it has to wait until they have
    // fallen and stacked.
    scheduleOnce(&Matching::Init_Box_Gap, kGapSeconds);
    scheduleUpdate();
    setTouchEnabled(true);
    Create_Gameover_PauseScreen();
    ScaleMyView_Init();
    return true;
}

// Builds a floor and two side walls as edges on one static body. With grid ratios of 1 the edges
// lie at y 200, x 20 and x 747, and the body's own position shifts them by one point. There is no
// ceiling.
void Matching::createWalls() {
    const DesignGrid grid = DesignGrid::current();
    const float w = grid.sx * 768;
    b2BodyDef groundDef;
    groundDef.position.Set(grid.sx / kPpm, grid.sy / kPpm);
    b2Body* ground = world_->CreateBody(&groundDef);
    struct Edge {
        b2Vec2 from, to;
        float density;
    };
    const Edge edges[] = {
        {toMetres(w, 200 * grid.sy), toMetres(0, 200 * grid.sy), 2},
        {toMetres(20 * grid.sx, 968 * grid.sy), toMetres(20 * grid.sx, 0), 0},
        {toMetres(w - 21 * grid.sx, 968 * grid.sy), toMetres(w - 21 * grid.sx, 0), 0},
    };
    for (const Edge& edge : edges) {
        b2EdgeShape shape;
        shape.SetTwoSided(edge.from, edge.to);
        ground->CreateFixture(&shape, edge.density);
    }
}

void Matching::createBoxes() {
    const DesignGrid grid = DesignGrid::current();
    const float fit = grid.uniform();
    b2PolygonShape shape;
    // SetAsBox takes half sizes, so each box is 1.2 m by 1 m and, at density 10, has a mass of 12
    // kg.
    shape.SetAsBox(0.6f, 0.5f);
    shape.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 10;
    // Without friction a falling box slides past its neighbours instead of hanging on them, and
    // without restitution it lands without bouncing.
    fixture.friction = 0;
    fixture.restitution = 0;

    float y = kFirstRowY * grid.sy;
    for (int i = 0; i < MatchingBoard::kRows; ++i) {
        float x = kFirstX;
        for (int j = 0; j < MatchingBoard::kColumns; ++j) {
            const size_t index = static_cast<size_t>(i * MatchingBoard::kColumns + j);
            easel::Sprite* sprite = easel::Sprite::create("collecting chart.png");
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // All rows start at this one height. The row's y given to the sprite below lasts only
            // until the first update copies the body's position over it.
            def.position = toMetres(x, kBodyStartY * grid.sy);
            def.linearDamping = 2;
            def.angularDamping = 0;
            // Keeps the boxes upright, so the stack stays a grid.
            def.fixedRotation = true;
            def.awake = true;
            def.enabled = true;
            def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
            bodies_[index] = world_->CreateBody(&def);
            // CreateFixture copies the shape, so one local shape can serve every box.
            bodies_[index]->CreateFixture(&fixture);

            sprite->setPosition(x, y);
            sprite->setScale(0);
            sprite->setColor(randomColour(kStartColours));
            addChild(sprite, 1);
            // Each box waits at least a second plus a random part, then grows slightly past its
            // size and settles, so the boxes appear at different moments.
            sprite->runAction(easel::Sequence::create(
                easel::DelayTime::create(1.0f + easel::Random::instance().nextFloat()),
                easel::ScaleTo::create(0.1f, fit * 1.1f), easel::ScaleTo::create(0.1f, fit)));
            sprites_[index] = sprite;
            board_.box({i, j}) = {sprite->getPosition(), sprite->getColor()};
            x += kColumnStep;
        }
        y += kRowStep * grid.sy;
    }
}

void Matching::update(float dt) {
    // All physics steps run before the copy below, so sprites and board show the newest positions.
    physics_.advance(dt, kGameFrame,
                     [this] { world_->Step(kPhysicsStep, kSolverIterations, kSolverIterations); });
    for (int i = 0; i < MatchingBoard::kRows; ++i) {
        for (int j = 0; j < MatchingBoard::kColumns; ++j) {
            const size_t index = static_cast<size_t>(i * MatchingBoard::kColumns + j);
            const b2Vec2 at = bodies_[index]->GetPosition();
            sprites_[index]->setPosition(at.x * kPpm, at.y * kPpm);
            // Box2D measures angles anticlockwise in radians and the sprite clockwise in degrees,
            // hence the minus sign and the factor.
            sprites_[index]->setRotation(-(bodies_[index]->GetAngle() * Angle::kRadiansToDegrees));
            board_.box({i, j}).position = sprites_[index]->getPosition();
        }
    }
}

// Measures from box (0,0) to its neighbour in the next column and in the next row, and adds 2
// points of slack: boxes 40 points apart give a spacing of 42.
void Matching::Init_Box_Gap(float) {
    const easel::Vec2 origin = getBoxSprite({0, 0})->getPosition();
    board_.setSpacing(origin.distance(getBoxSprite({0, 1})->getPosition()) + 2,
                      origin.distance(getBoxSprite({1, 0})->getPosition()) + 2);
    spacingMeasured_ = true;
}

void Matching::Set_Color(easel::Sprite* sprite) {
    sprite->setColor(randomColour(kRefillColours));
}

void Matching::onTouchesBegan(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    board_.startSearch();
}

void Matching::onTouchesEnded(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    // The pause icon is tested first, so it is checked even when play is not running, and a tap on
    // it never reaches the boxes.
    if (pauseIfPauseIconTouched(touchPoint_) || !isPlaying()) return;
    // Box (0,0) supplies the size for all boxes, since each of them ends at the same scale.
    const MatchCell tapped = board_.cellAt(touchPoint_, getBoxSprite({0, 0})->getBoundingBox().size);
    if (tapped.isNone()) return;
    easel::Audio::instance().playEffect("tap.ogg");
    removeGroup(tapped, touchPoint_);
}

// A group below kSmallestGroup changes nothing. Otherwise each box is worth one point, so a group
// of 5 scores 5. The label must be made before the refills, because refill overwrites the colour
// it takes from the tapped box.
void Matching::removeGroup(MatchCell tapped, easel::Vec2 touchPoint) {
    const std::vector<MatchCell> group = board_.findGroup(tapped);
    if (static_cast<int>(group.size()) < MatchingBoard::kSmallestGroup) return;
    easel::Audio::instance().playEffect("when match slides aways.ogg");
    const int points = static_cast<int>(group.size());
    addToScore(points);
    showGroupScore(points, touchPoint, board_.box(tapped).colour);
    for (MatchCell cell : group) refill(cell);
}

void Matching::showGroupScore(int points, easel::Vec2 place, const easel::Color3B& colour) {
    const DesignGrid grid = DesignGrid::current();
    easel::LabelTTF* label = easel::LabelTTF::create("+" + std::to_string(points), "Verdana", 100);
    label->setPosition(place);
    label->setScale(grid.sx, grid.sy);
    label->setColor(colour);
    addChild(label, kGroupLabelZ);
    label->runAction(easel::Sequence::create(
        easel::Spawn::create(easel::MoveBy::create(1.0f, {0, 150 * grid.sy}), easel::FadeOut::create(1.0f)),
        easel::RemoveSelf::create()));
}

void Matching::refill(MatchCell cell) {
    const DesignGrid grid = DesignGrid::current();
    const size_t index = static_cast<size_t>(cell.i * MatchingBoard::kColumns + cell.j);
    b2Body* body = bodies_[index];
    // Only the height changes; x is kept so the box falls back into the column it left.
    body->SetTransform(b2Vec2(body->GetPosition().x, kRefillY * grid.sy / kPpm), 0);
    body->SetAwake(true);
    // On a 12 kg box this adds about 42 m/s² to gravity, and for one step only, because Box2D
    // clears forces after stepping.
    body->ApplyForceToCenter(b2Vec2(0, kRefillForce), true);
    Set_Color(sprites_[index]);
    // The board searches its own copy of the colours, so without this line it would go on matching
    // the old one. The position needs no such line, as update copies it.
    board_.box(cell).colour = sprites_[index]->getColor();
}

void Matching::describePlay(StateJson& state) const {
    std::string colours = "[";
    std::string places = "[";
    for (int i = 0; i < MatchingBoard::kRows; ++i) {
        // Each row becomes one string of colour letters, row 0 first, while the positions go into
        // one flat list in the same order.
        colours += i ? ",\"" : "\"";
        for (int j = 0; j < MatchingBoard::kColumns; ++j) {
            colours += colourLetter(board_.box({i, j}).colour);
            const easel::Vec2 at = board_.box({i, j}).position;
            char point[48];
            std::snprintf(point, sizeof point, "%s[%.2f,%.2f]", i || j ? "," : "", at.x, at.y);
            places += point;
        }
        colours += '"';
    }
    state.add("spacingMeasured", spacingMeasured_)
        .add("H", board_.horizontalSpacing())
        .add("V", board_.verticalSpacing())
        .addRaw("colours", colours + "]")
        .addRaw("boxes", places + "]");
}
