/*
 * Builds a loaded form's live objects from its layout and answers lookups over the layout's rows.
 * Objects of each kind are numbered in layout order among their own kind, so an ImageRef's index
 * is a position among the layout's image rows. findClickable turns a name into that numbering and
 * clickableName turns it back. Every lookup is a linear scan that returns the first match.
 */
#include "shell/form.h"

namespace tt {
namespace {

// Returns the tick handler whose TimerRef index equals the timer's position, or nullptr when the
// table has none.
Handler tickHandler(const FormBehaviour& behaviour, std::uint16_t timer) {
    for (const TimerHandler& entry : behaviour.ticks)
        if (entry.timer.index == timer) return entry.tick;
    return nullptr;
}

}  // namespace

FormObjects::FormObjects(const FormDefinition& definition, const PictureLibrary& pictures,
                         const Micros& clock) {
    for (const ObjectRow& spec : definition.layout.objects) {
        switch (spec.kind) {
        case ObjectKind::Image:
            // An image whose content is empty gets no picture; any other image gets whatever
            // pointer the library returns for its content name.
            images.emplace_back(spec, spec.content.empty() ? nullptr : pictures.find(spec.content));
            break;
        case ObjectKind::Label: labels.emplace_back(spec); break;
        case ObjectKind::CommandButton: buttons.emplace_back(spec); break;
        case ObjectKind::TextBox: textBoxes.emplace_back(spec); break;
        case ObjectKind::HScrollBar: scrollBars.emplace_back(spec); break;
        }
    }
    const std::span<const TimerRow> specs = definition.layout.timers;
    timers.reserve(specs.size());
    // Timer i gets the handler registered for index i, and every timer is given the same clock.
    for (std::uint16_t i = 0; i < specs.size(); ++i)
        timers.emplace_back(specs[i], tickHandler(definition.behaviour, i), clock);
}

std::vector<std::uint16_t> kindIndices(std::span<const ObjectRow> objects) {
    std::vector<std::uint16_t> indices;
    indices.reserve(objects.size());
    for (const ObjectRow& spec : objects) indices.push_back(kindIndex(objects, spec));
    return indices;
}

const ObjectRow* findObject(const FormLayout& layout, std::string_view name) {
    for (const ObjectRow& spec : layout.objects)
        if (spec.name == name) return &spec;
    return nullptr;
}

const MenuRow* findMenu(const FormLayout& layout, std::string_view name) {
    for (const MenuRow& spec : layout.menus)
        if (spec.name == name) return &spec;
    return nullptr;
}

std::optional<ClickRef> findClickable(const FormLayout& layout, std::string_view name) {
    if (const ObjectRow* spec = findObject(layout, name)) {
        const std::uint16_t index = kindIndex(layout.objects, *spec);
        if (spec->kind == ObjectKind::Image) return ImageRef{layout.id, index};
        if (spec->kind == ObjectKind::CommandButton) return ButtonRef{layout.id, index};
        // A label, text box or scroll bar with that name is not clickable. The menu search is
        // skipped for it, so a menu item of the same name is not found.
        return std::nullopt;
    }
    if (const MenuRow* menu = findMenu(layout, name))
        return MenuRef{layout.id, static_cast<std::uint16_t>(menu - layout.menus.data())};
    return std::nullopt;
}

std::string_view clickableName(const FormLayout& layout, ClickRef target) {
    if (target.on == ClickRef::On::Menu) return layout.menus[target.index].name;
    const ObjectKind kind =
        target.on == ClickRef::On::Image ? ObjectKind::Image : ObjectKind::CommandButton;
    std::uint16_t index = target.index;
    for (const ObjectRow& row : layout.objects)
        if (row.kind == kind && index-- == 0) return row.name;
    return {};
}

Handler clickHandler(const FormDefinition& form, ClickRef target) {
    for (const ClickHandler& entry : form.behaviour.clicks)
        if (entry.target == target) return entry.click;
    return nullptr;
}

}  // namespace tt
