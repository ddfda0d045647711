/*
 * Runs the forms of one game on a virtual clock. Loading a form builds its objects and runs its
 * load handler; showing and hiding change its state; a stack of modal shows decides which shown
 * forms take input and which continuation runs when a modal form goes away. Each tick moves now_
 * forward and fires the due timers in a fixed order of forms. Every accepted input except typed
 * text is folded, together with its tick, into an FNV-1a digest. Once end() has run, the game
 * ignores ticks, shows and input.
 */
#include "shell/game.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tt {
namespace {

// Timers due at the same clock tick run in this order of forms, each form's
// in the order of its layout, so every run of a script is the same. The play
// field comes first because its handlers set the pose word and the places
// that the sprite bank's tick then turns into the hero's picture, all in the
// same tick; the settings window's caption follows the speed bar after both.
constexpr std::array<FormId, kFormCount> kTimerOrder{FormId::Play, FormId::GX, FormId::Settings,
                                                     FormId::Main, FormId::Say};

}  // namespace

Game::Game(const FormTable& forms, const PictureLibrary& pictures, int clockPeriodMs)
    : forms_(forms), pictures_(pictures), clockPeriodMs_(clockPeriodMs) {
    modal_.reserve(4);
}

void Game::start() { show(FormId::Main); }

FormObjects& Game::objects(FormId id) {
    // Loading on first use is what lets a handler name any form's object. It runs that form's load
    // handler, which may in turn load or show other forms.
    if (!loaded_[index(id)]) load(id);
    return *loaded_[index(id)];
}

const FormObjects* Game::loaded(FormId id) const {
    const auto& form = loaded_[index(id)];
    return form ? &*form : nullptr;
}

FormObjects* Game::loaded(FormId id) {
    auto& form = loaded_[index(id)];
    return form ? &*form : nullptr;
}

void Game::load(FormId id) {
    const FormDefinition& form = definition(id);
    // The state becomes Hidden before the load handler runs, so a load handler that shows its own
    // form leaves it Shown.
    loaded_[index(id)].emplace(form, pictures_, now_);
    states_[index(id)] = FormState::Hidden;
    if (form.behaviour.load) form.behaviour.load(*this);
}

void Game::show(FormId id) {
    if (ended_) return;
    objects(id);
    states_[index(id)] = FormState::Shown;
}

void Game::showModal(FormId id, Continuation then) {
    if (ended_) return;
    show(id);
    // The entry is pushed after show, so a load handler run by this show still sees the previous
    // modal form on top.
    modal_.push_back({id, then});
}

void Game::hide(FormId id) {
    // Only a Shown form is hidden and finishes a modal show; hiding a form that is Hidden or
    // Unloaded changes nothing.
    if (states_[index(id)] != FormState::Shown) return;
    states_[index(id)] = FormState::Hidden;
    finishModal(id);
}

void Game::unload(FormId id) {
    if (!loaded_[index(id)]) return;
    loaded_[index(id)].reset();
    states_[index(id)] = FormState::Unloaded;
    finishModal(id);
    const bool anyLoaded = std::any_of(loaded_.begin(), loaded_.end(),
                                       [](const auto& form) { return form.has_value(); });
    // Unloading the last loaded form ends the game.
    if (!anyLoaded) end();
}

void Game::finishModal(FormId id) {
    // Finds the oldest modal entry for the form and erases it together with every show above it.
    // Closing an outer modal therefore drops the inner ones without running their continuations;
    // only this entry's continuation runs.
    const auto show = std::find_if(modal_.begin(), modal_.end(),
                                   [id](const ModalShow& entry) { return entry.form == id; });
    if (show == modal_.end()) return;
    // Copied out before the erase, which invalidates the iterator.
    const Continuation then = show->then;
    modal_.erase(show, modal_.end());
    // Runs after the stack has been trimmed, so the continuation can itself open another modal
    // form.
    if (then && !ended_) then(*this);
}

void Game::end() {
    ended_ = true;
    modal_.clear();
    for (auto& form : loaded_) form.reset();
    states_.fill(FormState::Unloaded);
}

Twips Game::outerWidth(FormId id) const {
    return definition(id).layout.clientWidth + kFrameWidth;
}

// With a period of 16 ms, each call moves now_ forward by 16000 microseconds.
void Game::tick() { tickAt(now_ + Micros{clockPeriodMs_} * 1000); }

void Game::tickAt(Micros time) {
    if (ended_) return;
    // now_ never goes backwards; an earlier time still runs whatever is due at the current now_.
    now_ = std::max(now_, time);
    runDueTimers();
}

void Game::runDueTimers() {
    for (FormId id : kTimerOrder) {
        // The form and its timer count are looked up again on every step because a handler may
        // unload the form or end the game. A form that an earlier form's timer loads gets its own
        // timers checked in the same tick.
        for (std::size_t i = 0;; ++i) {
            FormObjects* form = loaded(id);
            if (ended_ || !form || i >= form->timers.size()) break;
            Timer& timer = form->timers[i];
            if (timer.due(now_)) timer.fire(*this);
        }
    }
}

