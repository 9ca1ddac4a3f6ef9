#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRect>
#include <cstring>
#include <sstream>

#include "tests/e2e/support/browser_places.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_window_messages.h"
#include "tests/unit/picture_builders.h"
#include "viewer/browser_window.h"
#include "viewer/layout.h"

namespace {

using namespace e2e;

class LumoraBrowserTest : public DesktopTest {
  protected:
    void SetUp() override {
        // Pictures as a user's folder holds them, one series file in grabbit's capitals.
        solid(100, 100, Qt::blue).save(folder.file(QStringLiteral("blue.bmp")), "BMP");
        solid(32, 32, Qt::green).save(folder.file(QStringLiteral("icon.ico")), "ICO");
        solid(400, 200, Qt::red).save(folder.file(QStringLiteral("SCREEN1.BMP")), "BMP");
        folder.write(QStringLiteral("meta.wmf"), orangeMetafile());
        folder.write(QStringLiteral("notes.txt"), "not a picture");
    }

    static QImage solid(int width, int height, Qt::GlobalColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // A placeable metafile, 1000 x 1000 units at 1440 an inch: an orange rectangle, no outline.
    static QByteArray orangeMetafile() {
        QByteArray data;
        const auto word = [&data](int value) {
            data.append(static_cast<char>(value & 0xff));
            data.append(static_cast<char>((value >> 8) & 0xff));
        };
        const int header[] = {0xcdd7, 0x9ac6, 0, 0, 0, 1000, 1000, 1440, 0, 0};
        int checksum = 0;
        for (int w : header) {
            word(w);
            checksum ^= w;
        }
        word(checksum);
        const QList<QList<int>> records = {
            {0x020c, 1000, 1000},            // SETWINDOWEXT y, x
            {0x02fc, 0, 0x80ff, 0x0000, 0},  // CREATEBRUSHINDIRECT solid, orange
            {0x012d, 0},                     // SELECTOBJECT 0
            {0x02fa, 5, 0, 0, 0, 0},         // CREATEPENINDIRECT null: no outline
            {0x012d, 1},                     // SELECTOBJECT 1
            {0x041b, 1000, 1000, 0, 0},      // RECTANGLE bottom, right, top, left
            {0x0000},                        // EOF
        };
        int words = 9;
        int largest = 0;
        for (const auto& r : records) {
            words += 2 + static_cast<int>(r.size());
            largest = std::max(largest, 2 + static_cast<int>(r.size()));
        }
        for (int w : {1, 9, 0x0300, words & 0xffff, words >> 16, 2, largest, 0, 0})
            word(w);
        for (const auto& r : records) {
            const int size = 2 + static_cast<int>(r.size());
            word(size & 0xffff);
            word(size >> 16);
            for (int w : r)
                word(w);
        }
        return data;
    }

    QString startLumora() {
        lumora = folder.start(QStringLiteral("lumora"));
        const auto window = waitForWindow(kLumoraTitle);
        EXPECT_TRUE(window) << "the browser did not come up";
        return window.value_or(QString());
    }

    static void resize(const QString& window, int width, int height) {
        ASSERT_TRUE(resizeWindow(window, width, height)) << "the window kept its size";
    }

    // Waits for start-up to finish, gives the window a known size and returns its inner area.
    QRect settle(const QString& window) {
        EXPECT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
        resize(window, 1200, 900);
        QRect inner;
        EXPECT_TRUE(waitUntil([&] {
            inner = places.innerArea(window, screenshot());
            return !inner.isEmpty();
        })) << "the browser's inner area was not found";
        return inner;
    }

    // The box of pixels of one colour inside an area.
    static QRect colourBox(const QImage& shot, const QRect& area, const QColor& colour) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (nearColour(shot.pixelColor(x, y), colour))
                    box = box.united(QRect(x, y, 1, 1));
            }
        }
        return box;
    }

    // How the thumbnails on the screen miss their places; empty when each sits centred in its
    // slot at the size the fit gives it.
    std::string thumbnailFaults(const QString& window, const QImage& shot) {
        const QRect inner = places.innerArea(window, shot);
        if (inner.isEmpty())
            return "the inner area was not found";
        places.layOut(inner.size());
        // The fit measures pictures against the reference box.
        const platform::RectTwips reference = places.form().referenceBox().rect();
        const double rw = reference.width / sessionTwipsPerPixel();
        const double rh = reference.height / sessionTwipsPerPixel();
        const struct {
            int slot;
            QColor colour;
            double width;
            double height;
        } thumbnails[] = {
            {0, Qt::blue, 4.525 * rh, 4.525 * rh},
            {1, Qt::green, 4.525 * rh, 4.525 * rh},
            {2, QColor(255, 128, 0), 4.525 * rh, 4.525 * rh},
            {3, Qt::red, 5.7 * rw, 5.7 * rw / 2},
        };
        std::ostringstream faults;
        for (const auto& t : thumbnails) {
            const QRect cell = places.laidOut(inner, "open", t.slot);
            const QRect search = cell.adjusted(-cell.width() / 2, -cell.height() / 2,
                                               cell.width() / 2, cell.height() / 2)
                                     .intersected(shot.rect());
            const QRect box = colourBox(shot, search, t.colour);
            // Allow for the frame's border and the rounding of twips to pixels.
            if (box.isEmpty() || std::abs(box.width() - t.width) > 5 ||
                std::abs(box.height() - t.height) > 5 ||
                std::abs(box.center().x() - cell.center().x()) > 3 ||
                std::abs(box.center().y() - cell.center().y()) > 3) {
                faults << "slot " << t.slot << ": " << box.width() << " x " << box.height()
                       << " at the centre (" << box.center().x() << ", " << box.center().y()
                       << "), expected " << t.width << " x " << t.height << " at ("
                       << cell.center().x() << ", " << cell.center().y() << "); ";
            }
        }
        return faults.str();
    }

    // Waits until every thumbnail sits centred in its slot at the size the fit gives it: the
    // window repaints after a resize.
    void expectThumbnails(const QString& window) {
        QImage shot;
        std::string faults;
        if (waitUntil([&] {
                shot = screenshot();
                faults = thumbnailFaults(window, shot);
                return faults.empty();
            })) {
            return;
        }
        const QString saved = QDir::temp().filePath(QStringLiteral("lumora-e2e-screen.png"));
        shot.save(saved);
        ADD_FAILURE() << faults << "the screen is in " << saved.toStdString();
    }

    // Starts the viewer and makes blue.bmp, the first file of the list, the current file: a click
    // on it puts it into slot 0. The browser's window, or empty when that did not happen.
    QString startOnBlue() {
        const QString window = startLumora();
        if (window.isEmpty())
            return window;
        const QRect inner = settle(window);
        if (inner.isEmpty())
            return {};
        const Geometry g = geometry(window);
        clickInWindow(window, places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() +
                                  QPoint(20, 8));
        if (!waitUntil([&] { return slotShows(window, Qt::blue); })) {
            ADD_FAILURE() << "blue.bmp did not go into slot 0";
            return {};
        }
        return window;
    }

    bool slotShows(const QString& window, const QColor& colour, int slot = 0) {
        const QImage shot = screenshot();
        const QRect area = places.innerArea(window, shot);
        return !area.isEmpty() &&
               nearColour(shot.pixelColor(places.laidOut(area, "open", slot).center()), colour);
    }

    // Answers the Save As dialog that the browser opened with a full path.
    static void chooseInSaveAs(const QString& browserWindow, const QString& path) {
        // The dialog has no title of its own.
        const auto dialog = waitForNewWindowOfClass(QStringLiteral("^lumora$"), {browserWindow});
        ASSERT_TRUE(dialog) << "no Save As dialog";
        pressKeys(*dialog, {QStringLiteral("ctrl+a")});
        typeText(path);
        pressKeys({QStringLiteral("Return")});
    }

    // The browser's controls where the window lays them out.
    BrowserPlaces places;
    std::unique_ptr<QProcess> lumora;
};

