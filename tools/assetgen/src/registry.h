// The list of images the generator writes: name, pixel size, a few words and a painter.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// Paints an image of w x h pixels; the surface starts fully transparent.
using Painter = std::function<void(cairo_t* cr, int w, int h)>;
/// Paints in design-grid coordinates (768 x 1024, y up), as the sprite will sit on screen.
using DesignPainter = std::function<void(cairo_t* cr)>;

/// One image to write.
struct ImageRecipe {
    std::string name;  ///< exact asset file name
    int width = 0;
    int height = 0;
    std::string what;  ///< a few words for the manifest
    Painter paint;
};

/// A point on the 768 x 1024 design grid.
struct Pt {
    double x = 0, y = 0;
};
/// An axis-aligned box on the design grid.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Collects the image recipes of every art module.
class Registry {
  public:
    /// Adds an image painted in its own pixel space (y down).
    void add(std::string name, int w, int h, std::string what, Painter paint);
    /// Adds an image of a sprite placed at pos with the given anchor at full grid scale, sized to
    /// cover the design box, and painted in design coordinates so separate parts line up.
    void addPlaced(std::string name, Pt pos, Pt anchor, Box cover, std::string what, DesignPainter paint);
    /// Every image, in registration order.
    const std::vector<ImageRecipe>& images() const { return images_; }

  private:
    std::vector<ImageRecipe> images_;
};

/// Each art module registers its images.
void registerScreens(Registry& r);
void registerCharacters(Registry& r);
void registerSpa(Registry& r);
void registerStyling(Registry& r);
void registerPortrait(Registry& r);
void registerMiniGames(Registry& r);

}  // namespace assetgen
