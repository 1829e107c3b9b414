/*
 * Opens the daily reward popup on chosen dates and checks its buttons, claiming, closing, texts
 * and size, along with the coin counter. openPopupOn seeds a first run, sets the clock, puts the
 * popup in a running scene and draws one frame; the tests then call the popup's handlers directly,
 * passing the button as sender, instead of sending touches. Results are read from the popup's
 * nodes, the stored balance, the global isOpenReward and the calls recorded for the host. Anything
 * that takes time is reached by running a counted number of frames.
 */
#include <string>

#include "easel/director.h"
#include "easel/label_ttf.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "game_test_support.h"
#include "progress/LabelCoins.h"
#include "progress/QELRewards.h"
#include "shell/DesignGrid.h"
#include "shell/FirstRunSetup.h"
#include "shell/StoreKeys.h"
#include "text/font_cache.h"

namespace {

// The first direct child of `node` showing `text` (null when none does).
easel::Node* childShowing(const easel::Node* node, const std::string& text) {
    for (easel::Node* child : node->getChildren())
        if (child->displayedText() == text) return child;
    return nullptr;
}

class RewardPopupTest : public curlwick::testing::GameTest {
  protected:
    // First run on 10 May 2023, the popup opened on `date`.
    QELRewards* openPopupOn(const char* date) {
        // With the first run on the tenth, the button index is the day minus 10: 2023-05-12 makes
        // button 2 today's and 2023-05-13 button 3.
        seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
        // The date is set before the popup is created and before the first frame, so neither sees
        // the real date.
        EXPECT_TRUE(easel::Clock::instance().setDateOverride(date));
        easel::Scene* scene = easel::Scene::create();
        QELRewards* popup = QELRewards::create();
        scene->addChild(popup, 10000, 123);
        easel::Director::instance().runWithScene(scene);
        runFrames(1);
        // Raised by hand so that a test can see the popup lower it to 0 when it closes.
        isOpenReward = 1;
        return popup;
    }
};

TEST_F(RewardPopupTest, OnlyTodaysButtonCanBePressed) {
    QELRewards* popup = openPopupOn("2023-05-12");
    for (int n = 0; n < QELRewards::kDayCount; ++n) {
        EXPECT_EQ(popup->getDayButton(n)->isEnabled(), n == 2) << n;
        // The four other buttons share the DAY1 picture whatever their number; only today's has
        // its own.
        EXPECT_EQ(popup->getDayButton(n)->imageFile(), n == 2 ? "Rewards_TODAY.png" : "Rewards_DAY1.png")
            << n;
    }
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.9f);
}

TEST_F(RewardPopupTest, DayButtonsStandOnAnArcAndFanOutWhenTodaysIsPressed) {
    struct Place {
        float x, y, rotation, fannedRotation;
    };
    // Rows follow the button index from left to right, with places in design units and angles in
    // degrees. The middle card stands upright and highest, and the tilts mirror each other on its
    // two sides.
    const Place places[] = {
        {183, 394, -55, -40}, {274, 493, -35, -20}, {389, 522, 0, 0}, {501, 486, 35, 20}, {595, 398, 55, 40}};
    QELRewards* popup = openPopupOn("2023-05-12");
    const DesignGrid grid = DesignGrid::current();
    for (int n = 0; n < QELRewards::kDayCount; ++n) {
        const easel::MenuItemImage* button = popup->getDayButton(n);
        EXPECT_EQ(button->getPosition(), grid.point(places[n].x, places[n].y)) << n;
        // The anchor lies a tenth of the way up the card, so turning swings the card about a point
        // near its lower edge.
        EXPECT_EQ(button->getAnchorPoint(), easel::Vec2(0.5f, 0.1f)) << n;
        EXPECT_FLOAT_EQ(button->getScaleY(), grid.sy) << n;
        EXPECT_NEAR(button->getRotation(), places[n].rotation, 0.5f) << n;  // one frame of rocking
    }
    runFrames(15);  // the rocking has turned the buttons away from their places
    EXPECT_NE(popup->getDayButton(0)->getRotation(), places[0].rotation);

    // No frame runs between the press and the checks, so the handler itself must stop the rocking
    // and set the fanned angles exactly.
    popup->ActionOnDays(popup->getDayButton(2));
    for (int n = 0; n < QELRewards::kDayCount; ++n)
        EXPECT_FLOAT_EQ(popup->getDayButton(n)->getRotation(), places[n].fannedRotation) << n;
    EXPECT_EQ(popup->getCoinBurst()->getPosition(), grid.point(507, 551));
}

