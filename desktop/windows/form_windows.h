#pragma once

// The window of each form the game shows, found by form: the one index the
// parts of the windows (their places, their zoom, their keys) share, so that
// none of them needs the whole set of windows to find one.

#include <QPointer>

#include <array>
#include <cstddef>

#include "desktop/windows/form_window.h"
#include "shell/game.h"

namespace tt {

inline constexpr std::array<FormId, kFormCount> kAllForms{FormId::Main, FormId::Play, FormId::GX,
                                                          FormId::Settings, FormId::Say};

class FormWindows {
public:
    // The window of a form, or nullptr while the game does not show it.
    FormWindow* window(FormId form) const { return windows_[index(form)].data(); }
    // Where the window of a form is kept, for the set that makes them.
    QPointer<FormWindow>& slot(FormId form) { return windows_[index(form)]; }

private:
    static std::size_t index(FormId form) { return static_cast<std::size_t>(form); }

    std::array<QPointer<FormWindow>, kFormCount> windows_{};
};

}  // namespace tt
