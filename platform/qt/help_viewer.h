#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;

namespace qtdesk {

// The help viewer: a window of ours showing a help file (HTML) at the anchor named by a keyword,
// compared without regard to case.
class HelpViewer {
  public:
    HelpViewer();
    ~HelpViewer();
    void show(const QString& file, const QString& keyword);

  private:
    QPointer<QTextBrowser> browser_;
};

}  // namespace qtdesk
