#include "shell/scene_changes.h"

#include <algorithm>

namespace tt {
namespace {

PixelBox cut(const PixelBox& box, const PixelBox& client) {
    const int left = std::max(box.left, client.left);
    const int top = std::max(box.top, client.top);
    const int right = std::min(box.left + box.width, client.left + client.width);
    const int bottom = std::min(box.top + box.height, client.top + client.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

PixelBox pixelBox(Twips left, Twips top, Twips width, Twips height) {
    const int x = toPixels(left);
    const int y = toPixels(top);
    return {x, y, toPixels(left + width) - x, toPixels(top + height) - y};
}

SceneWatch::SceneWatch(const FormLayout& layout)
    : client_{0, 0, toPixels(layout.clientWidth), toPixels(layout.clientHeight)} {}

SceneWatch::Look SceneWatch::lookOf(const Image& image) {
    if (!image.visible || !image.picture()) return {};
    return {pixelBox(image.left, image.top, image.width(), image.height()),
            image.picture(), {}, {}, false};
}

SceneWatch::Look SceneWatch::lookOf(const Label& label) {
    if (!label.visible || (label.caption.empty() && !label.opaqueBackground)) return {};
    return {pixelBox(label.left, label.top, label.width, label.height), nullptr, label.caption,
            label.colour, label.opaqueBackground};
}

void SceneWatch::compare(std::vector<Look>& seen, std::size_t index, Look now,
                         std::vector<PixelBox>& changed) const {
    now.box = cut(now.box, client_);
    Look& before = seen[index];
    if (before == now) return;
    if (!before.box.empty()) changed.push_back(before.box);
    if (!now.box.empty() && now.box != before.box) changed.push_back(now.box);
    before = std::move(now);
}

std::vector<PixelBox> SceneWatch::look(const FormObjects& objects) {
    std::vector<PixelBox> changed;
    if (!seen_) {
        images_.assign(objects.images.size(), {});
        labels_.assign(objects.labels.size(), {});
        changed.push_back(client_);
    }
    for (std::size_t i = 0; i < objects.images.size(); ++i)
        compare(images_, i, lookOf(objects.images[i]), changed);
    for (std::size_t i = 0; i < objects.labels.size(); ++i)
        compare(labels_, i, lookOf(objects.labels[i]), changed);
    if (!seen_) changed.resize(1);
    seen_ = true;
    return changed;
}

}  // namespace tt
