#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qtdesk {

// The program and the arguments of a command line from a path file. Users type a program's
// path as it stands, blanks and quotes included, or in double quotes, or followed by arguments;
// each form starts the same program:
// - the whole line, when it names a program (a path with blanks or quotes and no arguments);
// - else the line split by the usual quoting rules, when its first word names a program;
// - else the shortest part before a blank that names a program, the rest split into its
//   arguments (an unquoted path with blanks, followed by arguments);
// - else the split line, which will fail to start.
// Empty for a blank line.
QStringList splitCommandLine(const QString& commandLine,
                             const std::function<bool(const QString&)>& isProgram);

// Whether a program of that name can be started: an executable file where the name holds a
// slash, else an executable found in PATH.
bool isStartableProgram(const QString& name);

}  // namespace qtdesk
