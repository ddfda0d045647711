#include "web/scene_json.h"

#include <cstdio>

#include "shell/form.h"

namespace tt::web {
namespace {

// Text as a JSON string. Bytes that are not UTF-8 reach the page as the
// replacement character, as they would on any web page.
std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string colour(const std::optional<Rgb>& rgb) {
    if (!rgb) return "null";
    char text[16];
    std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", rgb->red, rgb->green, rgb->blue);
    return text;
}

std::string boolean(bool value) { return value ? "true" : "false"; }

std::string font(const FontRow& row) {
    return "{\"face\":" + jsonText(row.face) + ",\"points\":" + std::to_string(row.points) +
           ",\"bold\":" + boolean(row.bold) + "}";
}

// The fields every object has: kind, name, index among its kind, the box.
std::string placed(std::string_view kind, std::string_view name, std::uint16_t index, Twips left,
                   Twips top, Twips width, Twips height, bool visible) {
    return "{\"kind\":\"" + std::string(kind) + "\",\"name\":" + jsonText(name) +
           ",\"index\":" + std::to_string(index) + ",\"left\":" + std::to_string(toPixels(left)) +
           ",\"top\":" + std::to_string(toPixels(top)) + ",\"width\":" +
           std::to_string(toPixels(width)) + ",\"height\":" + std::to_string(toPixels(height)) +
           ",\"visible\":" + boolean(visible);
}

std::string object(const FormObjects& objects, ObjectKind kind, std::uint16_t i) {
    switch (kind) {
    case ObjectKind::Image: {
        const Image& o = objects.images[i];
        return placed("image", o.name, i, o.left, o.top, o.width(), o.height(), o.visible) +
               ",\"picture\":" + (o.picture() ? jsonText(o.picture()->name) : "null") + "}";
    }
    case ObjectKind::Label: {
        const Label& o = objects.labels[i];
        return placed("label", o.name, i, o.left, o.top, o.width, o.height, o.visible) +
               ",\"caption\":" + jsonText(o.caption) + ",\"font\":" + font(o.font) +
               ",\"colour\":" + colour(o.colour) + ",\"opaque\":" + boolean(o.opaqueBackground) +
               "}";
    }
    case ObjectKind::CommandButton: {
        const CommandButton& o = objects.buttons[i];
        return placed("button", o.name, i, o.left, o.top, o.width, o.height, o.visible) +
               ",\"caption\":" + jsonText(o.caption) + ",\"font\":" + font(o.font) +
               ",\"enabled\":" + boolean(o.enabled) + "}";
    }
    case ObjectKind::TextBox: {
        const TextBox& o = objects.textBoxes[i];
        return placed("textbox", o.name, i, o.left, o.top, o.width, o.height, o.visible) +
               ",\"text\":" + jsonText(o.text) + "}";
    }
    case ObjectKind::HScrollBar: {
        const HScrollBar& o = objects.scrollBars[i];
        return placed("scrollbar", o.name, i, o.left, o.top, o.width, o.height, o.visible) +
               ",\"min\":" + std::to_string(o.minimum) + ",\"max\":" + std::to_string(o.maximum) +
               ",\"value\":" + std::to_string(o.value) + "}";
    }
    }
    return "null";
}

std::string menus(const FormLayout& layout) {
    std::string out = "[";
    for (const MenuRow& menu : layout.menus) {
        if (out.size() > 1) out += ',';
        out += "{\"name\":" + jsonText(menu.name) + ",\"caption\":" + jsonText(menu.caption) +
               ",\"parent\":" + jsonText(menu.parent) + ",\"shortcut\":" + jsonText(menu.shortcut) +
               "}";
    }
    return out + "]";
}

std::string boxes(const std::vector<PixelBox>& dirty) {
    std::string out = "[";
    for (const PixelBox& box : dirty) {
        if (out.size() > 1) out += ',';
        out += "[" + std::to_string(box.left) + "," + std::to_string(box.top) + "," +
               std::to_string(box.width) + "," + std::to_string(box.height) + "]";
    }
    return out + "]";
}

std::string form(const Game& game, FormId id) {
    const FormLayout& layout = game.definition(id).layout;
    const FormObjects& objects = *game.loaded(id);
    const std::vector<std::uint16_t> indices = kindIndices(layout.objects);
    std::string list = "[";
    for (std::size_t row = 0; row < layout.objects.size(); ++row) {
        if (row > 0) list += ',';
        list += object(objects, layout.objects[row].kind, indices[row]);
    }
    list += "]";
    const auto modal = game.modalForm();
    return "{\"id\":" + std::to_string(static_cast<int>(id)) + ",\"name\":" + jsonText(layout.name) +
           ",\"caption\":" + jsonText(layout.caption) + ",\"width\":" +
           std::to_string(toPixels(layout.clientWidth)) + ",\"height\":" +
           std::to_string(toPixels(layout.clientHeight)) + ",\"back\":" + colour(layout.backColour) +
           ",\"icon\":" + jsonText(layout.icon) + ",\"modal\":" + boolean(modal && *modal == id) +
           ",\"takesInput\":" + boolean(game.takesInput(id)) + ",\"menus\":" + menus(layout) +
           ",\"objects\":" + list + "}";
}

bool shown(const Game& game, FormId id) {
    return game.state(id) == FormState::Shown && game.loaded(id);
}

// The scene's frame around the forms, each given as `formJson` writes it.
template <typename FormJson>
std::string scene(const Game& game, FormJson formJson) {
    std::string out = "{\"ended\":" + boolean(game.ended()) + ",\"now\":" +
                      std::to_string(game.now()) + ",\"forms\":[";
    bool first = true;
    for (int i = 0; i < kFormCount; ++i) {
        const auto id = static_cast<FormId>(i);
        if (!shown(game, id)) continue;
        if (!first) out += ',';
        first = false;
        out += formJson(id);
    }
    return out + "]}";
}

}  // namespace

std::string sceneJson(const Game& game) {
    return scene(game, [&](FormId id) { return form(game, id); });
}

std::string SceneFeed::changes(const Game& game) {
    // A form not shown now is drawn whole when it shows again, on a new
    // canvas.
    for (int i = 0; i < kFormCount; ++i) {
        const auto id = static_cast<FormId>(i);
        if (!shown(game, id)) seen_[static_cast<std::size_t>(i)] = {};
    }
    return scene(game, [&](FormId id) { return formChanges(game, id); });
}

std::string SceneFeed::formChanges(const Game& game, FormId id) {
    Seen& seen = seen_[static_cast<std::size_t>(id)];
    if (!seen.watch) seen.watch.emplace(game.definition(id).layout);
    const std::vector<PixelBox> dirty = seen.watch->look(*game.loaded(id));
    std::string now = form(game, id);
    if (dirty.empty() && now == seen.json)
        return "{\"id\":" + std::to_string(static_cast<int>(id)) + ",\"same\":true}";
    seen.json = std::move(now);
    // The form's object ends with its closing brace: the boxes go before it.
    return seen.json.substr(0, seen.json.size() - 1) + ",\"dirty\":" + boxes(dirty) + "}";
}

}  // namespace tt::web
