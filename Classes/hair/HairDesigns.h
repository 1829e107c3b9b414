#pragma once
// The five hair styling scenes, one per character, on the shared styling scene.

#include "hair/HairStyleScene.h"
#include "shell/ScreenDirectory.h"

class HairDesign1 : public HairStyleScene<HairDesign1> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[0];
    static constexpr int kCharacter = 1;
};

class HairDesign2 : public HairStyleScene<HairDesign2> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[1];
    static constexpr int kCharacter = 2;
};

class HairDesign3 : public HairStyleScene<HairDesign3> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[2];
    static constexpr int kCharacter = 3;
};

class HairDesign4 : public HairStyleScene<HairDesign4> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[3];
    static constexpr int kCharacter = 4;
};

class HairDesign5 : public HairStyleScene<HairDesign5> {
  public:
    static constexpr const char* kClassName = ScreenName::kHairDesign[4];
    static constexpr int kCharacter = 5;
};

extern template class HairStyleScene<HairDesign1>;
extern template class HairStyleScene<HairDesign2>;
extern template class HairStyleScene<HairDesign3>;
extern template class HairStyleScene<HairDesign4>;
extern template class HairStyleScene<HairDesign5>;
