// Node: transforms and conversions, bounding boxes, z-order, visibility, cascading, the tree's
// ownership and lifecycle, and removal while the tree is being walked.
#include <gtest/gtest.h>

#include <ostream>

#include "core_test_support.h"
#include "easel/log.h"
#include "easel/node.h"
#include "easel/scene.h"
#include "easel/scheduler.h"
#include "named_case_printer.h"
#include "node_test_support.h"

namespace easel::testing {
namespace {

using easel::testing::PrintTo;

// The tolerance absorbs float rounding in scaled and rotated results. Both checks are non-fatal,
// so a wrong point reports x and y together.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// One node setup and a pair of points that must map onto each other in both directions. The
// reverse check needs an invertible transform, so neither scale factor may be 0.
struct TransformCase {
    const char* name;
    Size size;
    Vec2 anchor;
    Vec2 position;
    // When true, position places the lower-left corner instead of the anchor. The anchor stays the
    // pivot for scale and rotation in both modes.
    bool ignoreAnchor;
    Vec2 scale;
    // In degrees, positive turning clockwise with y pointing up.
    float rotation;
    Vec2 local;     // a content point
    Vec2 inParent;  // where it lands
};

class NodeTransformTest : public ::testing::TestWithParam<TransformCase> {};

// Checks the transform and its inverse with the same pair of points. The node has no parent, so
// world space and parent space coincide and convertToNodeSpace can take inParent directly.
TEST_P(NodeTransformTest, MapsContentPointsIntoTheParent) {
    const TransformCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);
    expectNear(node->getNodeToParentTransform().apply(c.local), c.inParent);
    expectNear(node->convertToNodeSpace(c.inParent), c.local);
    // The pool holds a reference to the node from create(). Draining gives that up, while the
    // RefPtr keeps the node alive until the scope ends.
    AutoreleasePool::current().drain();
}

// A point's offset from the anchor is scaled, then rotated, then added to the anchor's place. For
// ScaleAboutAnchor, (0, 0) lies (-50, -25) from the anchor, doubles to (-100, -50) and lands on
// (60, 190). With ignoreAnchor the anchor's own offset is added back as well: in
// LayerRotatesAboutCentre the corner is (-160, -240) from the centre, turns to (160, 240), and
// adding the centre and the position (5, 0) gives (325, 480).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"AnchorLandsOnPosition",
                      {100, 50},
                      {0.5f, 0.5f},
                      {160, 240},
                      false,
                      {1, 1},
                      0,
                      {50, 25},
                      {160, 240}},
        TransformCase{"CornerOfCentredSprite",
                      {100, 50},
                      {0.5f, 0.5f},
                      {160, 240},
                      false,
                      {1, 1},
                      0,
                      {0, 0},
                      {110, 215}},
        TransformCase{
            "ScaleAboutAnchor", {100, 50}, {0.5f, 0.5f}, {160, 240}, false, {2, 2}, 0, {0, 0}, {60, 190}},
        TransformCase{"RotationIsClockwise",
                      {100, 50},
                      {0.5f, 0.5f},
                      {160, 240},
                      false,
                      {1, 1},
                      90,
                      {100, 25},
                      {160, 190}},
        TransformCase{
            "LowerLeftAnchorNode", {100, 50}, {0, 0}, {10, 20}, false, {1, 3}, 0, {100, 50}, {110, 170}},
        // Layers: positioned by the lower-left corner, scaled about the centre.
        TransformCase{
            "LayerPositionIsCorner", {320, 480}, {0.5f, 0.5f}, {0, 0}, true, {1, 1}, 0, {0, 0}, {0, 0}},
        TransformCase{"LayerShrinksAboutCentre",
                      {320, 480},
                      {0.5f, 0.5f},
                      {0, 0},
                      true,
                      {0.9f, 0.9f},
                      0,
                      {0, 0},
                      {16, 24}},
        TransformCase{"LayerTopAnchorKeepsTopEdge",
                      {320, 480},
                      {0.5f, 1},
                      {0, 0},
                      true,
                      {1, 0.5f},
                      0,
                      {0, 480},
                      {0, 480}},
        TransformCase{"LayerTopAnchorSqueezesBottom",
                      {320, 480},
                      {0.5f, 1},
                      {0, 0},
                      true,
                      {1, 0.5f},
                      0,
                      {0, 0},
                      {0, 240}},
        TransformCase{"LayerRotatesAboutCentre",
                      {320, 480},
                      {0.5f, 0.5f},
                      {5, 0},
                      true,
                      {1, 1},
                      180,
                      {0, 0},
                      {325, 480}}),
    easel::testing::CaseName());

