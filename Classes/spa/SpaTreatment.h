#pragma once
// The spa's tool state and the rules that move it: which tool the child may take in which state, and
// what each finished step (foam, rubbing, rinse, towel, closing the sub panel) sets, clears and
// dims. The button opacities are part of the state because they are the tools' enabled state: 255
// usable, 150 dimmed. Spaview keeps one SpaTreatment, shows its opacities on the buttons and runs
// the animations; everything here is plain data, so the rules are tested on their own.

#include <array>
#include <cstddef>
#include <cstdint>

class StateJson;

/// The three products applied in drops and rubbed in. The serum's files and handlers say "cream".
enum class SpaProduct { Shampoo, Conditioner, Serum };

/// Values of `activePanel`.
namespace SpaPanel {
inline constexpr int kMain = 0;
inline constexpr int kShampoo = 1;
inline constexpr int kConditioner = 2;
inline constexpr int kSerum = 3;
inline constexpr int kDryer = 4;
}  // namespace SpaPanel

/// Values of a product's state (`shampooState`, `conditionerState`, `creamState`).
namespace ProductState {
inline constexpr int kIdle = 0;
inline constexpr int kInHand = 1;
inline constexpr int kRubbing = 2;
/// All three drops placed; the product flies back to the panel.
inline constexpr int kFlyingBack = 3;
}  // namespace ProductState

/// Values of `showerState`, `towelState` and `dryerState`.
namespace HandToolState {
inline constexpr int kIdle = 0;
inline constexpr int kInHand = 1;
/// The step is complete; the tool flies back to the panel.
inline constexpr int kDone = 2;
}  // namespace HandToolState

/// Button opacities: the enabled state of a sub-panel tool.
inline constexpr uint8_t kToolEnabled = 255;
inline constexpr uint8_t kToolDimmed = 150;

struct SpaTreatment {
    static constexpr int kDrops = 3;
    /// Foam bubbles and water drops; also the cream patches rubbing reveals.
    static constexpr int kRubSpots = 10;
    /// Cream patches, one more than rubbing reveals.
    static constexpr int kPatches = 11;

    int activePanel = SpaPanel::kMain;
    std::array<int, 3> productState{};  // shampooState, conditionerState, creamState
    int showerState = HandToolState::kIdle;
    int towelState = HandToolState::kIdle;
    int dryerState = HandToolState::kIdle;
    std::array<int, kDrops> dropApplied{};
    std::array<int, kPatches> spotShown{};
    bool shampooApplied = false;
    bool conditionerApplied = false;
    bool creamApplied = false;
    bool rinsed = false;
    bool towelDone = false;
    bool serumWaiting = false;

    std::array<uint8_t, 3> bottleOpacity{kToolEnabled, kToolEnabled, kToolEnabled};
    uint8_t showerOpacity = kToolDimmed;
    uint8_t towelOpacity = kToolDimmed;

    /// The product of a sub panel (1-3); shampoo for any other value.
    static SpaProduct productOfPanel(int panel);
    /// The sub panel (1-3) a product belongs to.
    static int panelOf(SpaProduct product);

    int& state(SpaProduct product) { return productState[index(product)]; }
    int state(SpaProduct product) const { return productState[index(product)]; }
    bool applied(SpaProduct product) const;
    uint8_t& bottle(SpaProduct product) { return bottleOpacity[index(product)]; }

    /// No product, shower or towel is in hand or on its way back.
    bool handsFree(SpaProduct product) const;
    /// The bottle may be taken: hands free and the product not applied since the last towel.
    bool mayTakeBottle(SpaProduct product) const;
    /// The shower may be taken: hands free and the shower enabled.
    bool mayTakeShower(SpaProduct product) const;
    /// The towel may be taken: hands free and the hair rinsed.
    bool mayTakeTowel(SpaProduct product) const;

    /// The product goes into the hand: state 1, shower and towel dimmed.
    void takeProduct(SpaProduct product);
    /// The shower goes into the hand: state 1, not rinsed, towel and shampoo bottle dimmed.
    void takeShower();
    /// The towel goes into the hand: state 1, shower and shampoo bottle dimmed.
    void takeTowel();
    /// Drop i is placed; true when it was the third.
    bool placeDrop(int i);
    /// Shows spot k; true when it was hidden before.
    bool showSpot(int k);
    /// Hides spot k; true when it was shown before.
    bool hideSpot(int k);
    /// Whether spots [0, count) are all shown / all hidden.
    bool allSpotsShown(int count) const;
    bool noSpotShown(int count) const;

    /// Every foam bubble shows: shampoo applied, the shower enabled, the towel and bottle dimmed.
    void finishFoam();
    /// Every conditioner or serum patch shows: both applied, the shower enabled, the towel and both
    /// bottles dimmed. The serum clock then dims the shower again until it has run.
    void finishRubbing();
    /// The clock has run: the shower is enabled.
    void finishSerumWait();
    /// Every spot is sprayed away: rinsed, the drops count as unplaced, the towel enabled, the
    /// shower and the bottle(s) of the product dimmed.
    void finishRinse();
    /// Every water drop is wiped: the cycle is over, every bottle enabled again, shower and towel
    /// dimmed, every applied flag cleared.
    void finishTowel();
    /// Closing the sub panel: every state, flag, drop and spot back to the start, bottles enabled,
    /// shower and towel dimmed. The panel itself (`activePanel`) goes back to the main panel later,
    /// when its buttons are back.
    void reset();

    /// Every member by the name `dump game` shows it under.
    void describe(StateJson& out) const;

  private:
    static std::size_t index(SpaProduct product) { return static_cast<std::size_t>(product); }
};
