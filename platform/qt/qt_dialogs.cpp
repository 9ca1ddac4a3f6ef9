/*
 * Builds message, input and file dialogs in Qt and turns what the user did into the platform's
 * answer types. Each request makes its dialog on the stack and hands it to run, which lists it in
 * open_ and blocks in exec. When the session ends or shuts down, its hooks call closeAll, which
 * rejects whatever open_ still lists. The session sets its flag before it calls the hooks, so
 * refused is already true when exec returns and a late result is dropped.
 */
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/qt/qt_dialogs.h"

#include "platform/qt/host/conversions.h"
#include "platform/qt/host/dialog_placement.h"
#include "platform/qt/host/keyboard_focus_rule.h"
#include "platform/qt/qt_session.h"

namespace qtdesk {

namespace {

QMessageBox::Icon qtIcon(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::Question:
            return QMessageBox::Question;
        case platform::Icon::Exclamation:
            return QMessageBox::Warning;
        case platform::Icon::Information:
            return QMessageBox::Information;
        case platform::Icon::Critical:
            return QMessageBox::Critical;
        case platform::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(platform::Buttons buttons) {
    switch (buttons) {
        case platform::Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case platform::Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case platform::Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case platform::Buttons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// "Text (*.txt)|*.txt" as Qt writes it: "Text (*.txt)".
QString qtFilter(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs, so a last part without a partner is dropped. "Bitmaps|*.bmp"
    // becomes "Bitmaps (*.bmp)"; a description that already has a bracket is kept as it is and its
    // pattern part goes unused.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        filters << (description.contains(QLatin1Char('('))
                        ? description
                        : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

// Rejects control characters, those below 0x20 such as tab or newline. An empty name passes, which
// lets a file dialog open without a proposal.
bool isValidName(const QString& name) {
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return false;
    }
    return true;
}

}  // namespace

QtDialogs::QtDialogs(QtSession& session) : session_(session) {
    // Both hooks hold this, and the session offers no way to remove them, so this object must
    // still exist whenever the session ends or shuts down.
    session_.onEnding([this] { closeAll(); });
    session_.onShuttingDown([this] { closeAll(); });
}

bool QtDialogs::refused() const {
    return session_.ending() || session_.shuttingDown();
}

bool QtDialogs::run(QDialog& dialog) {
    if (refused())
        return false;
    placeAboveTopmost(dialog);
    KeyboardFocusRule::apply(dialog);
    open_.append(&dialog);
    const int result = dialog.exec();
    // exec runs a nested event loop, so further dialogs may have been opened and closed meanwhile;
    // this takes out just the one that returned.
    open_.removeAll(&dialog);
    // Asks again because the program may have begun to end while the dialog was open; even an
    // accepted dialog then counts as refused.
    return !refused() && result == QDialog::Accepted;
}

void QtDialogs::closeAll() {
    // Walks a copy, since rejecting a dialog can lead to changes in open_. The QPointer turns null
    // if a dialog is destroyed along the way, hence the test before reject.
    const auto open = open_;
    for (const QPointer<QDialog>& dialog : open) {
        if (dialog)
            dialog->reject();
    }
}

platform::Answer QtDialogs::messageBox(const std::string& text, platform::Buttons buttons,
                                       platform::Icon icon, const std::string& title) {
    if (refused())
        return platform::Answer::None;
    QMessageBox box(qtIcon(icon), qs(title), qs(text), qtButtons(buttons));
    // Without this Qt may take text that looks like markup for rich text and hide the tags.
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MessageBox"));
    // The result of run is ignored: exec of a message box returns the value of the button pressed,
    // not Accepted, so the answer is read from clickedButton below.
    run(box);
    if (refused())
        return platform::Answer::None;
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return platform::Answer::Yes;
        case QMessageBox::No:
            return platform::Answer::No;
        case QMessageBox::Cancel:
            return platform::Answer::Cancel;
        // Ok arrives here, as does a box that closed with no button known. With YesNo the answer
        // is then No, because that box never offered Ok.
        default:
            return buttons == platform::Buttons::YesNo ? platform::Answer::No
                                                       : platform::Answer::Ok;
    }
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
    QInputDialog dialog;
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(qs(title));
    dialog.setLabelText(qs(prompt));
    dialog.setTextValue(qs(defaultText));
    // Cancelling gives an empty string, the same as accepting an empty field, so a caller can't
    // tell the two apart.
    if (!run(dialog))
        return "";
    return ss(dialog.textValue());
}

platform::FileDialogResult QtDialogs::fileDialog(const platform::FileDialogRequest& request) {
    const QString proposed = qs(request.fileName);
    if (!isValidName(proposed)) {
        return {request.fileName, true, true, "The file name is not valid."};
    }
    QFileDialog dialog;
    dialog.setObjectName(QStringLiteral("FileDialog"));
    // Qt's own widget dialog is needed for the lookup of fileNameEdit below; a native dialog has
    // no such child to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(qs(request.title));
    dialog.setAcceptMode(request.kind == platform::FileDialogKind::Save ? QFileDialog::AcceptSave
                                                                        : QFileDialog::AcceptOpen);
    // AnyFile also accepts names of files that don't exist, for opening as well as for saving.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.filter.empty())
        dialog.setNameFilter(qtFilter(request.filter));
    const QFileInfo info(proposed);
    if (!proposed.isEmpty()) {
        // A relative name is resolved against the current directory. "/tmp/a.bmp" opens the dialog
        // in /tmp with a.bmp filled in.
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    // A cancelled dialog gives back the name it was opened with.
    if (!run(dialog) || dialog.selectedFiles().isEmpty()) {
        return {request.fileName};
    }
    // The dialog reads a name holding a double quote as a list of quoted names ("a"b.bmp gives
    // b.bmp); on Linux the quote is part of a name, so the name is taken as it was typed.
    const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // filePath joins the typed text to the folder the dialog shows and leaves an absolute path
    // unchanged.
    if (typed && typed->text().contains(QLatin1Char('"')))
        return {ss(QDir(dialog.directory()).filePath(typed->text()))};
    return {ss(dialog.selectedFiles().constFirst())};
}

}  // namespace qtdesk