// The child's own transform applies first and its parent's second, and the way back undoes them in
// the opposite order. Unequal offsets, a rotation and a scale make a swapped order give a
// different point.
TEST(NodeSpaceTest, WorldConversionsComposeEveryAncestor) {
    RefPtr<Node> root = Node::create();
    root->setPosition(100, 0);
    root->setScale(2);
    // A raw pointer is enough: the pool holds the child until the drain, and by then addChild has
    // given the root its own reference.
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setRotation(90);
    root->addChild(child);
    // (1, 0) in the child: rotated clockwise to (0, -1), moved to (10, 9), scaled and moved to (120, 18).
    expectNear(child->convertToWorldSpace({1, 0}), {120, 18});
    expectNear(child->convertToNodeSpace({120, 18}), {1, 0});
    AutoreleasePool::current().drain();
}

TEST(NodeSpaceTest, BoundingBoxIsTheAxisAlignedBoxOfTheTransformedContent) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({10, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(50, 50);
    EXPECT_EQ(node->getBoundingBox(), Rect(45, 45, 10, 10));
    node->setRotation(45);
    const Rect box = node->getBoundingBox();
    // Half the diagonal of the 10 by 10 square, about 7.07. Turned by 45 degrees, its corners
    // point along the axes, so the box runs from about 42.93 to 57.07.
    const float half = 5 * std::sqrt(2.0f);
    EXPECT_NEAR(box.minX(), 50 - half, 1e-3);
    EXPECT_NEAR(box.maxY(), 50 + half, 1e-3);
    AutoreleasePool::current().drain();
}

/// A node that appends its name to a shared list when drawn.
class DrawProbe : public Node {
  public:
    // The node stores the address of the list, so the list must outlive every draw. The fields are
    // filled in after construction because createAutoreleased is called here without arguments.
    static DrawProbe* create(std::string name, EventList& drawn) {
        auto* node = createAutoreleased<DrawProbe>();
        node->name_ = std::move(name);
        node->drawn_ = &drawn;
        return node;
    }
    // Records the opacity handed down by the visit, after any cascading, rather than the node's
    // own setting. A node called b at full opacity gives "b@255".
    void draw(Renderer&, const AffineTransform&, uint8_t opacity, const Color3B&) override {
        drawn_->push_back(name_ + "@" + std::to_string(opacity));
    }

  private:
    std::string name_;
    EventList* drawn_ = nullptr;
};

// Keeps two separate logs: drawn_ belongs to drawOrder and the probes made by probe(), while
// events_ gathers what NodeProbe reports and is emptied only where a test does so.
class NodeTreeTest : public DirectorTest {
  protected:
    // Visits the tree as a root with no inherited transform, fade or tint. The log is cleared
    // first and returned as a copy, so each result covers one visit and a later call cannot alter
    // it.
    EventList drawOrder(Node& root) {
        drawn_.clear();
        RecordingRenderer renderer;
        root.visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        return drawn_;
    }
    DrawProbe* probe(const std::string& name) { return DrawProbe::create(name, drawn_); }
    EventList drawn_;
    EventList events_;
};

TEST_F(NodeTreeTest, DrawsByZOrderThenArrivalWithNegativeZBeforeTheParent) {
    RefPtr<DrawProbe> root = probe("root");
    root->addChild(probe("a"), 1);
    root->addChild(probe("b"), -1);
    root->addChild(probe("c"), 0);
    root->addChild(probe("d"), 1);
    root->addChild(probe("e"), -1);
    // The children at -1 come before the parent, then z-order 0, then 1, with ties in order of
    // arrival. The reordering below takes child 0 to be b, so it relies on the child list being in
    // drawing order; in order of arrival, child 0 would be a.
    EXPECT_EQ(drawOrder(*root), (EventList{"b@255", "e@255", "root@255", "c@255", "a@255", "d@255"}));

    // A reordered child goes after those already at its new z-order.
    root->reorderChild(root->getChildren()[0], 1);  // b
    EXPECT_EQ(drawOrder(*root), (EventList{"e@255", "root@255", "c@255", "a@255", "d@255", "b@255"}));
}

// isVisible reports the node's own flag, while isVisibleInTree also depends on its ancestors.
// Hiding the parent therefore changes only the second answer for the inner node, and showing the
// parent again restores it without touching the child.
TEST_F(NodeTreeTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    RefPtr<DrawProbe> root = probe("root");
    DrawProbe* hidden = probe("hidden");
    DrawProbe* inside = probe("inside");
    root->addChild(hidden);
    hidden->addChild(inside);
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(*root), (EventList{"root@255"}));
    EXPECT_FALSE(inside->isVisibleInTree());
    EXPECT_TRUE(inside->isVisible());
    hidden->setVisible(true);
    EXPECT_TRUE(inside->isVisibleInTree());
}

