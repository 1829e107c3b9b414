/*
 * Finds a screen's factory by name and makes or opens its scene. One list, joined from the
 * constant table and the mini-game catalogue, serves both the lookups and the listing of names.
 * replaceWith() goes through sceneFor(), which does the logging for both, and passes a scene to
 * the director only when one was made.
 */
#include "shell/ScreenDirectory.h"

#include <array>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/scene.h"
#include "frontend/Gallery.h"
#include "frontend/GameCompliteScreen.h"
#include "frontend/HelloWorld.h"
#include "frontend/LevelScreen.h"
#include "frontend/SettingPanel.h"
#include "frontend/SplashActivity.h"
#include "hair/HairDesigns.h"
#include "minigames/MiniGameRules.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "portrait/Design_Portrait.h"
#include "spa/Spaview.h"

namespace {

struct ScreenEntry {
    // Kept as a pointer, not copied, so the text must last as long as the static list in
    // allScreens().
    const char* name;
    easel::Scene* (*makeScene)();
};

/// A panel that lives on other screens, shown alone on an empty scene.
template <class Panel>
easel::Scene* sceneWithPanel() {
    // Made before the scene, so a panel that fails leaves no empty scene behind.
    Panel* panel = Panel::create();
    if (!panel) return nullptr;
    easel::Scene* scene = easel::Scene::create();
    scene->addChild(panel);
    return scene;
}

/// The screens besides the mini-games, which come from their catalogue.
constexpr std::array kScreens = {
    ScreenEntry{SplashActivity::kClassName, &SplashActivity::scene},
    ScreenEntry{HelloWorld::kClassName, &HelloWorld::scene},
    ScreenEntry{LevelScreen::kClassName, &LevelScreen::scene},
    ScreenEntry{GameCompliteScreen::kClassName, &GameCompliteScreen::scene},
    ScreenEntry{Gallery::kClassName, &Gallery::scene},
    ScreenEntry{SettingPanel::kClassName, &sceneWithPanel<SettingPanel>},
    ScreenEntry{HairDesign1::kClassName, &HairDesign1::scene},
    ScreenEntry{HairDesign2::kClassName, &HairDesign2::scene},
    ScreenEntry{HairDesign3::kClassName, &HairDesign3::scene},
    ScreenEntry{HairDesign4::kClassName, &HairDesign4::scene},
    ScreenEntry{HairDesign5::kClassName, &HairDesign5::scene},
    ScreenEntry{Design_Portrait::kClassName, &Design_Portrait::scene},
    ScreenEntry{MiniGame_LevelScreen::kClassName, &sceneWithPanel<MiniGame_LevelScreen>},
    ScreenEntry{Spaview::kClassName, &Spaview::scene},
};

/// Every screen: the table above, then the six mini-games.
const std::vector<ScreenEntry>& allScreens() {
    // Built on the first call and reused after that, so the catalogue is read at first use and not
    // during program start-up.
    static const std::vector<ScreenEntry> all = [] {
        // The table has 14 rows, so the first mini-game lands at index 14.
        std::vector<ScreenEntry> entries(kScreens.begin(), kScreens.end());
        for (const MiniGameRules* game : MiniGameRulesTable::kAll)
            entries.push_back({game->className, game->makeScene});
        return entries;
    }();
    return all;
}

}  // namespace

namespace ScreenDirectory {

easel::Scene* sceneFor(std::string_view name) {
    for (const ScreenEntry& entry : allScreens()) {
        // Compares the whole text, case included: "Levelscreen" does not find "LevelScreen". The
        // first match wins, so a second row with the same name would never be reached.
        if (name != entry.name) continue;
        easel::Scene* scene = entry.makeScene();
        if (!scene) easel::log("screens: the %s screen could not be made", entry.name);
        // Returns even when the scene is null, so a failed screen is not also logged as an unknown
        // name.
        return scene;
    }
    // A string_view need not end in a zero byte, so the length is passed along, as the int that
    // "%.*s" requires.
    easel::log("screens: no screen is called \"%.*s\"", static_cast<int>(name.size()), name.data());
    return nullptr;
}

// The name must not come from a null pointer, which a string_view cannot be built from; check the
// result of ScreenName::hairDesign() first.
bool replaceWith(std::string_view name) {
    easel::Scene* scene = sceneFor(name);
    if (scene) easel::Director::instance().replaceScene(scene);
    return scene != nullptr;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    // Reads only the names and calls no factory, so listing the screens creates none of them.
    for (const ScreenEntry& entry : allScreens()) out.emplace_back(entry.name);
    return out;
}

}  // namespace ScreenDirectory
