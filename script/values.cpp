/*
 * Resolves a dotted name into a TargetName once, then reads or writes the game state it points at.
 * Object and timer properties come from constexpr tables of Property rows, one table per kind,
 * each row pairing a reader with a text writer. parse picks the row and the object's index within
 * its kind, so read and write only index into the loaded form's objects. Play variables are a
 * variant of member pointers, visited to choose int, text or optional handling. Writers parse the
 * text themselves, store only a value that parsed, and report failure as a message.
 */
#include "script/values.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <span>

#include "forms/game_forms.h"
#include "script/decimal.h"
#include "script/numbers.h"
#include "script/quote.h"
#include "shell/form.h"

namespace tt {

// Every property the driver knows is one row: its name, how to read it from a
// loaded form and how to write it from the text of `set`. An object's (or a
// timer's) `index` is its place among the form's objects of its kind.
struct Property {
    // Matched exactly and case-sensitively by findProperty, so "left" finds nothing.
    std::string_view name;
    // The index comes from parse and is used unchecked against the loaded form's objects.
    Value (*read)(const FormObjects& objects, std::uint16_t index);
    std::string (*write)(Game& game, FormObjects& objects, std::uint16_t index,
                         std::string_view text);
};

namespace {

// Any value but text may be followed by blanks, as at the end of any
// command; text keeps them.
std::string_view word(std::string_view text) {
    // Trims trailing blanks only, so "12 \t" gives "12". All blanks gives an empty view at the
    // start of the text.
    const std::size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? text.substr(0, 0) : text.substr(0, last + 1);
}

// Text to a field's type; each returns an error message, empty on success.
std::string assign(Twips& field, std::string_view text) {
    std::string error;
    // A float parsed from the text becomes the Twips value. When parsing yields nothing, the field
    // keeps its old value and parseNumber fills the error.
    if (const auto number = parseNumber<float>(word(text), error)) field = *number;
    return error;
}

std::string assign(bool& field, std::string_view value) {
    const std::string_view text = word(value);
    // Only these exact spellings are accepted, so "true" or "1" is an error.
    if (text == "True" || text == "False") {
        field = text == "True";
        return {};
    }
    return "expected True or False, not " + quote(text);
}

// Text is stored verbatim, trailing blanks included, and cannot fail.
std::string assign(std::string& field, std::string_view text) {
    field = text;
    return {};
}

// A plain field of one kind of object, read and written as it is.
template <auto Objects, auto Field>
constexpr Property field(std::string_view name) {
    // The first pointer picks the container in FormObjects and the second the field of its
    // element. The assign overload is chosen by the field's type, so a field type with no overload
    // does not compile.
    return {name,
            [](const FormObjects& objects, std::uint16_t index) {
                return Value{(objects.*Objects)[index].*Field};
            },
            [](Game&, FormObjects& objects, std::uint16_t index, std::string_view text) {
                return assign((objects.*Objects)[index].*Field, text);
            }};
}

// Joins two tables so a kind's own rows follow the shared placement rows. findProperty takes the
// first match, so a name in the second table that repeats one in the first could never be found.
template <std::size_t A, std::size_t B>
constexpr std::array<Property, A + B> operator+(const std::array<Property, A>& first,
                                                const std::array<Property, B>& second) {
    // Starts value-initialized and is filled element by element, which a constexpr function
    // allows.
    std::array<Property, A + B> both{};
    for (std::size_t i = 0; i < A; ++i) both[i] = first[i];
    for (std::size_t i = 0; i < B; ++i) both[A + i] = second[i];
    return both;
}

// Where a label or a control stands.
template <auto Objects>
constexpr std::array<Property, 5> kPlacement{{
    field<Objects, &Placement::left>("Left"),
    field<Objects, &Placement::top>("Top"),
    field<Objects, &Placement::width>("Width"),
    field<Objects, &Placement::height>("Height"),
    field<Objects, &Placement::visible>("Visible"),
}};

// "None" clears the picture. Any other word is looked up through game.picture, and an unknown name
// leaves the current picture and returns the error.
std::string writePicture(Game& game, FormObjects& objects, std::uint16_t index,
                         std::string_view value) {
    const std::string_view text = word(value);
    Image& image = objects.images[index];
    if (text == "None") {
        image.setPicture(nullptr);
    } else if (const Picture* picture = game.picture(text)) {
        image.setPicture(picture);
    } else {
        return "no picture named " + quote(text);
    }
    return {};
}

// Left, Top and Visible are plain fields. Width and Height are read from the image itself and
// refuse every write, since the picture decides them.
constexpr std::array<Property, 6> kImage{{
    field<&FormObjects::images, &Image::left>("Left"),
    field<&FormObjects::images, &Image::top>("Top"),
    {"Width", [](const FormObjects& objects, std::uint16_t index) {
         return Value{objects.images[index].width()};
     },
     [](Game&, FormObjects&, std::uint16_t, std::string_view) -> std::string {
         return "an image's Width follows its picture";
     }},
    {"Height", [](const FormObjects& objects, std::uint16_t index) {
         return Value{objects.images[index].height()};
     },
     [](Game&, FormObjects&, std::uint16_t, std::string_view) -> std::string {
         return "an image's Height follows its picture";
     }},
    field<&FormObjects::images, &Image::visible>("Visible"),
    {"Picture", [](const FormObjects& objects, std::uint16_t index) {
         return Value{objects.images[index].picture()};
     },
     writePicture},
}};

// Five placement rows plus Caption, so six rows. The button table below has seven.
constexpr auto kLabel = kPlacement<&FormObjects::labels> + std::array<Property, 1>{{
    field<&FormObjects::labels, &Label::caption>("Caption"),
}};

constexpr auto kButton = kPlacement<&FormObjects::buttons> + std::array<Property, 2>{{
    field<&FormObjects::buttons, &CommandButton::caption>("Caption"),
    field<&FormObjects::buttons, &CommandButton::enabled>("Enabled"),
}};

constexpr auto kTextBox = kPlacement<&FormObjects::textBoxes> + std::array<Property, 1>{{
    field<&FormObjects::textBoxes, &TextBox::text>("Text"),
}};

std::string writeBarValue(Game&, FormObjects& objects, std::uint16_t index,
                          std::string_view text) {
    HScrollBar& bar = objects.scrollBars[index];
    std::string error;
    // The allowed range is the bar's own minimum and maximum. With 0 and 100, "150" is rejected
    // and value is left as it was.
    if (const auto number = parseNumber<int>(word(text), error, bar.minimum, bar.maximum))
        bar.value = static_cast<Int16>(*number);
    return error;
}

constexpr auto kScrollBar = kPlacement<&FormObjects::scrollBars> + std::array<Property, 1>{{
    {"Value", [](const FormObjects& objects, std::uint16_t index) {
         // The Int16 is widened because Value has an int alternative but no Int16.
         return Value{int{objects.scrollBars[index].value}};
     },
     writeBarValue},
}};

// A timer's properties go through its setters, which restart its period.
constexpr std::array<Property, 2> kTimer{{
    {"Enabled", [](const FormObjects& objects, std::uint16_t index) {
         return Value{objects.timers[index].enabled()};
     },
     [](Game&, FormObjects& objects, std::uint16_t index, std::string_view text) {
         // Parsing into a local first means setEnabled, which restarts the period, runs only for
         // valid text.
         bool enabled = false;
         std::string error = assign(enabled, text);
         if (error.empty()) objects.timers[index].setEnabled(enabled);
         return error;
     }},
    {"Interval", [](const FormObjects& objects, std::uint16_t index) {
         return Value{objects.timers[index].interval()};
     },
     [](Game&, FormObjects& objects, std::uint16_t index, std::string_view text) {
         std::string error;
         // Bounded to 0 through 65535. A rejected interval leaves the timer and its period
         // untouched.
         if (const auto interval = parseNumber<int>(word(text), error, 0, 65535))
             objects.timers[index].setInterval(*interval);
         return error;
     }},
}};

// Any kind not listed gives an empty span, so every property lookup on it fails. Timers never come
// through here, because parse searches kTimer for them directly.
std::span<const Property> propertiesOf(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Image: return kImage;
    case ObjectKind::Label: return kLabel;
    case ObjectKind::CommandButton: return kButton;
    case ObjectKind::TextBox: return kTextBox;
    case ObjectKind::HScrollBar: return kScrollBar;
    }
    return {};
}

// Linear search returning the first row whose name matches exactly, or null.
const Property* findProperty(std::span<const Property> properties, std::string_view name) {
    for (const Property& property : properties)
        if (property.name == name) return &property;
    return nullptr;
}

std::string formatFloat(float number) { return shortestDecimal(number); }

// An Int16 member reads as int and a string as its text. Any other member is treated as optional:
// empty reads as Empty, otherwise its contained number as int.
Value readVariable(const PlayState& vars, const NamedPlayVariable& variable) {
    return std::visit(
        [&](auto member) -> Value {
            const auto& field = vars.*member;
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, Int16>)
                return Value{int{field}};
            else if constexpr (std::is_same_v<Field, std::string>)
                return Value{field};
            else
                return field ? Value{int{*field}} : Value{Empty{}};
        },
        variable.member);
}

