#pragma once

// Whether windows can open at all, asked before the toolkit starts: given a
// platform it does not have, or an X display or a Wayland compositor that
// is not there, it would abort with a long story instead of a plain line.

#include <string>

namespace tt {

// Why no window can open, or an empty string when one may. Looks at
// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
std::string windowSystemProblem();

}  // namespace tt
