#include "desktop/keys/key_labels.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>

namespace tt {
namespace {

struct FreeContext {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct FreeKeymap {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct FreeState {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

// What each place types on the X server's keyboard (its first layout), so
// that a key nobody has pressed yet is still shown by the player's own name
// for it. Elsewhere (Wayland, no display) the presses teach it.
class LayoutNames {
public:
    LayoutNames() = default;

    // The keyboard of the X server, where there is one.
    static LayoutNames ofX11() {
        LayoutNames names;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection ||
            !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                         nullptr))
            return names;
        const std::int32_t keyboard = xkb_x11_get_core_keyboard_device_id(connection);
        names.context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        if (names.context_ && keyboard >= 0)
            names.use(xkb_x11_keymap_new_from_device(names.context_.get(), connection, keyboard,
                                                     XKB_KEYMAP_COMPILE_NO_FLAGS));
        return names;
    }

    // A layout by its name ("fr", "de"), with the system's keyboard data.
    static LayoutNames ofLayout(const std::string& layout) {
        LayoutNames names;
        names.context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        const xkb_rule_names rules{nullptr, nullptr, layout.c_str(), nullptr, nullptr};
        if (names.context_)
            names.use(xkb_keymap_new_from_names(names.context_.get(), &rules, XKB_KEYMAP_COMPILE_NO_FLAGS));
        return names;
    }

    // The character the place types, upper case; empty for keys that type
    // none (arrows, function keys), which Qt names well enough.
    QString typed(std::uint32_t scanCode) const {
        if (!state_ || scanCode == 0) return {};
        char text[16] = {};
        xkb_state_key_get_utf8(state_.get(), scanCode, text, sizeof text);
        const QString typed = QString::fromUtf8(text).toUpper();
        return typed.size() == 1 && typed[0].isPrint() && !typed[0].isSpace() ? typed : QString();
    }

private:
    // A fresh state types with the first layout, unshifted.
    void use(xkb_keymap* keymap) {
        keymap_.reset(keymap);
        if (keymap_) state_.reset(xkb_state_new(keymap_.get()));
    }

    std::unique_ptr<xkb_context, FreeContext> context_;
    std::unique_ptr<xkb_keymap, FreeKeymap> keymap_;
    std::unique_ptr<xkb_state, FreeState> state_;
};

std::optional<LayoutNames>& layoutNames() {
    static std::optional<LayoutNames> names;
    return names;
}

QHash<std::uint32_t, int>& learnedKeys() {
    static QHash<std::uint32_t, int> keys;
    return keys;
}

// Keys that come twice on a keyboard are told apart by their place.
QString placeName(std::uint32_t scanCode) {
    switch (scanCode) {
    case 105: return QStringLiteral("Right Ctrl");
    case 62: return QStringLiteral("Right Shift");
    case 37: return QStringLiteral("Left Ctrl");
    case 50: return QStringLiteral("Left Shift");
    case 86: return QStringLiteral("Keypad +");
    case 82: return QStringLiteral("Keypad -");
    case 90: return QStringLiteral("Keypad 0");
    default: return {};
    }
}

}  // namespace

void nameKeysByLayout(const std::string& layout) {
    layoutNames() = LayoutNames::ofLayout(layout);
    learnedKeys().clear();
}

void learnKeyLabel(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0 && event.key() != 0 && event.key() != Qt::Key_unknown)
        learnedKeys().insert(event.nativeScanCode(), event.key());
}

QString keyLabel(const BoundKey& key) {
    if (key.empty()) return {};
    QString name = placeName(key.scanCode);
    if (name.isEmpty() && learnedKeys().contains(key.scanCode))
        name = QKeySequence(learnedKeys().value(key.scanCode)).toString(QKeySequence::NativeText);
    if (name.isEmpty()) {
        if (!layoutNames()) layoutNames() = LayoutNames::ofX11();
        name = layoutNames()->typed(key.scanCode);
    }
    if (name.isEmpty()) name = QKeySequence(key.frontEndKey).toString(QKeySequence::NativeText);
    QString held;
    if (key.modifiers & Qt::ControlModifier) held += QStringLiteral("Ctrl+");
    if (key.modifiers & Qt::AltModifier) held += QStringLiteral("Alt+");
    if (key.modifiers & Qt::MetaModifier) held += QStringLiteral("Meta+");
    return held + name;
}

}  // namespace tt
