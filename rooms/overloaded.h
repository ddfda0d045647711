#pragma once

// One visitor made of several lambdas, for std::visit.

namespace tt::rooms {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Clang 14 (Emscripten's) does not deduce an aggregate's arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace tt::rooms
