/*
 * Shows the stored coin balance on a board image and keeps it current through a scheduled update.
 * init() builds the board, puts the number on it and starts UpdateCoins(), which reads the balance
 * from QELRewards. The touch handlers only record the last point in touchPoint_, and moves also
 * log it.
 */
#include "progress/LabelCoins.h"

#include <string>

#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/sprite.h"
#include "easel/touch.h"
#include "progress/QELRewards.h"
#include "shell/DesignGrid.h"
#include "shell/TouchPoint.h"

namespace {
constexpr int kOnTop = 100000;
}

LabelCoins* LabelCoins::create() {
    return easel::createAutoreleased<LabelCoins>();
}

bool LabelCoins::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    const DesignGrid grid = DesignGrid::current();

    board_ = easel::Sprite::create("coin board.png");
    board_->setTag(0);
    board_->setPosition(grid.point(188, 982));
    board_->setScale(grid.uniform());
    addChild(board_, kOnTop);

    number_ = easel::LabelTTF::create("0", "Cars", 40);
    number_->setColor(easel::Color3B::WHITE);
    const easel::Size board = board_->getContentSize();
    // In the board's own pixels, since the label is its child: about 0.59 of the width, a little
    // right of centre.
    number_->setPosition(board.width / 1.7f, board.height / 2);
    board_->addChild(number_, kOnTop);

    // Fills in the real balance at once instead of leaving the \"0\" until the first scheduled
    // call. The label must exist by now, as UpdateCoins() uses it unchecked.
    UpdateCoins(0);
    schedule(&LabelCoins::UpdateCoins);
    return true;
}

void LabelCoins::UpdateCoins(float) {
    // Runs every frame: only a changed balance is laid out again.
    const std::string text = std::to_string(QELRewards::getCoins());
    if (text != number_->getString()) number_->setString(text);
}

void LabelCoins::onTouchesBegan(const easel::TouchSet& touches) {
    TouchPoint::recordInWindow(touches, touchPoint_);
}

void LabelCoins::onTouchesMoved(const easel::TouchSet& touches) {
    TouchPoint::recordInWindow(touches, touchPoint_);
    easel::log("POSX*%.0f,POSY*%.0f", touchPoint_.x, touchPoint_.y);
}

void LabelCoins::onTouchesEnded(const easel::TouchSet& touches) {
    TouchPoint::recordInWindow(touches, touchPoint_);
}
