/*
 * Edits the key bindings in a dialog: a grid with one row per action and one button per slot,
 * where clicking a button starts a capture and the next key the dialog hears is bound to that
 * cell. During a capture the dialog grabs the keyboard. Escape, leaving the window, minimising it
 * or hiding it cancels the capture. Every change, whether one key or a whole preset, updates the
 * button texts, reports itself in the status line and passes the full bindings to `changed_`.
 */
#include "desktop/windows/controls_window.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/keys/key_labels.h"

namespace tt {
namespace {

// The size is passed explicitly, so the view needs no terminating null.
QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// A modifier alone can be bound, but only when it is released, because it may be the start of a
// longer press.
bool isModifier(int qtKey) {
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt ||
           qtKey == Qt::Key_Meta || qtKey == Qt::Key_AltGr;
}

// Keys with a fixed meaning of their own, which no action may take.
QString keptFor(int qtKey) {
    // Only supplies the wording; whether a key is refused is decided by isReservedKey, not here.
    switch (qtKey) {
    case Qt::Key_F1: return QStringLiteral("F1 opens the game's settings");
    case Qt::Key_F2: return QStringLiteral("F2 opens this window");
    case Qt::Key_M: return QStringLiteral("M turns the sound on and off");
    default: return {};
    }
}

}  // namespace

ControlsWindow::ControlsWindow(const KeyBindings& bindings, Changed changed, QWidget* parent)
    : QDialog(parent), bindings_(bindings), changed_(std::move(changed)) {
    setWindowTitle(QStringLiteral("Controls"));
    setObjectName(QStringLiteral("controlsWindow"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>Action</b>")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>Key</b>")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>Alternate</b>")), 0, 2);
    int row = 1;
    for (const KeyActionRow& action : kKeyActions) {
        grid->addWidget(new QLabel(text(action.label)), row, 0);
        for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
            auto* button = new QPushButton;
            // Slot 0 is named "-key" and every later slot "-alternate".
            button->setObjectName(text(action.name) + (slot == 0 ? QStringLiteral("-key") : QStringLiteral("-alternate")));
            button->setAutoDefault(false);
            // Wide enough for the capture prompt, so the grid does not reflow when a button shows
            // it.
            button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Press a key…")) + 24);
            // The cell is copied into the lambda, so each button always captures its own action
            // and slot.
            connect(button, &QPushButton::clicked, this, [this, cell = Cell{action.action, slot}] { capture(cell); });
            grid->addWidget(button, row, 1 + slot);
            // Indexed first by the action's enum value and then by slot; keyButton reads the same
            // table.
            buttons_[static_cast<std::size_t>(action.action)][static_cast<std::size_t>(slot)] = button;
        }
        ++row;
    }
    auto* presets = new QHBoxLayout;
    presets->addWidget(new QLabel(QStringLiteral("Presets:")));
    for (const KeyPresetRow& preset : kKeyPresets) {
        auto* button = new QPushButton(text(preset.label));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, preset] {
            usePreset(preset.preset, text(preset.label) + QStringLiteral(" keys"));
        });
        presets->addWidget(button);
    }
    presets->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(QStringLiteral("Reset to Defaults"));
    buttons->button(QDialogButtonBox::RestoreDefaults)->setAutoDefault(false);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { usePreset(KeyPreset::Classic, QStringLiteral("The keys are as they first were")); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    status_ = new QLabel(QStringLiteral("Click a key to change it."));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(presets);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    showKeys();
}

QPushButton* ControlsWindow::keyButton(KeyAction action, int slot) const {
    return buttons_[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)];
}

QString ControlsWindow::status() const { return status_->text(); }

// showKeys runs first so that a button left showing the prompt from an earlier capture gets its
// key name back.
void ControlsWindow::capture(Cell cell) {
    capturing_ = cell;
    heldModifier_.reset();
    showKeys();
    keyButton(cell.action, cell.slot)->setText(QStringLiteral("Press a key…"));
    say(QStringLiteral("Press the key for %1, or Escape to keep it.")
            .arg(text(keyActionRow(cell.action).label).toLower()));
    // The keys go to the window itself, not to the button that has the
    // focus, which would take Space and Enter as a click.
    setFocus();
    grabKeyboard();
}

