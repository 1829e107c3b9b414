/*
 * Gives registerPortrait and registerMiniGames empty bodies, so calling them registers nothing.
 */
#include "registry.h"
namespace assetgen {



void registerPortrait(Registry&) {}
void registerMiniGames(Registry&) {}
}
