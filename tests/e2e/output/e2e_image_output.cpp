// The image output of the real grabbit under Xvfb: pictures another program puts on the
// clipboard become the numbered series, are printed after saving, or are pasted into a paint
// program that the typed paths lead to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

// Each test writes grabbit's settings into its folder, starts the program, puts a generated
// picture on the clipboard and waits for the files, boxes or windows that follow. The fixtures
// build on one another: the first starts the program and answers its boxes, the second adds the
// menu and the viewer check, and the name command reuses both. The settings must be on disk before
// the start, and the main window's id must be known before a new box with the same title can be
// told from it. The program is a separate process, so its results are polled for with a time
// limit.
QImage pattern(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The seed shifts red by 40 and green by 1, so successive copies differ: the top-left
            // pixel is (40, 1, 0) for seed 1 and (24, 7, 0) for seed 7, since 280 & 0xff is 24.
            // The gradients in both directions make a flipped, shifted or recoloured picture
            // unequal.
            line[x] = qRgb((x * 7 + seed * 40) & 0xff, (y * 3 + seed) & 0xff, (x + y) & 0xff);
        }
    }
    return image;
}

class ImageOutputTest : public DesktopTest {
  protected:
    // Starts grabbit without the start-up help, with the output options of line 3.
    QString start(const QByteArray& values) {
        const QByteArray p = folder.path().toUtf8();
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        // The first line is the path that the series numbers are added to, the second the text
        // file, the third the switches. In these tests a 1 in the second place saves pictures, in
        // the third saves and prints them, in the fourth hands them to the graphic program.
        folder.write(QStringLiteral("GRABBIT.INI"),
                     p + "/screen\r\n" + p + "/screen.TXT\r\n" + values + "\r\n");
        grabbit = folder.start(QStringLiteral("grabbit"));
        return waitForGrabbitWindow();
    }

    // Tells only that the name exists, not that the content is complete; tests that need the whole
    // file wait for its size as well.
    bool waitForFile(const QString& name) {
        return waitUntil([&] { return folder.exists(name); });
    }

