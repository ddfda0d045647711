/*
 * Builds the play field's View menu from the kViewItems table. Each action's text carries its
 * current key after a tab. Each action is refreshed from the pause, zoom, fullscreen and notes
 * state every time the menu is about to show. Choosing an item hands its front-end key to
 * WindowKeys or flips one of the two stored choices.
 */
#include "desktop/windows/view_menu.h"

#include <QMenuBar>

#include "desktop/paint/control_style.h"
#include "desktop/windows/field_notes.h"
#include "desktop/windows/form_window.h"
#include "desktop/windows/game_pause.h"
#include "desktop/keys/key_labels.h"
#include "desktop/windows/window_keys.h"
#include "desktop/windows/zoom_control.h"

namespace tt {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The key is shown after a tab, in the menu's column of keys, without
// being a shortcut of the menu's: the windows' key handling stays the one
// place a key is read.
QString itemText(const ViewItem& item, const KeyBindings& bindings) {
    QString text = toQString(item.text);
    // A bound item shows the key at index 0 of its action's bindings, so a rebinding shows the
    // next time the menu opens; otherwise the fixed key, such as F2 for Controls.
    const QString key = item.boundTo ? keyLabel(bindings.key(*item.boundTo, 0)) : toQString(item.key);
    if (!key.isEmpty()) text += QLatin1Char('\t') + key;
    return text;
}

// Whether an item is ticked, or can be chosen, as the menu opens.
void refresh(QAction& action, const ViewItem& item, const FormWindow& play, const WindowKeys& keys,
             const GamePause& pause, const FieldNotes& notes) {
    action.setText(itemText(item, keys.bindings()));
    switch (item.choice) {
    case ViewChoice::PauseInBackground: action.setChecked(pause.pauseInBackground()); return;
    case ViewChoice::KeepSessions: action.setChecked(keys.keepSessions()); return;
    case ViewChoice::None: break;
    }
    // Screenshot, Controls and the fit zoom are neither ticked nor disabled here.
    if (!item.does) return;
    switch (*item.does) {
    case FrontEndKey::FullScreen: action.setChecked(play.fullScreen()); break;
    case FrontEndKey::Pause: action.setChecked(pause.paused()); break;
    case FrontEndKey::KeysPanel: action.setChecked(notes.overlay().keysPanel); break;
    case FrontEndKey::ZoomIn: action.setEnabled(keys.zoom().canZoomIn()); break;
    case FrontEndKey::ZoomOut: action.setEnabled(keys.zoom().canZoomOut()); break;
    default: break;
    }
}

}  // namespace

void addViewMenu(FormWindow& play, WindowKeys& keys, GamePause& pause, const FieldNotes& notes) {
    QMenu* menu = play.menuBar()->addMenu(QStringLiteral("&View"));
    menu->setObjectName(QStringLiteral("mnuView"));
    menu->setStyle(&ControlStyle::instance());
    menu->setFont(play.menuBar()->font());
    for (const ViewItem& item : kViewItems) {
        // An item with empty text, like ViewItem{}, becomes a separator and gets no action.
        if (item.text.empty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(itemText(item, keys.bindings()));
        // "Zoom &In" becomes the object name "ZoomIn".
        action->setObjectName(toQString(item.text).remove(QLatin1Char('&')).remove(QLatin1Char(' ')));
        action->setCheckable(item.checkable);
        QObject::connect(menu, &QMenu::aboutToShow, action,
                         [action, &item, &play, &keys, &pause, &notes] {
                             refresh(*action, item, play, keys, pause, notes);
                         });
        QObject::connect(action, &QAction::triggered, action, [&item, &keys, &pause] {
            if (item.does) keys.act(*item.does);
            // The choices flip from their stored value, not from the action's checked state.
            if (item.choice == ViewChoice::PauseInBackground) pause.setPauseInBackground(!pause.pauseInBackground());
            if (item.choice == ViewChoice::KeepSessions) keys.setKeepSessions(!keys.keepSessions());
        });
    }
}

}  // namespace tt
