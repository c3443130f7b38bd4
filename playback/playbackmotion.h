#pragma once

// How long the player screens' animated changes last, in milliseconds; 0 is no
// animation. One place for the platform's default animation, which both
// screens use for their automatic hiding.
namespace PlaybackMotion {
inline constexpr int none = 0;
inline constexpr int platformDefault = 350; // ease-in-out
inline constexpr int liveSlide = 180;       // the live screen's ease-in-out
inline constexpr int playerToggle = 200;    // a click on the player's video
} // namespace PlaybackMotion
