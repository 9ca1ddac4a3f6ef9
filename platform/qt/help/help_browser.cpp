/*
 * Supplies the pages and pictures the help browser asks for from local files, resolving relative
 * names against the current folder.
 */
#include "platform/qt/help/help_browser.h"

#include <QDir>
#include <QUrl>

#include "common/files.h"
#include "platform/qt/help/help_file.h"
#include "platform/qt/host/conversions.h"

namespace qtdesk {

HelpBrowser::HelpBrowser(QString folder) : folder_(std::move(folder)) {}

QVariant HelpBrowser::loadResource(int, const QUrl& name) {
    // A URL with another scheme, such as http, gets an empty result and no file is read.
    if (!name.isLocalFile() && !name.isRelative())
        return {};
    const QString path =
        name.isLocalFile() ? name.toLocalFile() : QDir(folder_).filePath(name.path());
    const auto bytes = common::readFile(ss(path), kLargestHelpFile);
    if (!bytes)
        return {};
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

}  // namespace qtdesk
