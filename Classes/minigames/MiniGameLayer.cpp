/*
 * Runs one visit to a timed mini-game as a state machine on stage_, around play that the derived
 * game supplies. The help card leads to the countdown or straight to play, TimerMethod ends play
 * at zero, and the panel's buttons resume, restart or quit. Pausing freezes the whole node tree
 * and then wakes pauseLayer_ alone, so whatever has to run while the panel shows must be scheduled
 * or animated on that layer. Differences between games come from rules() and the virtual hooks.
 * Award coins go through coinPending_, which lets the timed credit and an early exit share one
 * payment.
 */
#include "minigames/MiniGameLayer.h"

#include <algorithm>
#include <tuple>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/label_bmfont.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "easel/transition.h"
#include "frontend/QelMultiLanguageString.h"
#include "minigames/StartMini.h"
#include "progress/QELRewards.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/PopupChrome.h"
#include "shell/ScreenDirectory.h"
#include "shell/SpritePlacement.h"
#include "shell/TextFit.h"

namespace {

constexpr int kChromeZ = 50;
constexpr int kCoinLabelZ = 100;
// Far above kChromeZ, so the countdown draws over the bar and the panels.
constexpr int kCountdownZ = 10000000;
constexpr const char* kNumberFont = "MyFont.fnt";
constexpr const char* kCaptionFont = "Cars";
/// The bar's captions sit on the light score plates.
constexpr easel::Color3B kCaptionColour{94, 53, 177};
constexpr const char* kPanelSound = "pop up_2.ogg";
constexpr const char* kPanelBackdrop = "Pausegame_Bg.png";
constexpr const char* kPanelButton = "Pausegame_Button.png";
constexpr const char* kResultBox = "GameOver_Score.png";
constexpr float kRestartFadeSeconds = 0.5f;
constexpr float kAwardDelaySeconds = 0.5f;
constexpr float kAwardFlightSeconds = 0.8f;
constexpr float kAwardPopSeconds = 0.1f;
constexpr float kAwardCreditSeconds = 1.1f;
// The quit button stands at design y 412 on the pause panel; at game over it drops to 350, further
// below the result box at 485.
constexpr float kGameOverQuitY = 350;

/// Where the score panel sits: the middle of the bar, or beside the target when one is shown.
constexpr float kScoreX = 384;
// With plates 150 wide, the target covers x 225 to 375 and the score 425 to 575, which leaves 50
// between them.
constexpr float kScoreBesideTargetX = 500;
constexpr float kTargetX = 300;
/// Inside a score plate (design y 900 to 1000, 150 wide): the caption's place and the box it is
/// shrunk to, and the number's place below it.
constexpr float kPlateCaptionY = 973;
// 126 of the plate's 150 leaves 12 free on each side.
constexpr easel::Size kPlateCaptionBox{126, 38};
constexpr float kPlateNumberY = 928;
/// The game-over panel's captions above their result boxes: the panel's width inside its rim, and the
/// room between one result box and the next.
constexpr easel::Size kResultCaptionBox{600, 50};

const char* localized(const char* key) {
    return QelMultiLanguageString(key);
}

easel::LabelBMFont* addNumber(easel::Node* parent, const std::string& text, easel::Vec2 place,
                              easel::Vec2 scale) {
    easel::LabelBMFont* label = easel::LabelBMFont::create(text, kNumberFont);
    label->setPosition(place);
    label->setScale(scale.x, scale.y);
    parent->addChild(label, 0);
    return label;
}

easel::LabelTTF* addCaption(easel::Node* parent, const char* text, float size, easel::Vec2 place,
                            easel::Vec2 scale, const easel::Color3B& colour) {
    easel::LabelTTF* label = easel::LabelTTF::create(text, kCaptionFont, size);
    label->setColor(colour);
    label->setPosition(place);
    label->setScale(scale.x, scale.y);
    parent->addChild(label, 0);
    return label;
}

/// One score panel of the top bar: plate, caption and number label, centred on design x. Caption and
/// number share the plate, the caption in its upper part, shrunk to fit there in every language.
easel::LabelBMFont* addScorePanel(easel::Node* layer, const DesignGrid& grid, float x, const char* captionKey,
                                  const std::string& value) {
    SpritePlacement::add(layer, "Panel_score.png", grid.point(x, 950), {grid.sx, grid.sy}, kChromeZ);
    easel::LabelTTF* caption = addCaption(layer, localized(captionKey), 40, grid.point(x, kPlateCaptionY),
                                          {grid.sx, grid.sy}, kCaptionColour);
    // addCaption and addNumber add their labels at z 0, below the plate at kChromeZ, so both
    // labels have to be raised or the plate would cover them.
    caption->setLocalZOrder(kChromeZ);
    TextFit::shrinkToBox(caption, grid.size(kPlateCaptionBox));
    easel::LabelBMFont* number =
        addNumber(layer, value, grid.point(x, kPlateNumberY), {grid.sx * 0.5f, grid.sy * 0.5f});
    number->setLocalZOrder(kChromeZ);
    return number;
}

void playButtonSound() {
    easel::Audio::instance().playEffect("Button_Sound_5.ogg");
}

}  // namespace

