#pragma once

// What changed in a form's scene since a front end last looked: the places,
// in game pixels, where a drawn object appeared, went, moved, or changed its
// picture, caption, colour or size. A front end repaints just those places,
// and a window that nobody can see need not look at all: its next look
// still finds everything that changed meanwhile.

#include <optional>
#include <string>
#include <vector>

#include "shell/form.h"

namespace tt {

// A rectangle of game pixels.
struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelBox&) const = default;
};

// Where an object lies, in the game pixels it covers.
PixelBox pixelBox(Twips left, Twips top, Twips width, Twips height);

class SceneWatch {
public:
    explicit SceneWatch(const FormLayout& layout);

    // The boxes, cut to the client area, where the scene differs from the
    // last look; the first look finds the whole client area changed. The
    // list is the watch's own, good until the next look: a look at a still
    // scene, which is most of them, allocates nothing.
    const std::vector<PixelBox>& look(const FormObjects& objects);
    // The next look finds the whole client area changed.
    void forget() { seen_ = false; }

private:
    // What the painter draws of one image or label.
    struct Look {
        PixelBox box;  // empty when nothing of it shows
        const void* picture = nullptr;
        std::string caption;
        std::optional<Rgb> colour;
        bool opaque = false;
        bool operator==(const Look&) const = default;
    };
    bool stillLooks(const Look& seen, const Label& label) const;
    Look lookOf(const Image& image) const;
    Look lookOf(const Label& label) const;
    void changedTo(Look& seen, Look now);

    PixelBox client_;
    bool seen_ = false;
    std::vector<Look> images_;
    std::vector<Look> labels_;
    std::vector<PixelBox> changed_;
};

}  // namespace tt