// The drawn field is the expected result. With cascading it is parent times child over 255, so 255
// and 150 give 150; without it, it is the child's own opacity.
struct CascadeCase {
    bool cascade;
    uint8_t parentOpacity, childOpacity, drawn;
};

// Names the case by its inputs, as "CascadeParent128Child255": ctest shows this in place of the case's
// index.
void PrintTo(const CascadeCase& c, std::ostream* out) {
    *out << (c.cascade ? "Cascade" : "NoCascade") << "Parent" << int{c.parentOpacity} << "Child"
         << int{c.childOpacity};
}

// NodeTreeTest is already a gtest Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base and make the class ambiguous.
class NodeCascadeTest : public NodeTreeTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(NodeCascadeTest, OpacityReachesChildrenOnlyWhenCascading) {
    const CascadeCase& c = GetParam();
    RefPtr<DrawProbe> root = probe("root");
    root->setOpacity(c.parentOpacity);
    // Cascading is set on the parent before the child is added, so the child must still pick up
    // the inherited opacity and colour afterwards.
    root->setCascadeOpacityEnabled(c.cascade);
    root->setCascadeColorEnabled(c.cascade);
    root->setColor(Color3B{255, 0, 0});
    DrawProbe* child = probe("child");
    child->setOpacity(c.childOpacity);
    root->addChild(child);
    // Entry 0 is the root and entry 1 the child at z-order 0. This also requires nodes with
    // opacity 0 to be visited: in the case of a transparent cascading parent, the child must still
    // appear as "child@0".
    EXPECT_EQ(drawOrder(*root)[1], "child@" + std::to_string(c.drawn));
    EXPECT_EQ(child->getDisplayedOpacity(), c.drawn);
    EXPECT_EQ(child->getDisplayedColor(), (c.cascade ? Color3B{255, 0, 0} : Color3B::WHITE));
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeCascadeTest,
                         ::testing::Values(CascadeCase{false, 128, 255, 255}, CascadeCase{false, 0, 100, 100},
                                           CascadeCase{true, 128, 255, 128}, CascadeCase{true, 0, 255, 0},
                                           CascadeCase{true, 255, 150, 150}));

TEST_F(NodeTreeTest, TagLookupFindsTheFirstChildWithTheTag) {
    RefPtr<Node> root = Node::create();
    Node* first = Node::create();
    // The arguments after the child are its z-order and its tag. Tags need not be unique, and
    // removal by tag takes out one child, which leaves a count of 1.
    root->addChild(first, 0, 7);
    root->addChild(Node::create(), 0, 7);
    EXPECT_EQ(root->getChildByTag(7), first);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_NE(root->getChildByTag(7), first);
}

