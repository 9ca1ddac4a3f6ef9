#pragma once

#include <QList>
#include <QPointer>

#include "platform/dialogs.h"

class QDialog;

namespace qtdesk {

class QtSession;

// Message, input and file dialogs, each run as a modal loop that keeps events flowing. When the
// program begins to end, the open ones close and later ones are not shown.
class QtDialogs : public platform::Dialogs {
  public:
    explicit QtDialogs(QtSession& session);

    platform::Answer messageBox(const std::string& text, platform::Buttons buttons,
                                platform::Icon icon, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    platform::FileDialogResult fileDialog(const platform::FileDialogRequest& request) override;

    // Runs any modal dialog of the program (the printer dialog too); false, without showing it,
    // once the program is ending or being shut down, and when it closed because of either.
    bool run(QDialog& dialog);

  private:
    // Ending, or shut down by the platform: nobody is left to answer a box.
    bool refused() const;
    void closeAll();

    QtSession& session_;
    QList<QPointer<QDialog>> open_;
};

}  // namespace qtdesk
