#include "desktop/windows/window_set.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/windows/lost_windows.h"
#include "desktop/files/preferences.h"
#include "desktop/windows/play_together_item.h"
#include "desktop/windows/view_menu.h"
#include "desktop/windows/window_placement.h"

namespace tt {
namespace {

// How long the focus may be with no window of the game's before the player
// counts as gone to another program.
constexpr int kAwayDelayMs = 300;
// How long the start screen must stay the active window before the windows
// of the play are brought back over it: an activation on its way to another
// window is not the player's.
constexpr int kSettleDelayMs = 100;

bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

}  // namespace

WindowSet::WindowSet(Game& game, int zoom)
    : game_(game), zoom_(windows_, places_, zoom), keys_(game, windows_, zoom_, playerInput_, pause_, notes_) {
    qApp->installEventFilter(this);
    playerInput_.afterInput([this] { sync(); });
    awayDelay_.setSingleShot(true);
    awayDelay_.setInterval(kAwayDelayMs);
    connect(&awayDelay_, &QTimer::timeout, this, &WindowSet::checkAway);
    mainActivated_.setSingleShot(true);
    mainActivated_.setInterval(kSettleDelayMs);
    connect(&mainActivated_, &QTimer::timeout, this, [this] {
        const FormWindow* main = window(FormId::Main);
        if (main && main->isActiveWindow() && !game_.takesInput(FormId::Main)) bringPlayForward();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            awayDelay_.start();
            return;
        }
        awayDelay_.stop();
        checkAway();
    });
    lostWindows_ = std::make_unique<LostWindows>([this](WId native) {
        for (FormId form : kAllForms) {
            const FormWindow* shown = window(form);
            if (!shown || shown->internalWinId() != native) continue;
            // Handled once the display's event is over.
            QMetaObject::invokeMethod(this, [this, form] { lostFromOutside(form); },
                                      Qt::QueuedConnection);
        }
    });
}

WindowSet::~WindowSet() {
    qApp->removeEventFilter(this);
    for (FormId form : kAllForms) delete windows_.window(form);
}

FormWindow* WindowSet::window(FormId form) const {
    return windows_.window(form);
}

FormWindow* WindowSet::create(FormId form) {
    auto* window = new FormWindow(game_, form, zoom_.zoom(), &playerInput_);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setTitleTail(titleTail_);
    if (form == FormId::Main && playTogether_) addPlayTogetherItem(*window, playTogether_);
    if (form == FormId::Play) {
        window->setOverlay(&notes_.overlay());
        addViewMenu(*window, keys_, pause_, notes_);
    }
    // After SAY the keys go back to the play field; a click on the box
    // brings them back to it.
    if (form == FormId::Say)
        connect(window->button("cmdSay"), &QPushButton::clicked, this,
                &WindowSet::sayTaken, Qt::QueuedConnection);
    windows_.slot(form) = window;
    return window;
}

void WindowSet::setTitleTail(const QString& tail) {
    titleTail_ = tail;
    for (FormId form : kAllForms)
        if (FormWindow* shown = window(form)) shown->setTitleTail(tail);
}

void WindowSet::remember(Preferences* preferences) {
    preferences_ = preferences;
    if (preferences_ && programPlacesWindows()) places_.rememberPlayField(preferences_->playFieldCorner());
    keys_.remember(preferences);
    pause_.remember(preferences);
    zoom_.remember(preferences);
}

// Where the player left the play field, for its next opening in this run
// and the next, where the program may place windows at all.
void WindowSet::keepPlayFieldPlace(const FormWindow& play) {
    if (!preferences_ || !programPlacesWindows() || play.fullScreen() || !play.isVisible()) return;
    const QPoint corner = play.frameGeometry().topLeft();
    preferences_->setPlayFieldCorner(corner);
    places_.rememberPlayField(corner);
}

void WindowSet::sayTaken() {
    FormWindow* play = window(FormId::Play);
    if (!play || !play->isVisible() || !game_.takesInput(FormId::Play)) return;
    play->activateWindow();
    play->clientArea()->setFocus(Qt::OtherFocusReason);
}

// A play field opens fullscreen if the player left it so.
void WindowSet::playFieldShown(FormWindow& play) {
    if (preferences_ && preferences_->fullScreen() && !play.fullScreen()) zoom_.toggleFullScreen();
}

void WindowSet::checkAway() {
    const FormWindow* play = window(FormId::Play);
    const bool minimised = play && play->isMinimized();
    const bool elsewhere = QGuiApplication::applicationState() != Qt::ApplicationActive;
    pause_.setAway(minimised || (elsewhere && !awayDelay_.isActive()));
}

void WindowSet::destroy(FormId form) {
    auto& window = windows_.slot(form);
    if (!window) return;
    if (form == FormId::Play) {
        keepPlayFieldPlace(*window);
        places_.releaseFromPlayField(zoom_.zoom());
    }
    places_.forget(form);
    window->hide();
    // The window may be in the middle of one of its own events.
    window->deleteLater();
    window = nullptr;
}

