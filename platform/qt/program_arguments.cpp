#include "platform/qt/program_arguments.h"

#include <QCommandLineParser>
#include <cstdio>
#include <vector>

#include "platform/qt/remote/request_client.h"

namespace qtdesk {

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kPrint = QStringLiteral("print");
const QString kAltPrint = QStringLiteral("alt-print");

std::vector<QCommandLineOption> optionsOf(const ProgramInfo& program) {
    std::vector<QCommandLineOption> options{
        {{QStringLiteral("h"), kHelp}, QStringLiteral("Show this help and end.")},
        {{QStringLiteral("v"), kVersion}, QStringLiteral("Show the version and end.")},
    };
    if (program.takesRequests) {
        options.emplace_back(kPrint, QStringLiteral("Have the running %1 capture the whole "
                                                    "screen, as the Print key does.")
                                         .arg(program.name));
        options.emplace_back(kAltPrint, QStringLiteral("Have the running %1 capture the active "
                                                       "window, as Alt+Print does.")
                                            .arg(program.name));
    }
    return options;
}

QString helpText(const ProgramInfo& program, const std::vector<QCommandLineOption>& options) {
    QString text = QStringLiteral("Usage: %1 [options]").arg(program.name);
    if (program.opensPath)
        text += QStringLiteral(" [FILE or FOLDER]");
    text += QStringLiteral("\n%1\n").arg(program.summary);
    if (program.opensPath) {
        text += QStringLiteral(
            "\nA FOLDER opens there; a FILE opens its folder with the file "
            "selected.\n");
    }
    text += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        text += QStringLiteral("  %1%2\n")
                    .arg(names.join(QStringLiteral(", ")), -16)
                    .arg(option.description());
    }
    return text;
}

void say(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

ProgramCommand printing(const QString& text) {
    return {ProgramCommand::Kind::Print, text, std::nullopt, {}};
}

}  // namespace

QString versionNumber(const std::string& versionText) {
    const QStringList words =
        QString::fromStdString(versionText).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.back();
}

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

ProgramCommand readArguments(const ProgramInfo& program, const QStringList& arguments) {
    const std::vector<QCommandLineOption> options = optionsOf(program);
    QCommandLineParser parser;
    for (const QCommandLineOption& option : options)
        parser.addOption(option);
    const auto refuse = [&](const QString& why) {
        return ProgramCommand{ProgramCommand::Kind::Refuse,
                              QStringLiteral("%1: %2\nTry '%1 --help'.").arg(program.name, why),
                              std::nullopt,
                              {}};
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(kHelp))
        return printing(helpText(program, options));
    if (parser.isSet(kVersion))
        return printing(program.name + QLatin1Char(' ') + program.version);
    const QStringList paths = parser.positionalArguments();
    const qsizetype mostPaths = program.opensPath ? 1 : 0;
    if (paths.size() > mostPaths)
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(paths.at(mostPaths)));
    if (program.takesRequests) {
        const bool print = parser.isSet(kPrint);
        const bool altPrint = parser.isSet(kAltPrint);
        if (print && altPrint)
            return refuse(QStringLiteral("--print and --alt-print ask for different captures."));
        if (print || altPrint) {
            return {ProgramCommand::Kind::Send,
                    {},
                    print ? RemoteRequest::Print : RemoteRequest::AltPrint,
                    {}};
        }
    }
    return {ProgramCommand::Kind::Run, {}, std::nullopt, paths.value(0)};
}

int carryOut(const ProgramInfo& program, const ProgramCommand& command) {
    switch (command.kind) {
        case ProgramCommand::Kind::Print:
            say(stdout, command.text);
            return 0;
        case ProgramCommand::Kind::Refuse:
            say(stderr, command.text);
            return 2;
        case ProgramCommand::Kind::Run:
            return 0;
        case ProgramCommand::Kind::Send:
            break;
    }
    switch (sendRequest(requestSocketPath(program.name), command.request.value())) {
        case RequestOutcome::Taken:
            return 0;
        case RequestOutcome::NoneRunning:
            say(stderr, QStringLiteral("%1: no %1 is running.").arg(program.name));
            return 1;
        case RequestOutcome::NotAnswered:
            break;
    }
    say(stderr, QStringLiteral("%1: the running %1 did not answer.").arg(program.name));
    return 1;
}

}  // namespace qtdesk