std::optional<FormId> Game::modalForm() const {
    if (modal_.empty()) return std::nullopt;
    return modal_.back().form;
}

bool Game::takesInput(FormId id) const {
    if (ended_ || state(id) != FormState::Shown) return false;
    // With no modal show, every shown form takes input. With one, only the topmost modal form and
    // any form marked takesInputThroughModal take input.
    if (modal_.empty() || modal_.back().form == id) return true;
    return definition(id).behaviour.takesInputThroughModal;
}

namespace {

// What kind of input went into the trail.
enum class TrailedInput : std::uint32_t { Click, ClickAtNothing, Key, Scroll, CloseBox };

std::uint32_t word(TrailedInput input) { return static_cast<std::uint32_t>(input); }
std::uint32_t word(FormId form) { return static_cast<std::uint32_t>(form); }

}  // namespace

// FNV-1a over the tick and the words of the input: the same in every build.
void Game::addToTrail(std::initializer_list<std::uint32_t> input) {
    // The tick number is now_ divided by the period in microseconds, truncated: at 16 ms, a now_
    // of 40000 is tick 2.
    const auto tick = static_cast<std::uint64_t>(now_ / (Micros{clockPeriodMs_} * 1000));
    const auto add = [this](std::uint32_t value) {
        // Folds in each word one byte at a time, low byte first, XORing and then multiplying by
        // the 32-bit FNV prime, with the product wrapping modulo 2^32.
        for (int shift = 0; shift < 32; shift += 8) {
            inputTrail_ ^= (value >> shift) & 0xffu;
            inputTrail_ *= 16777619u;
        }
    };
    // The 64-bit tick goes in as its low word and then its high word.
    add(static_cast<std::uint32_t>(tick));
    add(static_cast<std::uint32_t>(tick >> 32));
    for (std::uint32_t value : input) add(value);
}

bool Game::click(ClickRef target) {
    if (!takesInput(target.form)) return false;
    // The click enters the trail before its handler is looked up, so a click on a target that has
    // no handler still counts and still returns true.
    addToTrail({word(TrailedInput::Click), word(target.form), static_cast<std::uint32_t>(target.on),
                target.index});
    if (const Handler handler = clickHandler(target)) handler(*this);
    return true;
}

bool Game::click(FormId id, std::string_view object) {
    const FormLayout& layout = definition(id).layout;
    const auto target = findClickable(layout, object);
    if (!target)
        throw std::invalid_argument("form " + std::string(layout.name) + " has nothing to click named " +
                                    std::string(object));
    return click(*target);
}

bool Game::clickAt(FormId id, int x, int y) {
    if (!takesInput(id)) return false;
    // A click that reaches an image is the same input as a click on it by
    // name.
    if (const auto image = clickableImageAt(id, x, y)) return click(ClickRef(*image));
    addToTrail({word(TrailedInput::ClickAtNothing), word(id)});
    return true;
}

std::optional<ImageRef> Game::clickableImageAt(FormId id, int x, int y) const {
    const FormObjects* objects = loaded(id);
    if (!objects) return std::nullopt;
    // The first image of the layout is the top of the z-order.
    for (std::uint16_t i = 0; i < objects->images.size(); ++i) {
        const Image& image = objects->images[i];
        const ImageRef ref{id, i};
        if (!image.visible || !clickHandler(ref)) continue;
        // The bounds are half-open in pixels: an image whose edges convert to 0 and 6 takes x from
        // 0 to 5.
        const bool across = x >= toPixels(image.left) && x < toPixels(image.left + image.width());
        const bool down = y >= toPixels(image.top) && y < toPixels(image.top + image.height());
        if (across && down) return ref;
    }
    return std::nullopt;
}

bool Game::keyDown(FormId id, std::int16_t code) {
    if (!takesInput(id)) return false;
    addToTrail({word(TrailedInput::Key), word(id), static_cast<std::uint32_t>(code)});
    if (const KeyHandler handler = definition(id).behaviour.keyDown) handler(*this, code);
    return true;
}

bool Game::typeText(TextBoxRef box, std::string_view text) {
    if (!takesInput(box.form)) return false;
    (*this)[box].text = text;
    return true;
}

bool Game::scroll(ScrollBarRef bar, int value) {
    if (!takesInput(bar.form)) return false;
    // The trail records the bar index and the requested value; a negative value enters as its
    // two's-complement word.
    addToTrail({word(TrailedInput::Scroll), word(bar.form), bar.index, static_cast<std::uint32_t>(value)});
    (*this)[bar].moveTo(value);
    return true;
}

bool Game::closeBox(FormId id) {
    if (!takesInput(id)) return false;
    addToTrail({word(TrailedInput::CloseBox), word(id)});
    // EndProgram ends the game outright. Unload removes only this form, and that ends the game
    // only if it was the last form loaded.
    if (definition(id).behaviour.closeBox == CloseBox::EndProgram)
        end();
    else
        unload(id);
    return true;
}

}  // namespace tt
