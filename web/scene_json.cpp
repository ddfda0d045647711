/*
 * Turns the game's shown forms into the JSON the page draws from. form writes a form's header and
 * one entry per layout object, in layout order, with every box converted from twips to pixels.
 * scene wraps the shown forms with ended and now. sceneJson sends every form whole on each call.
 * SceneFeed keeps, per form, a SceneWatch and the JSON it last sent, and sends a form whole only
 * when something changed; otherwise it sends just the form's id and "same".
 */
#include "web/scene_json.h"

#include <cstdio>

#include "shell/form.h"

namespace tt::web {
namespace {

using nlohmann::json;

// An absent colour becomes JSON null. A present one becomes lowercase "#rrggbb": red 255, green
// 128, blue 0 gives "#ff8000". Those seven characters and the terminator fill the eight-byte
// buffer.
json colour(const std::optional<Rgb>& rgb) {
    if (!rgb) return nullptr;
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb->red, rgb->green, rgb->blue);
    return text;
}

json font(const FontRow& row) {
    return {{"face", row.face}, {"points", row.points}, {"bold", row.bold}};
}

// The fields every object has: kind, name, index among its kind, the box.
json placed(std::string_view kind, std::string_view name, std::uint16_t index, Twips left, Twips top,
            Twips width, Twips height, bool visible) {
    return {{"kind", kind},
            {"name", name},
            {"index", index},
            {"left", toPixels(left)},
            {"top", toPixels(top)},
            {"width", toPixels(width)},
            {"height", toPixels(height)},
            {"visible", visible}};
}

json object(const FormObjects& objects, ObjectKind kind, std::uint16_t i) {
    switch (kind) {
    case ObjectKind::Image: {
        const Image& o = objects.images[i];
        json out = placed("image", o.name, i, o.left, o.top, o.width(), o.height(), o.visible);
        // An image without a picture sends null, so the page can tell it apart from a named
        // picture.
        out["picture"] = o.picture() ? json(o.picture()->name) : json(nullptr);
        return out;
    }
    case ObjectKind::Label: {
        const Label& o = objects.labels[i];
        json out = placed("label", o.name, i, o.left, o.top, o.width, o.height, o.visible);
        out["caption"] = o.caption;
        out["font"] = font(o.font);
        out["colour"] = colour(o.colour);
        out["opaque"] = o.opaqueBackground;
        return out;
    }
    case ObjectKind::CommandButton: {
        const CommandButton& o = objects.buttons[i];
        json out = placed("button", o.name, i, o.left, o.top, o.width, o.height, o.visible);
        out["caption"] = o.caption;
        out["font"] = font(o.font);
        out["enabled"] = o.enabled;
        return out;
    }
    case ObjectKind::TextBox: {
        const TextBox& o = objects.textBoxes[i];
        json out = placed("textbox", o.name, i, o.left, o.top, o.width, o.height, o.visible);
        out["text"] = o.text;
        return out;
    }
    case ObjectKind::HScrollBar: {
        const HScrollBar& o = objects.scrollBars[i];
        json out = placed("scrollbar", o.name, i, o.left, o.top, o.width, o.height, o.visible);
        out["min"] = o.minimum;
        out["max"] = o.maximum;
        out["value"] = o.value;
        return out;
    }
    }
    // Reached only when kind holds a value that no case names, and then the object's entry is
    // null.
    return nullptr;
}

json menus(const FormLayout& layout) {
    json out = json::array();
    for (const MenuRow& menu : layout.menus)
        out.push_back({{"name", menu.name},
                       {"caption", menu.caption},
                       {"parent", menu.parent},
                       {"shortcut", menu.shortcut}});
    return out;
}

json boxes(const std::vector<PixelBox>& dirty) {
    json out = json::array();
    for (const PixelBox& box : dirty) out.push_back({box.left, box.top, box.width, box.height});
    return out;
}

json form(const Game& game, FormId id) {
    const FormLayout& layout = game.definition(id).layout;
    // Precondition: the form is loaded. Every caller reaches form only through shown, which checks
    // loaded before this dereference.
    const FormObjects& objects = *game.loaded(id);
    // Each layout row's index among the objects of its kind selects the element in the matching
    // FormObjects vector. For example, the second label row reads objects.labels[1].
    const std::vector<std::uint16_t> indices = kindIndices(layout.objects);
    json list = json::array();
    for (std::size_t row = 0; row < layout.objects.size(); ++row) {
        json made = object(objects, layout.objects[row].kind, indices[row]);
        // A column of lines (the chat column), the newest at the bottom.
        if (layout.objects[row].multiLine) made["multiLine"] = true;
        list.push_back(std::move(made));
    }
    const auto modal = game.modalForm();
    return {{"id", static_cast<int>(id)},
            {"name", layout.name},
            {"caption", layout.caption},
            {"width", toPixels(layout.clientWidth)},
            {"height", toPixels(layout.clientHeight)},
            {"back", colour(layout.backColour)},
            {"icon", layout.icon},
            {"modal", modal && *modal == id},
            {"takesInput", game.takesInput(id)},
            {"menus", menus(layout)},
            {"objects", std::move(list)}};
}

bool shown(const Game& game, FormId id) {
    return game.state(id) == FormState::Shown && game.loaded(id);
}

// The scene's frame around the forms, each given as `formJson` makes it.
template <typename FormJson>
std::string scene(const Game& game, FormJson formJson) {
    json forms = json::array();
    for (int i = 0; i < kFormCount; ++i) {
        const auto id = static_cast<FormId>(i);
        if (shown(game, id)) forms.push_back(formJson(id));
    }
    return pageJson({{"ended", game.ended()}, {"now", game.now()}, {"forms", std::move(forms)}});
}

}  // namespace

// Bytes that are not UTF-8 (a caption set by a script, a pasted text) reach
// the page as the replacement character, as they would on any web page.
std::string pageJson(const nlohmann::json& value) {
    // An indent of -1 writes compact JSON. The replace handler puts U+FFFD in place of invalid
    // bytes instead of throwing.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string sceneJson(const Game& game) {
    return scene(game, [&](FormId id) { return form(game, id); });
}

std::string SceneFeed::changes(const Game& game) {
    // A form not shown now is drawn whole when it shows again, on a new
    // canvas.
    for (int i = 0; i < kFormCount; ++i) {
        const auto id = static_cast<FormId>(i);
        // Clearing Seen drops both the watch and the stored JSON. The next formChanges for this
        // form then builds a fresh watch and has nothing to match, so it sends the form whole.
        if (!shown(game, id)) seen_[static_cast<std::size_t>(i)] = {};
    }
    return scene(game, [&](FormId id) { return formChanges(game, id); });
}

nlohmann::json SceneFeed::formChanges(const Game& game, FormId id) {
    Seen& seen = seen_[static_cast<std::size_t>(id)];
    if (!seen.watch) seen.watch.emplace(game.definition(id).layout);
    // look runs on every call, before the comparison, so the watch sees each frame's objects even
    // when the result is "same".
    const std::vector<PixelBox> dirty = seen.watch->look(*game.loaded(id));
    json now = form(game, id);
    // A form is unchanged only when no pixels are dirty and its JSON equals what was last sent. A
    // moved box or a new caption alone is enough to send the whole form.
    if (dirty.empty() && now == seen.form) return {{"id", static_cast<int>(id)}, {"same", true}};
    // The copy is stored before "dirty" is added, so the next comparison is made against plain
    // form JSON.
    seen.form = now;
    now["dirty"] = boxes(dirty);
    return now;
}

}  // namespace tt::web
