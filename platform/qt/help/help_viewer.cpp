/*
 * Shows a help page in one browser window that is made on first use and reused afterwards. A
 * request resolves the file name, reads the text, loads it into the window and then scrolls to the
 * keyword's anchor. If the read fails, a message box is shown and an open window keeps its page.
 */
#include "platform/qt/help/help_viewer.h"

#include <QFileInfo>

#include "common/files.h"
#include "platform/dialogs.h"
#include "platform/qt/help/help_anchors.h"
#include "platform/qt/help/help_browser.h"
#include "platform/qt/help/help_file.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/host/dialog_placement.h"

namespace qtdesk {

HelpViewer::HelpViewer(platform::Dialogs& dialogs) : dialogs_(dialogs) {}

HelpViewer::~HelpViewer() {
    // The browser has no parent to delete it; the QPointer is null if it was never made or is
    // already gone.
    delete browser_.data();
}

void HelpViewer::showHelp(const std::string& file, int, const std::string& keyword) {
    show(qs(file), qs(keyword));
}

void HelpViewer::show(const QString& file, const QString& keyword) {
    const QString path = qs(common::resolveName(ss(file)));
    const auto html = readHelpFile(path);
    if (!html) {
        dialogs_.messageBox("Cannot open the help file " + ss(file) + ".", platform::Buttons::Ok,
                            platform::Icon::Exclamation, "Help");
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!browser_) {
        browser_ = new HelpBrowser(folder);
        browser_->setObjectName(QStringLiteral("HelpViewer"));
        browser_->setOpenExternalLinks(false);
        browser_->resize(640, 480);
        placeAboveTopmost(*browser_);
    }
    browser_->setWindowTitle(QFileInfo(path).fileName());
    // Must come before setHtml, because the page's relative pictures are looked up in this folder.
    browser_->setFolder(folder);
    browser_->setHtml(*html);
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    const QString anchor = anchorFor(*html, keyword);
    if (!anchor.isEmpty())
        browser_->scrollToAnchor(anchor);
}

}  // namespace qtdesk
