#pragma once
// Spaview: the spa, between character selection and hair styling. The chosen girl sits in her room, blinks
// and follows the finger with her eyes. A panel at the bottom offers shampoo, conditioner, hair serum and the
// dryer; each product opens a sub panel with its bottle, the shower and the towel. The child drops the
// product on three marked points, rubs it into the hair, rinses it out with the shower and dries the face
// with the towel; the serum first has to work while a clock turns. The dryer blows the hair to either side.
// Next leads to the styling scene of the chosen character.
//
// The tool state and its rules are SpaTreatment; where things go and what each product is made of
// is SpaLayout. Creation and the scene's buttons are in Spaview.cpp, the panel and the tool
// operations in SpaviewTools.cpp, the touch handlers in SpaviewTouch.cpp.

#include <array>

#include "easel/geometry.h"
#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"
#include "spa/SpaTreatment.h"

namespace easel {
class FiniteTimeAction;
class LabelTTF;
class Layer;
class Menu;
class MenuItemImage;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace easel
class SettingPanel;

class Spaview : public Screen<Spaview> {
  public:
    static constexpr const char* kClassName = ScreenName::kSpa;
    bool init() override;

    // The scene's buttons and per-frame steps.
    void NextAction();
    void minigame();
    void GetCoins(float dt);
    void onBackKey() override;

    // The panel and the tools.
    void Show_Sub_Panel();
    void Hide_Sub_Panel();
    void Reset();
    void Set_Touch_Panel(float dt);
    void Shampoo_Action();
    void Conditioner_Action();
    void Cream_Action();
    void Shower_Action();
    void Towel_Action();
    void Dryer_Action();
    void Shampoo_Hide();
    void Conditioner_Hide();
    void Cream_Hide();
    void Shower_MenuHide();
    void Towel_MenuHide();
    void Dryer_Hide();
    void Drop_Sound();
    void Set_Touch_On();
    void Clock_sound_start();
    void Indication_Hide();

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    /// The tool states, flags and enabled states of the tools, by the names `dump game` shows.
    void describeState(StateJson& state) const override;
    const SpaTreatment& treatment() const { return tools; }

  private:
    // Creation.
    void addRoom();
    void addPanel();
    void addClockAndGuide();
    void addParticles();
    void addCornerButtons();
    void Character_Create();
    /// Product p's sprite in the hand, parked until the bottle is taken.
    void addInHand(SpaProduct product);
    void Shampoo_Create();
    void Shower_Create();
    void Towel_Create();
    void Conditioner_Create();
    void Cream_Create();
    void Dryer_Create();

    // Shared mechanics of the tools.
    /// Takes product p from its bottle / sends it back to rubbing.
    void takeProduct(SpaProduct product);
    void productBack(SpaProduct product);
    void startRubGuide();
    void startSerumClock();
    /// Shows the enabled state of every sub-panel tool as the treatment has it.
    void showToolStates();
    void restartSparkle();
    /// Fades a spot or drop to `opacity` over 0.2 s, replacing a fade still running on it.
    static void fadeSpot(easel::Sprite* spot, uint8_t opacity);
    /// After `delay`, moves `tool` to the design point `to` over 0.2 s, hides it, calls `then` and
    /// parks it.
    void flyBack(easel::Node* tool, easel::Vec2 to, void (Spaview::*then)(), float delay = 0);
    /// Product p's drop sprites: the shampoo's own, or the ones conditioner and serum share.
    const std::array<easel::Sprite*, 3>& dropsOf(SpaProduct product) const;

    // The touch steps.
    void moveEyes();
    void returnEyes();
    void pickFromMainPanel();
    void pickFromSubPanel();
    void dropProduct(SpaProduct product);
    void rubFoam();
    void rubPatches();
    void rinse();
    void dryWithTowel();
    void blowDryer();
    /// Plays `sound` looping into `id` while `on` holds, and stops it otherwise.
    void keepRubSound(bool on, const char* sound, unsigned& id);
    void stopRubSound(unsigned id);
    void flyShowerBack();
    void flyTowelBack();
    /// Shows the hair as the dryer leaves it: 0 normal, 1 blown to the right, 2 to the left.
    void showHairBlown(int side);

    bool inside(const easel::Node* node) const;
    static bool meets(const easel::Node* a, const easel::Node* b);
    bool inBox(float x1, float x2, float y1, float y2) const;

    SpaTreatment tools;
    /// The girl the spa shows (1-5): the one chosen, girl 1 without a choice.
    int girl = 1;
    unsigned loopSoundId = 0;
    unsigned rubSoundId = 0;
    bool rubSoundOn = false;
    unsigned towelSoundId = 0;

    // The scene.
    easel::Layer* faceLayer = nullptr;
    easel::Layer* featureLayer = nullptr;
    easel::Sprite* face = nullptr;
    easel::Sprite* hair = nullptr;
    easel::Sprite* backHair = nullptr;
    std::array<easel::Sprite*, 2> blownHair{};      // right, left
    std::array<easel::Sprite*, 2> blownBackHair{};  // right, left
    easel::Sprite* leftEyeball = nullptr;
    easel::Sprite* rightEyeball = nullptr;
    easel::Vec2 leftEyeHome, rightEyeHome;
    SettingPanel* settingPanel = nullptr;
    easel::MenuItemImage* miniGameItem = nullptr;
    easel::Menu* miniGameMenu = nullptr;
    easel::Sprite* counterBadge = nullptr;
    easel::LabelTTF* counterLabel = nullptr;
    easel::Menu* nextMenu = nullptr;
    easel::ParticleSystem* sparkleParticle = nullptr;
    easel::ParticleSystem* dropParticle = nullptr;

    // The panels.
    std::array<easel::Sprite*, 4> mainPanel{};  // panelShampoo, panelConditioner, panelCream, panelDryer
    std::array<easel::Sprite*, 3> bottles{};    // subShampoo, subConditioner, subCream
    easel::Sprite* subShower = nullptr;
    easel::Sprite* subTowel = nullptr;
    easel::MenuItemImage* closeItem = nullptr;
    easel::Menu* closeMenu = nullptr;
    easel::Sprite* clockFace = nullptr;
    easel::Sprite* clockHand = nullptr;
    easel::Sprite* serumOverlay = nullptr;
    easel::Sprite* guideHand = nullptr;

    // The tools.
    std::array<easel::Sprite*, 3> inHand{};  // shampooInHand, conditionerInHand, creamInHand
    std::array<easel::Sprite*, 3> shampooDrops{};
    std::array<easel::Sprite*, 3> productDrops{};
    std::array<easel::Sprite*, 3> dropMarkers{};
    std::array<easel::Sprite*, SpaTreatment::kRubSpots> foamBubbles{};
    std::array<easel::Sprite*, SpaTreatment::kRubSpots> waterDrops{};
    std::array<easel::Sprite*, SpaTreatment::kPatches> creamPatches{};
    easel::Sprite* showerHead = nullptr;
    easel::Sprite* showerSpray = nullptr;
    easel::Sprite* sprayHitBox = nullptr;
    easel::Sprite* towelInHand = nullptr;
    easel::Sprite* dryerInHand = nullptr;
    easel::ParticleSystem* dryerBlowRight = nullptr;
    easel::ParticleSystem* dryerBlowLeft = nullptr;
};
