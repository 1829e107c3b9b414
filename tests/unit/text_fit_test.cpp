// Every text a child reads on a plate, a ribbon or a button stays inside it in each of the eleven
// languages, and is not shrunk out of reading: measured by the pixels the glyphs cover, the way the
// screen shows them.

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "easel/label_bmfont.h"
#include "easel/label_ttf.h"
#include "easel/menu.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "frontend/QelMultiLanguageString.h"
#include "frontend/ShopScreen2.h"
#include "game_test_support.h"
#include "minigame_play_support.h"
#include "minigames/Matching.h"
#include "minigames/SumOn_Playarea.h"
#include "portrait/Design_Portrait.h"
#include "progress/QELRewards.h"
#include "progress/RewardTexts.h"
#include "shell/FirstRunSetup.h"
#include "shell/GameVocabulary.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::MiniGamePlayTest;

/// Where a text must draw: a rectangle in the content space of the picture that carries it.
struct Plate {
    const easel::Node* picture = nullptr;
    easel::Rect inside;
};

/// A picture's whole content, less `inset` on every side (its rim).
Plate wholeOf(const easel::Node* picture, float inset) {
    const easel::Size size = picture->getContentSize();
    return {picture, {inset, inset, size.width - 2 * inset, size.height - 2 * inset}};
}

/// The pixels a label's glyphs cover, in its content space.
easel::Rect inkOf(easel::Node* label) {
    if (auto* ttf = dynamic_cast<easel::LabelTTF*>(label)) return ttf->getInkBox();
    if (auto* bitmap = dynamic_cast<easel::LabelBMFont*>(label)) return bitmap->getInkBox();
    return {};
}

/// A label's ink in the content space of `space`.
easel::Rect inkIn(easel::Node* label, const easel::Node* space) {
    return (space->getWorldToNodeTransform() * label->getNodeToWorldTransform()).applyToRect(inkOf(label));
}

void collectShowing(easel::Node* node, const std::string& text, std::vector<easel::Node*>& found) {
    if ((node->className() == "LabelTTF" || node->className() == "LabelBMFont") &&
        node->displayedText() == text)
        found.push_back(node);
    for (easel::Node* child : node->getChildren()) collectShowing(child, text, found);
}

/// The one label under `root` showing `text`.
easel::Node* labelShowing(easel::Node* root, const std::string& text) {
    std::vector<easel::Node*> found;
    collectShowing(root, text, found);
    EXPECT_EQ(found.size(), 1u) << "labels showing \"" << text << "\"";
    return found.empty() ? nullptr : found.front();
}

/// The first picture under `root` drawn from `image` (the `index`-th in tree order).
const easel::Node* pictureOf(easel::Node* root, const std::string& image, int index = 0) {
    std::vector<const easel::Node*> found;
    std::function<void(easel::Node*)> walk = [&](easel::Node* node) {
        if (auto* sprite = dynamic_cast<easel::Sprite*>(node); sprite && sprite->imageFile() == image)
            found.push_back(sprite);
        for (easel::Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    EXPECT_GT(found.size(), static_cast<size_t>(index)) << image;
    return found.size() > static_cast<size_t>(index) ? found[static_cast<size_t>(index)] : nullptr;
}

/// One labelled place: the label showing `text` must draw inside `plate`.
struct Labelled {
    std::string what;
    std::string text;
    std::function<Plate()> plate;
};

/// How much smaller than the English text of the same place a translation may come out: scripts differ
/// in how tall their letters are, but a word shrunk to half of its neighbours' size is hard to read.
constexpr float kLeastShareOfEnglish = 0.65f;

class TextFitTest : public MiniGamePlayTest {
  protected:
    void speak(int language) {
        language_ = language;
        LanguageID = language;
        store().setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);
        store().setIntegerForKey(StoreKeys::kMyLanguageCode, language);
    }

    void expectInside(easel::Node* root, const Labelled& place) {
        SCOPED_TRACE(place.what + " \"" + place.text + "\"");
        easel::Node* label = labelShowing(root, place.text);
        if (!label) return;
        const Plate plate = place.plate();
        ASSERT_NE(plate.picture, nullptr);
        const easel::Rect ink = inkIn(label, plate.picture);
        const easel::Rect& inside = plate.inside;
        // Half a pixel for the rounding of glyph edges to whole pixels.
        constexpr float kSlack = 0.5f;
        EXPECT_GE(ink.minX(), inside.minX() - kSlack);
        EXPECT_LE(ink.maxX(), inside.maxX() + kSlack);
        EXPECT_GE(ink.minY(), inside.minY() - kSlack);
        EXPECT_LE(ink.maxY(), inside.maxY() + kSlack);
        inkHeights_[place.what][language_] =
            label->getNodeToWorldTransform().applyToRect(inkOf(label)).size.height;
    }

    /// Every place's text, in every language, at least the given share of its English height.
    void expectNoneFarBelowEnglish() const {
        for (const auto& [what, byLanguage] : inkHeights_) {
            const auto english = byLanguage.find(LanguageId::kEnglish);
            ASSERT_NE(english, byLanguage.end()) << what;
            for (const auto& [language, height] : byLanguage)
                EXPECT_GE(height, kLeastShareOfEnglish * english->second)
                    << what << " in language " << language;
        }
    }

  private:
    int language_ = 0;
    std::map<std::string, std::map<int, float>> inkHeights_;
};

const int kLanguages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST_F(TextFitTest, RewardPopupTextsStayOnTheirRibbonBandAndCards) {
    seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        speak(language);
        QELRewards* popup = QELRewards::create();
        ASSERT_NE(popup, nullptr);
        const RewardTexts& texts = RewardTextTable::forLanguage(language);
        // In the panel's pixels (760 x 760, y up): the title ribbon and the message band.
        auto panel = [popup] { return pictureOf(popup, "Rewards_POPUP.png"); };
        expectInside(popup, {"title", texts.title, [&] { return Plate{panel(), {104, 600, 600, 96}}; }});
        expectInside(popup, {"message", texts.message, [&] { return Plate{panel(), {70, 26, 620, 154}}; }});
        for (int n = 0; n < QELRewards::kDayCount; ++n) {
            easel::MenuItemImage* card = popup->getDayButton(n);
            // The card's face above the white strip its coin and amount sit on.
            expectInside(card,
                         {"day " + std::to_string(n + 1), RewardTextTable::dayText(texts, n + 1), [card] {
                              return Plate{card, {8, 44, 94, 108}};
                          }});
        }
    }
    expectNoneFarBelowEnglish();
}

