/*
 * Reads a scene's node tree to list its nodes, to find where an image is drawn and to name the
 * screen a scene shows. The first two go through walkScene(), which hands a callback each node
 * together with its transforms and visibility. The callback gets the nodes in draw order, so a
 * later one lies on top of an earlier one. A null scene gives an empty array, no point or an empty
 * name.
 */
#include "easel/automation.h"
#include "easel/scene.h"

namespace easel::automation {

namespace {

constexpr int kPointDecimals = 2;

/// A node as the renderer reaches it: its world transform and whether it and all its ancestors are visible.
struct VisitedNode {
    const Node& node;
    AffineTransform parentToWorld;
    AffineTransform nodeToWorld;
    bool visibleInTree;
};

/// Calls `fn` for `node` and its subtree in the order Node::visit draws them: children with a negative
/// z-order, then the node, then the other children. Hidden subtrees are walked too (marked invisible).
template <typename Fn>
void walkInDrawOrder(const Node& node, const AffineTransform& parentToWorld, bool parentVisible, Fn& fn) {
    const AffineTransform toWorld = parentToWorld * node.getNodeToParentTransform();
    const bool visible = parentVisible && node.isVisible();
    const std::vector<Node*>& children = node.getChildren();
    size_t i = 0;
    // Both loops share `i`, so the children must already be sorted by z-order. With -1, 0 and 2,
    // the first child comes before the node and the other two after it; a negative one behind the
    // 0 would be taken too late.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        walkInDrawOrder(*children[i], toWorld, visible, fn);
    fn(VisitedNode{node, parentToWorld, toWorld, visible});
    for (; i < children.size(); ++i) walkInDrawOrder(*children[i], toWorld, visible, fn);
}

template <typename Fn>
void walkScene(Scene* scene, Fn fn) {
    if (scene) walkInDrawOrder(*scene, AffineTransform::identity(), true, fn);
}

Rect worldBox(const VisitedNode& visited) {
    return visited.nodeToWorld.applyToRect(Rect(Vec2(), visited.node.getContentSize()));
}

void writeNode(JsonWriter& json, const VisitedNode& visited) {
    const Node& node = visited.node;
    // A node's position is given in its parent's space, so it needs the parent's transform; the
    // box starts in the node's own space and uses nodeToWorld.
    const Vec2 position = visited.parentToWorld.apply(node.getPosition());
    const Rect box = worldBox(visited);
    json.beginObject();
    json.key("class").string(node.className());
    json.key("image").string(node.imageFile());
    json.key("text").string(node.displayedText());
    json.key("tag").integer(node.getTag());
    json.key("x").number(position.x, kPointDecimals);
    json.key("y").number(position.y, kPointDecimals);
    // Scales get a third decimal, so that 0.125 is written in full.
    json.key("scaleX").number(node.getScaleX(), kPointDecimals + 1);
    json.key("scaleY").number(node.getScaleY(), kPointDecimals + 1);
    json.key("rotation").number(node.getRotation(), kPointDecimals);
    json.key("opacity").integer(node.getOpacity());
    json.key("visible").boolean(visited.visibleInTree);
    json.key("box").beginArray();
    json.number(box.origin.x, kPointDecimals).number(box.origin.y, kPointDecimals);
    json.number(box.size.width, kPointDecimals).number(box.size.height, kPointDecimals);
    json.endArray();
    json.key("z").integer(node.getLocalZOrder());
    json.key("actions").integer(static_cast<int64_t>(node.getNumberOfRunningActions()));
    json.endObject();
}

}  // namespace

std::string describeNodes(Scene* scene) {
    JsonWriter json;
    json.beginArray();
    walkScene(scene, [&](const VisitedNode& visited) { writeNode(json, visited); });
    json.endArray();
    return json.text();
}

std::optional<Vec2> findImageCentre(Scene* scene, std::string_view image, const Rect& screen) {
    std::optional<Vec2> topmost;
    walkScene(scene, [&](const VisitedNode& visited) {
        // The image name must match exactly, and a node under a hidden ancestor does not count.
        if (!visited.visibleInTree || visited.node.imageFile() != image) return;
        const Rect box = worldBox(visited);
        const Vec2 centre(box.midX(), box.midY());
        // Only the centre is tested: a node that is partly on screen with its centre outside is
        // passed over. Nodes that draw something else over the match are not considered.
        if (screen.containsPoint(centre)) topmost = centre;  // later in draw order means on top
    });
    return topmost;
}

std::string screenClassOf(Scene* scene) {
    if (!scene) return {};
    Scene* shown = scene->targetScene();
    // When there is a target scene it is the one described; otherwise the scene describes itself.
    if (!shown) shown = scene;
    for (const Node* child : shown->getChildren()) {
        // The first child that is a Layer names the screen. Without one, the scene's own class is
        // used.
        if (dynamic_cast<const Layer*>(child)) return child->className();
    }
    return shown->className();
}

}  // namespace easel::automation