TEST_F(RewardPopupTest, ClaimingAddsTheDaysCoinsOnceAndShrinksThePopupAfterASecond) {
    QELRewards* popup = openPopupOn("2023-05-13");
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, 7);
    easel::MenuItemImage* today = popup->getDayButton(3);
    popup->ActionOnDays(today);
    // The fourth day is worth 100 coins, added to the 7 stored above.
    EXPECT_EQ(QELRewards::getCoins(), 107);
    EXPECT_FALSE(today->isEnabled());
    EXPECT_EQ(popup->getFloatingAmount()->getString(), "100");
    EXPECT_LT(popup->getCoinBurst()->getPositionX(), 1000);

    // Empties the record so that the calls found below were made after the claim, while the popup
    // was closing.
    easel::host::takeRecordedCalls();
    // At sixty frames to the second, 61 frames go just past the one-second wait.
    runFrames(61);
    EXPECT_EQ(isOpenReward, 0);
    const auto calls = easel::host::takeRecordedCalls();
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "showMore") != calls.end());
    // The order matters: mainScreenTrue has to be the last call the host receives.
    EXPECT_EQ(calls.back(), "mainScreenTrue");
    runFrames(20);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.0f);
    reloadStoreFromFile();
    // Read again from the file: the claim was flushed, and neither the wait nor the shrinking
    // added the coins a second time.
    EXPECT_EQ(QELRewards::getCoins(), 107);
}

TEST_F(RewardPopupTest, CloseGivesNoCoinsAndParksThePopup) {
    QELRewards* popup = openPopupOn("2023-05-10");
    // CloseAction looks at its sender: a day button leaves the popup open, and only the item with
    // the close tag shuts it further down.
    popup->CloseAction(popup->getDayButton(0));
    EXPECT_EQ(isOpenReward, 1);

    easel::MenuItemImage* closeItem = nullptr;
    // The close item is a grandchild of the popup, inside one of its menus, so each child is asked
    // for the tag. The cast relies on that tag belonging to a MenuItemImage.
    for (easel::Node* menu : popup->getChildren())
        if (easel::Node* item = menu->getChildByTag(QELRewards::kCloseTag))
            closeItem = static_cast<easel::MenuItemImage*>(item);
    ASSERT_NE(closeItem, nullptr);
    popup->CloseAction(closeItem);
    EXPECT_EQ(isOpenReward, 0);
    // Closing moves the popup far off to the side instead of shrinking it as a claim does, and its
    // node can still be read here.
    EXPECT_GT(popup->getPositionX(), 1e9f);
    EXPECT_EQ(QELRewards::getCoins(), 0);
}

TEST_F(RewardPopupTest, EnglishUsesBitmapFontsAndOtherLanguagesTheirTexts) {
    // The language is read while the popup is being built, so it has to be set before each
    // creation.
    LanguageID = 1;
    QELRewards* french = openPopupOn("2023-05-10");
    easel::Node* frenchTitle = childShowing(french, "bonus de soins quotidiens");
    ASSERT_NE(frenchTitle, nullptr);
    EXPECT_EQ(frenchTitle->className(), "LabelTTF");
    // Labels count from one, so button 4 shows day 5; the match is on the whole text, line break
    // included.
    EXPECT_NE(childShowing(french->getDayButton(4), "jour\n 5"), nullptr);

    LanguageID = 11;
    // This popup never enters a scene or runs a frame, so its texts must be complete when create
    // returns.
    QELRewards* english = QELRewards::create();
    easel::Node* englishTitle = childShowing(english, "D a i l y  C a r e  B o n u s");
    ASSERT_NE(englishTitle, nullptr);
    EXPECT_EQ(englishTitle->className(), "LabelBMFont");
    EXPECT_NE(childShowing(english->getDayButton(0), "D a y\n 1"), nullptr);
}

// Every translated message stays inside the panel's message band (620 design units wide, centred on
// the message): Russian used to take a face a fifth wider than the label font and ran past both ends.
TEST_F(RewardPopupTest, EveryTranslatedMessageFitsInsideTheMessageBand) {
    seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
    const DesignGrid grid = DesignGrid::current();
    for (int language = 0; language < 10; ++language) {
        SCOPED_TRACE(language);
        LanguageID = language;
        QELRewards* popup = QELRewards::create();
        ASSERT_NE(popup, nullptr);
        const easel::Node* message = nullptr;
        for (const easel::Node* child : popup->getChildren())
            if (child->className() == "LabelTTF" && child->displayedText().find('\n') != std::string::npos)
                message = child;
        ASSERT_NE(message, nullptr);
        const easel::Rect box = message->getBoundingBox();
        // The band's edges work out to 392 - 380 + 70 = 82 and 392 - 380 + 690 = 702 design units,
        // which is 620 wide with its middle at 392.
        EXPECT_GE(box.minX(), grid.point(392 - 380 + 70, 0).x);
        EXPECT_LE(box.maxX(), grid.point(392 - 380 + 690, 0).x);
    }
}

