#pragma once

#include <signal.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "tests/e2e/support/x_session.h"

namespace e2e {

inline const QString kWriterProgram = QStringLiteral("/usr/bin/libreoffice");
// Writer's document windows, named "<document> - LibreOffice Writer".
inline const QString kWriterWindows = QStringLiteral(" - LibreOffice Writer$");

// A LibreOffice user profile of the test's own, which shows no first-start dialog. Made once
// (the first start of a profile is slow), then copied for every Writer that must start cold.
class WriterProfile {
  public:
    static bool installed() { return QFileInfo(kWriterProgram).isExecutable(); }

    explicit WriterProfile(const QString& folder) : base_(folder + QStringLiteral("/base")) {
        QDir().mkpath(base_ + QStringLiteral("/user"));
        QFile settings(base_ + QStringLiteral("/user/registrymodifications.xcu"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write(kQuietSettings);
        settings.close();
        run(kWriterProgram,
            {QStringLiteral("--headless"), QStringLiteral("--terminate_after_init"), option(base_)},
            {}, 180s);
    }

    // A fresh copy of the profile: a Writer that was killed leaves a lock and recovery data in
    // its profile, which the next start would ask about.
    QString freshCopy() {
        const QString copy = QStringLiteral("%1-%2").arg(base_).arg(++copies_);
        run(QStringLiteral("cp"), {QStringLiteral("-a"), base_, copy});
        return copy;
    }

    static QString option(const QString& profile) {
        return QStringLiteral("-env:UserInstallation=file://") + profile;
    }
    // The command line for wordpath.txt that starts Writer on the profile.
    static QString commandLine(const QString& profile) {
        return kWriterProgram + QStringLiteral(" --writer --norestore --nologo ") + option(profile);
    }

    // Ends the Writer that shows the window, and waits until its windows are gone.
    static void kill(const QString& window) {
        const Output pid = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), window});
        bool number = false;
        const int id = pid.out.trimmed().toInt(&number);
        if (!number || id <= 1)
            return;
        ::kill(id, SIGKILL);
        waitUntil([] { return visibleWindows(kWriterWindows).isEmpty(); }, 60s);
    }

  private:
    static constexpr const char* kQuietSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)";

    QString base_;
    int copies_ = 0;
};

}  // namespace e2e
