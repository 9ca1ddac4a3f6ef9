// A command line from a path file, as the user typed it, starts the program it names: a path
// with blanks, with quotes, in quotes, followed by arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <filesystem>

#include "capture/path_file.h"
#include "platform/qt/command_line.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(CommandLineTest, EachTypedFormStartsTheProgramItNames) {
    const fake::TempFolder folder;
    const QString root = QString::fromStdString(folder.path());
    for (const char* program : {"my paint/fake paint", "it's \"odd\"/paint"}) {
        const std::filesystem::path path = folder.file(program);
        std::filesystem::create_directories(path.parent_path());
        folder.write(program, "#!/bin/true\n");
        ::chmod(path.c_str(), 0755);
    }
    const QString blanks = root + QStringLiteral("/my paint/fake paint");
    const QString quotes = root + QStringLiteral("/it's \"odd\"/paint");
    struct Case {
        QString typed;
        QStringList started;
    };
    for (const Case& c : {
             Case{blanks, {blanks}},
             Case{QStringLiteral("  ") + blanks + QStringLiteral(" "), {blanks}},
             Case{QLatin1Char('"') + blanks + QLatin1Char('"'), {blanks}},
             Case{blanks + QStringLiteral(" --new \"a b.bmp\""),
                  {blanks, QStringLiteral("--new"), QStringLiteral("a b.bmp")}},
             Case{QLatin1Char('"') + blanks + QStringLiteral("\" --new"),
                  {blanks, QStringLiteral("--new")}},
             Case{quotes, {quotes}},
             Case{QStringLiteral("true --version"),
                  {QStringLiteral("true"), QStringLiteral("--version")}},
             // Nothing names a program: the split line, which then fails to start.
             Case{root + QStringLiteral("/no such/paint -x"),
                  {root + QStringLiteral("/no"), QStringLiteral("such/paint"),
                   QStringLiteral("-x")}},
             Case{QStringLiteral(" \t "), {}},
         }) {
        // Through the path file, as the hand-off reads what the user typed.
        const std::string stored = capture::formatPathFile(c.typed.toStdString());
        const QString read = QString::fromStdString(capture::parsePathFile(stored));
        EXPECT_EQ(qtdesk::splitCommandLine(read, qtdesk::isStartableProgram), c.started)
            << c.typed.toStdString();
    }
}

}  // namespace