int MiniGameLayer::readHighScore(const easel::Store& store, const char* key) {
    // A key holding text reads as the default whichever default is asked for; a number never does both.
    const bool notANumber =
        store.hasKey(key) && store.getIntegerForKey(key, -1) == -1 && store.getIntegerForKey(key, -2) == -2;
    // A stored -1 passes the test above, because it reads as -1 both times, and is caught by the
    // sign check instead.
    const int value = store.getIntegerForKey(key);
    if (notANumber || value < 0) {
        easel::log("mini-game: stored high score \"%s\" is not a score, read as 0", key);
        return 0;
    }
    return value;
}

// The help card comes last because Hint_Method hides it, and that can happen within this very call
// when the help key reads false. For a game that starts without a countdown, startPlay() then also
// runs from here, so the game's own pieces must exist before this is called.
void MiniGameLayer::Create_Gameover_PauseScreen() {
    addTopBar();
    addPauseLayer();
    addHelpCard();
    if (!easel::Store::instance().getBoolForKey(rules().helpKey)) Hint_Method();
}

void MiniGameLayer::addTopBar() {
    const MiniGameRules& r = rules();
    const DesignGrid grid = DesignGrid::current();
    SpritePlacement::add(this, "Panel_penal.png", grid.point(384, 950),
                         {grid.sx * r.bar.scale, grid.sy * r.bar.scale}, kChromeZ);
    pauseIcon_ = SpritePlacement::add(this, "FallDown_Pause.png", grid.point(r.bar.pauseIconX, 970),
                                      {grid.uniform(), grid.uniform()}, kChromeZ);
    SpritePlacement::add(this, "Panel_clock.png", grid.point(r.bar.clockX, 970), {grid.sx, grid.sy},
                         kChromeZ);
    timerLabel_ = addNumber(this, std::to_string(timer_), grid.point(r.bar.timerLabelX, 966),
                            {grid.sx * 0.7f, grid.sy * 0.7f});
    timerLabel_->setLocalZOrder(kChromeZ);
    // This global is read again at game over and in describeState, so it has to keep its value for
    // the whole visit. Without it targetLabel_ stays null.
    if (isComeFromToolsShopScreen) {
        targetLabel_ = addScorePanel(this, grid, kTargetX, "Target", std::to_string(r.targetScore));
        // The label shows the rules' start text until addToScore or continueFrom replaces it with
        // a number.
        scoreLabel_ = addScorePanel(this, grid, kScoreBesideTargetX, "Score", r.scoreAtStart);
    } else {
        scoreLabel_ = addScorePanel(this, grid, kScoreX, "Score", r.scoreAtStart);
    }
}