TEST_F(TextFitTest, ShopCaptionsStayOnTheirButtons) {
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        speak(language);
        ShopScreen2* shop = ShopScreen2::create();
        ASSERT_NE(shop, nullptr);
        for (const char* key : {"PlayMiniGame", "Store"}) {
            const std::string text = QelMultiLanguageString(key);
            const easel::Node* button = labelShowing(shop, text)->getParent();
            expectInside(shop, {key, text, [button] { return wholeOf(button, 12); }});
        }
    }
    expectNoneFarBelowEnglish();
}

TEST_F(TextFitTest, StickerTitleStaysOnItsRibbon) {
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        speak(language);
        Design_Portrait* portrait = Design_Portrait::create();
        ASSERT_NE(portrait, nullptr);
        easel::Node* view = portrait->getStickerView();
        // The sticker panel's ribbon, in the panel's pixels (768 x 1024, y up).
        expectInside(view,
                     {
                         "sticker title",
                         QelMultiLanguageString("Choose Your Stickers"),
                         [view] {
                             return Plate{pictureOf(view, "Portrait_background.png"), {174, 805, 420, 70}};
                         },
                     });
    }
    expectNoneFarBelowEnglish();
}

// Sum On from the shop shows a target beside the score on the narrow bar and "Target Score" at the
// end; Matching from elsewhere its score alone on the wide bar and "High Score".
TEST_F(TextFitTest, MiniGameCaptionsStayOnTheirPlatesButtonsAndPanel) {
    struct GameCase {
        easel::Scene* (*scene)();
        bool fromShop;
    };
    for (GameCase c : {GameCase{&SumOn_Playarea::scene, true}, GameCase{&Matching::scene, false}}) {
        for (int language : kLanguages) {
            const std::string which = c.fromShop ? "Sum On from the shop: " : "Matching: ";
            SCOPED_TRACE(which + std::to_string(language));
            speak(language);
            isComeFromToolsShopScreen = c.fromShop;
            MiniGameLayer* game = enterPlay(c.scene);
            ASSERT_NE(game, nullptr);
            auto plate = [game](int n) {
                return [game, n] { return wholeOf(pictureOf(game, "Panel_score.png", n), 6); };
            };
            if (c.fromShop)
                expectInside(game, {which + "target caption", QelMultiLanguageString("Target"), plate(0)});
            expectInside(
                game, {which + "score caption", QelMultiLanguageString("Score"), plate(c.fromShop ? 1 : 0)});
            easel::Node* panel = game->getPauseLayer();
            for (const char* key : {"Restart", "Quit"}) {
                const std::string text = QelMultiLanguageString(key);
                const easel::Node* button = labelShowing(panel, text)->getParent();
                expectInside(panel, {which + key, text, [button] { return wholeOf(button, 12); }});
            }
            game->Open_Game_Complete();
            // The game-over captions on the panel: one between the result boxes, one above the upper box
            // and inside the panel's rim.
            const easel::Node* box = pictureOf(panel, "Pausegame_Box.png");
            auto inBox = [box](const easel::Node* node) {
                return (box->getWorldToNodeTransform() * node->getNodeToWorldTransform())
                    .applyToRect({easel::Vec2(), node->getContentSize()});
            };
            const easel::Rect best = inBox(pictureOf(panel, "GameOver_Score.png", 0));
            const easel::Rect yours = inBox(pictureOf(panel, "GameOver_Score.png", 1));
            const easel::Size size = box->getContentSize();
            constexpr float kRim = 20;
            const Plate aboveBest{box,
                                  {kRim, best.maxY(), size.width - 2 * kRim, yours.minY() - best.maxY()}};
            const Plate aboveYours{
                box, {kRim, yours.maxY(), size.width - 2 * kRim, size.height - kRim - yours.maxY()}};
            expectInside(panel, {which + "best caption",
                                 QelMultiLanguageString(c.fromShop ? "Target Score" : "High Score"),
                                 [&] { return aboveBest; }});
            expectInside(panel, {which + "your score caption", QelMultiLanguageString("your score"),
                                 [&] { return aboveYours; }});
            easel::Director::instance().popScene();
            runFrames(1);
        }
    }
    expectNoneFarBelowEnglish();
}

}  // namespace
