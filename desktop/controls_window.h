#pragma once

// The Controls window: a row for each of the game's actions and the
// windows' own keys, each with a main and an alternate key. Clicking a key
// and pressing another binds it; a key bound elsewhere changes places with
// it, and the window says so; Escape cancels, and so does the window
// hiding, being minimised or losing the keyboard to another window, so that
// only a key pressed into this window is ever bound. The presets and "Reset to
// Defaults" bind every key at once. Each change takes effect at once.

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "desktop/key_bindings.h"

class QLabel;
class QPushButton;

namespace tt {

class ControlsWindow final : public QDialog {
public:
    using Changed = std::function<void(const KeyBindings&)>;
    ControlsWindow(const KeyBindings& bindings, Changed changed, QWidget* parent);

    const KeyBindings& bindings() const { return bindings_; }
    // The button of a key: slot 0 the main key, 1 the alternate.
    QPushButton* keyButton(KeyAction action, int slot) const;
    QString status() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Cell {
        KeyAction action;
        int slot;
    };
    void capture(Cell cell);
    void cancel();
    // Whether a key reaching the window now was pressed into it: a grabbed
    // keyboard still delivers keys here while the window is minimised.
    bool hearsKeys() const;
    void bind(const BoundKey& key);
    void usePreset(KeyPreset preset, const QString& said);
    void showKeys();
    void say(const QString& text);

    KeyBindings bindings_;
    Changed changed_;
    std::array<std::array<QPushButton*, KeyBindings::kSlots>, kKeyActionCount> buttons_{};
    QLabel* status_ = nullptr;
    std::optional<Cell> capturing_;
    // A modifier key pressed alone is bound when it is let go, unless another
    // key was pressed with it.
    std::optional<BoundKey> heldModifier_;
};

}  // namespace tt
