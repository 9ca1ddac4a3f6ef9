/*
 * Makes reduced and cropped copies of pictures, and answers picture requests either at once or
 * when the test says so. Both request methods wrap their load in a closure for readLater, which
 * runs it immediately or queues it for finishRequest. The handle given back shares a cancelled
 * flag with the queued request, so dropping the handle stops a delivery still to come.
 */
#include "tests/support/fake_files.h"

namespace fake {

platform::Picture scaledDown(const platform::Picture& picture, platform::PixelSize size) {
    if (size.width <= 0 || size.height <= 0 ||
        (size.width >= picture->width && size.height >= picture->height)) {
        // A size with a side of zero or less leaves the picture whole.
        return picture;
    }
    // Each side is capped by itself: a 100 x 50 picture asked for at 200 x 25 becomes 100 x 25.
    const int width = std::min(size.width, picture->width);
    const int height = std::min(size.height, picture->height);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(
                picture->pixel(x * picture->width / width, y * picture->height / height));
    }
    auto scaled = std::make_shared<platform::PictureData>();
    scaled->width = width;
    scaled->height = height;
    scaled->pixels = std::move(pixels);
    scaled->widthTwips = picture->widthTwips;
    scaled->heightTwips = picture->heightTwips;
    return scaled;
}

// What a held request waits with; the request handed out only marks it cancelled.
struct FakeFiles::Held {
    std::function<platform::Picture()> read;
    Delivery delivered;
    bool cancelled = false;
};

namespace {

class FakeRequest : public platform::Files::PictureRequest {
  public:
    explicit FakeRequest(std::weak_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
    ~FakeRequest() override {
        if (const auto flag = cancelled_.lock())
            *flag = true;
    }

  private:
    std::weak_ptr<bool> cancelled_;
};

}  // namespace

platform::Picture partOf(const platform::Picture& picture, platform::PixelSize size) {
    const int width = std::min(size.width, picture->width);
    const int height = std::min(size.height, picture->height);
    if (width == picture->width && height == picture->height)
        return picture;
    auto part = std::make_shared<platform::PictureData>(*picture);
    part->width = width;
    part->height = height;
    // Half the spare pixels go left: a part 4 wide of 10 starts at 3 and covers columns 3 to 6.
    part->left = (picture->width - width) / 2;
    part->top = (picture->height - height) / 2;
    part->pixels.clear();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            part->pixels.push_back(picture->pixel(part->left + x, part->top + y));
    }
    return part;
}

std::unique_ptr<platform::Files::PictureRequest> FakeFiles::requestShownPicture(
    const std::string& path, ShownSize shown, Delivery delivered) {
    return readLater(
        [this, path, shown = std::move(shown)] { return loadShownPicture(path, shown); },
        std::move(delivered));
}

std::unique_ptr<platform::Files::PictureRequest> FakeFiles::requestPicturePart(
    const std::string& path, platform::PixelSize part, Delivery delivered) {
    return readLater([this, path, part] { return loadPicturePart(path, part); },
                     std::move(delivered));
}

std::unique_ptr<platform::Files::PictureRequest> FakeFiles::readLater(
    std::function<platform::Picture()> reading, Delivery delivered) {
    auto held = std::make_shared<Held>(Held{std::move(reading), std::move(delivered)});
    // When not holding, the delivery runs before the caller has its handle, too early to be
    // cancelled.
    if (holdRequests_)
        held_.push_back(held);
    else
        held->delivered(held->read());
    // This pointer aims at the flag but shares ownership of the whole Held; the handle keeps it
    // weakly, so it can't keep a finished request alive.
    return std::make_unique<FakeRequest>(std::shared_ptr<bool>(held, &held->cancelled));
}

bool FakeFiles::finishRequest() {
    if (held_.empty())
        return false;
    const std::shared_ptr<Held> held = held_.front();
    // Taken off first, so that a delivery making a new request finds the queue without this one.
    held_.pop_front();
    platform::Picture picture = held->read();
    // Checked after the read, since the handle may be dropped during it.
    if (!held->cancelled)
        held->delivered(std::move(picture));
    return true;
}

}  // namespace fake
