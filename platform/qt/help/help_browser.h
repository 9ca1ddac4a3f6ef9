#pragma once

#include <QString>
#include <QTextBrowser>

namespace qtdesk {

// The help viewer's browser. What a help file links to or shows (a picture, another page) lies
// in the help file's folder and is read as the help file is: a regular file within the cap,
// found without regard to case, never waited on.
class HelpBrowser : public QTextBrowser {
  public:
    explicit HelpBrowser(QString folder);

    void setFolder(QString folder) { folder_ = std::move(folder); }

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QString folder_;
};

}  // namespace qtdesk