    // QImage's comparison also looks at the pixel format, so the file is brought to the format of
    // pattern() first. A missing or unreadable file gives a null image, which equals no source.
    QImage series(int number) const {
        return QImage(folder.file(QStringLiteral("screen%1.BMP").arg(number)))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Types a text into a box and confirms it.
    static void answer(const QString& box, const QString& text) {
        // The typing below names no window and goes to whichever has the focus, so --sync holds it
        // back until the box really has it.
        run(QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        run(QStringLiteral("xdotool"),
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
        pressKeys(box, {QStringLiteral("Return")});
    }

    // Starts the hand-off with a program that does not exist and copies the picture; the box
    // that asks for the path, after the main window.
    std::optional<QString> pathQuestion(const QImage& source, QString& main) {
        // Written before the start, like the other settings. The path leads nowhere, so the copied
        // picture makes the program ask for another one.
        folder.write(QStringLiteral("bitmpath.txt"), "\"/no/such/paint\"\r\n");
        main = start("0,0,0,1,1,1,1,1");
        if (main.isEmpty())
            return std::nullopt;
        setClipboardImage(source);
        // The box and the main window match the same title, so the main window is excluded by its
        // id. The id also goes back to the caller through main, for telling later boxes apart.
        return waitForNewWindow(kGrabbitTitle, {main});
    }

    // The argument after the program is the file in which the paint program saves what it was
    // given, so that file is the proof of a paste.
    QString paintCommand() const {
        return QStringLiteral(TEST_PAINT_PROGRAM) + QLatin1Char(' ') +
               folder.file(QStringLiteral("pasted.png"));
    }

    // Declared here, it is destroyed before the base class and its folder; destroying a QProcess
    // kills a program that is still running.
    std::unique_ptr<QProcess> grabbit;
};

TEST_F(ImageOutputTest, ClipboardPicturesBecomeTheNumberedSeriesPixelForPixel) {
    ASSERT_FALSE(start("0,1,0,0,1,1,1,1").isEmpty());
    for (int number = 1; number <= 10; ++number) {
        const QImage source = pattern(97 + number, 61, number);
        // One picture at a time: the next copy would replace this one on the clipboard, so the
        // loop goes on only once the file is there. The widths run from 98 to 107, and at three
        // bytes a pixel the rows need different padding: 294 bytes for 98 pixels, 297 for 99, 300
        // for 100.
        setClipboardImage(source);
        const QString name = QStringLiteral("screen%1.BMP").arg(number);
        ASSERT_TRUE(waitForFile(name)) << name.toStdString() << " was not saved";
        EXPECT_EQ(series(number), source) << name.toStdString();
    }
    // Ten copies give ten files; an eleventh would mean that one copy was captured twice.
    EXPECT_FALSE(folder.exists(QStringLiteral("screen11.BMP")));
}

TEST_F(ImageOutputTest, BothSavesFirstThenPrintsAndSaysSoWhenNoPrinterIsThere) {
    const QString main = start("0,0,1,0,1,1,1,1");
    ASSERT_FALSE(main.isEmpty());
    const QImage source = pattern(120, 80, 3);
    setClipboardImage(source);
    // This machine has no printer: the print step reports it, after the file is on disk.
    const auto box = waitForNewWindow(kGrabbitTitle, {main});
    ASSERT_TRUE(box) << "no print failure message";
    EXPECT_EQ(series(1), source);
    pressKeys(*box, {QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return windowGone(*box); }));
    // A failed print must end with the message, not with the program.
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

TEST_F(ImageOutputTest, TheGraphicProgramIsStartedActivatedAndPastedInto) {
    folder.write(QStringLiteral("bitmpath.txt"), "\"" + paintCommand().toUtf8() + "\"\r\n");
    ASSERT_FALSE(start("0,0,0,1,1,1,1,1").isEmpty());
    const QImage source = pattern(90, 70, 5);
    setClipboardImage(source);
    ASSERT_TRUE(waitForFile(QStringLiteral("pasted.png"))) << "nothing was pasted";
    // The file exists before it is fully written. Until it can be decoded the loaded image is
    // null, with size 0 x 0, so the size tells when the pixels can be compared.
    ASSERT_TRUE(waitUntil(
        [&] { return QImage(folder.file(QStringLiteral("pasted.png"))).size() == source.size(); }));
    EXPECT_EQ(
        QImage(folder.file(QStringLiteral("pasted.png"))).convertToFormat(QImage::Format_RGB32),
        source);
    // With only the fourth switch on, the picture goes to the program and no numbered file is
    // made.
    EXPECT_FALSE(folder.exists(QStringLiteral("screen1.BMP")));
}

TEST_F(ImageOutputTest, AMissingProgramLeadsThroughTheInputBoxStoringEachTypedPath) {
    const QImage source = pattern(64, 64, 7);
    QString main;
    const auto first = pathQuestion(source, main);
    ASSERT_TRUE(first) << "no input box";
    answer(*first, QStringLiteral("/no/other/paint"));
    EXPECT_TRUE(waitUntil(
        [&] { return folder.read(QStringLiteral("bitmpath.txt")) == "\"/no/other/paint\"\r\n"; }));

    // The next wait excludes only the main window, so a first box still open would be taken for
    // the second.
    ASSERT_TRUE(waitUntil([&] { return windowGone(*first); }));
    const auto second = waitForNewWindow(kGrabbitTitle, {main});
    ASSERT_TRUE(second) << "no second input box";
    answer(*second, paintCommand());
    ASSERT_TRUE(waitForFile(QStringLiteral("pasted.png"))) << "nothing was pasted";
    EXPECT_EQ(folder.read(QStringLiteral("bitmpath.txt")),
              "\"" + paintCommand().toUtf8() + "\"\r\n");
    ASSERT_TRUE(waitUntil(
        [&] { return QImage(folder.file(QStringLiteral("pasted.png"))).size() == source.size(); }));
    EXPECT_EQ(
        QImage(folder.file(QStringLiteral("pasted.png"))).convertToFormat(QImage::Format_RGB32),
        source);
}

TEST_F(ImageOutputTest, APathTypedWithBlanksAndQuotesIsStoredAndStartsItsProgram) {
    // The paint program lies in a folder whose name has a blank, under a name with one.
    QDir(folder.path()).mkdir(QStringLiteral("my paint"));
    const QString paint = folder.file(QStringLiteral("my paint/fake paint"));
    // QFile::copy carries the permissions over, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PAINT_PROGRAM), paint));
    QString main;
    const auto box = pathQuestion(pattern(50, 40, 9), main);
    ASSERT_TRUE(box) << "no input box";
    // The inner quotes keep the blanks within the program's path; the picture file after them is a
    // separate argument.
    const QString typed = QLatin1Char('"') + paint + QStringLiteral("\" ") +
                          folder.file(QStringLiteral("pasted.png"));
    answer(*box, typed);
    ASSERT_TRUE(waitForFile(QStringLiteral("pasted.png"))) << "the typed program did not start";
    // The typed text is stored as it stands inside one more pair of quotes, so the line begins
    // with two of them.
    EXPECT_EQ(folder.read(QStringLiteral("bitmpath.txt")), "\"" + typed.toUtf8() + "\"\r\n");
}

TEST_F(ImageOutputTest, APictureOf6000By6000IsSavedWhole) {
    ASSERT_FALSE(start("0,1,0,0,1,1,1,1").isEmpty());
    // Larger than Qt decodes by default (128 MB), well within the capture's 100 megapixels.
    QImage source(6000, 6000, QImage::Format_RGB32);
    source.fill(qRgb(10, 200, 30));
    // On an even fill, the two marked corners are what reveals a flipped or cut picture.
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(5999, 5999, qRgb(0, 0, 255));
    setClipboardImage(source);
    // The whole file: 54 bytes of headers, 18000 bytes a row.
    const qint64 size = 54 + 6000LL * 18000;
    ASSERT_TRUE(waitUntil(
        [&] { return QFileInfo(folder.file(QStringLiteral("screen1.BMP"))).size() == size; }, 120s))
        << "the picture was not saved";
    // The test reads it back past Qt's default limit too.
    QImageReader::setAllocationLimit(512);
    // The limit is in megabytes and holds for the whole test process. The decoded picture takes
    // 6000 * 6000 * 4 = 144,000,000 bytes, about 137 MB.
    EXPECT_EQ(series(1), source);
}

}  // namespace

namespace {

using namespace e2e;

// The bitmap viewer: full screen, the picture centred, double-click and Esc give the main window
// back.
class BitmapViewerTest : public ImageOutputTest {
  protected:
    // Chooses an item of the Utilities menu.
    static void openUtilitiesItem(const QString& main, const std::string& item) {
        const FormModel<capture::MainWindow> model;
        // A failure is recorded here but does not stop the calling test, which then fails at its
        // own wait.
        EXPECT_TRUE(chooseFromFirstMenu(main, model.form(), item))
            << "the Utilities menu did not open";
    }
    // The picture shows centred on the screen (its lower right part: the date label covers the
    // upper left corner).
    static bool centredOnScreen(const QImage& source) {
        const QImage screen = screenshot().convertToFormat(QImage::Format_RGB32);
        // On a screen of 1280 x 1024, a 300 x 200 picture starts at (490, 412).
        const QPoint origin((screen.width() - source.width()) / 2,
                            (screen.height() - source.height()) / 2);
        // Every seventh pixel each way is enough: for 300 x 200 that is 22 columns by 15 rows. One
        // differing pixel means not centred, so the same check serves to see the viewer close.
        for (int y = source.height() / 2; y < source.height(); y += 7) {
            for (int x = source.width() / 2; x < source.width(); x += 7) {
                if (screen.pixel(origin + QPoint(x, y)) != source.pixel(x, y))
                    return false;
            }
        }
        return true;
    }
};

TEST_F(BitmapViewerTest, ViewLastCaptureBitmapShowsThePictureCentredUntilDoubleClickOrEsc) {
    const QString main = start("0,1,0,0,1,1,1,1");
    ASSERT_FALSE(main.isEmpty());
    const QImage source = pattern(300, 200, 9);
    setClipboardImage(source);
    ASSERT_TRUE(waitForFile(QStringLiteral("screen1.BMP")));

    openUtilitiesItem(main, "ViewLCB");
    ASSERT_TRUE(waitUntil([&] { return centredOnScreen(source); }, 10s))
        << "the picture is not shown centred";
    // The point lies inside the centred picture, and two clicks 80 ms apart count as a
    // double-click.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("640"),
         QStringLiteral("512"), QStringLiteral("click"), QStringLiteral("--repeat"),
         QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
         QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return !centredOnScreen(source); }));
    EXPECT_TRUE(waitUntil([&] { return visibleWindows(kGrabbitTitle).contains(main); }))
        << "the main window did not come back";

