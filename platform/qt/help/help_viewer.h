#pragma once

#include <QPointer>
#include <QString>

#include "platform/help.h"

namespace platform {
class Dialogs;
}

namespace qtdesk {

class HelpBrowser;

// The help viewer: a window of ours showing a help file (HTML) at the anchor named by a keyword,
// compared without regard to case. A file that cannot be read is said so in a message box.
class HelpViewer : public platform::Help {
  public:
    explicit HelpViewer(platform::Dialogs& dialogs);
    ~HelpViewer() override;

    void showHelp(const std::string& file, int command, const std::string& keyword) override;

  private:
    void show(const QString& file, const QString& keyword);

    platform::Dialogs& dialogs_;
    QPointer<HelpBrowser> browser_;
};

}  // namespace qtdesk