TEST_F(NodeTreeTest, BadAdditionsAreLoggedAndChangeNothing) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> other = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    // Discards messages logged so far, so the count below covers just the four refused additions,
    // one message each.
    LogBuffer::instance().takeNew();
    root->addChild(nullptr);
    other->addChild(child);       // already has a parent
    child->addChild(root.get());  // would make a cycle
    root->addChild(root.get());
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 4u);
    EXPECT_EQ(child->getParent(), root.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, ParentOwnsItsChildren) {
    Node* child = Node::create();
    RefPtr<Node> root = Node::create();
    // Measured rather than assumed, so the test depends only on how the count changes.
    const uint32_t before = child->referenceCount();
    root->addChild(child);
    EXPECT_EQ(child->referenceCount(), before + 1);
    // From here the count is before + 2: the parent's reference and this one on top of the earlier
    // ones. Removal drops the parent's, which leaves before + 1 and keeps the child valid for the
    // checks.
    RefPtr<Node> keep(child);
    root->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->referenceCount(), before + 1);  // the pool's and ours
}

// Removal without a cleanup argument also cleans up, and exit comes before cleanup. The root is
// entered by hand, with no scene around it.
TEST_F(NodeTreeTest, ChildAddedToARunningParentEntersAtOnceAndLeavesOnRemoval) {
    RefPtr<NodeProbe> root = NodeProbe::create("root", events_);
    root->onEnter();
    NodeProbe* child = NodeProbe::create("child", events_);
    root->addChild(child);
    EXPECT_TRUE(child->isRunning());
    root->removeChild(child);
    EXPECT_EQ(events_, (EventList{"root:enter", "child:enter", "child:exit", "child:cleanup"}));
    // Called after the comparison, so the root's own exit stays out of the expected list.
    root->onExit();
}

// Parents report before their children on the way out as well as on the way in. Leaving alone
// triggers no cleanup.
TEST_F(NodeTreeTest, EnterAndExitReachTheWholeSubtree) {
    RefPtr<NodeProbe> root = NodeProbe::create("root", events_);
    NodeProbe* child = NodeProbe::create("child", events_);
    root->addChild(child);
    child->addChild(NodeProbe::create("grandchild", events_));
    root->onEnter();
    root->onExit();
    EXPECT_EQ(events_, (EventList{"root:enter", "child:enter", "grandchild:enter", "root:exit", "child:exit",
                                  "grandchild:exit"}));
}

TEST_F(NodeTreeTest, RemovalWithCleanupEndsSchedulesForGoodWithoutCleanupOnlyPausesThem) {
    Scheduler& scheduler = Director::instance().getScheduler();
    RefPtr<Node> root = Node::create();
    root->onEnter();
    // Held by RefPtr because both nodes leave the tree below and are used and added again
    // afterwards.
    RefPtr<Node> kept = Node::create();
    RefPtr<Node> cleaned = Node::create();
    int keptCalls = 0, cleanedCalls = 0;
    for (Node* node : {kept.get(), cleaned.get()}) root->addChild(node);
    kept->schedule([&](float) { ++keptCalls; }, "tick");
    cleaned->schedule([&](float) { ++cleanedCalls; }, "tick");
    scheduler.update(kStep);

    // A schedule kept without cleanup still exists but does not fire while its node is out of the
    // tree. Counts go from 1 and 1, unchanged by the second step, to 2 and 1 once both nodes are
    // back.
    root->removeChild(kept.get(), false);
    root->removeChild(cleaned.get(), true);
    scheduler.update(kStep);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(cleanedCalls, 1);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_FALSE(cleaned->isScheduled("tick"));

    root->addChild(kept.get());
    root->addChild(cleaned.get());
    scheduler.update(kStep);
    EXPECT_EQ(keptCalls, 2);
    EXPECT_EQ(cleanedCalls, 1);
    root->onExit();
    // The remaining callback refers to a counter on this stack, so the schedules are ended before
    // the scope is left.
    root->cleanup();
}

