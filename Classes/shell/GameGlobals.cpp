#include "shell/GameGlobals.h"

#include <string>

#include "easel/automation_hooks.h"
#include "easel/director.h"
#include "easel/number_text.h"
#include "easel/scene.h"
#include "shell/Screen.h"

int LanguageID = 10;
int totalGameCoin = 0;
int RemainingMinigameToPlay = 0;
int Level_Selected = 0;
int Which_Phase = 0;
int sound_flag = 1;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;
bool Game_Selected = false;

int isOpenReward = 0;
int isOpenMore = 0;
int isLangOpen = 0;
int isShopScreenOpen = 0;
int isPopupOpen = 0;
int isPopupMInigameOpen = 0;
bool isComeFromToolsShopScreen = false;

easel::Layer* mini = nullptr;
easel::Layer* lang = nullptr;
easel::Layer* mini_level = nullptr;
easel::Layer* level_lang = nullptr;
easel::Layer* shop_level = nullptr;
easel::Layer* miniGame_shop = nullptr;
easel::Layer* miniGame6 = nullptr;
easel::Layer* miniGame1 = nullptr;
easel::Layer* miniGame2 = nullptr;
easel::Layer* miniGame3 = nullptr;
easel::Layer* miniGame4 = nullptr;
easel::Layer* miniGame5 = nullptr;
easel::Layer* miniGame_paint = nullptr;

int var_timer = 60;
int var_score = 0;
int Current_Level_Score = 0;

int timezoneOffset = kTimezoneOffsetUnknown;

namespace {

struct IntGlobal {
    const char* name;
    int* value;
    int initial;
};

struct FlagGlobal {
    const char* name;
    bool* value;
};

struct HandleGlobal {
    const char* name;
    easel::Layer** value;
};

// One table per type drives both the reset and the dump, so a global cannot be forgotten in one.
// The initial values are read from the definitions above: those are constant-initialised, so they
// hold their load-time values before these tables are built.
const IntGlobal kIntGlobals[] = {
    {"LanguageID", &LanguageID, LanguageID},
    {"totalGameCoin", &totalGameCoin, totalGameCoin},
    {"RemainingMinigameToPlay", &RemainingMinigameToPlay, RemainingMinigameToPlay},
    {"Level_Selected", &Level_Selected, Level_Selected},
    {"Which_Phase", &Which_Phase, Which_Phase},
    {"sound_flag", &sound_flag, sound_flag},
    {"isOpenReward", &isOpenReward, isOpenReward},
    {"isOpenMore", &isOpenMore, isOpenMore},
    {"isLangOpen", &isLangOpen, isLangOpen},
    {"isShopScreenOpen", &isShopScreenOpen, isShopScreenOpen},
    {"isPopupOpen", &isPopupOpen, isPopupOpen},
    {"isPopupMInigameOpen", &isPopupMInigameOpen, isPopupMInigameOpen},
    {"var_timer", &var_timer, var_timer},
    {"var_score", &var_score, var_score},
    {"Current_Level_Score", &Current_Level_Score, Current_Level_Score},
    {"timezoneOffset", &timezoneOffset, timezoneOffset},
};

// Flags all start false.
const FlagGlobal kFlagGlobals[] = {
    {"IsScaleWithAnimation", &IsScaleWithAnimation},
    {"Game_Selected", &Game_Selected},
    {"isComeFromToolsShopScreen", &isComeFromToolsShopScreen},
};

const HandleGlobal kHandleGlobals[] = {
    {"mini", &mini},
    {"lang", &lang},
    {"mini_level", &mini_level},
    {"level_lang", &level_lang},
    {"shop_level", &shop_level},
    {"miniGame_shop", &miniGame_shop},
    {"miniGame6", &miniGame6},
    {"miniGame1", &miniGame1},
    {"miniGame2", &miniGame2},
    {"miniGame3", &miniGame3},
    {"miniGame4", &miniGame4},
    {"miniGame5", &miniGame5},
    {"miniGame_paint", &miniGame_paint},
};

const float kInitialScalePixels = ScalePixels;

void appendMember(std::string& out, const char* name, const std::string& jsonValue) {
    if (!out.empty()) out += ", ";
    out += '"';
    out += name;
    out += "\": ";
    out += jsonValue;
}

// Popups clear their handles as they go; a handle that still points at a destroyed layer would be a
// fault, shown as "destroyed" rather than read. Class names are C++ identifiers (no escaping).
std::string handleJson(const easel::Layer* layer) {
    if (!layer) return "null";
    return easel::Node::isLive(layer) ? "\"" + layer->className() + "\"" : "\"destroyed\"";
}

/// The shortest decimal text that reads back as `value` ("100", "85.5"), as the other dumps print numbers.
std::string shortestNumber(float value) {
    return easel::shortestText(value);
}

/// The screen layer of the scene on show (the incoming one during a fade), or null.
const GameScreen* runningScreen() {
    easel::Scene* running = easel::Director::instance().getRunningScene();
    if (!running) return nullptr;
    easel::Scene* shown = running->targetScene() ? running->targetScene() : running;
    for (const easel::Node* child : shown->getChildren())
        if (const auto* screen = dynamic_cast<const GameScreen*>(child)) return screen;
    return nullptr;
}

}  // namespace

namespace GameGlobals {

void resetAll() {
    for (const IntGlobal& g : kIntGlobals) *g.value = g.initial;
    for (const FlagGlobal& g : kFlagGlobals) *g.value = false;
    for (const HandleGlobal& g : kHandleGlobals) *g.value = nullptr;
    ScalePixels = kInitialScalePixels;
}

void forgetHandlesTo(const easel::Layer* popup) {
    for (const HandleGlobal& g : kHandleGlobals)
        if (*g.value == popup) *g.value = nullptr;
}

std::string describeAsJson() {
    std::string out;
    for (const IntGlobal& g : kIntGlobals) appendMember(out, g.name, std::to_string(*g.value));
    appendMember(out, "ScalePixels", shortestNumber(ScalePixels));
    for (const FlagGlobal& g : kFlagGlobals) appendMember(out, g.name, *g.value ? "true" : "false");
    for (const HandleGlobal& g : kHandleGlobals) appendMember(out, g.name, handleJson(*g.value));
    if (const GameScreen* screen = runningScreen()) {
        StateJson state;
        screen->describeState(state);
        if (!state.members().empty()) out += ", " + state.members();
    }
    return out;
}

void registerAutomationProvider() {
    easel::automation::setGameStateProvider(&describeAsJson);
}

}  // namespace GameGlobals