void MiniGameLayer::addPauseLayer() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 centre = grid.point(384, 512);
    pauseLayer_ = easel::Layer::create();
    addChild(pauseLayer_, kChromeZ);
    pauseLayer_->setVisible(false);
    pauseLayer_->setTouchEnabled(false);

    const GridScale backdrop = rules().pauseBackdrop;
    // The backdrop's height factor is grid.sy * times + plus, so only the first part follows the
    // screen: with grid.sy 2, times 1.5 and plus 0.1 it is 3.1.
    PopupChrome::addBackdrop(pauseLayer_, kPanelBackdrop, {grid.sx, grid.sy * backdrop.times + backdrop.plus},
                             [this](easel::Ref* item) { PauseGameMethods(item); });
    panelBox_ = SpritePlacement::add(pauseLayer_, "Pausegame_Box.png", centre, {grid.sx, grid.sy});

    coinBoard_ =
        SpritePlacement::add(pauseLayer_, "coin board.png", grid.point(570, 800), {grid.sx, grid.sy});
    coinBoard_->setVisible(false);
    // The coin count is read once here; addCoin refreshes the text after an award.
    coinLabel_ = easel::LabelTTF::create(std::to_string(QELRewards::getCoins()), Asset::kLabelFont, 35);
    coinLabel_->setColor(easel::Color3B::WHITE);
    coinLabel_->setPosition(150, 50);
    coinBoard_->addChild(coinLabel_, kCoinLabelZ);

    addPauseButtons();
    addResultBoxes();
}

void MiniGameLayer::addPauseButtons() {
    const DesignGrid grid = DesignGrid::current();
    // Each item gets a menu of its own, handed back through the reference into the member.
    // Open_Game_Complete relies on this: it switches off the restart and resume menus and moves
    // the quit menu without touching the others. The tag is what PauseGameMethods tells the
    // buttons apart by.
    auto addButton = [&](const char* image, int tag, easel::Vec2 designPlace, easel::Menu*& menu) {
        easel::MenuItemImage* item = easel::MenuItemImage::create(
            image, image, [this](easel::Ref* sender) { PauseGameMethods(sender); });
        item->setTag(tag);
        grid.applyFullScale(item);
        menu = MenuButtons::addInOwnMenu(pauseLayer_, item, grid.point(designPlace.x, designPlace.y));
        return item;
    };
    resumeItem_ = addButton("Pausegame_Close.png", kResumeTag, {625, 800}, resumeMenu_);
    restartItem_ = addButton(kPanelButton, kRestartTag, {384, 612}, restartMenu_);
    quitItem_ = addButton(kPanelButton, kQuitTag, {384, 412}, quitMenu_);
    for (auto [item, key, size] :
         {std::tuple{restartItem_, "Restart", 50.0f}, std::tuple{quitItem_, "Quit", 60.0f}}) {
        // The caption is a child of the button, so its place and box are in the button's unscaled
        // units and its own scale stays 1; the button's scale carries it along.
        const easel::Size box = item->getContentSize();
        easel::LabelTTF* caption = addCaption(item, localized(key), size, {box.width / 2, box.height / 2},
                                              {1, 1}, easel::Color3B::BLACK);
        TextFit::shrinkToBox(caption, TextFit::captionBoxOnButton(box, 0));
    }
}

void MiniGameLayer::addResultBoxes() {
    const DesignGrid grid = DesignGrid::current();
    // The tuples hold addresses of the members, so the loop fills bestBox_, bestLabel_ and the
    // other pair directly. Boxes and empty labels wait hidden until showResult.
    for (auto [box, label, y] :
         {std::tuple{&bestBox_, &bestLabel_, 485.0f}, std::tuple{&yourScoreBox_, &yourScoreLabel_, 635.0f}}) {
        *box = SpritePlacement::add(pauseLayer_, kResultBox, grid.point(384, y), {grid.sx, grid.sy});
        (*box)->setVisible(false);
        // Dividing the height by 2.5 puts the number a little below the middle: at 40 in a box 100
        // high.
        const easel::Size size = (*box)->getContentSize();
        *label = addNumber(*box, "", {size.width / 2, size.height / 2.5f}, {1, 1});
    }
}

void MiniGameLayer::addHelpCard() {
    const MiniGameRules& r = rules();
    const DesignGrid grid = DesignGrid::current();
    helpCard_ = easel::Node::create();
    addChild(helpCard_, kChromeZ);
    easel::MenuItemImage* card = PopupChrome::addBackdrop(helpCard_, kPanelBackdrop, r.helpCard.on(grid),
                                                          [this](easel::Ref* item) { Hint_Method(item); });
    // The hint is a child of the card, so it is placed from the card's content size and scales
    // with it.
    easel::Sprite* hint = easel::Sprite::create(r.hintImage);
    const easel::Size size = card->getContentSize();
    hint->setPosition(size.width / 2, size.height / 2 + r.hintRaise);
    hint->setScale(r.hintScale);
    card->addChild(hint, 0);
}