// String variables take the text verbatim. Optional ones accept the word "Empty" to clear. Every
// numeric one must fit Int16, so "40000" is rejected and the variable keeps its value.
std::string writeVariable(PlayState& vars, const NamedPlayVariable& variable,
                          std::string_view text) {
    return std::visit(
        [&](auto member) -> std::string {
            auto& field = vars.*member;
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, std::string>) {
                return assign(field, text);
            } else {
                if constexpr (!std::is_same_v<Field, Int16>) {
                    // Only non-Int16, non-string fields reach this check, so a plain Int16
                    // variable treats "Empty" as a bad number.
                    if (word(text) == "Empty") {
                        field.reset();
                        return {};
                    }
                }
                std::string error;
                constexpr Int16 lowest = std::numeric_limits<Int16>::min();
                constexpr Int16 highest = std::numeric_limits<Int16>::max();
                if (const auto number = parseNumber<int>(word(text), error, lowest, highest))
                    field = static_cast<Int16>(*number);
                return error;
            }
        },
        variable.member);
}

}  // namespace

// The last branch handles const Picture*, printing the picture's name or None when null.
std::string formatValue(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, Empty>)
                return "Empty";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, int>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<V, float>)
                return formatFloat(v);
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return v ? v->name : "None";
        },
        value);
}

