#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>

#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

const QString kTitle = QStringLiteral("^LUMORA W95 and NT$");

// The design's inner area and places, in twips; the window scales them to its own inner area.
constexpr double kInnerWidth = 9480;
constexpr double kInnerHeight = 6390;
constexpr double kColumnLefts[] = {2220, 3660, 5100, 6540, 7980};
constexpr double kFrameTops[] = {120, 1560, 3000, 4440};

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
           std::abs(a.blue() - b.blue()) < 8;
}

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
        const auto window = waitForWindow(kTitle);
        EXPECT_TRUE(window) << "the browser did not come up";
        return window.value_or(QString());
    }

    static void resize(const QString& window, int width, int height) {
        run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), window,
                                        QString::number(width), QString::number(height)});
        ASSERT_TRUE(waitUntil([&] {
            const Geometry g = geometry(window);
            return g.width == width && g.height == height;
        }));
    }

    // Waits for start-up to finish, gives the window a known size and returns its inner area.
    QRect settle(const QString& window) {
        EXPECT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
        resize(window, 1200, 900);
        QRect inner;
        EXPECT_TRUE(waitUntil([&] {
            inner = innerArea(window, screenshot());
            return !inner.isEmpty();
        })) << "the browser's inner area was not found";
        return inner;
    }

    // The window's inner area on the screen, found below the menu bar by the help icon, whose
    // brown frame starts at its design place (780, 60) twips, 15 twips a pixel.
    QRect innerArea(const QString& window, const QImage& shot) const {
        const Geometry g = geometry(window);
        const QColor brown(128, 64, 0);
        for (int y = g.y; y < g.y + g.height / 4; ++y) {
            for (int x = g.x; x < g.x + g.width / 4; ++x) {
                if (near(shot.pixelColor(x, y), brown)) {
                    const int top = y - 60 / 15;
                    return {g.x, top, g.width, g.y + g.height - top};
                }
            }
        }
        return {};
    }

    static QRect slotCell(const QRect& inner, int slot) {
        const double sx = inner.width() / kInnerWidth;
        const double sy = inner.height() / kInnerHeight;
        const double height = slot / 5 == 3 ? 1215 : 1155;
        return QRect(inner.x() + static_cast<int>(kColumnLefts[slot % 5] * sx),
                     inner.y() + static_cast<int>(kFrameTops[slot / 5] * sy),
                     static_cast<int>(1455 * sx), static_cast<int>(height * sy));
    }

    // The box of pixels of one colour inside an area.
    static QRect colourBox(const QImage& shot, const QRect& area, const QColor& colour) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (near(shot.pixelColor(x, y), colour))
                    box = box.united(QRect(x, y, 1, 1));
            }
        }
        return box;
    }

    // Each thumbnail sits centred in its slot at the size the fit gives it.
    void expectThumbnails(const QString& window) {
        QImage shot;
        QRect inner;
        // The window repaints after its resize, and each key release places one more picture:
        // wait until the first slot and the last show theirs.
        const bool shown = waitUntil([&] {
            shot = screenshot();
            inner = innerArea(window, shot);
            return !inner.isEmpty() &&
                   near(shot.pixelColor(slotCell(inner, 0).center()), Qt::blue) &&
                   near(shot.pixelColor(slotCell(inner, 3).center()), Qt::red);
        });
        if (!shown) {
            const QString saved = QDir::temp().filePath(QStringLiteral("lumora-e2e-screen.png"));
            shot.save(saved);
            FAIL() << "no blue thumbnail in slot 0 or red one in slot 3; the screen is in "
                   << saved.toStdString();
        }
        const double rw = 255 * inner.width() / kInnerWidth;
        const double rh = 255 * inner.height() / kInnerHeight;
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
        for (const auto& t : thumbnails) {
            const QRect cell = slotCell(inner, t.slot);
            const QRect search = cell.adjusted(-cell.width() / 2, -cell.height() / 2,
                                               cell.width() / 2, cell.height() / 2)
                                     .intersected(shot.rect());
            const QRect box = colourBox(shot, search, t.colour);
            ASSERT_FALSE(box.isEmpty()) << "slot " << t.slot;
            // Allow for the frame's border and the rounding of twips to pixels.
            EXPECT_NEAR(box.width(), t.width, 5) << "slot " << t.slot;
            EXPECT_NEAR(box.height(), t.height, 5) << "slot " << t.slot;
            EXPECT_NEAR(box.center().x(), cell.center().x(), 3) << "slot " << t.slot;
            EXPECT_NEAR(box.center().y(), cell.center().y(), 3) << "slot " << t.slot;
        }
    }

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
    const int listLeft = static_cast<int>(120 * inner.width() / kInnerWidth);
    const int listTop = static_cast<int>(2400 * inner.height() / kInnerHeight);
    clickInWindow(window, listLeft + 20, inner.y() - g.y + listTop + 8);
    pressKeys(window, {QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right")});
    expectThumbnails(window);

    // Half the size each way: square thumbnails keep to their narrower slots, and the
    // neighbouring frames hide none of them.
    resize(window, g.width / 2, g.height / 2);
    expectThumbnails(window);
}

TEST_F(LumoraBrowserTest, HelpContentsOpensTheHelpFileBesideTheViewer) {
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    // "&Help" opens with Alt+H; its first item is Contents.
    pressKeys(window, {QStringLiteral("alt+h"), QStringLiteral("Return")});
    EXPECT_TRUE(waitForWindow(QStringLiteral("^LUMORA.hlp$"))) << "no help window";
}

TEST_F(LumoraBrowserTest, TheFolderListLeadsTheFileList) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    solid(64, 64, Qt::magenta).save(folder.file(QStringLiteral("sub/Pink.BMP")), "BMP");
    const QString window = startLumora();
    ASSERT_FALSE(window.isEmpty());
    const QRect inner = settle(window);
    ASSERT_FALSE(inner.isEmpty());
    const Geometry g = geometry(window);
    const int left = static_cast<int>(120 * inner.width() / kInnerWidth) + 20;
    const int toInner = inner.y() - g.y;
    // The folder list shows "/", "/tmp", the program folder (selected) and "sub": a click on the
    // selected third entry gives the list the focus, Down moves into "sub".
    const int rows = static_cast<int>(1200 * inner.height() / kInnerHeight);
    clickInWindow(window, left, toInner + rows + 32);
    const int files = static_cast<int>(2400 * inner.height() / kInnerHeight);
    const QRect fileList(g.x + left - 10, inner.y() + files, 100, 60);
    const QImage before = screenshot().copy(fileList);
    pressKeys(window, {QStringLiteral("Down")});
    // The file list now holds Pink.BMP alone: a click on it fills slot 0.
    ASSERT_TRUE(waitUntil([&] { return screenshot().copy(fileList) != before; }))
        << "the file list did not change";
    clickInWindow(window, left, toInner + files + 8);
    EXPECT_TRUE(waitUntil([&] {
        const QImage shot = screenshot();
        return near(shot.pixelColor(slotCell(innerArea(window, shot), 0).center()), Qt::magenta);
    })) << "no thumbnail from the subfolder";
    EXPECT_EQ(lumora->state(), QProcess::Running);
}

}  // namespace