void MiniGameLayer::Hint_Method(easel::Ref*) {
    // Only the first press counts. A second one during the countdown would add another overlay and
    // schedule the start again.
    if (stage_ != Stage::Help) return;
    if (startsWithoutCountdown()) {
        easel::Store& store = easel::Store::instance();
        // With the key false, a restart goes past the help card, because the fresh layer calls
        // Hint_Method by itself. leave() sets it back to true for the next visit.
        store.setBoolForKey(rules().helpKey, false);
        store.flush();
        helpCard_->setVisible(false);
        stage_ = Stage::Playing;
        schedule(&MiniGameLayer::TimerMethod, 1.0f);
        startPlay();
        return;
    }
    // Countdown is not Playing, so the pause icon does nothing until startGame has run.
    stage_ = Stage::Countdown;
    countdown_ = StartMini::create();
    addChild(countdown_, kCountdownZ);
    scheduleOnce(&MiniGameLayer::startGame, StartMini::kSeconds);
    easel::Audio::instance().playEffect(rules().helpCardSound);
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(rules().helpKey, false);
    store.flush();
    helpCard_->setVisible(false);
}

void MiniGameLayer::startGame(float) {
    // The overlay is parked rather than removed and stays a child of this layer.
    countdown_->setPosition(Park::kNode);
    // The stage is set before startPlay(), so a game's start code already sees isPlaying() as
    // true. The first tick comes one second later, when the clock goes from 60 to 59.
    stage_ = Stage::Playing;
    schedule(&MiniGameLayer::TimerMethod, 1.0f);
    startPlay();
}

void MiniGameLayer::TimerMethod(float) {
    if (stage_ != Stage::Playing) return;
    --timer_;
    timerLabel_->setString(std::to_string(timer_));
    if (timer_ > 0) return;
    // The order matters. The game clears up first, then everything is stopped, and
    // Open_Game_Complete comes last because it resumes pauseLayer_; stopping the subtree after it
    // would freeze the panel and the award. Unscheduling ends the ticks and the game's callbacks
    // on this layer for good.
    beforeGameOver();
    if (rules().timeOverStopsLayerAlone)
        pause();
    else
        pauseSubtree();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    Open_Game_Complete();
}

// Both labels are null until addTopBar has run, and the checks allow a call before that; the clock
// label is then built from timer_.
void MiniGameLayer::continueFrom(int seconds, int score) {
    timer_ = seconds;
    score_ = score;
    if (timerLabel_) timerLabel_->setString(std::to_string(timer_));
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score_));
}

void MiniGameLayer::addToTimer(int seconds) {
    timer_ += seconds;
    timerLabel_->setString(std::to_string(timer_));
}

void MiniGameLayer::addToScore(int points) {
    score_ += points;
    scoreLabel_->setString(std::to_string(score_));
}

bool MiniGameLayer::pauseIfPauseIconTouched(easel::Vec2 layerPoint) {
    // The bounding box is in the space of the icon's parent, which is this layer, so the point
    // must be converted to it beforehand.
    if (!isPlaying() || !pauseIcon_->getBoundingBox().containsPoint(layerPoint)) return false;
    pauseGame();
    return true;
}

void MiniGameLayer::retirePiece(easel::Node* piece) {
    piece->setVisible(false);
    // Actions are stopped before the move, since a running one could carry the piece away from its
    // parking place.
    piece->stopAllActions();
    piece->setPosition(Park::kUsedPiece);
}

void MiniGameLayer::addExplosion(easel::Vec2 place, int zOrder) {
    const DesignGrid grid = DesignGrid::current();
    easel::ParticleSystem* burst = easel::ParticleSystem::create("Explosion.plist");
    // A burst that cannot be created is left out and play goes on without it.
    if (!burst) return;
    burst->setPosition(place);
    burst->setScale(grid.sx, grid.sy);
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, zOrder);
}

void MiniGameLayer::pauseGame() {
    playButtonSound();
    // Freezes the whole tree, panel included; Open_Pause_Screen then wakes the panel, so the two
    // calls cannot change places.
    pauseSubtree();
    Open_Pause_Screen();
}

