#include "viewer/show_pictures.h"

#include <cmath>

#include "common/files.h"
#include "viewer/viewer_context.h"

namespace viewer {

ShowPictures::ShowPictures(ViewerContext& context) : context_(context) {}

platform::Picture ShowPictures::read(const std::string& path, const platform::Control& frame) {
    const std::string resolved = common::resolveName(path);
    Ahead ahead = std::move(ahead_);
    ahead_ = Ahead{};
    platform::Files& files = context_.desktop().files();
    if (frame.stretch()) {
        // Zoomed: the whole picture at the frame's size, never above its own.
        platform::Screen& screen = context_.desktop().screen();
        const platform::PixelSize size{
            static_cast<int>(std::ceil(frame.rect().width / screen.twipsPerPixelX())),
            static_cast<int>(std::ceil(frame.rect().height / screen.twipsPerPixelY()))};
        return files.loadShownPicture(resolved, [size](double, double) { return size; });
    }
    if (ahead.done && ahead.path == resolved && ahead.stamp == platform::fileStamp(resolved))
        return ahead.picture;
    return files.loadPicturePart(resolved, screenPixels());
}

void ShowPictures::readAhead(const std::string& path) {
    const std::string resolved = common::resolveName(path);
    ahead_ = Ahead{};
    ahead_.path = resolved;
    // Stamped before reading: a change while it is read counts as a change.
    ahead_.stamp = platform::fileStamp(resolved);
    std::unique_ptr<platform::Files::PictureRequest> request =
        context_.desktop().files().requestPicturePart(
            resolved, screenPixels(), [this, resolved](const platform::Picture& picture) {
                if (ahead_.path != resolved)
                    return;
                ahead_.picture = picture;
                ahead_.done = true;
            });
    if (ahead_.path == resolved)
        ahead_.reading = std::move(request);
}

// A frame as it stands is centred on the screen, so the screen shows its middle; a pixel more on
// each side covers the rounding of twips to pixels.
platform::PixelSize ShowPictures::screenPixels() const {
    const platform::PixelSize screen = context_.desktop().screen().pixels();
    return {screen.width + 2, screen.height + 2};
}

}  // namespace viewer