TEST_F(NodeTreeTest, PausingASubtreeStopsItsSchedulesUntilResumed) {
    Scheduler& scheduler = Director::instance().getScheduler();
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    root->onEnter();
    int rootCalls = 0, childCalls = 0;
    root->schedule([&](float) { ++rootCalls; }, "tick");
    child->schedule([&](float) { ++childCalls; }, "tick");

    root->pause();  // only the node itself
    scheduler.update(kStep);
    EXPECT_EQ(rootCalls, 0);
    EXPECT_EQ(childCalls, 1);

    // Undoes the single-node pause first, so that the subtree pause starts with both nodes
    // running.
    root->resume();
    root->pauseSubtree();
    root->schedule([&](float) { ++rootCalls; }, "late");  // scheduled while paused: starts paused
    scheduler.update(kStep);
    EXPECT_EQ(rootCalls + childCalls, 1);

    root->resumeSubtree();
    scheduler.update(kStep);
    // Both of the root's schedules, "tick" and "late", add to rootCalls, so one step raises it
    // from 0 to 2. The child goes from 1 to 2.
    EXPECT_EQ(rootCalls, 2);
    EXPECT_EQ(childCalls, 2);
    root->onExit();
    root->cleanup();
}

// A schedule may be set before the node enters. The step missed while waiting is not made up
// later, so the count is 1 and not 2 after the second update.
TEST_F(NodeTreeTest, SchedulesOfANodeThatIsNotRunningWaitForItToEnter) {
    RefPtr<Node> node = Node::create();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    Director::instance().getScheduler().update(kStep);
    EXPECT_EQ(calls, 0);
    node->onEnter();
    Director::instance().getScheduler().update(kStep);
    EXPECT_EQ(calls, 1);
    node->onExit();
    node->cleanup();
}

/// Removes another node from its parent when it exits.
class SiblingRemover : public Node {
  public:
    static SiblingRemover* create() { return createAutoreleased<SiblingRemover>(); }
    void onExit() override {
        // Runs while the parent may be walking its children. The parent check makes this do
        // nothing if the victim has already left the tree.
        if (victim && victim->getParent()) victim->removeFromParent();
        Node::onExit();
    }
    // Not owned: whoever sets it must keep the victim alive until this node has exited.
    Node* victim = nullptr;
};

// The remover exits first and takes the victim out of the list being walked. The victim must then
// exit and be cleaned up once, not twice, and the walk must still reach the last child.
TEST_F(NodeTreeTest, RemovingAllChildrenSurvivesAChildRemovingItsSibling) {
    RefPtr<Node> root = Node::create();
    SiblingRemover* remover = SiblingRemover::create();
    NodeProbe* victim = NodeProbe::create("victim", events_);
    remover->victim = victim;
    root->addChild(remover);
    root->addChild(victim);
    root->addChild(NodeProbe::create("last", events_));
    root->onEnter();
    // Drops the enter events, so that only the removal is compared.
    events_.clear();
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(events_, (EventList{"victim:exit", "victim:cleanup", "last:exit", "last:cleanup"}));
    root->onExit();
}

TEST_F(NodeTreeTest, AChildRemovingItselfInItsUpdateIsSafe) {
    RefPtr<Node> root = Node::create();
    root->onEnter();
    Node* child = Node::create();
    root->addChild(child);
    // The removal ends the very schedule whose callback is running, so the scheduler has to cope
    // with an entry vanishing in the middle of its update.
    child->schedule([child](float) { child->removeFromParent(); }, "leave");
    Director::instance().getScheduler().update(kStep);
    // With the parent's reference gone, the pool's is the remaining one taken by this test.
    // Draining it lets the child really be destroyed before the root is checked.
    AutoreleasePool::current().drain();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

}  // namespace
}  // namespace easel::testing
