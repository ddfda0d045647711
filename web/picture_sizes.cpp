/*
 * Builds a table of picture rows compiled in from picture_sizes.inc, and from it one process-wide
 * lookup, made on first use, of Picture records that hold only a name, width and height and no
 * pixels.
 */
#include "web/picture_sizes.h"

#include <array>

namespace tt::web {
namespace {

constexpr std::array kPictureFiles = std::to_array<PictureFile>({
#include "picture_sizes.inc"
});

}  // namespace

std::span<const PictureFile> pictureFiles() { return kPictureFiles; }

const SizedPictures& SizedPictures::instance() {
    static const SizedPictures pictures;
    return pictures;
}

SizedPictures::SizedPictures() {
    for (const PictureFile& file : kPictureFiles) {
        const std::string name(file.name);
        // try_emplace keeps the first row when a name repeats.
        pictures_.try_emplace(name, Picture{name, file.width, file.height, {}});
    }
}

const Picture* SizedPictures::find(std::string_view name) const {
    const auto found = pictures_.find(name);
    return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace tt::web
