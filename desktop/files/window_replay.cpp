/*
 * Opens a recording as a binary stream and hands it to a Replay, which writes its outcome as one
 * `replay:` line on `report`.
 */
#include "desktop/files/window_replay.h"

#include <fstream>

#include "script/quote.h"

namespace tt {

std::unique_ptr<Replay> openWindowReplay(Game& game, PlayerInput& input, const std::string& file,
                                         std::ostream& report, std::string& error) {
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*in) {
        error = "cannot read the recording " + quote(file);
        return nullptr;
    }
    auto replay = std::make_unique<Replay>(game, input, std::move(in), file);
    // `report` is captured by reference, so it must outlive the replay.
    replay->onEnded([&report](const std::string& outcome, bool) {
        report << "replay: " << outcome << std::endl;
    });
    return replay;
}

}  // namespace tt
