#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/qt/remote/remote_request.h"

namespace qtdesk {

// Who the program is, for its command line.
struct ProgramInfo {
    QString name;
    QString version;
    QString summary;
    // The requests its running instance takes from a command line (grabbit's Print keys).
    bool takesRequests = false;
    // It opens one file or folder named on the command line (lumora).
    bool opensPath = false;
};

// What a command line asks for.
struct ProgramCommand {
    enum class Kind {
        // Start the program, with `path` to open when one was named.
        Run,
        // Print `text` on the standard output and end.
        Print,
        // Send `request` to the running instance and end.
        Send,
        // A command line the program does not take: say `text` on the error output and end.
        Refuse,
    };
    Kind kind = Kind::Run;
    QString text;
    std::optional<RemoteRequest> request;
    QString path;
};

// The number of an identity's version text (" Ver. 9.00" gives "9.00").
QString versionNumber(const std::string& versionText);

// The command line as Qt holds it, before any application object exists.
QStringList argumentList(int argc, char** argv);

// Reads the arguments (the program's own name first). Read before any display is opened, so a
// command that does not start the program never needs one.
ProgramCommand readArguments(const ProgramInfo& program, const QStringList& arguments);

// Carries out a command that does not start the program; returns the exit status: 0 for what was
// printed or taken, 1 when no instance runs to take a request, 2 for a command line refused.
// Needs an application object but no display.
int carryOut(const ProgramInfo& program, const ProgramCommand& command);

}  // namespace qtdesk