// Matched whole before any dot handling, so no play variable can be reached under this name.
constexpr std::string_view kInputTrail = "InputTrail";

// Tries in order: InputTrail, a dotless play variable, FORM.State or FORM.Width, then
// FORM.OBJECT.PROPERTY. For "Play.You.Top" the form is Play, the object You and the property Top.
// Everything after the second dot is the property name, so extra dots make it unmatchable. The
// object name is looked up among the form's objects first, then its timers, then its menus, so an
// earlier match shadows a later one with the same name. propertyName_ views the given text, so
// that text must outlive the target for write's error messages.
std::optional<TargetName> TargetName::parse(std::string_view text, std::string& error) {
    const std::size_t firstDot = text.find('.');
    if (text == kInputTrail) return TargetName(Kind::InputTrail, FormId::Play, kInputTrail);
    if (firstDot == std::string_view::npos) {
        const NamedPlayVariable* variable = findPlayVariable(text);
        if (!variable) {
            error = "unknown play variable " + quote(text);
            return std::nullopt;
        }
        // A variable carries no property name, and write never needs one for it.
        TargetName target(Kind::Variable, FormId::Play, {});
        target.variable_ = variable;
        return target;
    }
    const std::string_view formName = text.substr(0, firstDot);
    const FormDefinition* form = findForm(formName);
    if (!form) {
        error = "unknown form " + quote(formName);
        return std::nullopt;
    }
    const FormLayout& layout = form->layout;
    const std::string_view rest = text.substr(firstDot + 1);
    const std::size_t secondDot = rest.find('.');
    if (secondDot == std::string_view::npos) {
        // Exactly "State" or "Width". Any other dotless rest is an error naming the whole text.
        if (rest == "State") return TargetName(Kind::FormState, layout.id, rest);
        if (rest == "Width") return TargetName(Kind::FormWidth, layout.id, rest);
        error = "expected FORM.State, FORM.Width or FORM.OBJECT.PROPERTY, not " + quote(text);
        return std::nullopt;
    }
    const std::string_view objectName = rest.substr(0, secondDot);
    const std::string_view propertyName = rest.substr(secondDot + 1);
    TargetName target(Kind::Property, layout.id, propertyName);
    if (const ObjectRow* spec = findObject(layout, objectName)) {
        target.property_ = findProperty(propertiesOf(spec->kind), propertyName);
        // The index counts only objects of the same kind, matching the container the Property row
        // reads.
        target.index_ = kindIndex(layout.objects, *spec);
    } else if (const auto timer = std::find_if(
                   layout.timers.begin(), layout.timers.end(),
                   [&](const TimerRow& spec) { return spec.name == objectName; });
               timer != layout.timers.end()) {
        target.property_ = findProperty(kTimer, propertyName);
        // A timer's index is its position in the layout's timer rows, which is also its place in
        // objects.timers.
        target.index_ = static_cast<std::uint16_t>(timer - layout.timers.begin());
    } else if (const MenuRow* menu = findMenu(layout, objectName)) {
        // Menus expose only Caption. For any other name the kind stays Property with no row, and
        // the check below reports it.
        if (propertyName == "Caption") {
            target.kind_ = Kind::Menu;
            target.menu_ = menu;
        }
    } else {
        error = "form " + std::string(formName) + " has no object " + quote(objectName);
        return std::nullopt;
    }
    // Catches an unknown property on an object or timer, and a non-Caption menu property.
    if (target.kind_ == Kind::Property && !target.property_) {
        error = quote(objectName) + " has no property " + quote(propertyName);
        return std::nullopt;
    }
    return target;
}

