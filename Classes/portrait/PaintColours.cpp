/*
 * Looks up a pen colour by its 1-based number in a fixed table.
 */
#include "portrait/PaintColours.h"

#include <array>

#include "easel/log.h"

namespace PaintColours {

namespace {

constexpr std::array<easel::Color3B, kCount> kTable = {{
    {0, 0, 0},     {255, 255, 255}, {132, 130, 132}, {206, 0, 0},   {123, 0, 0},   {255, 101, 165},
    {0, 121, 255}, {0, 19, 255},    {81, 0, 255},    {148, 0, 255}, {255, 0, 255}, {255, 121, 255},
    {0, 199, 255}, {139, 239, 255}, {99, 255, 188},  {0, 255, 41},  {24, 190, 8},  {0, 108, 24},
    {255, 0, 0},   {255, 121, 0},   {255, 182, 0},   {255, 223, 0}, {255, 255, 0}, {231, 255, 0},
}};

}  // namespace

easel::Color3B at(int index) {
    // Both ends are valid, so 1 and 24 pass while 0 and 25 log and give white.
    if (index < 1 || index > kCount) {
        easel::log("paint: colour %d is not in the table, drawing white", index);
        return easel::Color3B::WHITE;
    }
    // Numbers start at 1 and the array at 0: colour 4 reads entry 3, {206, 0, 0}.
    return kTable[static_cast<size_t>(index - 1)];
}

}  // namespace PaintColours
