/*
 * Opens a help file, checks its size and shows it in a single reused browser window, scrolled to
 * the anchor a keyword names. The file is read before the window is touched, so a failed open
 * leaves the page on show as it was. The window is created by the first successful request and
 * deleted with the viewer.
 */
#include "platform/qt/help_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "common/files.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions.h"
#include "platform/qt/dialog_placement.h"
#include "platform/qt/help_anchors.h"

namespace qtdesk {

namespace {

constexpr qint64 kLargestHelpFile = 8 << 20;

}  // namespace

HelpViewer::HelpViewer(platform::Dialogs& dialogs) : dialogs_(dialogs) {}

HelpViewer::~HelpViewer() {
    delete browser_.data();
}

void HelpViewer::showHelp(const std::string& file, int, const std::string& keyword) {
    show(qs(file), qs(keyword));
}

void HelpViewer::show(const QString& file, const QString& keyword) {
    const QString path = qs(common::resolveName(ss(file)));
    QFile in(path);
    // The cap is inclusive: a file of exactly 8,388,608 bytes is still shown, one byte more gets
    // the message.
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestHelpFile) {
        dialogs_.messageBox("Cannot open the help file " + ss(file) + ".", platform::Buttons::Ok,
                            platform::Icon::Exclamation, "Help");
        return;
    }
    const QString html = QString::fromUtf8(in.readAll());
    if (!browser_) {
        browser_ = new QTextBrowser();
        browser_->setObjectName(QStringLiteral("HelpViewer"));
        browser_->setOpenExternalLinks(false);
        browser_->resize(640, 480);
        placeAboveTopmost(*browser_);
    }
    browser_->setWindowTitle(QFileInfo(path).fileName());
    // Replaces the previous file's folder, and precedes setHtml so that relative pictures resolve
    // beside the new file.
    browser_->setSearchPaths({QFileInfo(path).absolutePath()});
    browser_->setHtml(html);
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    // Scrolling needs the page loaded first. An empty keyword finds no anchor, since captured
    // names have at least one character, and the page is then not scrolled.
    const QString anchor = anchorFor(html, keyword);
    if (!anchor.isEmpty())
        browser_->scrollToAnchor(anchor);
}

}  // namespace qtdesk