TEST_F(LumoraBrowserTest, FirstStartWritesTheDefaultSettings) {
    ASSERT_FALSE(startLumora().isEmpty());
    const QByteArray expected = "3,3,1,\"" + folder.path().toUtf8() + "\",0\r\n";
    EXPECT_TRUE(waitUntil([&] { return folder.read(QStringLiteral("LUMORA.INI")) == expected; }))
        << folder.read(QStringLiteral("LUMORA.INI")).toStdString();
}

TEST_F(LumoraBrowserTest, PickedFilesFillTheSlotsAndStayCentredWhenTheWindowResizes) {
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    // The file list, sorted ignoring case: blue.bmp, icon.ico, meta.wmf, SCREEN1.BMP. A click
    // on its first entry places it; each release of Right places the next.
    const Geometry g = geometry(window);
    const QRect files = places.laidOut(inner, "File1").translated(-g.x, -g.y);
    clickInWindow(window, files.topLeft() + QPoint(20, 8));
    pressKeys(window, {QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right")});
    expectThumbnails(window);

    // Half the size each way: square thumbnails keep to their narrower slots, and the
    // neighbouring frames hide none of them.
    resize(window, g.width / 2, g.height / 2);
    expectThumbnails(window);
}

// A picture another program writes into the folder shown (grabbit's next capture) comes into
// the list by itself: here at its top, where a click places it.
TEST_F(LumoraBrowserTest, AFileWrittenIntoTheFolderShownComesIntoTheList) {
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const QRect files = places.laidOut(inner, "File1");
    const QRect top(files.topLeft(), QSize(files.width() - 30, 40));
    const QImage before = screenshot().copy(top);
    ASSERT_TRUE(solid(50, 50, Qt::magenta).save(folder.file(QStringLiteral("aaa.bmp")), "BMP"));
    ASSERT_TRUE(waitUntil([&] { return screenshot().copy(top) != before; }))
        << "the list did not change";
    const Geometry g = geometry(window);
    clickInWindow(window, files.translated(-g.x, -g.y).topLeft() + QPoint(20, 8));
    EXPECT_TRUE(waitUntil([&] { return slotShows(window, Qt::magenta); }))
        << "the new file is not the list's first";
}

TEST_F(LumoraBrowserTest, HelpContentsOpensTheHelpFileBesideTheViewer) {
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    // "&Help" opens with Alt+H; its first item is Contents.
    pressKeys(window, {QStringLiteral("alt+h"), QStringLiteral("Return")});
    EXPECT_TRUE(waitForWindow(QStringLiteral("^LUMORA.hlp$"))) << "no help window";
}

TEST_F(LumoraBrowserTest, TheFolderListLeadsTheFileList) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("another")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    solid(64, 64, Qt::magenta).save(folder.file(QStringLiteral("sub/Pink.BMP")), "BMP");
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const Geometry g = geometry(window);
    // The folder list shows "/", "/tmp", the program folder (selected), "another" and "sub": a
    // click on the selected third entry gives the list the focus; Down selects "another" without
    // entering it, the next Down its sibling "sub", and Enter opens that.
    const QRect folders = places.laidOut(inner, "Dir1");
    clickInWindow(window, folders.topLeft() - QPoint(g.x, g.y) + QPoint(20, 32));
    const QRect fileList(places.laidOut(inner, "File1").topLeft(), QSize(100, 60));
    const QImage before = screenshot().copy(fileList);
    pressKeys(window, {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    // The file list now holds Pink.BMP alone: a click on it fills slot 0.
    ASSERT_TRUE(waitUntil([&] { return screenshot().copy(fileList) != before; }))
        << "the file list did not change";
    clickInWindow(window, fileList.topLeft() - QPoint(g.x, g.y) + QPoint(20, 8));
    EXPECT_TRUE(waitUntil([&] {
        const QImage shot = screenshot();
        return nearColour(
            shot.pixelColor(places.laidOut(places.innerArea(window, shot), "open", 0).center()),
            Qt::magenta);
    })) << "no thumbnail from the subfolder";
    EXPECT_EQ(lumora->state(), QProcess::Running);
}

TEST_F(LumoraBrowserTest, TheFullScreenPictureGoesByAClickOrTheCloseBoxAndTheBrowserComesBack) {
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const Geometry g = geometry(window);
    // blue.bmp, the first file, into slot 0.
    clickInWindow(window,
                  places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() + QPoint(20, 8));

    // A release on the slot opens its picture full screen; the window then goes from its own
    // handlers: a click on the picture, and the window manager's close. The browser comes back
    // where the window system puts it, so the slot is looked for afresh each time.
    for (const bool byClick : {true, false}) {
        QPoint slot;
        ASSERT_TRUE(waitUntil([&] {
            const QImage shot = screenshot();
            const QRect area = places.innerArea(window, shot);
            slot = area.isEmpty() ? QPoint() : places.laidOut(area, "open", 0).center();
            return !area.isEmpty() && nearColour(shot.pixelColor(slot), Qt::blue);
        })) << "slot 0 shows no picture";
        const Geometry browserPlace = geometry(window);
        clickInWindow(window, slot - QPoint(browserPlace.x, browserPlace.y));
        const auto show = waitForNewWindow(kLumoraTitle, {window});
        ASSERT_TRUE(show) << "no full-screen window";
        ASSERT_TRUE(waitUntil([&] { return windowGone(window); })) << "the browser stayed";
        const Geometry full = geometry(*show);
        const QPoint centre(full.width / 2, full.height / 2);
        ASSERT_TRUE(waitUntil([&] {
            return nearColour(screenshot().pixelColor(QPoint(full.x, full.y) + centre), Qt::blue);
        })) << "the picture is not at the centre of the screen";
        if (byClick) {
            clickInWindow(*show, centre);
        } else {
            requestClose(*show);
        }
        EXPECT_TRUE(waitUntil([&] { return windowGone(*show); })) << "the window stayed";
        EXPECT_TRUE(waitUntil([&] { return visibleWindows(kLumoraTitle) == QStringList{window}; }))
            << "the browser did not come back";
        EXPECT_EQ(lumora->state(), QProcess::Running);
    }
}

// A memory figure of the process's status ("VmRSS:", "VmHWM:"), in MiB; 0 once it is gone.
double statusMiB(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// The memory the process holds, in MiB.
double residentMiB(qint64 pid) {
    return statusMiB(pid, "VmRSS:");
}

// A listening socket bound to a path, as a program that talks through one leaves it in a folder.
class BoundSocket {
  public:
    explicit BoundSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        bound_ = fd_ >= 0 && name.size() < static_cast<qsizetype>(sizeof(address.sun_path));
        if (bound_) {
            std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
            bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     ::listen(fd_, 1) == 0;
        }
    }
    ~BoundSocket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

  private:
    int fd_;
    bool bound_ = false;
};

// A picture larger than the screen, full screen as it stands, shows its middle (the part read),
// and zoomed in and out again the same middle, read afresh at each size.
TEST_F(LumoraBrowserTest, ALargePictureFullScreenShowsItsMiddleAtEveryZoom) {
    QImage quarters(4000, 3000, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int y = 0; y < quarters.height(); ++y) {
        for (int x = 0; x < quarters.width(); ++x)
            quarters.setPixel(x, y, colours[(y < 1500 ? 0 : 2) + (x < 2000 ? 0 : 1)].rgb());
    }
    ASSERT_TRUE(quarters.save(folder.file(QStringLiteral("a0_large.bmp")), "BMP"));
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const Geometry g = geometry(window);
    clickInWindow(window,
                  places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() + QPoint(20, 8));
    QPoint slot;
    ASSERT_TRUE(waitUntil([&] {
        const QImage shot = screenshot();
        const QRect area = places.innerArea(window, shot);
        slot = area.isEmpty() ? QPoint() : places.laidOut(area, "open", 0).center();
        return !area.isEmpty() && nearColour(shot.pixelColor(slot + QPoint(-10, -10)), Qt::red);
    })) << "slot 0 shows no picture";
    clickInWindow(window, slot - QPoint(g.x, g.y));
    const auto show = waitForNewWindow(kLumoraTitle, {window});
    ASSERT_TRUE(show) << "no full-screen window";
    const Geometry full = geometry(*show);
    const QPoint centre(full.x + full.width / 2, full.y + full.height / 2);
    const auto showsQuarters = [&] {
        const QImage shot = screenshot();
        for (int i = 0; i < 4; ++i) {
            const QPoint at = centre + QPoint(i % 2 == 0 ? -40 : 40, i < 2 ? -40 : 40);
            if (!nearColour(shot.pixelColor(at), colours[i]))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(waitUntil(showsQuarters)) << "the middle of the picture is not on show";
    for (const QString& key :
         {QStringLiteral("Next"), QStringLiteral("Prior"), QStringLiteral("Prior")}) {
        pressKeys(*show, {key});
        EXPECT_TRUE(waitUntil(showsQuarters)) << "after " << key.toStdString();
    }
    EXPECT_EQ(lumora->state(), QProcess::Running);
}

TEST_F(LumoraBrowserTest, BadPicturesTakeTheirSlotsAtOnceAndTheWindowGoesOnAnswering) {
    // Ahead of blue.bmp in the list, one of each kind that once froze the viewer or filled its
    // memory: nothing writes to the pipe, nothing answers on the socket, a valid metafile of wide
    // pens that cover the picture, one of a hundred times as many, and a kilobyte of bitmap that
    // declares 10000 x 10000 pixels.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.file(QStringLiteral("a1_pipe.bmp"))).constData(), 0600),
        0);
    const BoundSocket socket(folder.file(QStringLiteral("a2_socket.bmp")));
    ASSERT_TRUE(socket.bound());
    folder.write(QStringLiteral("a3_wide.wmf"), picturetest::wmf::widePenMetafile(2000));
    folder.write(QStringLiteral("a4_too_costly.wmf"), picturetest::wmf::widePenMetafile(200'000));
    folder.write(QStringLiteral("a5_bomb.bmp"), picturetest::rleBomb(10000, 10000));
    constexpr int kBad = 5;
    constexpr int kWideSlot = 2;

    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const double before = residentMiB(lumora->processId());
    const Geometry g = geometry(window);
    QElapsedTimer clock;
    clock.start();
    // The first entry by a click, each next one by a release of Right, blue.bmp last.
    clickInWindow(window,
                  places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() + QPoint(20, 8));
    pressKeys(window, QStringList(kBad, QStringLiteral("Right")));
    const auto shows = [&](int slot, const QColor& colour) {
        const QImage shot = screenshot();
        const QRect area = places.innerArea(window, shot);
        return !area.isEmpty() &&
               nearColour(shot.pixelColor(places.laidOut(area, "open", slot).center()), colour);
    };
    EXPECT_TRUE(waitUntil([&] { return shows(kBad, Qt::blue); })) << "blue.bmp never came";
    // One second for each file, on a loaded machine with the sanitizers' build.
    EXPECT_LT(clock.elapsed(), (kBad + 1) * 1000);
    EXPECT_TRUE(shows(kWideSlot, Qt::darkBlue)) << "the wide pens are not drawn";
    EXPECT_EQ(lumora->state(), QProcess::Running);
    // What the slots hold is a screenful of thumbnails, not ten thousand pixels square.
    EXPECT_LT(residentMiB(lumora->processId()) - before, 150);
}

// The highest the process's memory has been, in MiB.
double peakResidentMiB(qint64 pid) {
    return statusMiB(pid, "VmHWM:");
}

TEST_F(LumoraBrowserTest, SmallFilesOfHugePicturesCostLittleInSlotsFullScreenAndTheShow) {
    // Ahead of blue.bmp: 320 KB of polygons of 16,380 points with a wide pen, a kilobyte of runs
    // declaring 1 x 100,000,000 pixels, and an icon holding a PNG of 81 megapixels.
    folder.write(QStringLiteral("a1_polygons.wmf"),
                 picturetest::wmf::manyPointPolygons(5, 16380, 200));
    folder.write(QStringLiteral("a2_tall.bmp"), picturetest::rleBomb(1, 100'000'000));
    folder.write(QStringLiteral("a3_huge.ico"),
                 picturetest::pngIcon(picturetest::blackPng(9000, 9000)));
    constexpr int kBad = 3;

    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const double before = peakResidentMiB(lumora->processId());
    const Geometry g = geometry(window);
    clickInWindow(window,
                  places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() + QPoint(20, 8));
    pressKeys(window, QStringList(kBad, QStringLiteral("Right")));
    // The window answers: blue.bmp, placed after them, is painted.
    EXPECT_TRUE(waitUntil([&] { return slotShows(window, Qt::blue, kBad); }))
        << "blue.bmp never came";

    // The icon and the metafile full screen from their slots (the bitmap's frame is one pixel
    // wide), and from the metafile the show steps through the bitmap and the icon to blue.bmp.
    for (const int slot : {2, 0}) {
        QPoint centre;
        ASSERT_TRUE(waitUntil([&] {
            const QImage shot = screenshot();
            const QRect area = places.innerArea(window, shot);
            centre = area.isEmpty() ? QPoint() : places.laidOut(area, "open", slot).center();
            return !area.isEmpty();
        }));
        const Geometry browserPlace = geometry(window);
        clickInWindow(window, centre - QPoint(browserPlace.x, browserPlace.y));
        const auto show = waitForNewWindow(kLumoraTitle, {window});
        ASSERT_TRUE(show) << "no full-screen window for slot " << slot;
        ASSERT_TRUE(waitUntil([&] { return windowGone(window); })) << "the browser stayed";
        const Geometry full = geometry(*show);
        const QPoint middle(full.width / 2, full.height / 2);
        if (slot == 0) {
            bool blue = false;
            for (int step = 0; step < 2 * kBad && !blue; ++step) {
                pressKeys(*show, {QStringLiteral("Right")});
                blue = waitUntil(
                    [&] {
                        return nearColour(screenshot().pixelColor(QPoint(full.x, full.y) + middle),
                                          Qt::blue);
                    },
                    std::chrono::seconds(5));
            }
            EXPECT_TRUE(blue) << "the show never stepped onto blue.bmp";
        }
        clickInWindow(*show, middle);
        EXPECT_TRUE(waitUntil([&] { return windowGone(*show); })) << "the window stayed";
        EXPECT_TRUE(waitUntil([&] { return visibleWindows(kLumoraTitle) == QStringList{window}; }))
            << "the browser did not come back";
        ASSERT_EQ(lumora->state(), QProcess::Running);
    }
    // Never more than a few screenfuls at once, where whole reads took gigabytes.
    EXPECT_LT(peakResidentMiB(lumora->processId()) - before, 300);
}

}  // namespace

namespace {

TEST_F(LumoraBrowserTest, DeleteAsksAndRemovesTheCurrentFileForGood) {
    const QString window = startOnBlue();
    ASSERT_FALSE(window.isEmpty());
    pressKeys(window, {QStringLiteral("Delete")});
    const auto question = waitForNewWindow(kLumoraTitle, {window});
    ASSERT_TRUE(question) << "no question";
    pressKeys(*question, {QStringLiteral("alt+y")});
    EXPECT_TRUE(waitUntil([&] { return !folder.exists(QStringLiteral("blue.bmp")); }))
        << "the file is still there";
    EXPECT_TRUE(waitUntil([&] { return !slotShows(window, Qt::blue); })) << "slot 0 kept it";
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral(".Trash*")}, QDir::Hidden).isEmpty());
}

TEST_F(LumoraBrowserTest, RenameMovesTheFileThroughTheSaveAsDialog) {
    const QByteArray bytes = folder.read(QStringLiteral("blue.bmp"));
    const QString window = startOnBlue();
    ASSERT_FALSE(window.isEmpty());
    pressKeys(window, {QStringLiteral("F7")});
    chooseInSaveAs(window, folder.file(QStringLiteral("sky.bmp")));
    EXPECT_TRUE(waitUntil([&] { return folder.read(QStringLiteral("sky.bmp")) == bytes; }));
    EXPECT_FALSE(folder.exists(QStringLiteral("blue.bmp")));
}

// A double quote is part of a name on Linux: the file gets the name as typed, quote and all.
TEST_F(LumoraBrowserTest, RenameTakesANameWithADoubleQuoteAsTyped) {
    const QByteArray bytes = folder.read(QStringLiteral("blue.bmp"));
    const QString window = startOnBlue();
    ASSERT_FALSE(window.isEmpty());
    QString before = QStringLiteral("blue.bmp");
    for (const QString& name : {QStringLiteral("\"q'x.bmp"), QStringLiteral("a\"b.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        pressKeys(window, {QStringLiteral("F7")});
        chooseInSaveAs(window, folder.file(name));
        EXPECT_TRUE(waitUntil([&] { return folder.read(name) == bytes; }));
        EXPECT_FALSE(folder.exists(before));
        before = name;
    }
    EXPECT_FALSE(folder.exists(QStringLiteral("q'x.bmp")));
    EXPECT_FALSE(folder.exists(QStringLiteral("b.bmp")));
}

TEST_F(LumoraBrowserTest, RenameOntoAnExistingFileKeepsBothAndSaysWhy) {
    const QByteArray blue = folder.read(QStringLiteral("blue.bmp"));
    const QByteArray red = folder.read(QStringLiteral("SCREEN1.BMP"));
    const QString window = startOnBlue();
    ASSERT_FALSE(window.isEmpty());
    pressKeys(window, {QStringLiteral("F7")});
    chooseInSaveAs(window, folder.file(QStringLiteral("SCREEN1.BMP")));
    const auto report = waitForNewWindow(kLumoraTitle, {window});
    ASSERT_TRUE(report) << "the failure was not reported";
    pressKeys(*report, {QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return windowGone(*report); }));
    EXPECT_EQ(folder.read(QStringLiteral("blue.bmp")), blue);
    EXPECT_EQ(folder.read(QStringLiteral("SCREEN1.BMP")), red);
    EXPECT_TRUE(slotShows(window, Qt::blue));
}

// A folder nobody may write into: read-only, and for root, who writes into read-only folders
// anyway, immutable as well; writable again when it goes, so that it can be removed.
class LockedFolder {
  public:
    explicit LockedFolder(const QString& path) : path_(path) {
        QDir().mkdir(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (writable())
            immutable_ = setImmutable(true);
    }
    ~LockedFolder() {
        if (immutable_)
            setImmutable(false);
    }
    bool writable() const { return ::access(path_.toLocal8Bit().constData(), W_OK) == 0; }

  private:
    bool setImmutable(bool on) const {
        const int fd = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString path_;
    bool immutable_ = false;
};

TEST_F(LumoraBrowserTest, RenameIntoAReadOnlyFolderKeepsTheFile) {
    const QString locked = folder.file(QStringLiteral("locked"));
    const LockedFolder lock(locked);
    if (lock.writable())
        GTEST_SKIP()
            << "this file system keeps no folder from this user (root): nothing would fail";
    const QString window = startOnBlue();
    ASSERT_FALSE(window.isEmpty());
    pressKeys(window, {QStringLiteral("F7")});
    chooseInSaveAs(window, locked + QStringLiteral("/blue.bmp"));
    const auto report = waitForNewWindow(kLumoraTitle, {window});
    ASSERT_TRUE(report) << "the failure was not reported";
    pressKeys(*report, {QStringLiteral("Return")});
    EXPECT_TRUE(folder.exists(QStringLiteral("blue.bmp")));
}

TEST_F(LumoraBrowserTest, TheHelpIconShowsTheHotKeyBox) {
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const Geometry g = geometry(window);
    clickInWindow(window, inner.topLeft() - QPoint(g.x, g.y) + places.model().centre("Picture1"));
    const auto box = waitForNewWindow(kLumoraTitle, {window});
    ASSERT_TRUE(box) << "no hot-key box";
    // Eighteen lines of text make a tall box.
    EXPECT_GT(geometry(*box).height, 18 * 12);
    pressKeys(*box, {QStringLiteral("Return")});
}

}  // namespace

namespace {

// The window manager's frame around a window: left, right, top, bottom.
QList<int> frameExtents(const QString& window) {
    const Output out = run(QStringLiteral("xprop"),
                           {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QByteArray text = out.out.mid(out.out.indexOf('=') + 1);
    QList<int> extents;
    for (const QByteArray& part : text.split(','))
        extents << part.trimmed().toInt();
    return extents.size() == 4 ? extents : QList<int>{};
}

TEST_F(LumoraBrowserTest, RestoringTakesTheLayoutsRectangleCentredInsideTheWorkArea) {
    if (qEnvironmentVariableIsEmpty("GRABBIT_E2E_WM"))
        GTEST_SKIP() << "without a window manager nothing restores a maximised window";
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    // The restore button of a window the manager has maximised.
    ASSERT_TRUE(waitUntil([&] { return geometry(window).width > 1200; })) << "not maximised";
    sendRestoreFromMaximized(window.toULong());
    // 9600 x 6630 twips at 15 a pixel, centred on the 1280 x 1024 screen.
    const QRect expected(320, 291, 640, 442);
    QRect frame;
    EXPECT_TRUE(waitUntil([&] {
        const Geometry g = geometry(window);
        const QList<int> e = frameExtents(window);
        if (e.isEmpty())
            return false;
        frame = QRect(g.x - e[0], g.y - e[2], g.width + e[0] + e[1], g.height + e[2] + e[3]);
        return (frame.topLeft() - expected.topLeft()).manhattanLength() <= 2 &&
               std::abs(frame.width() - expected.width()) <= 1 &&
               std::abs(frame.height() - expected.height()) <= 1;
    })) << "the frame is at "
        << frame.x() << ", " << frame.y() << " sized " << frame.width() << " x " << frame.height();
}

}  // namespace

namespace {

TEST_F(LumoraBrowserTest, TheFileListsScrollBarScrollsAndOpensNothing) {
    // More files than the list shows: it gets its scroll bar.
    for (int i = 0; i < 60; ++i)
        solid(8, 8, Qt::gray).save(folder.file(QStringLiteral("more%1.bmp").arg(i)), "BMP");
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const Geometry g = geometry(window);
    const QRect files = places.laidOut(inner, "File1");
    const QRect top(files.topLeft(), QSize(files.width() - 30, 40));
    const QImage before = screenshot().copy(top);
    // The scroll bar along the list's lower right, from its arrow upwards.
    for (int up = 8; up <= 88; up += 16)
        clickInWindow(window, files.bottomRight() - QPoint(g.x, g.y) - QPoint(6, up));
    EXPECT_TRUE(waitUntil([&] { return screenshot().copy(top) != before; }))
        << "the list did not scroll";
    EXPECT_EQ(visibleWindows(kLumoraTitle), QStringList{window}) << "a click opened a window";
}

}  // namespace

namespace {

// Each picture of a large folder in a colour of its own, so that a slot tells which file it
// holds: pic0000.bmp ... in the order the list shows them.
QColor colourOfFile(int index) {
    return QColor(index % 256, 40 + 24 * (index / 256), 60);
}

// The file a slot's colour stands for; -1 for any other colour.
int fileOfColour(const QColor& colour) {
    const int high = (colour.green() - 40 + 12) / 24;
    const int index = colour.red() + 256 * high;
    return index >= 0 && nearColour(colour, colourOfFile(index), 3) ? index : -1;
}

// A click anywhere on a visible file name of a maximised window places that file: nothing lies
// over the list's rows. Every few pixels down the whole list is clicked, so each row is hit at
// least once, the last ones too, and each click must put the next row in order into the next
// slot.
TEST_F(LumoraBrowserTest, AClickOnEveryVisibleFileNamePlacesThatFile) {
    constexpr int kFiles = 2000;
    // This folder's pictures alone, so that the list's rows are the files in their colours.
    for (const char* other : {"blue.bmp", "icon.ico", "SCREEN1.BMP", "meta.wmf"})
        QFile::remove(folder.file(QString::fromLatin1(other)));
    for (int i = 0; i < kFiles; ++i) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(colourOfFile(i));
        picture.save(folder.file(QStringLiteral("pic%1.bmp").arg(i, 4, 10, QLatin1Char('0'))),
                     "BMP");
    }
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
    ASSERT_TRUE(waitUntil([&] { return geometry(window).width > 1200; })) << "not maximised";
    QRect inner;
    ASSERT_TRUE(waitUntil([&] {
        inner = places.innerArea(window, screenshot());
        return !inner.isEmpty();
    }));
    const Geometry g = geometry(window);
    const QRect files = places.laidOut(inner, "File1");
    // Clear of the list's frame and of its scroll bar on the right.
    const int x = files.left() + 20;
    int last = -1;
    int slot = 0;
    for (int y = files.top() + 4; y < files.bottom() - 4; y += 7, slot = (slot + 1) % 20) {
        SCOPED_TRACE("a click " + std::to_string(y - files.top()) + " pixels down the list");
        const QPoint centre = places.laidOut(inner, "open", slot).center();
        const QColor before = screenshot().pixelColor(centre);
        clickInWindow(window, QPoint(x, y) - QPoint(g.x, g.y));
        int placed = -1;
        ASSERT_TRUE(waitUntil([&] {
            const QColor now = screenshot().pixelColor(centre);
            placed = now != before ? fileOfColour(now) : -1;
            return placed >= 0;
        })) << "no file went into slot "
            << slot;
        // Down the list the same row or the next one, never a jump past a row.
        EXPECT_TRUE(placed == last || placed == last + 1) << placed << " after " << last;
        last = placed;
    }
    EXPECT_GT(last, 20) << "the list showed too few rows";
    EXPECT_EQ(visibleWindows(kLumoraTitle), QStringList{window}) << "a click opened a window";
}

TEST_F(LumoraBrowserTest, TheBackgroundColourLeavesTheMenuBarItsOwn) {
    // Colour index 0, black: the menu bar's black captions must stay readable.
    folder.write(QStringLiteral("LUMORA.INI"), "3,0,1,\"" + folder.path().toUtf8() + "\",0\r\n");
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    QImage shot;
    QRect inner;
    ASSERT_TRUE(waitUntil([&] {
        shot = screenshot();
        inner = places.innerArea(window, shot);
        return !inner.isEmpty() &&
               nearColour(shot.pixelColor(inner.right() - 4, inner.top() + 4), Qt::black);
    })) << "the inner area did not turn black";
    // The menu bar lies above the inner area, across the window's top.
    const QColor bar = shot.pixelColor(inner.right() - 4, inner.top() - 6);
    EXPECT_FALSE(nearColour(bar, Qt::black)) << bar.name().toStdString();
}

TEST_F(LumoraBrowserTest, ClearAfterTheMaximiseSetsTheThumbnailsCentredInTheFinalSlots) {
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
    ASSERT_TRUE(waitUntil([&] { return geometry(window).width > 1200; })) << "not maximised";
    const auto fill = [&] {
        QRect inner;
        ASSERT_TRUE(waitUntil([&] {
            inner = places.innerArea(window, screenshot());
            return !inner.isEmpty();
        }));
        const Geometry g = geometry(window);
        clickInWindow(window, places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() +
                                  QPoint(20, 8));
        pressKeys(window,
                  {QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right")});
    };
    fill();
    expectThumbnails(window);
    // "&Clear" is a command of the menu bar itself.
    pressKeys(window, {QStringLiteral("alt+c")});
    ASSERT_TRUE(waitUntil([&] { return !slotShows(window, Qt::blue); })) << "Clear did not run";
    fill();
    expectThumbnails(window);
}

}  // namespace