void WindowSet::sync() {
    if (game_.ended()) {
        for (FormId form : kAllForms) destroy(form);
        if (!endReported_) {
            endReported_ = true;
            if (ended_) ended_();
        }
        return;
    }
    // The play field is placed before the say window it opens.
    static constexpr std::array<FormId, kFormCount> kShowOrder{
        FormId::Main, FormId::Play, FormId::Say, FormId::Settings, FormId::GX};
    for (FormId form : kShowOrder) {
        switch (game_.state(form)) {
        case FormState::Unloaded: destroy(form); break;
        case FormState::Hidden:
            if (FormWindow* shown = window(form)) {
                if (form == FormId::Play) keepPlayFieldPlace(*shown);
                shown->hide();
                shown->syncFromGame();
            }
            break;
        case FormState::Shown: {
            FormWindow* shown = window(form);
            const bool fresh = !shown;
            if (fresh) shown = create(form);
            shown->syncFromGame();
            if (!shown->isVisible() && !places_.withheld(form)) {
                if (fresh) {
                    places_.placeNew(*shown, zoom_.zoom());
                    places_.followFullScreen(*shown, zoom_.zoom());
                }
                if (!places_.withheld(form)) {
                    shown->show();
                    shown->focusFirstControl();
                    if (form == FormId::Play && fresh) playFieldShown(*shown);
                }
            }
            if (form == FormId::Play && !keysPanelOffered_) {
                keysPanelOffered_ = true;
                pause_.waitForFirstKey();
            }
            break;
        }
        }
    }
    // Closing the play field ends its pause.
    if (pause_.paused() && game_.state(FormId::Play) != FormState::Shown) pause_.setPaused(false);
    activateModal();
    if (const bool moving = showsMotion(); moving != showedMotion_) {
        showedMotion_ = moving;
        if (motionShown_) motionShown_(moving);
    }
}

// The start screen and the say window change only at the player's input.
bool WindowSet::showsMotion() const {
    for (FormId form : {FormId::Play, FormId::Settings}) {
        const FormWindow* shown = window(form);
        if (shown && shown->isVisible() && !shown->isMinimized()) return true;
    }
    return false;
}

// A form that has just become modal comes to the front with the focus; when
// the last modal show ends, the start screen has it again.
void WindowSet::activateModal() {
    const std::optional<FormId> modal = game_.modalForm();
    if (modal == activeModal_) return;
    activeModal_ = modal;
    FormWindow* shown = window(modal.value_or(FormId::Main));
    if (!shown || !shown->isVisible()) return;
    shown->raise();
    shown->activateWindow();
}

std::optional<FormId> WindowSet::formOfWidget(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return std::nullopt;
    const QWidget* top = widget->window();
    for (FormId form : kAllForms)
        if (window(form) == top) return form;
    return std::nullopt;
}

// A blocked window the player clicks or activates (the window manager
// raises it then) goes back under the windows of the play, the say and
// settings windows included, and the modal one has the keys, as a modal
// dialog does.
void WindowSet::bringPlayForward() {
    const auto modal = game_.modalForm();
    if (!modal || !window(*modal)) return;
    for (FormId form : {FormId::Play, FormId::Say, FormId::Settings}) {
        FormWindow* shown = window(form);
        if (form != *modal && shown && shown->isVisible()) shown->raise();
    }
    window(*modal)->raise();
    window(*modal)->activateWindow();
}

bool WindowSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && watched == window(FormId::Play)) {
        checkAway();
        return false;
    }
    // The window manager raises the start screen as it activates it (a
    // click on its frame reaches only the window manager).
    if (event->type() == QEvent::WindowActivate && watched == window(FormId::Main)) {
        mainActivated_.start();
        return false;
    }
    if (!isInputEvent(event->type())) return false;
    const std::optional<FormId> form = formOfWidget(watched);
    if (!form) return false;
    // The windows' own keys work on every window, blocked or not; a key
    // for the game goes on to it, which decides whether the form takes it.
    // Only the controls' own keys are kept from a blocked form.
    if (event->type() == QEvent::KeyPress) {
        const bool clientArea = watched->objectName() == QLatin1String("clientArea");
        const KeyFocus focus = clientArea ? KeyFocus::ClientArea
                               : qobject_cast<QLineEdit*>(watched) ? KeyFocus::TextBox
                                                                   : KeyFocus::Control;
        if (keys_.pressed(*form, static_cast<const QKeyEvent&>(*event), focus)) return true;
        if (clientArea) return false;
    }
    if (game_.takesInput(*form)) return false;
    if (event->type() == QEvent::MouseButtonPress) bringPlayForward();
    return true;
}

void WindowSet::lostFromOutside(FormId form) {
    auto& lost = windows_.slot(form);
    if (!lost) return;
    // The widget outlives its native window only until the event loop is
    // back, and is never shown again.
    if (form == FormId::Play) places_.releaseFromPlayField(zoom_.zoom());
    places_.forget(form);
    lost->deleteLater();
    lost = nullptr;
    playerInput_.closeBox(form);
}

}  // namespace tt
