#pragma once
// What the game tells the hosts about itself: the name of its folder in the user's data folder and the
// window size in points that its screens are laid out for.

namespace GameIdentity {

inline constexpr const char* kDataFolderName = "curlwick";
inline constexpr int kDesignWidth = 320;
inline constexpr int kDesignHeight = 480;

}  // namespace GameIdentity
