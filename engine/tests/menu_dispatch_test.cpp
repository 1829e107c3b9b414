/*
 * Sends touches through the director's dispatcher to menus in a running scene, and checks which
 * item fires and whether the layer below still gets the touch. The first fixture runs a scene with
 * a counting layer for one frame; tests then hang menus under that layer and read two results, the
 * item's tap counter and the layer's touch count. Alignment and placement are checked on menus
 * that are in no scene. The second fixture needs no scene either: it calls the image items' state
 * and setter methods directly and drains the autorelease pool after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "easel/director.h"
#include "easel/menu.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "easel/touch.h"
#include "node_test_support.h"

namespace easel {
namespace {

// The window is 320 x 480 points, so a menu's origin starts at (160, 240).
constexpr Vec2 kMenuOrigin{160, 240};
// Items are centred on the menu's origin, so an unscaled one reaches 20 points to each side.
constexpr float kItemSize = 40;

/// A touch-enabled layer that counts the touches it is given.
class CountingLayer : public Layer {
  public:
    static CountingLayer* create() { return createAutoreleased<CountingLayer>(); }
    // Adds the number of touches, not of calls, and just for the Began phase, so a full tap that
    // gets through counts as one.
    void onTouchesBegan(const TouchSet& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

class MenuDispatchTest : public testing::DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = Scene::create();
        layer = CountingLayer::create();
        // Without this the layer would get no touches, and a count of 0 would say nothing about
        // the menu having swallowed one.
        layer->setTouchEnabled(true);
        scene->addChild(layer.get());
        Director::instance().runWithScene(scene.get());
        // The scene gets one frame to start before a test sends touches or adds menus.
        runFrames(1);
    }

    /// A 40 x 40 item at the menu's origin that counts its taps in `counter`.
    static MenuItem* countingItem(int& counter) {
        // The handler holds a reference to `counter`, so the counter must live for as long as the
        // item can still be tapped.
        MenuItem* item = MenuItem::create([&counter](Ref*) { ++counter; });
        item->setContentSize(Size(kItemSize, kItemSize));
        return item;
    }
    // The layer holds the menu as its child. The returned pointer may be used until the menu is
    // removed, unless the caller keeps a reference of its own.
    Menu* addMenu(MenuItem* item) {
        Menu* menu = Menu::create(item);
        layer->addChild(menu);
        return menu;
    }
    // The touch id is fixed at 1, so successive Began, Moved and Ended calls are phases of one
    // finger's touch.
    static void touch(TouchPhase phase, Vec2 location) {
        Director::instance().getTouchDispatcher().dispatch(phase, {{1, location}});
    }
    static void tap(Vec2 location) {
        touch(TouchPhase::Began, location);
        touch(TouchPhase::Ended, location);
    }

    // References held here keep the scene and the layer alive for the test, whatever happens to
    // the autoreleased ones.
    RefPtr<Scene> scene;
    RefPtr<CountingLayer> layer;
};

TEST_F(MenuDispatchTest, FiresOnlyWhenTheTouchIsReleasedOnTheItem) {
    const Vec2 inside = kMenuOrigin, outside = kMenuOrigin + Vec2(100, 0);
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        int fired;
    };
    // In the last case the item is still selected when the touch ends, because no move came first.
    // The release point itself must therefore be tested, not just the selected state.
    const Case cases[] = {
        {"tap", {}, inside, 1},
        {"slide off", {outside}, outside, 0},
        {"slide off and back", {outside, inside}, inside, 1},
        {"released outside without a move", {}, outside, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        MenuItem* item = countingItem(fired);
        Menu* menu = addMenu(item);
        touch(TouchPhase::Began, inside);
        EXPECT_TRUE(item->isSelected());
        for (Vec2 move : c.moves) {
            touch(TouchPhase::Moved, move);
            // The selection follows the finger: it goes when the touch leaves the item and comes
            // back when it returns.
            EXPECT_EQ(item->isSelected(), move == inside);
        }
        touch(TouchPhase::Ended, c.release);
        EXPECT_EQ(fired, c.fired);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(layer->began, 0);  // the menu swallowed the touch
        // The menu goes before `fired` does, since its item's handler refers to that variable.
        menu->removeFromParent();
    }
}

TEST_F(MenuDispatchTest, AMenuThatCannotTakeTheTouchLetsItThrough) {
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItem*)> spoil;
    };
    const Case cases[] = {
        {"item disabled", [](Menu*, MenuItem* item) { item->setEnabled(false); }},
        {"item hidden", [](Menu*, MenuItem* item) { item->setVisible(false); }},
        {"menu touches off", [](Menu* menu, MenuItem*) { menu->setTouchEnabled(false); }},
        {"menu disabled", [](Menu* menu, MenuItem*) { menu->setEnabled(false); }},
        {"menu hidden", [](Menu* menu, MenuItem*) { menu->setVisible(false); }},
        {"menu removed", [](Menu* menu, MenuItem*) { menu->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        MenuItem* item = countingItem(fired);
        // The "menu removed" case takes the menu out of the layer, so the test needs its own
        // reference to keep it alive. In that case the removal at the end of the loop runs on a
        // menu that has no parent.
        RefPtr<Menu> menu(addMenu(item));
        c.spoil(menu.get(), item);
        // The layer is shared by all the cases, so its count must start from zero for each.
        layer->began = 0;
        tap(kMenuOrigin);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(layer->began, 1);
        menu->removeFromParent();
    }
}

TEST_F(MenuDispatchTest, AHiddenAncestorStopsTheMenu) {
    int fired = 0;
    Layer* popup = Layer::create();
    layer->addChild(popup);
    popup->addChild(Menu::create(countingItem(fired)));
    // The menu and its item stay visible and enabled themselves, so the dispatcher has to look at
    // the ancestors to rule the menu out.
    popup->setVisible(false);
    tap(kMenuOrigin);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(layer->began, 1);
}

TEST_F(MenuDispatchTest, TheMostRecentlyEnteredMenuTakesTheTouch) {
    int beneath = 0, onTop = 0;
    // Both menus have their item at the same spot, so the order in which they were added is what
    // decides.
    addMenu(countingItem(beneath));
    addMenu(countingItem(onTop));
    tap(kMenuOrigin);
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(beneath, 0);
}

TEST_F(MenuDispatchTest, HitTestFollowsTheItemsScale) {
    // 35 points right of the item's centre: outside a 40-point item, inside one scaled to 80.
    const Vec2 nearEdge = kMenuOrigin + Vec2(35, 0);
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        int fired = 0;
        MenuItem* item = countingItem(fired);
        // Scaling leaves the content size at 40, so the hit test has to take the item's transform
        // into account: the half width grows from 20 to 40 points.
        item->setScale(scale);
        Menu* menu = addMenu(item);
        tap(nearEdge);
        EXPECT_EQ(fired, scale > 1 ? 1 : 0);
        menu->removeFromParent();
    }
}

TEST_F(MenuDispatchTest, MenuIsWindowSizedAtTheCentreAndPositionedByItsCorner) {
    RefPtr<Menu> menu(Menu::create());
    EXPECT_EQ(menu->getContentSize(), Size(320, 480));
    EXPECT_EQ(menu->getPosition(), kMenuOrigin);
    menu->setPosition(0, 0);
    // The position places the lower left corner, so at (0, 0) local and world points agree. Were
    // the centre placed there instead, this point would come out at (-150, -220).
    EXPECT_EQ(menu->convertToWorldSpace(Vec2(10, 20)), Vec2(10, 20));
}

TEST_F(MenuDispatchTest, AlignmentCentresTheItemsOnTheMenusOrigin) {
    // Nothing is tapped in this test; the counter is there because countingItem needs one.
    int unused = 0;
    MenuItem* small = countingItem(unused);
    MenuItem* large = countingItem(unused);
    large->setScale(2);  // 80 points across
    RefPtr<Menu> menu(Menu::create(small, large));
    // 40 + 10 + 80 makes 130, so the row starts at -65. The small item's centre is at -65 + 20 =
    // -45 and the large one's at -65 + 40 + 10 + 40 = 25.
    menu->alignItemsHorizontallyWithPadding(10);  // row 130 wide
    EXPECT_EQ(small->getPosition(), Vec2(-45, 0));
    EXPECT_EQ(large->getPosition(), Vec2(25, 0));
    // The default padding is 5: 40 + 5 + 80 makes 125, so the top is at 62.5. The centres are at
    // 62.5 - 20 = 42.5 and 62.5 - 40 - 5 - 40 = -22.5.
    menu->alignItemsVertically();  // column 125 high, first item on top
    EXPECT_EQ(small->getPosition(), Vec2(0, 42.5f));
    EXPECT_EQ(large->getPosition(), Vec2(0, -22.5f));
}

class MenuItemImageTest : public ::testing::Test {
  protected:
    // No frames run in these tests, so the autoreleased items and sprites are let go here.
    void TearDown() override { AutoreleasePool::current().drain(); }
    const std::string normal = std::string(CURLWICK_ASSET_DIR) + "/particle_star.png";
    const std::string pressed = std::string(CURLWICK_ASSET_DIR) + "/particle_glow.png";
    const std::string disabled = std::string(CURLWICK_ASSET_DIR) + "/particle_coin.png";
};

TEST_F(MenuItemImageTest, ShowsTheImageForItsState) {
    RefPtr<MenuItemImage> item(MenuItemImage::create(normal, pressed, disabled, {}));
    EXPECT_EQ(item->imageFile(), normal);
    EXPECT_EQ(item->getContentSize(), item->getNormalImage()->getContentSize());
    // Collects all the visible images instead of testing one, so the comparisons also fail when
    // two show at once.
    auto shown = [&] {
        std::vector<Sprite*> visible;
        for (Sprite* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            if (image->isVisible()) visible.push_back(image);
        }
        return visible;
    };
    EXPECT_EQ(shown(), std::vector<Sprite*>{item->getNormalImage()});
    item->selected();
    EXPECT_EQ(shown(), std::vector<Sprite*>{item->getSelectedImage()});
    // The press ends before the item is disabled, so the third check starts from the normal state.
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), std::vector<Sprite*>{item->getDisabledImage()});
}

TEST_F(MenuItemImageTest, WithoutASelectedImageThePressedItemShowsTheNormalOne) {
    // An empty file name makes no sprite for that state, so the getter gives null and code that
    // swaps images must allow for it.
    RefPtr<MenuItemImage> item(MenuItemImage::create(normal, ""));
    item->selected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(item->getSelectedImage(), nullptr);
}

TEST_F(MenuItemImageTest, OpacityAndColourReachTheImagesThroughTheMenu) {
    MenuItemImage* item = MenuItemImage::create(normal, pressed);
    // The menu holds the item as its child, so the raw `item` pointer stays good while `menu`
    // lives.
    RefPtr<Menu> menu(Menu::create(item));
    menu->setOpacity(200);
    item->setOpacity(150);
    menu->setColor(Color3B::RED);
    // Opacities multiply down the tree: 200 * 150 / 255 is about 117.6, and the tolerance of 1
    // allows for rounding to a whole number.
    EXPECT_NEAR(item->getNormalImage()->getDisplayedOpacity(), 200 * 150 / 255.0, 1);
    EXPECT_EQ(item->getNormalImage()->getDisplayedColor(), Color3B::RED);
}

TEST_F(MenuItemImageTest, ImagesDrawBeneathGameChildrenEvenWhenSwappedInLater) {
    // A label added to the button first, then the button's look changed (today's day card).
    struct Swap {
        const char* slot;
        // Pointers to the setter and the getter let one loop body test all three image slots.
        void (MenuItemImage::*set)(Sprite*);
        Sprite* (MenuItemImage::*get)() const;
    };
    const Swap swaps[] = {{"normal", &MenuItemImage::setNormalImage, &MenuItemImage::getNormalImage},
                          {"selected", &MenuItemImage::setSelectedImage, &MenuItemImage::getSelectedImage},
                          {"disabled", &MenuItemImage::setDisabledImage, &MenuItemImage::getDisabledImage}};
    for (const Swap& swap : swaps) {
        // At -100 the child would be expected below its siblings by z order, yet it must still
        // come after the images.
        for (int childZ : {-100, 0, 50}) {
            SCOPED_TRACE(std::string(swap.slot) + " image, game child at z " + std::to_string(childZ));
            RefPtr<MenuItemImage> item(MenuItemImage::create(normal, pressed, disabled, {}));
            Node* label = Node::create();
            item->addChild(label, childZ);
            (item.get()->*swap.set)(Sprite::create(normal));
            const std::vector<Node*>& order = item->getChildren();
            // Three images and the label: a replaced image that was not removed would make five.
            ASSERT_EQ(order.size(), 4u);
            // The last child is drawn on top, so the label has to be at the back of the list even
            // though the new image was added after it.
            EXPECT_EQ(order.back(), label);
            EXPECT_NE(std::find(order.begin(), order.end(), (item.get()->*swap.get)()), order.end());
        }
    }
}

TEST_F(MenuItemImageTest, MemberFunctionHandlerReceivesTheItem) {
    struct Screen {
        void onButton(Ref* sender) { pressedBy = sender; }
        Ref* pressedBy = nullptr;
    } screen;
    // The item keeps a plain pointer to `screen`, so it must not be activated once `screen` is
    // gone.
    RefPtr<MenuItemImage> item(MenuItemImage::create(normal, pressed, &screen, &Screen::onButton));
    item->activate();
    EXPECT_EQ(screen.pressedBy, item.get());
    // Cleared so that the check after the second activation cannot pass or fail on the first one's
    // result.
    screen.pressedBy = nullptr;
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(screen.pressedBy, nullptr);
}

}  // namespace
}  // namespace easel
