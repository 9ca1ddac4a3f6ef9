#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include "platform/qt/clipboard/clipboard_data.h"
#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/qt/host/conversions.h"
#include "platform/x11/x11_queries.h"
#include "platform/x11/x_selection_owner.h"
#include "platform/x11/x_selection_reader.h"

namespace qtdesk {

namespace {

// One read of another program's clipboard, every request included, ends within this.
constexpr int kReadBudgetMs = 2000;
// The longest the end of the program waits for a clipboard manager to take the clipboard.
constexpr int kHandOverMs = 3000;

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

}  // namespace

QtClipboard::QtClipboard(QtScreen& screen) : DesktopClipboard(screen) {
    connect(&clipboard(), &QClipboard::dataChanged, this, &QtClipboard::changed);
}

QtClipboard::~QtClipboard() {
    if (owner_)
        owner_->handOver(kHandOverMs);
}

void QtClipboard::changed() {
    // Clearing the clipboard ourselves is reported twice: at once, and again when the X server's
    // notice of the selection without owner comes back, by then perhaps after the hand-off that
    // cleared it. A clipboard that nobody owns holds nothing to capture either way.
    if ((!owner_ || !owner_->owns()) && !clipboardWithoutOwner())
        watchers_.notify();
}

bool QtClipboard::put(std::shared_ptr<ClipboardOffer> offer) {
    if (!owner_)
        owner_ = std::make_unique<XSelectionOwner>();
    return owner_->own(std::move(offer));
}

const ClipboardOffer* QtClipboard::held() const {
    return owner_ && owner_->owns() ? owner_->offer() : nullptr;
}

std::optional<platform::ClipboardContent> QtClipboard::readOther(bool withPicture) {
    if (clipboard().ownsClipboard())
        return readOwn(withPicture);
    return readOtherProgram(withPicture);
}

platform::ClipboardContent QtClipboard::readOwn(bool withPicture) const {
    const QMimeData* data = clipboard().mimeData();
    platform::ClipboardContent content;
    if (!data)
        return content;
    if (data->hasText())
        content.text = ss(data->text());
    if (withPicture && data->hasImage())
        content.picture = toPicture(qvariant_cast<QImage>(data->imageData()));
    return content;
}

std::optional<platform::ClipboardContent> QtClipboard::readOtherProgram(bool withPicture) const {
    XSelectionReader reader;
    if (!reader.ok())
        return std::nullopt;
    const QDeadlineTimer deadline(kReadBudgetMs);
    using Outcome = XSelectionReader::Outcome;
    QList<QByteArray> wanted = clipboardTextTargets();
    if (withPicture)
        wanted += clipboardPictureTargets();
    QList<QByteArray> offered;
    platform::ClipboardContent content;
    const XSelectionReader::Reply targets = reader.targets(wanted, deadline, offered);
    if (targets.outcome == Outcome::TimedOut)
        return std::nullopt;
    // An empty clipboard, or an owner that lists nothing, holds no text and no picture.
    const auto first = [&offered](const QList<QByteArray>& kinds) {
        for (const QByteArray& target : offered) {
            if (kinds.contains(target))
                return target;
        }
        return QByteArray();
    };
    if (const QByteArray target = first(clipboardTextTargets()); !target.isEmpty()) {
        const XSelectionReader::Reply reply = reader.convert(target, deadline);
        if (reply.outcome == Outcome::TimedOut)
            return std::nullopt;
        if (reply.outcome == Outcome::Data)
            content.text = clipboardText(target, reply.bytes);
    }
    if (const QByteArray target = first(clipboardPictureTargets()); !target.isEmpty()) {
        const XSelectionReader::Reply reply = reader.convert(target, deadline);
        if (reply.outcome == Outcome::TimedOut)
            return std::nullopt;
        if (reply.outcome == Outcome::Data)
            takePicture(reply.bytes, content);
    }
    return content;
}

bool QtClipboard::taken() {
    return offering() && owner_->offer() && owner_->offer()->taken();
}

std::optional<double> QtClipboard::pasterListAge() {
    return offering() ? owner_->pasterListAge() : std::nullopt;
}

bool QtClipboard::offering() {
    // Our owner answers other programs' requests from the event loop while it holds the
    // selection; a picture still being encoded is sent as soon as it is ready.
    return owner_ && owner_->owns();
}

}  // namespace qtdesk
