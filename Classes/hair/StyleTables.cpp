// The five characters' styles, one table of step rows per character.
//
// A step row's columns: the step; the end-dot value whose lift runs it (0: a tool drop, a tap or a
// timer leads there); the progress value it sets; the hair image (0 keeps it); the hair position; the
// guide arrow; the corridor {rotation, position}; dots 1-3 (start, middle, end); flags; the note that
// runs after the guide is placed. `kStay` and `kSame` are the tables' dashes: left as they were.
//
// A prelude row: the end-dot value, the hair images that play at 0.3 s each, where the comb moves
// and over how long. A tool stage row: the stage, the tool, its drop rectangle {left, right, bottom,
// top}, the spot it is put on, the step the drop leads to (null: the spray invitation) and after
// how many seconds.

#include "hair/StyleActions.h"
#include "hair/StyleSteps.h"

namespace HairStyle {

namespace {

// Holds the styling sequences of five characters as constant tables and hands out the one a
// character number asks for. Step rows chain by number: a row leaves a progress value and a later
// row waits for the next one up, as 4 and then 5, while a row waiting for 0 is reached by its name
// from a tool stage, a tap, the band plan or a timer. A row's note is a small function that
// prepares what comes next, such as a tool invitation. Step names, stage numbers and progress
// values must therefore agree across all tables of one character.
constexpr Flip On = Flip::On;
constexpr Flip Off = Flip::Off;
// An empty place. A row whose three dots are all kStay also has an empty corridor and an arrow
// that is shrunk, parked or kept, because no new stroke is to be drawn after it.
constexpr Place kStay{};
// Set by rows that hand over to the tools: their notes open the panel, invite a tool or invite the
// spray. The row that follows such a row waits for 0, since a drop rather than a lift leads to it.
// Opening the panel does not require this value: the panel rows of characters 1, 2 and 3 set 34,
// 10 and 30.
constexpr int kPanel = Progress::kPanel;
// Set by the two rows that wait for a tap, Hair_Comb10 of character 4 and Hair_Comb19 of character
// 5. What follows is then the style's tapNext row, Hair_Comb11 and Hair_Comb20, and both of those
// wait for 0.
constexpr int kTap = Progress::kTap;
// An arrow image is named just in the rows that use image or fresh. Rows with at, turned or
// flipped give no image, so changing or removing an image row also affects the rows after it, up
// to the next one that names an image.
constexpr const char* kArrow1 = "arrow_1.png";
constexpr const char* kArrow2 = "arrow_2.png";
constexpr const char* kBandsSound = "put the rubberbands.ogg";
constexpr Point kBandHand{171, 252};
constexpr Point kPinHand{351, 222};

// The notes of the step rows.
void combDown(StyleActions& s) {
    // Puts the comb at the height where the second stroke is about to start. The prelude for value
    // 3 later takes it from here to {493, 426}: x stays 493 and y falls by 221, so the comb moves
    // straight down. Changing x here without changing the preludes would make that path slant.
    s.moveCombTo({493, 647});
}
// Belongs to the Hair_Comb3 row of characters 1 to 4, which follows the last prelude that moves
// the comb. Character 5 needs its front view at the same moment and uses combAwayFrontView
// instead.
void combAway(StyleActions& s) {
    s.parkComb();
}
// Chooses no tool stage. Character 4's style carries panelStage 3, the stage of the first row in
// its tool table; character 5 has -1 there and sets its stage in openPanelForBand1.
void openPanel(StyleActions& s) {
    s.panel_buttons_show();
}
// A dropped band stays on its spot until a row brings a new hair image, and is put away in that
// same row. For character 5, the drop of band 1 leads to Hair_Comb8, which keeps the hair image
// and so does not park the band; Hair_Comb9 shows image 13 and does. Parking it a row earlier
// would leave the hair with no band for one stroke.
void parkBand(StyleActions& s) {
    s.parkPlacedBand();
}
// Closes the step tables of characters 2, 4 and 5. Characters 1 and 3 need no such row, because
// their single tool stage has a null next step, which leads to the spray invitation directly.
void sprayNext(StyleActions& s) {
    s.sprayInvitation();
}
// Used by character 5's Hair_Comb28, which a timer runs. The other four styles have a null
// frontView, so view notes belong in character 5's table.
void backView(StyleActions& s) {
    s.showFrontView(false);
}
/// The rubber band of tool stage `stage` is invited with the hand at the band button.
template <int stage>
void inviteBand(StyleActions& s) {
    // The stage is a template argument because a row's note receives nothing but the actions
    // object: inviteBand<1> and inviteBand<2> are two separate functions, each with its number
    // built in. The number must match the stage column of a rubber band row in the same
    // character's tool table, or the drop has no matching rectangle and next step.
    s.inviteTool(Tool::RubberBand, stage, kBandHand, kBandsSound);
}
// Invites the band as inviteBand does, then gives the angle for the band being dragged. Character
// 5 uses it for stage 4 with 15 degrees and for stage 5 with -10, the same number its style has as
// bandMoverTurn.
template <int stage, int degrees>
void inviteBandTurned(StyleActions& s) {
    inviteBand<stage>(s);
    s.turnBandMover(degrees);
}
/// The hair pin of tool stage `stage` is invited with the hand at the pin button.
template <int stage>
void invitePin(StyleActions& s) {
    // The null stands where the band's invitation names its sound, so a pin is invited without
    // one.
    s.inviteTool(Tool::HairPin, stage, kPinHand, nullptr);
}
// Invites the pin and readies its mover at a given angle in one note. Stage 7 of character 5 uses
// plain invitePin instead, because the row of the preceding drop, Hair_Comb26, has already readied
// the mover.
template <int stage, int degrees>
void invitePinTurned(StyleActions& s) {
    invitePin<stage>(s);
    s.readyPinMover(degrees);
}
// Runs in the row that a pin drop leads to, so that the mover is ready before the next pin is
// invited. kSame leaves the angle alone: stage 6 was invited at 90 degrees, and no note between it
// and stage 7 gives another.
void readyPin(StyleActions& s) {
    s.readyPinMover(kSame);
}

// The second stroke of every character, the same guide everywhere.
// clang-format off
constexpr Step kSecondStroke{"Hair_Comb2", 1, 2, 0, kStay, at({467, 534}), {kSame, {467, 534}}, {467, 599}, {467, 537}, {467, 462}, kCheer, combDown};
// clang-format on

// ------------------------------------------------------------------------------------------------
// clang-format off
constexpr Step kSteps1[] = {
//   step           after  value  hair  hair at  arrow                                corridor           dot 1       dot 2       dot 3       flags   note
    kSecondStroke,
    {"Hair_Comb3",  3,     4,     0,    kStay,   image(kArrow2, -25, On, {428, 646}), {-45, {431, 633}}, {466, 700}, {464, 642}, {396, 601}, kCheer, combAway},
    {"Hair_Comb4",  5,     6,     7,    kStay,   fresh(kArrow1, 125, On, {397, 610}), {125, {397, 610}}, {435, 666}, {391, 599}, {358, 553}},
    {"Hair_Comb5",  7,     8,     8,    kStay,   image(kArrow2, 25, Off, {382, 652}), {45, {372, 650}},  {335, 702}, {340, 647}, {412, 600}},
    {"Hair_Comb6",  9,     10,    9,    kStay,   turned(0, Off, {449, 609}),          {45, {476, 546}},  {381, 637}, {421, 585}, {487, 575}},
    {"Hair_Comb7",  11,    12,    10,   kStay,   turned(0, On, {449, 609}),           {-45, {436, 558}}, {516, 633}, {488, 585}, {398, 573}},
    {"Hair_Comb8",  13,    14,    11,   kStay,   turned(0, Off, {409, 629}),          {45, {436, 566}},  {341, 657}, {381, 605}, {447, 595}},
    {"Hair_Comb9",  15,    16,    12,   kStay,   turned(0, Off, {429, 609}),          {45, {456, 546}},  {361, 637}, {401, 585}, {467, 575}},
    {"Hair_Comb10", 17,    18,    13,   kStay,   turned(0, On, {449, 609}),           {-45, {436, 558}}, {516, 633}, {488, 585}, {398, 573}},
    {"Hair_Comb11", 19,    20,    14,   kStay,   turned(0, Off, {362, 629}),          {45, {389, 566}},  {296, 655}, {327, 604}, {398, 595}},
    {"Hair_Comb12", 21,    22,    15,   kStay,   at({302, 629}),                      {45, {329, 566}},  {236, 655}, {267, 604}, {338, 595}},
    {"Hair_Comb13", 23,    24,    16,   kStay,   turned(0, On, {292, 629}),           {-45, {279, 579}}, {358, 657}, {326, 605}, {246, 597}},
    {"Hair_Comb14", 25,    26,    17,   kStay,   turned(0, Off, {302, 629}),          {45, {329, 566}},  {236, 655}, {267, 604}, {338, 595}},
    {"Hair_Comb15", 27,    28,    18,   kStay,   turned(0, On, {292, 629}),           {-45, {279, 579}}, {358, 657}, {326, 605}, {246, 597}},
    {"Hair_Comb16", 29,    30,    19,   kStay,   turned(0, Off, {302, 629}),          {45, {329, 566}},  {236, 655}, {267, 604}, {338, 595}},
    {"Hair_Comb17", 31,    32,    20,   kStay,   turned(0, On, {292, 629}),           {-45, {279, 579}}, {358, 657}, {326, 605}, {246, 597}},
    {"Hair_Comb18", 33,    34,    21,   kStay,   kShrinkArrow,                        {},                kStay,      kStay,      kStay,      kCheer, openPanel},
};
// The durations follow the images: three at 0.3 s make 0.9 s and two make 0.6 s, so comb and hair
// finish together; a 0 fills an unused image slot. The step rows for values 1 and 3 have hair 0
// and thus keep the last image played, 4 and then 6, before Hair_Comb4 shows 7. If an image is
// added here, the duration has to grow by 0.3 s with it.
constexpr Prelude kPreludes1[] = {{1, {2, 3, 4}, {323, 426}, 0.9f}, {3, {5, 6, 0}, {493, 426}, 0.6f}};
// One band, needed after Hair_Comb18 has opened the panel. The rectangle reaches 20 units to each
// side of the spot: 247 lies midway between 227 and 267, and 303 midway between 283 and 323. When
// the spot moves, the rectangle has to move with it.
constexpr ToolStage kTools1[] = {{0, Tool::RubberBand, {227, 267, 283, 323}, {247, 303}, nullptr, 0}};
// clang-format on

// ------------------------------------------------------------------------------------------------
// clang-format off
constexpr Step kSteps2[] = {
//   step           after  value   hair  hair at  arrow                                           corridor            dot 1       dot 2       dot 3       flags                note
    kSecondStroke,
    {"Hair_Comb3",  3,     4,      0,    kStay,   image(kArrow2, -25, On, {501, 574}),            {-45, {499, 564}},  {544, 639}, {542, 567}, {474, 524}, kCheer,              combAway},
    {"Hair_Comb4",  5,     6,      8,    kStay,   turned(25, Off, {279, 573}),                    {45, {256, 567}},   {233, 626}, {235, 565}, {302, 524}},
    {"Hair_Comb5",  7,     8,      9,    kStay,   fresh(kArrow1, 90, Flip::Same, {386, 536}),     {90, {386, 536}},   {388, 464}, {386, 533}, {387, 603}},
    {"Hair_Comb6",  9,     10,     10,   kStay,   kShrinkArrow,                                   {},                 kStay,      kStay,      kStay,      kCheer,              openPanel},
    {"Hair_Comb8",  0,     14,     14,   kStay,   fresh(kArrow2, 45, Flip::Same, {480, 781}, On), {25, {432, 812}},   {417, 796}, {474, 809}, {531, 766}, kBurstAtBandCentre},
    {"Hair_Comb9",  15,    16,     15,   kStay,   turned(115, {555, 633}),                        {95, {570, 694}},   {548, 700}, {580, 648}, {560, 577}},
    {"Hair_Comb10", 17,    18,     16,   kStay,   turned(145, {523, 465}),                        {110, {547, 489}},  {551, 527}, {553, 467}, {502, 418}},
    {"Hair_Comb11", 19,    20,     17,   kStay,   turned(195, {374, 413}),                        {-10, {379, 406}},  {436, 434}, {396, 392}, {323, 396}},
    {"Hair_Comb12", 21,    22,     18,   kStay,   turned(255, {232, 497}),                        {45, {223, 501}},   {275, 451}, {221, 472}, {197, 533}},
    {"Hair_Comb13", 23,    24,     19,   kStay,   turned(295, {188, 665}),                        {-110, {166, 684}}, {195, 598}, {166, 651}, {175, 718}},
    {"Hair_Comb14", 25,    26,     20,   kStay,   turned(15, {300, 804}),                         {-25, {279, 807}},  {244, 788}, {285, 828}, {349, 817}},
    {"Hair_Comb15", 27,    28,     21,   kStay,   turned(135, {594, 543}),                        {110, {630, 606}},  {611, 610}, {627, 548}, {580, 494}},
    {"Hair_Comb16", 29,    30,     22,   kStay,   turned(195, {471, 364}),                        {-10, {490, 360}},  {535, 385}, {491, 345}, {422, 355}},
    {"Hair_Comb17", 31,    32,     23,   kStay,   turned(225, {293, 404}),                        {25, {303, 395}},   {358, 389}, {297, 375}, {240, 420}},
    {"Hair_Comb18", 33,    34,     24,   kStay,   turned(295, {176, 552}),                        {-110, {154, 575}}, {189, 483}, {156, 536}, {171, 605}},
    {"Hair_Comb19", 35,    36,     25,   kStay,   turned(220, {385, 350}),                        {25, {393, 351}},   {447, 347}, {389, 328}, {332, 367}},
    {"final entry", 37,    kPanel, 26,   kStay,   kShrinkArrow,                                   {},                 kStay,      kStay,      kStay,      kNoBurst | kNoCheer, sprayNext},
};
// Both preludes play three images here, so both last 0.9 s. Image 7 is what Hair_Comb3 keeps with
// its hair 0, and Hair_Comb4 goes on with 8.
constexpr Prelude kPreludes2[] = {{1, {2, 3, 4}, {323, 426}, 0.9f}, {3, {5, 6, 7}, {493, 426}, 0.9f}};
// The first band, the two taps on dot 1, then the seven bands (spot, rotation, mark).
constexpr BandPlan kBands2{
    .firstSpot = {383, 615}, .firstTarget = {360, 400, 595, 635},
    .firstTapDot = {392, 407}, .firstTapHand = {442, 467},
    .secondTapDot = {388, 746}, .secondTapHand = {442, 796},
    .handTurn = -15,
    .firstTapHair = 11, .secondTapHair = 12, .markedHair = 13,
    .burstAt = {374, 620}, .marksHand = {493, 531},
    .places = {{
        {{344, 547},    0, {443, 471}},
        {{422, 539},  -20, {512, 546}},
        {{467, 603},  -45, {526, 704}},
        {{444, 676}, -110, {388, 788}},
        {{382, 707}, -190, {238, 732}},
        {{316, 680}, -240, {248, 571}},
        {{301, 607}, -290, {325, 468}},
    }},
    .next = "Hair_Comb8"};
// clang-format on

// ------------------------------------------------------------------------------------------------
// clang-format off
constexpr Step kSteps3[] = {
//   step           after  value  hair  hair at  arrow                                 corridor             dot 1       dot 2       dot 3       flags   note
    kSecondStroke,
    {"Hair_Comb3",  3,     4,     0,    kStay,   turned(90, {386, 536}),               {90, {386, 536}},    {388, 464}, {386, 533}, {387, 603}, kCheer, combAway},
    {"Hair_Comb4",  5,     6,     7,    kStay,   image(kArrow2, 25, Off, {416, 590}),  {45, {404, 589}},    {373, 646}, {388, 584}, {464, 543}},
    {"Hair_Comb5",  7,     8,     8,    kStay,   turned(-25, On, {364, 610}),          {-45, {380, 599}},   {413, 665}, {405, 604}, {340, 563}},
    {"Hair_Comb6",  9,     10,    0,    kStay,   at({332, 517}),                       {kSame, {337, 501}}, {377, 569}, {373, 505}, {312, 467}},
    {"Hair_Comb7",  11,    12,    12,   kStay,   turned(25, Off, {424, 548}),          {45, {436, 501}},    {375, 577}, {383, 534}, {451, 499}},
    {"Hair_Comb8",  13,    14,    13,   kStay,   at({424, 528}),                       {kSame, {436, 481}}, {375, 557}, {383, 514}, {451, 479}},
    {"Hair_Comb9",  15,    16,    14,   kStay,   turned(-25, On, {332, 517}),          {-45, {337, 501}},   {377, 569}, {373, 505}, {312, 467}},
    {"Hair_Comb10", 17,    18,    15,   kStay,   turned(25, Off, {424, 548}),          {45, {436, 501}},    {375, 577}, {383, 534}, {451, 499}},
    {"Hair_Comb11", 19,    20,    16,   kStay,   turned(-25, On, {332, 517}),          {-45, {337, 501}},   {377, 569}, {373, 505}, {312, 467}},
    {"Hair_Comb12", 21,    22,    17,   kStay,   fresh(kArrow1, -125, On, {329, 615}), {-125, {329, 615}},  {366, 563}, {339, 603}, {295, 671}},
    {"Hair_Comb13", 23,    24,    0,    kStay,   turned(-65, {453, 629}),              {-65, {453, 629}},   {424, 576}, {442, 628}, {456, 677}},
    {"Hair_Comb14", 25,    26,    0,    kStay,   turned(-125, {329, 555}),             {-125, {329, 555}},  {366, 503}, {339, 543}, {295, 611}},
    {"Hair_Comb15", 27,    28,    0,    kStay,   turned(-65, {453, 569}),              {-65, {453, 569}},   {424, 516}, {442, 568}, {456, 617}},
    {"Hair_Comb16", 29,    30,    23,   kStay,   kShrinkArrow,                         {},                  kStay,      kStay,      kStay,      kCheer, openPanel},
};
// The third prelude plays images 9 and 11 for value 9 and leaves the comb alone, hence kStay and a
// time of 0; the comb was already parked in Hair_Comb3. Hair_Comb6, the row for value 9, has hair
// 0 so that image 11 stays, and Hair_Comb7 then shows 12.
constexpr Prelude kPreludes3[] = {{1, {2, 3, 4}, {323, 426}, 0.9f}, {3, {5, 6, 0}, {493, 426}, 0.6f}, {9, {9, 11, 0}, kStay, 0}};
// Stage 0 is the only tool stage, as the strokes are all done when Hair_Comb16 opens the panel.
// The null next step goes on to the spray.
constexpr ToolStage kTools3[] = {{0, Tool::RubberBand, {362, 402, 197, 237}, {382, 217}, nullptr, 0}};
// clang-format on

// ------------------------------------------------------------------------------------------------
void parkBandPointAtTap(StyleActions& s) {
    // This row is where the drop of band 1 leads, and it already shows hair image 13, so the loose
    // band can go at once.
    s.parkPlacedBand();
    // The hand's point lies beside the area to tap, not in it: the style's tapTarget ends at x
    // 463, 25 units left of 488, while y 807 is within 746 to 841. Move the two together.
    s.bobHandAt({488, 807});
}
// Invites character 4's second band, then swaps the dragged band's image and gives it -10 degrees,
// the angle its style also has as bandMoverTurn. It parks nothing, since Hair_Comb10 has put the
// first band away before the tap that leads here.
void inviteBandWithNewMover(StyleActions& s) {
    inviteBand<2>(s);
    s.replaceBandMover("rubberband_move.png", -10);
}
// Zero is a real angle here, unlike kSame, which would keep whatever angle the pin mover had.
// Stage 4 is the last tool row of character 4, and its drop leads to Hair_Comb17 and on to the
// spray.
void inviteStraightPin(StyleActions& s) {
    invitePinTurned<4, 0>(s);
}

// clang-format off
constexpr Step kSteps4[] = {
//   step           after  value   hair  hair at  arrow                                corridor             dot 1       dot 2       dot 3       flags     note
    kSecondStroke,
    {"Hair_Comb3",  3,     4,      0,    kStay,   image(kArrow2, -25, On, {428, 646}), {-45, {431, 633}},   {466, 700}, {464, 642}, {396, 601}, kCheer,   combAway},
    {"Hair_Comb4",  5,     kPanel, 7,    kStay,   kParkArrow,                          {},                  kStay,      kStay,      kStay,      kCheer,   openPanel},
    {"Hair_Comb5",  0,     8,      8,    kStay,   fresh(kArrow1, -90, On, {393, 449}), {-90, {393, 449}},   {394, 387}, {390, 460}, {395, 527}},
    {"Hair_Comb6",  9,     10,     9,    kStay,   at({393, 669}),                      {kSame, {393, 669}}, {394, 607}, {390, 680}, {395, 747}},
    {"Hair_Comb7",  11,    12,     10,   kStay,   image(kArrow2, 0, On, {400, 621}),   {-25, {431, 615}},   {466, 648}, {439, 595}, {356, 586}},
    {"Hair_Comb8",  13,    14,     11,   kStay,   turned(50, {360, 687}),              {25, {377, 669}},    {421, 659}, {361, 662}, {309, 715}},
    {"Hair_Comb9",  15,    kPanel, 12,   kStay,   kParkArrow,                          {},                  kStay,      kStay,      kStay,      kNoCheer, inviteBand<1>},
    {"Hair_Comb10", 0,     kTap,   13,   kStay,   kKeepArrow,                          {},                  kStay,      kStay,      kStay,      kCheer,   parkBandPointAtTap},
    {"Hair_Comb11", 0,     kPanel, 14,   kStay,   kKeepArrow,                          {},                  kStay,      kStay,      kStay,      kNoCheer, inviteBandWithNewMover},
    {"Hair_Comb12", 0,     22,     15,   kStay,   turned(0, {383, 554}),               {-25, {386, 547}},   {450, 582}, {406, 537}, {322, 533}, kCheer,   parkBand},
    {"Hair_Comb13", 23,    24,     16,   kStay,   fresh(kArrow2, -25, On, {389, 502}), {-45, {397, 499}},   {427, 559}, {419, 501}, {353, 451}},
    {"Hair_Comb14", 25,    26,     17,   kStay,   turned(25, Off, {389, 502}),         {45, {385, 496}},    {356, 562}, {361, 501}, {421, 461}},
    {"Hair_Comb15", 27,    28,     18,   kStay,   turned(-25, On, {389, 442}),         {-45, {397, 439}},   {427, 499}, {419, 441}, {353, 391}},
    {"Hair_Comb16", 29,    kPanel, 19,   kStay,   kShrinkArrow,                        {},                  kStay,      kStay,      kStay,      kCheer,   inviteStraightPin},
    {"Hair_Comb17", 0,     kPanel, 21,   kStay,   kKeepArrow,                          {},                  kStay,      kStay,      kStay,      kNoCheer, sprayNext},
};
// Ends on image 6, which Hair_Comb3 keeps with its hair 0; Hair_Comb4 then shows 7 and opens the
// panel for the first pin.
constexpr Prelude kPreludes4[] = {{1, {2, 3, 4}, {323, 426}, 0.9f}, {3, {5, 6, 0}, {493, 426}, 0.6f}};
// Rows stand in the order of play, and their stage numbers run 3, 1, 2, 4. A row's place in the
// table is therefore not its stage, and the stage column is what ties it to panelStage 3,
// inviteBand<1>, inviteBand<2> and invitePinTurned<4, 0>. Renumbering a stage means changing its
// invitation too. The step names must match rows above that wait for 0.
constexpr ToolStage kTools4[] = {
    {3, Tool::HairPin,    {328, 368, 580, 620}, {348, 600}, "Hair_Comb5",  1},
    {1, Tool::RubberBand, {368, 400, 681, 721}, {388, 701}, "Hair_Comb10", 1},
    {2, Tool::RubberBand, {305, 345, 609, 649}, {325, 629}, "Hair_Comb12", 0.2f},
    {4, Tool::HairPin,    {370, 410, 678, 718}, {390, 698}, "Hair_Comb17", 1},
};
// clang-format on

// ------------------------------------------------------------------------------------------------
void combAwayFrontView(StyleActions& s) {
    // The first of four view changes for character 5: the front view comes on in Hair_Comb3, goes
    // off in Hair_Comb13, comes back in Hair_Comb25 and goes off again in Hair_Comb28. The hair
    // images of the rows in between are chosen for that view, so a view note cannot move to
    // another row alone.
    s.parkComb();
    s.showFrontView(true);
}
// The stage must be set here because this style's panelStage is -1 and its tool table starts at
// stage 1. With stage 1 set, the drop rectangle around {237, 217} applies, and the drop leads to
// Hair_Comb8 after 0.2 s.
void openPanelForBand1(StyleActions& s) {
    s.panel_buttons_show();
    s.setToolStage(1);
}
// Runs in Hair_Comb13, where the drop of band 2 leads. The row brings hair image 18, so the view
// changes and the loose band goes in the same step.
void backViewParkBand(StyleActions& s) {
    s.showFrontView(false);
    s.parkPlacedBand();
}
// The counterpart for band 5, in Hair_Comb25: the front view returns together with hair image 29,
// and the band just dropped is put away.
void frontViewParkBand(StyleActions& s) {
    s.showFrontView(true);
    s.parkPlacedBand();
}
// Leaves the band of stage 4 on its spot, as the row keeps the hair image; Hair_Comb20, which the
// tap leads to, parks it. The hand is at x 511, 26 units right of the tap area's edge at 485, and
// at a height within 740 to 850.
void pointAtTap(StyleActions& s) {
    s.bobHandAt({511, 813});
}
// Neither a lift nor a drop leads to Hair_Comb28, so this timer is its only way in, and the name
// given here must match that row. Hair_Comb27 sets 48, and half a second later Hair_Comb28 changes
// the view with kKeepValue, leaving 48 in place. Hair_Comb29 waits for 49, so a different value in
// between would break the chain.
void readyPinThenBackView(StyleActions& s) {
    s.readyPinMover(kSame);
    s.runStepLater("Hair_Comb28", 0.5f);
}

// clang-format off
constexpr Step kSteps5[] = {
//   step                after  value       hair  hair at     arrow                                      corridor             dot 1       dot 2       dot 3       flags                note
    kSecondStroke,
    {"Hair_Comb3",       3,     4,          8,    kStay,      image(kArrow2, 0, Flip::Same, {249, 403}), {25, {245, 394}},    {186, 434}, {227, 388}, {301, 384}, kCheer,              combAwayFrontView},
    {"Hair_Comb4",       5,     6,          9,    kStay,      turned(0, On, {229, 383}),                 {-25, {236, 363}},   {296, 412}, {269, 364}, {185, 347}},
    {"Hair_Comb5",       7,     8,          10,   kStay,      turned(0, Off, {254, 410}),                {25, {245, 394}},    {186, 434}, {227, 388}, {301, 384}},
    {"Hair_Comb6",       9,     10,         11,   kStay,      flipped(On, {229, 383}),                   {-25, {236, 363}},   {296, 412}, {269, 364}, {185, 347}, kNoCheer},
    {"Hair_Comb7",       11,    kPanel,     12,   kStay,      kParkArrow,                                {},                  kStay,      kStay,      kStay,      kNoCheer,            openPanelForBand1},
    {"Hair_Comb8",       0,     14,         0,    kStay,      turned(0, Off, {529, 411}),                {25, {526, 394}},    {457, 434}, {498, 388}, {572, 384}},
    {"Hair_Comb9",       15,    16,         13,   kStay,      flipped(On, {482, 401}),                   {-25, {495, 387}},   {550, 431}, {517, 380}, {433, 366}, kCheer,              parkBand},
    {"Hair_Comb10",      17,    18,         14,   kStay,      turned(0, Off, {529, 411}),                {25, {526, 394}},    {457, 434}, {498, 388}, {572, 384}},
    {"Hair_Comb11",      19,    20,         15,   kStay,      flipped(On, {522, 401}),                   {-25, {535, 387}},   {590, 431}, {557, 380}, {473, 366}},
    {"Hair_Comb12",      21,    kPanel,     16,   kStay,      kParkArrow,                                {},                  kStay,      kStay,      kStay,      kNoCheer,            inviteBand<2>},
    {"Hair_Comb13",      0,     24,         18,   kStay,      turned(-25, On, {468, 646}),               {-45, {495, 648}},   {520, 697}, {509, 636}, {450, 599}, kCheer,              backViewParkBand},
    {"Hair_Comb14",      25,    kPanel,     19,   kStay,      kParkArrow,                                {},                  kStay,      kStay,      kStay,      kCheer,              invitePinTurned<3, 45>},
    {"Hair_Comb15",      0,     28,         20,   {243, 455}, turned(-25, On, {228, 346}),               {-45, {243, 345}},   {266, 400}, {264, 342}, {196, 301}},
    {"Hair_Comb16",      29,    30,         21,   {241, 444}, turned(25, Off, {268, 346}),               {45, {271, 333}},    {218, 396}, {224, 338}, {296, 292}},
    {"Hair_Comb17",      31,    32,         22,   {247, 436}, turned(-25, On, {228, 346}),               {-45, {231, 333}},   {266, 400}, {264, 342}, {196, 301}},
    {"Hair_Comb18",      33,    kPanel,     23,   {244, 438}, kParkArrow,                                {},                  kStay,      kStay,      kStay,      kNoCheer,            inviteBandTurned<4, 15>},
    {"Hair_Comb19",      0,     kTap,       0,    kStay,      kKeepArrow,                                {},                  kStay,      kStay,      kStay,      kCheer,              pointAtTap},
    {"Hair_Comb20",      0,     36,         24,   {251, 450}, turned(-25, On, {384, 494}),               {-45, {387, 481}},   {422, 548}, {420, 490}, {352, 449}, kBurstAtTouch,       parkBand},
    {"Hair_Comb21",      37,    38,         25,   {251, 450}, turned(25, Off, {384, 494}),               {45, {336, 509}},    {333, 543}, {345, 484}, {402, 444}},
    {"Hair_Comb22",      39,    40,         26,   {249, 462}, turned(-25, On, {384, 494}),               {-45, {387, 481}},   {422, 548}, {420, 490}, {352, 449}},
    {"Hair_Comb23",      41,    42,         27,   {249, 462}, turned(25, Off, {384, 494}),               {45, {336, 509}},    {333, 543}, {345, 484}, {402, 444}},
    {"Hair_Comb24",      43,    kPanel,     28,   {254, 453}, kParkArrow,                                {},                  kStay,      kStay,      kStay,      kNoCheer,            inviteBandTurned<5, -10>},
    {"Hair_Comb25",      0,     44,         29,   {251, 450}, turned(-25, On, {203, 402}),               {-45, {210, 384}},   {254, 455}, {244, 393}, {180, 354}, kCheer,              frontViewParkBand},
    {"pin invitation A", 45,    kPanel,     30,   kStay,      kParkArrow,                                {},                  kStay,      kStay,      kStay,      kCheer,              invitePinTurned<6, 90>},
    {"Hair_Comb26",      0,     46,         31,   kStay,      at({434, 325}),                            {kSame, {492, 355}}, {485, 371}, {475, 315}, {419, 253}, kCheer,              readyPin},
    {"pin invitation B", 47,    kPanel,     32,   kStay,      kParkArrow,                                {},                  kStay,      kStay,      kStay,      kCheer,              invitePin<7>},
    {"Hair_Comb27",      0,     48,         33,   kStay,      kKeepArrow,                                {},                  kStay,      kStay,      kStay,      kCheer,              readyPinThenBackView},
    {"Hair_Comb28",      0,     kKeepValue, 34,   kStay,      turned(25, Off, {277, 396}),               {45, {259, 385}},    {226, 445}, {237, 378}, {294, 353}, kNoBurst | kNoCheer, backView},
    {"Hair_Comb29",      49,    50,         35,   kStay,      turned(0, On, {459, 606}),                 {-25, {473, 603}},   {529, 634}, {497, 592}, {427, 578}},
    {"Hair_Comb30",      51,    52,         37,   kStay,      turned(0, On, {371, 365}),                 {-25, {394, 354}},   {438, 396}, {399, 335}, {329, 331}},
    {"final entry",      53,    kPanel,     39,   kStay,      kShrinkArrow,                              {},                  kStay,      kStay,      kStay,      kNoBurst | kNoCheer, sprayNext},
};
// Differs from the other characters in what follows: Hair_Comb3 sets image 8 itself instead of
// keeping the last one played, which is 7.
constexpr Prelude kPreludes5[] = {{1, {2, 3, 4}, {323, 426}, 0.9f}, {3, {5, 6, 7}, {493, 426}, 0.9f}};
// Here the stages run from 1 to 7 in the order of play. The bands go on after 0.2 s and the pins
// after a full second. Stage 4 leads to Hair_Comb19, which waits for a tap before the strokes
// continue with Hair_Comb20; the other six lead to steps that go on without one.
constexpr ToolStage kTools5[] = {
    {1, Tool::RubberBand, {217, 257, 197, 237}, {237, 217}, "Hair_Comb8",  0.2f},
    {2, Tool::RubberBand, {500, 540, 197, 237}, {520, 217}, "Hair_Comb13", 0.2f},
    {3, Tool::HairPin,    {328, 368, 580, 620}, {348, 600}, "Hair_Comb15", 1},
    {4, Tool::RubberBand, {180, 222, 240, 280}, {197, 243}, "Hair_Comb19", 0.2f},
    {5, Tool::RubberBand, {367, 407, 163, 203}, {387, 183}, "Hair_Comb25", 0.2f},
    {6, Tool::HairPin,    {497, 537, 602, 642}, {517, 622}, "Hair_Comb26", 1},
    {7, Tool::HairPin,    {211, 251, 621, 661}, {231, 641}, "Hair_Comb27", 1},
};
// clang-format on

// Character 5's front view, the spa's girl: body, ears and face at the screen scale, the features at
// the width scale, the blinking eyelids and the lips at the screen scale again.
// clang-format off
constexpr FacePart kFrontParts5[] = {
//   layer part                                   width scale  blinks
    {0,   {"char%d_body.png", {357, 269}},         false},
    {0,   SpaLayout::kEarLeft,                    false},
    {0,   SpaLayout::kEarRight,                   false},
    {0,   SpaLayout::kFace,                       false},
    {1,   SpaLayout::kEyebrowLeft,                true},
    {1,   SpaLayout::kEyebrowRight,               true},
    {1,   SpaLayout::kEyeWhiteLeft,               true},
    {1,   SpaLayout::kEyeWhiteRight,              true},
    {1,   SpaLayout::kEyeballLeft,                true},
    {1,   SpaLayout::kEyeballRight,               true},
    {1,   SpaLayout::kEyelidLeft,                 false,       &SpaLayout::kBlinkLeft},
    {1,   SpaLayout::kEyelidRight,                false,       &SpaLayout::kBlinkRight},
    {1,   SpaLayout::kLips,                       false},
};
// clang-format on
constexpr FrontView kFrontView5{.backHair = "char%d_back_hair.png",
                                .backHairAt = {358, 428},
                                .layerOffset = {20, -30},
                                .parts = kFrontParts5};

constexpr const char* kClipSound = "pink bow hair pin drag sound.ogg";
// The %d is a placeholder for the character's number, so one pattern serves all five styles.
constexpr const char* kBodyImage = "char%d_body_back.png";
constexpr Point kBody{384, 417};
constexpr Point kSprayPlace{392, 220};
// For the two styles with a hair pin, characters 4 and 5, whose spray stands 68 units further
// right than kSprayPlace at the same height.
constexpr Point kFourButtonSpray{460, 220};
// An empty area: the right edge is below the left one and the top below the bottom, so no point
// can lie within it. Characters 1, 2 and 3 use it together with a null tapNext, as they have no
// row that waits for a tap; with a real area they would need a next step too.
constexpr Bounds kNoTap{0, -1, 0, -1};

// The order is part of the contract: styleOf takes character n from place n - 1, so entries may
// not be reordered, and a sixth one also needs the limit there raised. The band and front view
// pointers refer to constants that live as long as the program. Character 2 is the one with a band
// plan and has no tool stages; its plan names Hair_Comb8 as the next step, which takes up the
// strokes again after the seven bands.
const CharacterStyle kStyles[] = {
    {.character = 1,
     .analyticsName = "HAirDesign1",
     .bodyImage = kBodyImage,
     .hairPrefix = "Hair_Design1_",
     .strokeBound = 40,
     .resetBound = 44,
     .hairStart = {317, 439},
     .bodyAt = kBody,
     .hasHairPin = false,
     .firstTool = Tool::RubberBand,
     .panelStage = -1,
     .sprayPlace = kSprayPlace,
     .sprayArrival = kSprayPlace,
     .bandHint = true,
     .bandMoverTurn = 0,
     .bandMoverFlipped = false,
     .placedBandScale = {},
     .clipSound = kClipSound,
     .tapTarget = kNoTap,
     .tapNext = nullptr,
     .steps = kSteps1,
     .preludes = kPreludes1,
     .toolStages = kTools1,
     .bands = nullptr,
     .frontView = nullptr},
    {.character = 2,
     .analyticsName = "HAirDesign2",
     .bodyImage = kBodyImage,
     .hairPrefix = "Hair_Design2_",
     .strokeBound = 40,
     .resetBound = 44,
     .hairStart = {382, 598},
     .bodyAt = kBody,
     .hasHairPin = false,
     .firstTool = Tool::RubberBand,
     .panelStage = -1,
     .sprayPlace = kSprayPlace,
     .sprayArrival = kSprayPlace,
     .bandHint = true,
     .bandMoverTurn = 20,
     .bandMoverFlipped = true,
     .placedBandScale = {},
     .clipSound = kClipSound,
     .tapTarget = kNoTap,
     .tapNext = nullptr,
     .steps = kSteps2,
     .preludes = kPreludes2,
     .toolStages = {},
     .bands = &kBands2,
     .frontView = nullptr},
    {.character = 3,
     .analyticsName = "HAirDesign3",
     .bodyImage = kBodyImage,
     .hairPrefix = "Hair_Design3_",
     .strokeBound = 40,
     .resetBound = 44,
     .hairStart = {437, 441},
     .bodyAt = kBody,
     .hasHairPin = false,
     .firstTool = Tool::RubberBand,
     .panelStage = -1,
     .sprayPlace = kSprayPlace,
     .sprayArrival = {422, 220},
     .bandHint = false,
     .bandMoverTurn = 0,
     .bandMoverFlipped = false,
     .placedBandScale = {},
     .clipSound = kClipSound,
     .tapTarget = kNoTap,
     .tapNext = nullptr,
     .steps = kSteps3,
     .preludes = kPreludes3,
     .toolStages = kTools3,
     .bands = nullptr,
     .frontView = nullptr},
    {.character = 4,
     .analyticsName = "HAirDesign4",
     .bodyImage = kBodyImage,
     .hairPrefix = "Hair_Design4_",
     .strokeBound = 40,
     .resetBound = 44,
     .hairStart = {269, 640},
     .bodyAt = kBody,
     .hasHairPin = true,
     .firstTool = Tool::HairPin,
     .panelStage = 3,
     .sprayPlace = kFourButtonSpray,
     .sprayArrival = kFourButtonSpray,
     .bandHint = true,
     .bandMoverTurn = -10,
     .bandMoverFlipped = false,
     .placedBandScale = {},
     .clipSound = kClipSound,
     .tapTarget = {314, 463, 746, 841},
     .tapNext = "Hair_Comb11",
     .steps = kSteps4,
     .preludes = kPreludes4,
     .toolStages = kTools4,
     .bands = nullptr,
     .frontView = nullptr},
    {.character = 5,
     .analyticsName = "HAirDesign5",
     .bodyImage = kBodyImage,
     .hairPrefix = "Hair_Design5_",
     .strokeBound = 56,
     .resetBound = 50,
     .hairStart = {251, 450},
     .bodyAt = {384, 419},
     .hasHairPin = true,
     .firstTool = Tool::RubberBand,
     .panelStage = -1,
     .sprayPlace = kFourButtonSpray,
     .sprayArrival = kFourButtonSpray,
     .bandHint = true,
     .bandMoverTurn = -10,
     .bandMoverFlipped = false,
     .placedBandScale = 0.7f,
     .clipSound = "Chaimes_EF 1.ogg",
     .tapTarget = {300, 485, 740, 850},
     .tapNext = "Hair_Comb20",
     .steps = kSteps5,
     .preludes = kPreludes5,
     .toolStages = kTools5,
     .bands = nullptr,
     .frontView = &kFrontView5},
};

}  // namespace

// Returns a reference into the constant table, so the caller owns nothing and may keep it for the
// whole run.
const CharacterStyle& styleOf(int character) {
    // Numbers outside 1 to 5 fall back to the first style instead of reading past the table: 3
    // gives place 2, while 0, -1 and 6 give place 0. A wrong number therefore shows up as
    // character 1's style and not as an error.
    return kStyles[character >= 1 && character <= 5 ? character - 1 : 0];
}

}  // namespace HairStyle
