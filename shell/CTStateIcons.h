// The main window's state icons: the pictures of its image list, by the index its state images
// and the player's image draw.
#pragma once

class TImageList;

/// A data source that does not cover the shown time, or no routing result yet.
inline constexpr int kIconWarning = 0;
/// A source that holds at the shown time, a routing result, a sync that runs.
inline constexpr int kIconOn = 1;
/// The player's states.
inline constexpr int kIconPlaying = 19;
inline constexpr int kIconPaused = 20;
inline constexpr int kIconFollowing = 21;

/// Fills icons with a picture of 16 x 16 pixels for each index up to kIconFollowing; the
/// indices no state uses hold an empty picture, so that each picture keeps its index.
void FillStateIcons(TImageList& icons);
