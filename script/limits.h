#pragma once

// The ranges of the game's settings, written once for every front end and
// the driver.

namespace tt {

// The period of the one clock, in milliseconds (`--clock-ms`, `clock`).
inline constexpr int kShortestClockMs = 1;
inline constexpr int kLongestClockMs = 20;

// The whole zoom of the windows (`--zoom`, the zoom keys, the page).
inline constexpr int kLowestZoom = 1;
inline constexpr int kHighestZoom = 6;

}  // namespace tt
