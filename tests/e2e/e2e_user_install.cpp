/*
 * Runs the user install and uninstall scripts against a temporary home and checks what they leave
 * on disk and whether the installed programs work from there. The fixture derives the places it
 * checks from that home, and passes the same home to scripts and programs through their
 * environment. Tests usually call install() first, then change files or start programs through
 * their links, and last compare files, links and windows with what is expected. The tests of the
 * suite share one X session, while the home is new for each.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

const QString kSource = QStringLiteral(GRABBIT_SOURCE_DIR);
const QString kBuild = QStringLiteral(GRABBIT_BUILD_DIR);

// A file that cannot be opened reads as empty, so comparing with expected non-empty content also
// fails when the file is missing.
QByteArray readFile(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The ASSERT needs a void function and returns only from this one: on failure the test is marked
// failed, but its caller carries on. Missing parent folders are not created.
void writeFile(const QString& path, const QByteArray& content) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    out.write(content);
}

// Ascending order matters: the window icon checks compare this list element by element with what
// xprop reports.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The sizes of the icons a window gives the window manager (_NET_WM_ICON), in their order.
QList<int> windowIconSizes(const QString& window) {
    // xprop shows only the start of a long property unless told a length.
    const Output icons = run(QStringLiteral("xprop"),
                             {QStringLiteral("-len"), QStringLiteral("100000000"),
                              QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ICON")});
    // A line with "Icon (48 x 48)" yields the captures 48 and 48, and so the size 48.
    static const QRegularExpression size(QStringLiteral("Icon \\((\\d+) x (\\d+)\\)"));
    QList<int> sizes;
    for (const auto& match : size.globalMatch(QString::fromLatin1(icons.out))) {
        // An icon that is not square is left out, which shows up as a missing size in the caller's
        // comparison.
        if (match.captured(1) == match.captured(2))
            sizes << match.captured(1).toInt();
    }
    return sizes;
}

// The largest difference of a colour channel between the pictures, alpha included.
int largestDifference(const QImage& a, const QImage& b) {
    // Both pictures are brought to the same non-premultiplied format, since one may hold its
    // colours multiplied by alpha. The loops run over the first picture's size, so the second must
    // be at least as large; the caller asserts the size beforehand.
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            // For example, red 10 against 12 and blue 30 against 27, with the rest equal, gives 3:
            // the channels are not added up.
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// A user's home of its own for each test, with the installation's usual places in it.
class UserInstallTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session_ = std::make_unique<XSession>(); }
    static void TearDownTestSuite() { session_.reset(); }

    QString home() const { return home_.path(); }
    QString programFolder() const { return home() + QStringLiteral("/.local/opt/grabbit"); }
    QString link(const QString& program) const {
        return home() + QStringLiteral("/.local/bin/") + program;
    }
    QString entry(const QString& program) const {
        return home() + QStringLiteral("/.local/share/applications/") + program +
               QStringLiteral(".desktop");
    }

    // Besides setting HOME, this drops the variables that could lead an install away from it, so
    // that settings of the person running the tests do not move files out of the temporary home.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.remove(QStringLiteral("GRABBIT_BINDIR"));
        env.remove(QStringLiteral("GRABBIT_DATADIR"));
        return env;
    }

    Output script(const QString& name, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        // Error output is merged in, so failure messages show it and a test can look for a
        // script's complaint whichever stream it was written to.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(kSource + QStringLiteral("/scripts/") + name, arguments);
        Output result;
        // After two minutes, or if the script never started, the result keeps the values Output
        // begins with.
        if (process.waitForFinished(120'000)) {
            result.exitCode = process.exitCode();
            result.out = process.readAll();
        }
        return result;
    }

    // As in writeFile, a failed ASSERT here ends only this helper, not the calling test.
    void install() const {
        const Output out = script(QStringLiteral("install-user"), {kBuild, programFolder()});
        ASSERT_EQ(out.exitCode, 0) << out.out.toStdString();
    }

    // Starts the program through its link, from a folder that is not the program folder.
    std::unique_ptr<QProcess> startInstalled(const QString& program) const {
        // The root folder as working directory means that files found beside the program were not
        // found by way of the current folder.
        return startProgram(link(program), QDir::rootPath(), runtime_.path(), environment());
    }

  private:
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    static inline std::unique_ptr<XSession> session_;
};

TEST_F(UserInstallTest, InstalledProgramsStartThroughTheirLinksWithTheirFilesBesideThem) {
    install();
    for (const QString& program : {QStringLiteral("grabbit"), QStringLiteral("lumora")}) {
        // The target is empty for anything but a link, so this also proves that a link was made.
        EXPECT_EQ(QFileInfo(link(program)).symLinkTarget(),
                  programFolder() + QLatin1Char('/') + program);
        const Output valid = run(QStringLiteral("desktop-file-validate"), {entry(program)});
        EXPECT_EQ(valid.exitCode, 0) << valid.out.toStdString();
        // The scalable icon, and each size drawn from it at that size, not enlarged.
        QSvgRenderer scalable(home() +
                              QStringLiteral("/.local/share/icons/hicolor/scalable/apps/") +
                              program + QStringLiteral(".svg"));
        EXPECT_TRUE(scalable.isValid()) << program.toStdString() << " has no scalable icon";
        for (const int size : kIconSizes) {
            // arg() replaces both places of %1, so 48 gives the folder 48x48.
            const QImage icon(home() +
                              QStringLiteral("/.local/share/icons/hicolor/%1x%1/apps/").arg(size) +
                              program + QStringLiteral(".png"));
            // A missing or unreadable file loads as a null image of size 0 x 0 and stops here,
            // before its pixels are compared.
            ASSERT_EQ(icon.size(), QSize(size, size)) << program.toStdString() << " " << size;
            QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has uninitialised pixels, so it is cleared before the icon is drawn
            // over it.
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            scalable.render(&painter);
            painter.end();
            // Two steps out of 255 per channel are allowed for rounding; a picture enlarged from a
            // smaller size would differ more along its edges.
            EXPECT_LE(largestDifference(icon, drawn), 2) << program.toStdString() << " " << size;
        }
    }

    auto grabbit = startInstalled(QStringLiteral("grabbit"));
    // The help boxes share one title, so those already answered are remembered and passed over in
    // the search. Waiting for each to be gone keeps the next key press from meeting a closing box.
    QStringList answered;
    for (int box = 0; box < 5; ++box) {
        const auto help = waitForNewWindow(QStringLiteral("^grabbit$"), answered);
        ASSERT_TRUE(help) << "help box " << box + 1 << " did not come up";
        pressKeys(*help, {QStringLiteral("Return")});
        ASSERT_TRUE(waitUntil([&] { return windowGone(*help); }));
        answered << *help;
    }
    const auto capture = waitForWindow(kGrabbitTitle);
    ASSERT_TRUE(capture);
    EXPECT_EQ(windowIconSizes(*capture), QList<int>(std::begin(kIconSizes), std::end(kIconSizes)));
    EXPECT_TRUE(QFile::exists(programFolder() + QStringLiteral("/GRABBIT.INI")));
    EXPECT_TRUE(QFile::exists(programFolder() + QStringLiteral("/GRABBIT.sys")));
    pressKeys(*capture, {QStringLiteral("F1")});
    EXPECT_TRUE(waitForWindow(QStringLiteral("^GRABBIT.hlp$"))) << "grabbit found no help";
    grabbit->kill();
    grabbit->waitForFinished();

    // A file manager's "Open With" offers lumora for the pictures it reads, and hands it the file.
    const QByteArray lumoraEntry = readFile(entry(QStringLiteral("lumora")));
    // The closing quote before %f keeps the program's path one argument even with spaces in it,
    // and %f stands for a single file.
    EXPECT_TRUE(lumoraEntry.contains("/lumora\" %f\n")) << lumoraEntry.toStdString();
    for (const char* type : {"image/bmp;", "image/x-icon;", "image/wmf;"})
        EXPECT_TRUE(lumoraEntry.contains(type)) << type;

    auto lumora = startInstalled(QStringLiteral("lumora"));
    const auto browser = waitForWindow(kLumoraTitle);
    ASSERT_TRUE(browser);
    EXPECT_EQ(windowIconSizes(*browser), QList<int>(std::begin(kIconSizes), std::end(kIconSizes)));
    // Polled, because a window that is up does not by itself prove that the file has been written.
    EXPECT_TRUE(
        waitUntil([&] { return QFile::exists(programFolder() + QStringLiteral("/LUMORA.INI")); }));
    pressKeys(*browser, {QStringLiteral("alt+h"), QStringLiteral("Return")});
    EXPECT_TRUE(waitForWindow(QStringLiteral("^LUMORA.hlp$"))) << "lumora found no help";
    lumora->kill();
    lumora->waitForFinished();
}

TEST_F(UserInstallTest, ReinstallKeepsTheUsersFilesAndUninstallRemovesOnlyWhatItInstalled) {
    install();
    const QStringList kept = {QStringLiteral("GRABBIT.INI"),  QStringLiteral("GRABBIT.sys"),
                              QStringLiteral("LUMORA.INI"),   QStringLiteral("bitmpath.txt"),
                              QStringLiteral("wordpath.txt"), QStringLiteral("screen1.BMP"),
                              QStringLiteral("screen.TXT")};
    for (const QString& name : kept)
        writeFile(programFolder() + QLatin1Char('/') + name, "user's own " + name.toUtf8());
    const QString ownTool = home() + QStringLiteral("/.local/bin/own-tool");
    writeFile(ownTool, "#!/bin/sh\n");

    // The second install meets its own links and the user's files, and must get past the former
    // without touching the latter.
    install();
    for (const QString& name : kept)
        EXPECT_EQ(readFile(programFolder() + QLatin1Char('/') + name),
                  "user's own " + name.toUtf8())
            << name.toStdString();

    const Output out = script(QStringLiteral("uninstall-user"), {programFolder()});
    ASSERT_EQ(out.exitCode, 0) << out.out.toStdString();
    // Equal lists prove both directions: no user file was lost and no installed file stayed. Both
    // are sorted so that only the names count.
    QStringList left = QDir(programFolder()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(left, expected);
    for (const QString& program : {QStringLiteral("grabbit"), QStringLiteral("lumora")}) {
        // exists() follows a link and is false for a dangling one, so isSymLink() is asked too.
        EXPECT_FALSE(QFileInfo(link(program)).exists() || QFileInfo(link(program)).isSymLink());
        EXPECT_FALSE(QFile::exists(entry(program)));
        EXPECT_FALSE(QFile::exists(home() +
                                   QStringLiteral("/.local/share/icons/hicolor/48x48/apps/") +
                                   program + QStringLiteral(".png")));
    }
    EXPECT_TRUE(QFile::exists(ownTool));
}

TEST_F(UserInstallTest, UninstallRemovesEveryInstalledFileAndOnlyLinksIntoTheProgramFolder) {
    install();
    // CMake's manifest ends its last line without a line end.
    const QStringList manifest =
        QString::fromUtf8(readFile(kBuild + QStringLiteral("/install_manifest.txt")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without this, an empty or missing manifest would let the loop below pass with nothing
    // checked.
    ASSERT_GT(manifest.size(), 10);
    // The user puts a program of their own at one link's place, and leads the other elsewhere.
    const QString ownTool = home() + QStringLiteral("/own-grabbit");
    writeFile(ownTool, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::remove(link(QStringLiteral("lumora"))));
    writeFile(link(QStringLiteral("lumora")), "user's own lumora");
    ASSERT_TRUE(QFile::remove(link(QStringLiteral("grabbit"))));
    ASSERT_TRUE(QFile::link(ownTool, link(QStringLiteral("grabbit"))));

    const Output out = script(QStringLiteral("uninstall-user"), {programFolder()});
    ASSERT_EQ(out.exitCode, 0) << out.out.toStdString();
    for (const QString& path : manifest) {
        // These two places now hold the user's own file and link, which must survive and are
        // checked after the loop.
        if (path == link(QStringLiteral("grabbit")) || path == link(QStringLiteral("lumora")))
            continue;
        EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            << path.toStdString() << " stayed";
    }
    EXPECT_EQ(readFile(link(QStringLiteral("lumora"))), "user's own lumora");
    EXPECT_EQ(QFileInfo(link(QStringLiteral("grabbit"))).symLinkTarget(), ownTool);
    // With no user files in it, the program folder itself must go, too.
    EXPECT_FALSE(QFile::exists(programFolder()));
}

TEST_F(UserInstallTest, AFileOfTheUsersAtALinksPlaceStopsTheInstallBeforeAnythingIsInstalled) {
    // No install has run yet, so the folder for the links has to be made here.
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/.local/bin")));
    writeFile(link(QStringLiteral("lumora")), "user's own lumora");
    const Output out = script(QStringLiteral("install-user"), {kBuild, programFolder()});
    EXPECT_NE(out.exitCode, 0);
    EXPECT_TRUE(out.out.contains("exists and is not a link")) << out.out.toStdString();
    // Only lumora's place is taken, so the absence of grabbit's program and link shows that the
    // script stopped before installing either.
    EXPECT_FALSE(QFile::exists(programFolder() + QStringLiteral("/grabbit")));
    EXPECT_FALSE(QFileInfo(link(QStringLiteral("grabbit"))).isSymLink());
    EXPECT_EQ(readFile(link(QStringLiteral("lumora"))), "user's own lumora");
}

TEST_F(UserInstallTest, TheInstalledProgramsAreStripped) {
    install();
    for (const QString& program : {QStringLiteral("grabbit"), QStringLiteral("lumora")}) {
        const QString path = programFolder() + QLatin1Char('/') + program;
        const Output sections =
            run(QStringLiteral("readelf"), {QStringLiteral("--section-headers"), path});
        // If readelf failed, its output would lack the section names and the checks below would
        // pass for the wrong reason.
        ASSERT_EQ(sections.exitCode, 0) << path.toStdString();
        EXPECT_FALSE(sections.out.contains(".symtab")) << program.toStdString();
        EXPECT_FALSE(sections.out.contains(".debug_")) << program.toStdString();
    }
}

}  // namespace
