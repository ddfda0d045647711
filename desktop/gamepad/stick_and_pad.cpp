#include "desktop/gamepad/stick_and_pad.h"

namespace tt {

void StickAndPad::setPad(PadControl direction, bool down) { pad_[directionIndex(direction)] = down; }

void StickAndPad::setStick(Axis axis, int value) {
    const bool across = axis == Axis::X;
    // Each axis sets two opposite sides. Example: X at -20000 leans left by 20000, holding Left,
    // and right by -20000, letting go of Right.
    setStickSide(across ? PadControl::Left : PadControl::Up, -value);
    setStickSide(across ? PadControl::Right : PadControl::Down, value);
}

// `towards` is how far the stick leans to this side.
void StickAndPad::setStickSide(PadControl direction, int towards) {
    bool& held = stick_[directionIndex(direction)];
    // A held side lets go only at 9000 or below; a side not held is taken only above 12000. A lean
    // of 10000 keeps whichever state it had.
    held = held ? towards > kLetGoWithin : towards > kHoldBeyond;
}

bool StickAndPad::held(PadControl direction) const {
    const int index = directionIndex(direction);
    return pad_[index] || stick_[index];
}

}  // namespace tt
