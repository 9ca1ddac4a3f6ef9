// lumora's command line: --help and --version print and end, `lumora FOLDER` and `lumora FILE`
// open that folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "tests/e2e/support/browser_places.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

class LumoraCommandLineTest : public DesktopTest {
  protected:
    // Runs lumora with the arguments to its end, with no display: what it printed, or -1 as the
    // exit code when it did not end.
    Output runDisplayless(const QStringList& arguments) const {
        return run(
            QStringLiteral("env"),
            QStringList{QStringLiteral("-u"), QStringLiteral("DISPLAY"), QStringLiteral("-u"),
                        QStringLiteral("WAYLAND_DISPLAY"), folder.file(QStringLiteral("lumora"))} +
                arguments);
    }

    // Starts lumora on the arguments, waits for its start-up to end, and ends it by Exit, which
    // stores the file list's folder; the folder stored.
    QByteArray folderOpenedBy(const QStringList& arguments) {
        lumora = folder.start(QStringLiteral("lumora"), {}, arguments);
        const auto window = waitForWindow(kLumoraTitle);
        EXPECT_TRUE(window) << "the browser did not come up";
        if (!window)
            return {};
        EXPECT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
        folder.write(QStringLiteral("LUMORA.INI"), "");
        pressKeys(*window, {QStringLiteral("alt+e")});
        EXPECT_TRUE(lumora->waitForFinished(20000)) << "Exit did not end lumora";
        const QList<QByteArray> fields = folder.read(QStringLiteral("LUMORA.INI")).split(',');
        return fields.size() == 5 ? fields.at(3) : QByteArray();
    }

    // Starts lumora on the arguments; the distance of the file list's highlighted row from the
    // list's top, in pixels, or -1 when no row is highlighted.
    int highlightedRowOpenedBy(const QStringList& arguments) {
        lumora = folder.start(QStringLiteral("lumora"), {}, arguments);
        const auto window = waitForWindow(kLumoraTitle);
        EXPECT_TRUE(window) << "the browser did not come up";
        if (!window)
            return -1;
        EXPECT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
        EXPECT_TRUE(resizeWindow(*window, 1200, 900));
        int top = -1;
        waitUntil([&] {
            const QImage shot = screenshot();
            const QRect inner = places.innerArea(*window, shot);
            if (inner.isEmpty())
                return false;
            // The highlight spans the row, past the end of the short names.
            const QRect files = places.laidOut(inner, "File1");
            const int x = files.left() + files.width() * 3 / 4;
            for (int y = files.top() + 2; y < files.bottom() - 2; ++y) {
                if (qGray(shot.pixel(x, y)) < 200) {
                    top = y - files.top();
                    return true;
                }
            }
            return false;
        });
        lumora->kill();
        lumora->waitForFinished();
        return top;
    }

    BrowserPlaces places;
    std::unique_ptr<QProcess> lumora;
};

TEST_F(LumoraCommandLineTest, HelpAndVersionPrintAndEndWithoutADisplay) {
    const Output help = runDisplayless({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: lumora [options] [FILE or FOLDER]")) << help.out.data();
    const Output version = runDisplayless({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "lumora 4.00\n");
    EXPECT_EQ(runDisplayless({QStringLiteral("--slideshow")}).exitCode, 2);
    EXPECT_FALSE(folder.exists(QStringLiteral("LUMORA.INI")));
}

TEST_F(LumoraCommandLineTest, AFolderOrAFileNamedOpensThere) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("album")));
    const QString album = folder.file(QStringLiteral("album"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(album + QStringLiteral("/blue.bmp"), "BMP"));
    EXPECT_EQ(folderOpenedBy({album}), "\"" + album.toUtf8() + "\"");
    EXPECT_EQ(folderOpenedBy({album + QStringLiteral("/blue.bmp")}), "\"" + album.toUtf8() + "\"");
}

TEST_F(LumoraCommandLineTest, AFileNamedIsSelectedInTheFileList) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("album")));
    const QString album = folder.file(QStringLiteral("album"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        ASSERT_TRUE(picture.save(album + QLatin1Char('/') + QLatin1String(name), "BMP"));
    const int first = highlightedRowOpenedBy({album + QStringLiteral("/a.bmp")});
    const int third = highlightedRowOpenedBy({album + QStringLiteral("/c.bmp")});
    ASSERT_GE(first, 0) << "a.bmp was not selected";
    ASSERT_GE(third, 0) << "c.bmp was not selected";
    // Two rows further down.
    EXPECT_GT(third, first + 10);
}

}  // namespace