std::optional<Value> TargetName::read(const Game& game) const {
    switch (kind_) {
    case Kind::FormState: {
        static constexpr std::array<const char*, 3> kStates{"unloaded", "hidden", "shown"};
        // The state's numeric value indexes the names, so it must be 0, 1 or 2, in that order.
        return Value{std::string(kStates[static_cast<std::size_t>(game.state(form_))])};
    }
    case Kind::FormWidth: return Value{game.outerWidth(form_)};
    case Kind::InputTrail: {
        char digits[9];
        // Eight zero-padded lowercase hex digits plus the terminator fill the nine bytes. A trail
        // of 255 prints "000000ff".
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(game.inputTrail()));
        return Value{std::string(digits)};
    }
    case Kind::Variable: return readVariable(game.vars(), *variable_);
    case Kind::Menu:
        // The caption comes from the menu's definition row, yet it is reported only while the form
        // is loaded, like any object's property.
        if (!game.loaded(form_)) return std::nullopt;
        return Value{std::string(menu_->caption)};
    case Kind::Property: {
        const FormObjects* objects = game.loaded(form_);
        if (!objects) return std::nullopt;
        return property_->read(*objects, index_);
    }
    }
    return std::nullopt;
}

std::string TargetName::write(Game& game, std::string_view text) const {
    switch (kind_) {
    case Kind::FormState:
    case Kind::FormWidth:
    case Kind::InputTrail:
    // The message uses the name given to parse: "State cannot be set", "InputTrail cannot be set"
    // or "Caption cannot be set".
    case Kind::Menu: return std::string(propertyName_) + " cannot be set";
    case Kind::Variable: return writeVariable(game.vars(), *variable_, text);
    case Kind::Property: break;
    }
    // Only object and timer properties reach here. Variables never need a loaded form.
    FormObjects* objects = game.loaded(form_);
    if (!objects)
        return "form " + std::string(formDefinition(form_).layout.name) + " is not loaded";
    return property_->write(game, *objects, index_, text);
}

}  // namespace tt