void ControlsWindow::cancel() {
    capturing_.reset();
    heldModifier_.reset();
    releaseKeyboard();
    showKeys();
    say(QStringLiteral("Nothing changed."));
}

// Captured keys count only while the dialog can be seen and is not minimised.
bool ControlsWindow::hearsKeys() const { return isVisible() && !isMinimized(); }

void ControlsWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (!capturing_) return;
    // The keyboard grab would otherwise outlive a window the player has moved away from.
    const bool leftBehind = (event->type() == QEvent::ActivationChange && !isActiveWindow()) ||
                            (event->type() == QEvent::WindowStateChange && isMinimized());
    if (leftBehind) cancel();
}

void ControlsWindow::hideEvent(QHideEvent* event) {
    if (capturing_) cancel();
    QDialog::hideEvent(event);
}

void ControlsWindow::keyPressEvent(QKeyEvent* event) {
    learnKeyLabel(*event);
    if (!capturing_) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Without this early return, a press reaching a dialog that cannot be seen would silently
    // rebind a key.
    if (!hearsKeys()) return cancel();
    // Ignoring repeats keeps a held key from counting as several presses.
    if (event->isAutoRepeat()) return;
    if (event->key() == Qt::Key_Escape) return cancel();
    const BoundKey key = pressedKey(event->nativeScanCode(), event->key(), event->modifiers());
    // The modifier is only remembered here; a non-modifier pressed before the release clears it at
    // the next step.
    if (isModifier(event->key())) {
        heldModifier_ = key;
        return;
    }
    heldModifier_.reset();
    // The capture stays open, so the player can try another key.
    if (isReservedKey(key)) {
        say(keptFor(event->key()) + QStringLiteral("; press another key, or Escape."));
        return;
    }
    bind(key);
}

void ControlsWindow::keyReleaseEvent(QKeyEvent* event) {
    if (capturing_ && !hearsKeys()) return cancel();
    // The remembered modifier is bound, not the released key: pressing Shift, then Ctrl, then
    // releasing Shift binds Ctrl.
    if (capturing_ && heldModifier_ && !event->isAutoRepeat() && isModifier(event->key())) {
        const BoundKey key = *heldModifier_;
        heldModifier_.reset();
        return bind(key);
    }
    QDialog::keyReleaseEvent(event);
}

// The capture is cleared and the keyboard released before the bindings change. `old` is read
// before bind() replaces this cell's key.
void ControlsWindow::bind(const BoundKey& key) {
    const Cell cell = *capturing_;
    capturing_.reset();
    releaseKeyboard();
    const QString name = keyLabel(key);
    const QString old = keyLabel(bindings_.key(cell.action, cell.slot));
    const std::optional<KeyAction> movedFrom = bindings_.bind(cell.action, cell.slot, key);
    QString said = QStringLiteral("%1 is for %2 now.").arg(name, text(keyActionRow(cell.action).label).toLower());
    // When the key came from another action, that action takes this cell's old key. For example,
    // binding Space to jump when Space was fire's key, with jump's old key Up, reports that fire
    // now has Up.
    if (movedFrom && *movedFrom != cell.action)
        said += QStringLiteral(" It was for %1, which has %2 instead.")
                    .arg(text(keyActionRow(*movedFrom).label).toLower(),
                         old.isEmpty() ? QStringLiteral("no key") : old);
    say(said);
    showKeys();
    changed_(bindings_);
}

// A capture in progress ends without its "Nothing changed." message, and every slot is overwritten
// by the preset.
void ControlsWindow::usePreset(KeyPreset preset, const QString& said) {
    if (capturing_) {
        capturing_.reset();
        releaseKeyboard();
    }
    bindings_ = presetBindings(preset);
    showKeys();
    say(said + QLatin1Char('.'));
    changed_(bindings_);
}

void ControlsWindow::showKeys() {
    for (const KeyActionRow& action : kKeyActions)
        for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
            const QString name = keyLabel(bindings_.key(action.action, slot));
            // An empty label means the slot has no key, shown as a dash.
            keyButton(action.action, slot)->setText(name.isEmpty() ? QStringLiteral("—") : name);
        }
}

void ControlsWindow::say(const QString& words) { status_->setText(words); }

}  // namespace tt
