#pragma once

// The game's pictures as the core sees them in the browser: each name with
// its file and size, and no pixels. The page draws the files itself; the
// rules only read names and sizes, so they behave exactly as on the desktop.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "shell/picture.h"

namespace tt::web {

struct PictureFile {
    std::string_view name;
    std::string_view file;
    int width;
    int height;
};

// Every picture of assets/pictures.txt, as the build read it.
std::span<const PictureFile> pictureFiles();

class SizedPictures final : public PictureLibrary {
public:
    static const SizedPictures& instance();
    const Picture* find(std::string_view name) const override;

private:
    SizedPictures();
    std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace tt::web
