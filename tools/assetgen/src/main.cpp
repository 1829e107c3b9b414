// assetgen: writes every image of the game into an asset folder, plus a manifest and contact sheets.
//   assetgen images OUT_DIR MANIFEST.tsv      paint all images
//   assetgen sheet ASSET_DIR SHEET_PREFIX     contact sheets of every PNG in ASSET_DIR
//   assetgen preview ASSET_DIR LAYOUT OUT.png  one screen composed from a layout file
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draw.h"
#include "registry.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

bool paintImage(const ImageRecipe& recipe, const fs::path& out) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
    cairo_t* cr = cairo_create(surface);
    recipe.paint(cr, recipe.width, recipe.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "assetgen: cannot write " << out << ": " << cairo_status_to_string(status) << "\n";
        return false;
    }
    return true;
}

int writeImages(const fs::path& outDir, const fs::path& manifestPath) {
    Registry registry;
    registerScreens(registry);
    registerCharacters(registry);
    registerSpa(registry);
    registerStyling(registry);
    registerPortrait(registry);
    registerMiniGames(registry);

    std::vector<const ImageRecipe*> recipes;
    std::set<std::string> seen;
    for (const ImageRecipe& recipe : registry.images()) {
        if (!seen.insert(recipe.name).second) {
            std::cerr << "assetgen: image registered twice: " << recipe.name << "\n";
            return 1;
        }
        recipes.push_back(&recipe);
    }
    std::sort(recipes.begin(), recipes.end(), [](auto* a, auto* b) { return a->name < b->name; });

    fs::create_directories(outDir);
    std::ofstream manifest(manifestPath);
    manifest << "# name\twidth\theight\twhat it shows (written by tools/assetgen; do not edit)\n";
    int failures = 0;
    for (const ImageRecipe* recipe : recipes) {
        if (!paintImage(*recipe, outDir / recipe->name)) ++failures;
        manifest << recipe->name << '\t' << recipe->width << '\t' << recipe->height << '\t' << recipe->what
                 << '\n';
    }
    std::cout << "assetgen: wrote " << recipes.size() - failures << " images to " << outDir.string() << "\n";
    return failures ? 1 : 0;
}

// Contact sheets: pages of thumbnails on a checkerboard, each labelled with its file name.
int writeSheets(const fs::path& assetDir, const std::string& prefix) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(assetDir))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    const int cols = 8, rows = 6, cellW = 240, cellH = 250, thumbW = 228, thumbH = 200;
    const size_t perPage = cols * rows;
    int page = 0;
    for (size_t first = 0; first < files.size(); first += perPage, ++page) {
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
        cairo_t* cr = cairo_create(sheet);
        source(cr, hex(0x303040));
        cairo_paint(cr);
        for (size_t i = first; i < std::min(files.size(), first + perPage); ++i) {
            int cx = static_cast<int>((i - first) % cols) * cellW,
                cy = static_cast<int>((i - first) / cols) * cellH;
            for (int ty = 0; ty < thumbH; ty += 12)
                for (int tx = 0; tx < thumbW; tx += 12) {
                    cairo_rectangle(cr, cx + 6 + tx, cy + 4 + ty, std::min(12, thumbW - tx),
                                    std::min(12, thumbH - ty));
                    fill(cr, ((tx + ty) / 12) % 2 ? hex(0xbbbbbb) : hex(0x888888));
                }
            cairo_surface_t* img = cairo_image_surface_create_from_png(files[i].c_str());
            if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
                int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
                double s = std::min(1.0, std::min(double(thumbW) / w, double(thumbH) / h));
                cairo_save(cr);
                cairo_translate(cr, cx + 6 + (thumbW - w * s) / 2, cy + 4 + (thumbH - h * s) / 2);
                cairo_scale(cr, s, s);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
                TextStyle small{.family = "DejaVu Sans",
                                .size = 12,
                                .bold = false,
                                .fill = hex(0xffffff),
                                .maxWidth = cellW - 8.0};
                drawText(cr, std::to_string(w) + "x" + std::to_string(h), cx + cellW / 2.0, cy + 238, small);
            }
            cairo_surface_destroy(img);
            TextStyle label{.family = "DejaVu Sans",
                            .size = 14,
                            .bold = true,
                            .fill = hex(0xffffa0),
                            .maxWidth = cellW - 8.0};
            drawText(cr, files[i].filename().string(), cx + cellW / 2.0, cy + 218, label);
        }
        cairo_destroy(cr);
        char name[32];
        std::snprintf(name, sizeof name, "-%02d.png", page + 1);
        cairo_surface_write_to_png(sheet, (prefix + name).c_str());
        cairo_surface_destroy(sheet);
    }
    std::cout << "assetgen: " << page << " contact sheet pages for " << files.size() << " images at "
              << prefix << "-NN.png\n";
    return 0;
}

// Screen previews: sprites placed on the 768 x 1024 grid as the game places them, so the parts of a
// screen can be checked together. Each line of the layout file: NAME X Y [AX AY [SCALE [ROT]]]
// (NAME may contain spaces when quoted with |...|).
int composeScreen(const fs::path& assetDir, const fs::path& layout, const fs::path& out) {
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 768, 1024);
    cairo_t* cr = cairo_create(screen);
    source(cr, hex(0x777777));
    cairo_paint(cr);
    std::ifstream in(layout);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::string name;
        size_t rest = 0;
        if (line[0] == '|') {
            size_t end = line.find('|', 1);
            name = line.substr(1, end - 1);
            rest = end + 1;
        } else {
            rest = line.find(' ');
            name = line.substr(0, rest);
        }
        double v[6] = {0, 0, 0.5, 0.5, 1, 0};
        std::istringstream nums(line.substr(rest));
        for (double& x : v)
            if (!(nums >> x)) break;
        cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir / name).c_str());
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "assetgen: preview misses " << name << "\n";
            cairo_surface_destroy(img);
            continue;
        }
        int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        cairo_save(cr);
        cairo_translate(cr, v[0], 1024 - v[1]);
        cairo_rotate(cr, v[5] * M_PI / 180);
        cairo_scale(cr, v[4], v[4]);
        cairo_set_source_surface(cr, img, -v[2] * w, -(1 - v[3]) * h);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(screen, out.c_str());
    cairo_surface_destroy(screen);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "images") return writeImages(args[1], args[2]);
    if (args.size() == 3 && args[0] == "sheet") return writeSheets(args[1], args[2]);
    if (args.size() == 4 && args[0] == "preview") return composeScreen(args[1], args[2], args[3]);
    std::cerr << "usage: assetgen images OUT_DIR MANIFEST.tsv | sheet ASSET_DIR PREFIX | preview ASSET_DIR "
                 "LAYOUT OUT\n";
    return 2;
}
