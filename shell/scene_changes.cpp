/*
 * Keeps, for each image and label of one form, what it looked like at the last look, and reports
 * the pixel rectangles that differ now. look walks the images and then the labels by index, builds
 * a Look for each (its box cut to the client area, picture, caption, colour and opacity) and hands
 * the old and new looks to changedTo, which records the places affected. The stored looks are
 * sized only on a first look, so the form's object vectors must keep the counts and order they had
 * at the first look after construction or forget.
 */
#include "shell/scene_changes.h"

#include <algorithm>

namespace tt {
namespace {

// The overlap of box and client; for box {-5,0,10,10} in client {0,0,100,100}: left 0, top 0,
// right 5, bottom 10, giving {0,0,5,10}. A box wholly outside comes back as the default, empty
// box.
PixelBox cut(const PixelBox& box, const PixelBox& client) {
    const int left = std::max(box.left, client.left);
    const int top = std::max(box.top, client.top);
    const int right = std::min(box.left + box.width, client.left + client.width);
    const int bottom = std::min(box.top + box.height, client.top + client.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

// Both edges are converted and the width taken as their difference, so two objects that share an
// edge in twips share it in pixels too, with no gap or overlap from rounding each width alone.
PixelBox pixelBox(Twips left, Twips top, Twips width, Twips height) {
    const int x = toPixels(left);
    const int y = toPixels(top);
    return {x, y, toPixels(left + width) - x, toPixels(top + height) - y};
}

SceneWatch::SceneWatch(const FormLayout& layout)
    : client_{0, 0, toPixels(layout.clientWidth), toPixels(layout.clientHeight)} {}

SceneWatch::Look SceneWatch::lookOf(const Image& image) const {
    if (!image.visible || !image.picture()) return {};
    return {cut(pixelBox(image.left, image.top, image.width(), image.height()), client_),
            image.picture(), {}, {}, false};
}

// A label with no caption draws something only when it fills its background, so otherwise it
// counts as showing nothing.
SceneWatch::Look SceneWatch::lookOf(const Label& label) const {
    if (!label.visible || (label.caption.empty() && !label.opaqueBackground)) return {};
    return {cut(pixelBox(label.left, label.top, label.width, label.height), client_), nullptr,
            label.caption, label.colour, label.opaqueBackground};
}

// A label's look holds its caption, which is compared where it stands
// rather than copied at every look.
bool SceneWatch::stillLooks(const Look& seen, const Label& label) const {
    // An invisible or empty label matches only the default Look, the one it was given when the
    // look was first sized or when it last showed nothing.
    if (!label.visible || (label.caption.empty() && !label.opaqueBackground))
        return seen == Look{};
    return !seen.picture && seen.caption == label.caption && seen.colour == label.colour &&
           seen.opaque == label.opaqueBackground &&
           seen.box == cut(pixelBox(label.left, label.top, label.width, label.height), client_);
}

// A move marks both the old and the new place; a change of picture or caption in the same box
// marks that box once.
void SceneWatch::changedTo(Look& seen, Look now) {
    if (seen == now) return;
    if (!seen.box.empty()) changed_.push_back(seen.box);
    if (!now.box.empty() && now.box != seen.box) changed_.push_back(now.box);
    seen = std::move(now);
}

// The list is cleared, not rebuilt, so its capacity carries over from look to look.
const std::vector<PixelBox>& SceneWatch::look(const FormObjects& objects) {
    changed_.clear();
    if (!seen_) {
        images_.assign(objects.images.size(), {});
        labels_.assign(objects.labels.size(), {});
    }
    for (std::size_t i = 0; i < objects.images.size(); ++i)
        changedTo(images_[i], lookOf(objects.images[i]));
    // stillLooks is checked first so that an unchanged label does not copy its caption into a new
    // Look.
    for (std::size_t i = 0; i < objects.labels.size(); ++i)
        if (!stillLooks(labels_[i], objects.labels[i]))
            changedTo(labels_[i], lookOf(objects.labels[i]));
    // The first look has still stored every object's look, so the next look compares against them;
    // only the reported list is replaced by the whole client area.
    if (!seen_) changed_.assign(1, client_);
    seen_ = true;
    return changed_;
}

}  // namespace tt
