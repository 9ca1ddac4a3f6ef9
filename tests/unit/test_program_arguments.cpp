// The programs' own command line: what each option asks for, and what the request options do
// with no instance running.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <cstdlib>

#include "platform/qt/program_arguments.h"
#include "tests/support/temp_folder.h"

namespace {

using qtdesk::ProgramCommand;
using qtdesk::RemoteRequest;
using Kind = ProgramCommand::Kind;

// The two flags at the end set what a command line may hold: with true, false the request options
// are taken and a path is refused, and with false, true it is the other way round, as the cases
// below expect.
const qtdesk::ProgramInfo kGrabbit{QStringLiteral("grabbit"), QStringLiteral("9.00"),
                                   QStringLiteral("Captures."), true, false};
const qtdesk::ProgramInfo kLumora{QStringLiteral("lumora"), QStringLiteral("4.00"),
                                  QStringLiteral("Shows pictures."), false, true};

// Puts the program's name in front, as in a real argument list, where the first entry is the
// program and not a path. The list is taken by value, so the caller's own stays as it was.
ProgramCommand read(const qtdesk::ProgramInfo& program, QStringList arguments) {
    arguments.prepend(program.name);
    return qtdesk::readArguments(program, arguments);
}

TEST(ProgramArgumentsTest, EachCommandLineAsksForWhatItSays) {
    struct Case {
        const qtdesk::ProgramInfo& program;
        QStringList arguments;
        Kind kind;
        // Set for the Send rows alone; the other kinds must leave it empty.
        std::optional<RemoteRequest> request;
        QString path;
    };
    const QString folder = QStringLiteral("/home/me/pictures");
    // Each row spells out Case because the loop needs one element type for its braced list. Two
    // requests at once are refused, and so are two paths; after "--" a name such as "-odd.bmp"
    // counts as a path though it starts with a dash.
    for (const Case& c : {
             Case{kGrabbit, {}, Kind::Run, std::nullopt, {}},
             Case{kGrabbit, {QStringLiteral("--print")}, Kind::Send, RemoteRequest::Print, {}},
             Case{kGrabbit,
                  {QStringLiteral("--alt-print")},
                  Kind::Send,
                  RemoteRequest::AltPrint,
                  {}},
             Case{kGrabbit, {QStringLiteral("--help")}, Kind::Print, std::nullopt, {}},
             Case{kGrabbit, {QStringLiteral("-h")}, Kind::Print, std::nullopt, {}},
             Case{kGrabbit, {QStringLiteral("--version")}, Kind::Print, std::nullopt, {}},
             Case{kGrabbit, {QStringLiteral("--bogus")}, Kind::Refuse, std::nullopt, {}},
             Case{kGrabbit, {QStringLiteral("-x")}, Kind::Refuse, std::nullopt, {}},
             Case{kGrabbit, {folder}, Kind::Refuse, std::nullopt, {}},
             Case{kGrabbit,
                  {QStringLiteral("--print"), QStringLiteral("--alt-print")},
                  Kind::Refuse,
                  std::nullopt,
                  {}},
             Case{kLumora, {}, Kind::Run, std::nullopt, {}},
             Case{kLumora, {folder}, Kind::Run, std::nullopt, folder},
             Case{kLumora,
                  {QStringLiteral("--"), QStringLiteral("-odd.bmp")},
                  Kind::Run,
                  std::nullopt,
                  QStringLiteral("-odd.bmp")},
             Case{kLumora, {QStringLiteral("--print")}, Kind::Refuse, std::nullopt, {}},
             Case{kLumora, {folder, folder}, Kind::Refuse, std::nullopt, {}},
             Case{kLumora, {QStringLiteral("--version")}, Kind::Print, std::nullopt, {}},
         }) {
        const ProgramCommand command = read(c.program, c.arguments);
        // Names the row in a failure, for example "grabbit --print --alt-print", since the checks
        // share the same lines for the whole table.
        const std::string what =
            (c.program.name + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '))).toStdString();
        EXPECT_EQ(command.kind, c.kind) << what;
        EXPECT_EQ(command.request, c.request) << what;
        EXPECT_EQ(command.path, c.path) << what;
    }
}

TEST(ProgramArgumentsTest, HelpAndVersionPrintWhatTheProgramTakes) {
    const ProgramCommand help = read(kGrabbit, {QStringLiteral("--help")});
    // "--alt-print" does not contain "--print", so both options have to be listed for this loop to
    // pass.
    for (const char* part : {"Usage: grabbit [options]", "Captures.", "--print", "--alt-print",
                             "--version", "--help"}) {
        EXPECT_TRUE(help.text.contains(QLatin1String(part))) << part;
    }
    const ProgramCommand lumoraHelp = read(kLumora, {QStringLiteral("--help")});
    EXPECT_TRUE(lumoraHelp.text.contains(QStringLiteral("[FILE or FOLDER]")));
    EXPECT_FALSE(lumoraHelp.text.contains(QStringLiteral("--print")));
    // The version text is the name, a space and the version, compared whole, so a line break at
    // its end would fail.
    EXPECT_EQ(read(kLumora, {QStringLiteral("-v")}).text, QStringLiteral("lumora 4.00"));

    // The capture has to start before carryOut writes. What is printed must equal the help text
    // exactly, so nothing may be added around it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(qtdesk::carryOut(kGrabbit, help), 0);
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()), help.text);
}

TEST(ProgramArgumentsTest, AnUnknownOptionIsRefusedOnTheErrorOutput) {
    const ProgramCommand command = read(kGrabbit, {QStringLiteral("--bogus")});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Status 2 marks a refused command line, apart from 1 for a request that found no instance and
    // 0 for text printed. Both streams are captured to show that the refusal leaves standard
    // output empty.
    EXPECT_EQ(qtdesk::carryOut(kGrabbit, command), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string errors = testing::internal::GetCapturedStderr();
    // The message gives the option without its dashes. Only this part and the hint at --help are
    // fixed; the wording around them is free.
    EXPECT_NE(errors.find("grabbit: Unknown option 'bogus'."), std::string::npos) << errors;
    EXPECT_NE(errors.find("grabbit --help"), std::string::npos) << errors;
}

TEST(ProgramArgumentsTest, ARequestWithNoGrabbitRunningSaysSoAndFails) {
    // The runtime folder is a fresh one, so an instance running in the user's own session is not
    // found. Mode 0700 is what the XDG base directory rules ask of that folder.
    const fake::TempFolder runtime;
    ::chmod(runtime.path().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are locals declared before it and outlive it.
    int argc = 1;
    char name[] = "grabbit";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    // A socket file left by an instance that died answers as no instance.
    runtime.write("grabbit.socket", "");
    for (const QString& option : {QStringLiteral("--print"), QStringLiteral("--alt-print")}) {
        testing::internal::CaptureStderr();
        // The kind is Send here, so carryOut tries to reach an instance, and its failure has to
        // come back as status 1 with the same line for either option.
        EXPECT_EQ(qtdesk::carryOut(kGrabbit, read(kGrabbit, {option})), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "grabbit: no grabbit is running.\n");
    }
}

}  // namespace