void MiniGameLayer::Open_Pause_Screen() {
    const DesignGrid grid = DesignGrid::current();
    stage_ = Stage::Paused;
    // The panel is part of the paused layer: it alone runs on.
    pauseLayer_->resumeSubtree();
    pauseLayer_->setVisible(true);
    pauseLayer_->setTouchEnabled(true);
    // The coin board belongs to the game-over panel with a target, so the pause panel keeps it
    // hidden.
    coinBoard_->setVisible(false);
    for (easel::Node* node : {static_cast<easel::Node*>(panelBox_), static_cast<easel::Node*>(resumeItem_),
                              static_cast<easel::Node*>(restartItem_), static_cast<easel::Node*>(quitItem_)})
        PopupChrome::popIn(node, {grid.sx, grid.sy});
    easel::Audio::instance().playEffect(kPanelSound);
}

void MiniGameLayer::Close_Pause_Screen() {
    pauseLayer_->setVisible(false);
    pauseLayer_->setTouchEnabled(false);
    // The stage is back to Playing before anything resumes, so the first resumed callbacks are not
    // turned away by a stage check.
    stage_ = Stage::Playing;
    resumeSubtree();
}

void MiniGameLayer::PauseGameMethods(easel::Ref* item) {
    const auto* node = dynamic_cast<const easel::Node*>(item);
    // A null item or one that is no node reads as tag -1 and falls through to the default. Resume
    // works only from Paused, so it cannot restart play after game over, while restart and quit
    // are barred only once the stage is Left.
    switch (node ? node->getTag() : -1) {
        case kResumeTag:
            if (stage_ != Stage::Paused) return;
            playButtonSound();
            Close_Pause_Screen();
            break;
        case kRestartTag:
            restart();
            break;
        case kQuitTag:
            leave(false);
            break;
        default:
            break;
    }
}

void MiniGameLayer::creditPendingCoins() {
    // The flag makes payment happen once, whichever of addCoin, restart or leave comes first. It
    // is cleared before the coins are added, and the global total is then read back from
    // QELRewards.
    if (!coinPending_) return;
    coinPending_ = false;
    QELRewards::EarnCoins(kAwardCoins);
    totalGameCoin = QELRewards::getCoins();
}

void MiniGameLayer::restart() {
    if (stage_ == Stage::Left) return;
    // Credited before the new scene is built, because a new layer takes its coin label's text from
    // QELRewards while it is being built.
    creditPendingCoins();
    playButtonSound();
    beforeLeaving();
    easel::Scene* fresh = ScreenDirectory::sceneFor(rules().className);
    if (!fresh) return;
    stage_ = Stage::Left;
    easel::Director::instance().replaceScene(easel::TransitionFade::create(kRestartFadeSeconds, fresh));
}

void MiniGameLayer::leave(bool byBackKey) {
    if (stage_ == Stage::Left) return;
    // Set before anything else, so a second press, or a back key after the quit button, returns
    // above. beforeLeaving() therefore already sees the stage as Left.
    stage_ = Stage::Left;
    creditPendingCoins();
    // The back key leaves silently and cuts off running effects; the quit button plays its own
    // sound.
    if (byBackKey)
        easel::Audio::instance().stopAllEffects();
    else
        playButtonSound();
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(rules().helpKey, true);
    store.flush();
    Game_Selected = false;
    beforeLeaving();
    timer_ = kStartSeconds;
    var_score = 0;
    easel::Director::instance().popScene();
}

void MiniGameLayer::onBackKey() {
    leave(true);
}