    openUtilitiesItem(main, "ViewLCB");
    ASSERT_TRUE(waitUntil([&] { return centredOnScreen(source); }, 10s));
    // Focusing the viewer stands in for the window manager, which gives a new window the keyboard.
    const QString viewer = fullScreenWindow(QStringLiteral("^grabbit$"));
    ASSERT_FALSE(viewer.isEmpty());
    pressKeys(viewer, {QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return !centredOnScreen(source); })) << "Esc did not close it";
    EXPECT_TRUE(waitUntil([&] { return visibleWindows(kGrabbitTitle).contains(main); }));
}

}  // namespace

namespace {

using namespace e2e;

using NameCommandTest = BitmapViewerTest;

TEST_F(NameCommandTest, TheBitmapCommandRejectsADigitThenTakesTheNewSeries) {
    const QString main = start("0,1,0,0,1,1,1,1");
    ASSERT_FALSE(main.isEmpty());
    QDir(folder.path()).mkdir(QStringLiteral("caps"));
    const QString caps = folder.file(QStringLiteral("caps"));
    openUtilitiesItem(main, "mcbdd");
    // Both rounds pass through the rule message and the dialog. The first name ends in a digit and
    // is refused, which brings the message up again; had it been accepted, the second round would
    // find no message.
    for (const QString& chosen :
         {caps + QStringLiteral("/shot2.bmp"), caps + QStringLiteral("/shot.bmp")}) {
        const auto rule = waitForNewWindow(kGrabbitTitle, {main});
        ASSERT_TRUE(rule) << "no rule message";
        pressKeys(*rule, {QStringLiteral("Return")});
        const auto dialog = waitForWindow(QStringLiteral("^Save As$"));
        ASSERT_TRUE(dialog) << "no file dialog";
        // Selects the name already in the field, so that the typed path replaces it.
        pressKeys(*dialog, {QStringLiteral("ctrl+a")});
        answer(*dialog, chosen);
        ASSERT_TRUE(waitUntil([&] { return windowGone(*dialog); }));
    }
    // The accepted path is stored without its extension, and the series number then follows it
    // directly: shot becomes shot1.BMP.
    ASSERT_TRUE(waitUntil([&] {
        return folder.read(QStringLiteral("GRABBIT.INI"))
            .startsWith((caps + QStringLiteral("/shot\r\n")).toUtf8());
    })) << folder.read(QStringLiteral("GRABBIT.INI")).toStdString();
    const QImage source = pattern(50, 40, 11);
    setClipboardImage(source);
    ASSERT_TRUE(waitForFile(QStringLiteral("caps/shot1.BMP")));
    EXPECT_EQ(QImage(caps + QStringLiteral("/shot1.BMP")).convertToFormat(QImage::Format_RGB32),
              source);
}

}  // namespace