// Young children read the day numbers on small, tilted cards, so their face ("Cookies") must draw them
// in solid, heavy strokes: a sketched or outlined face leaves much of each stroke half covered, and a
// light face puts too little ink in the digit's box.
TEST_F(RewardPopupTest, DayNumbersFaceDrawsSolidHeavyDigits) {
    easel::FontCache& fonts = easel::FontCache::instance();
    easel::FontFace* face = fonts.face(fonts.fontFileFor("Cookies"), 70);
    ASSERT_NE(face, nullptr);
    double solidShare = 0, inkShare = 0;
    const std::u32string digits = U"12345";
    for (char32_t digit : digits) {
        const easel::GlyphBitmap& glyph = face->glyphBitmap(face->nominalGlyph(digit));
        // The box area is a divisor below, so a glyph without pixels has to stop the test here.
        ASSERT_GT(glyph.width * glyph.height, 0);
        int inked = 0, solid = 0;
        double coverage = 0;
        for (uint8_t c : glyph.coverage) {
            // Coverage runs from 0 to 255. A half-covered edge pixel of 128 counts as inked but
            // not as solid, so hollow or hatched strokes pull the solid share down.
            inked += c >= 32;
            solid += c >= 192;
            coverage += c / 255.0;
        }
        // The cast comes first so that the division keeps its fraction. Dividing by the number of
        // digits as well turns the sum into an average over the five, in which a strong digit can
        // make up for a weaker one.
        solidShare += static_cast<double>(solid) / inked / digits.size();
        inkShare += coverage / (glyph.width * glyph.height) / digits.size();
    }
    EXPECT_GE(solidShare, 0.75) << "strokes are hollow or hatched";
    EXPECT_GE(inkShare, 0.36) << "strokes are too thin";
}

TEST_F(RewardPopupTest, CoinCounterShowsTheStoredBalanceOnTheNextFrame) {
    easel::Scene* scene = easel::Scene::create();
    LabelCoins* coins = LabelCoins::create();
    scene->addChild(coins, 1000);
    easel::Director::instance().runWithScene(scene);
    runFrames(1);
    EXPECT_EQ(coins->getNumber()->getString(), "0");
    QELRewards::EarnCoins(25);
    // The counter's text is refreshed by a running frame, not by EarnCoins itself, so a frame has
    // to pass before the new balance can be read.
    runFrames(1);
    EXPECT_EQ(coins->getNumber()->getString(), "25");
}

// The node that draws `image` in the tree under `node`, first in draw order (null when none does).
const easel::Node* nodeDrawing(const easel::Node* node, const std::string& image) {
    // The node is tested before its children and the search goes down each branch in turn, ending
    // at the first match.
    if (node->imageFile() == image) return node;
    for (const easel::Node* child : node->getChildren())
        if (const easel::Node* found = nodeDrawing(child, image)) return found;
    return nullptr;
}

// The popup is shown at 0.9, yet its dim covers the whole window: the design area on a window of its
// shape, and the bands too on a tall phone or a tablet.
TEST_F(RewardPopupTest, TheDimCoversTheWholeWindowAtEveryShape) {
    easel::Director& director = easel::Director::instance();
    // The first frame has the 320 x 480 design's own shape. At 360 x 780 the design fits by width
    // at 1.125 and is 540 high, leaving bands of 120 above and below; 768 x 1024 is wider in
    // shape, so its bands are at the sides.
    for (const easel::Size frame : {easel::Size{320, 480}, easel::Size{360, 780}, easel::Size{768, 1024}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + "x" +
                     std::to_string(static_cast<int>(frame.height)));
        // Both sizes are set before the popup is built, so that it is laid out for this window.
        director.setFrameSize(frame.width, frame.height);
        director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::ShowAllFilled);
        const easel::Node* dim = nodeDrawing(openPopupOn("2023-05-12"), "Complete_PopupBg.png");
        ASSERT_NE(dim, nullptr);
        // The dim's own rectangle is taken through every parent's transform, so the popup's 0.9
        // scale is part of the result; a dim merely as large as the window would come out a tenth
        // too small.
        const easel::Rect box =
            dim->getNodeToWorldTransform().applyToRect(easel::Rect(easel::Vec2(), dim->getContentSize()));
        const easel::Rect expected = director.getViewRect();
        EXPECT_NEAR(box.minX(), expected.minX(), 0.01);
        EXPECT_NEAR(box.minY(), expected.minY(), 0.01);
        EXPECT_NEAR(box.maxX(), expected.maxX(), 0.01);
        EXPECT_NEAR(box.maxY(), expected.maxY(), 0.01);
    }
}

}  // namespace
