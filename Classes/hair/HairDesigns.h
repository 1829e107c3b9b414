/*
 * Gives each character's styling scene a screen class of its own, which only supplies a name and a
 * style table; the behaviour comes from HairStyleScene.
 */
#pragma once
// The five hair styling scenes, one per character, on the shared styling scene.

#include "hair/HairStyleScene.h"
#include "shell/ScreenDirectory.h"

class HairDesign1 : public Screen<HairDesign1, HairStyleScene> {
  public:
    // Screen names are indexed from 0 but styles from 1, so character 1 pairs kHairDesign[0] with
    // styleOf(1). The same offset of one holds in the classes below.
    static constexpr const char* kClassName = ScreenName::kHairDesign[0];
    HairDesign1() : Screen(HairStyle::styleOf(1)) {}
};

class HairDesign2 : public Screen<HairDesign2, HairStyleScene> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[1];
    HairDesign2() : Screen(HairStyle::styleOf(2)) {}
};

class HairDesign3 : public Screen<HairDesign3, HairStyleScene> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[2];
    HairDesign3() : Screen(HairStyle::styleOf(3)) {}
};

class HairDesign4 : public Screen<HairDesign4, HairStyleScene> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[3];
    HairDesign4() : Screen(HairStyle::styleOf(4)) {}
};

class HairDesign5 : public Screen<HairDesign5, HairStyleScene> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[4];
    HairDesign5() : Screen(HairStyle::styleOf(5)) {}
};