void MiniGameLayer::Open_Game_Complete() {
    const MiniGameRules& r = rules();
    stage_ = Stage::Over;
    // TimerMethod has just stopped the layer, so the panel must be resumed or its buttons and the
    // scheduled award would stand still.
    pauseLayer_->resumeSubtree();
    pauseLayer_->setVisible(true);
    pauseLayer_->setTouchEnabled(true);

    easel::Store& store = easel::Store::instance();
    const int best = readHighScore(store, r.highScoreKey);
    // The record is written only when beaten: with 120 stored, a score of 150 replaces it and 120
    // again does not. The text below reads the store anew, so a new record shows at once.
    if (best < score_) {
        store.setIntegerForKey(r.highScoreKey, score_);
        store.flush();
    }

    const bool withTarget = isComeFromToolsShopScreen;
    std::string bestText = std::to_string(readHighScore(store, r.highScoreKey));
    // With a target, the upper result shows the target instead of the record, though the record is
    // still kept. Reaching the target exactly is enough for the award.
    if (withTarget) {
        coinBoard_->setVisible(true);
        bestText = std::to_string(r.targetScore);
        if (score_ >= r.targetScore) {
            // Pending from this moment, so a player who quits before the label has even appeared
            // is still paid. The delay is scheduled on pauseLayer_, which is running, and not on
            // the stopped game layer.
            coinPending_ = true;
            pauseLayer_->scheduleOnce([this](float dt) { showGetCoinLable(dt); }, "showGetCoinLable",
                                      kAwardDelaySeconds);
        }
    }
    const DesignGrid grid = DesignGrid::current();
    showResult(withTarget ? r.targetCaptionKey : "High Score", bestBox_, bestLabel_, bestText, 560);
    showResult("your score", yourScoreBox_, yourScoreLabel_, std::to_string(score_), 715);

    // The game is finished, so only quitting remains; both menus are hidden and also disabled.
    for (easel::Menu* menu : {restartMenu_, resumeMenu_}) {
        menu->setVisible(false);
        menu->setEnabled(false);
    }
    quitMenu_->setPositionY(grid.point(0, kGameOverQuitY).y);
    easel::Audio::instance().playEffect(kPanelSound);
}

void MiniGameLayer::showResult(const char* captionKey, easel::Sprite* box, easel::LabelBMFont* label,
                               const std::string& value, float captionY) {
    const DesignGrid grid = DesignGrid::current();
    label->setString(value);
    box->setVisible(true);
    // Each call adds a new caption to the panel, so this is meant to run once for each result box.
    easel::LabelTTF* caption = addCaption(pauseLayer_, localized(captionKey), 50, grid.point(384, captionY),
                                          {grid.sx, grid.sy}, easel::Color3B::BLACK);
    TextFit::shrinkToBox(caption, grid.size(kResultCaptionBox));
}

void MiniGameLayer::showGetCoinLable(float) {
    const DesignGrid grid = DesignGrid::current();
    coinAward_ = easel::LabelTTF::create("+30", "Brady Bunch Remastered", 100);
    coinAward_->setColor(easel::Color3B::WHITE);
    coinAward_->setPosition(grid.point(384, 512));
    coinAward_->setScale(0);
    pauseLayer_->addChild(coinAward_, kCoinLabelZ);
    // Both parts start together: the flight takes 0.8 s, while the scale pops up in 0.1 s, holds
    // for 0.8 s and shrinks in 0.1 s, 1.0 s in all. The credit at 1.1 s thus follows just after
    // the label has vanished.
    coinAward_->runAction(
        easel::Spawn::create(easel::MoveTo::create(kAwardFlightSeconds, coinBoard_->getPosition()),
                             easel::Sequence::create(easel::ScaleTo::create(kAwardPopSeconds, grid.uniform()),
                                                     easel::DelayTime::create(kAwardFlightSeconds),
                                                     easel::ScaleTo::create(kAwardPopSeconds, 0))));
    pauseLayer_->scheduleOnce([this](float dt) { addCoin(dt); }, "addCoin", kAwardCreditSeconds);
    coinPending_ = true;
    // For these games the back key is off until addCoin turns it on again, so the two checks of
    // this rule belong together.
    if (rules().backKeyOffDuringAward) setKeypadEnabled(false);
}

void MiniGameLayer::addCoin(float) {
    if (rules().backKeyOffDuringAward) setKeypadEnabled(true);
    creditPendingCoins();
    // The label is refreshed even if the coins were already credited, so it shows the current
    // total either way.
    coinLabel_->setString(std::to_string(QELRewards::getCoins()));
}

void MiniGameLayer::describeState(StateJson& state) const {
    // Indexed by the value of Stage, so the names must keep the enum's order and a new stage needs
    // its name at the same position.
    static constexpr const char* kStageNames[] = {"help", "countdown", "playing", "paused", "over", "left"};
    state.add("timer", timer_)
        .add("score", score_)
        .add("target", isComeFromToolsShopScreen ? rules().targetScore : 0)
        .add("coinPending", coinPending_)
        .add("paused", stage_ == Stage::Paused)
        .add("stage", kStageNames[static_cast<int>(stage_)]);
    // The game's own fields are added last, after the shared ones.
    describePlay(state);
}
