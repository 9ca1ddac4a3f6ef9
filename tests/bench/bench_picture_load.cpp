// Loading pictures from files: our reader against Qt's own on the same bitmap, whole and at a
// slot's size, and metafiles: clip art, and many-point polygons at a slot's and the screen's size.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include "platform/qt/pictures/picture_reader.h"
#include "tests/unit/picture_builders.h"

namespace {

using picturetest::Bytes;
using picturetest::WmfBuilder;
using namespace picturetest::wmf;

// Pixels go in as blue, green, red, each wrapped to a byte: x = 300, y = 10 gives 44, 10, 54. Rows
// of 5760 bytes need no padding.
QByteArray fullHdBmp() {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    Bytes dib;
    dib.bytes(picturetest::dibHeader(kWidth, kHeight, 24, picturetest::kBiRgb, {}));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            dib.u8(x % 256).u8(y % 256).u8((x + y) % 256);
        }
    }
    return picturetest::bmpFile(dib.data(), 40);
}

// What clip art looks like: a few hundred shapes in changing pens and brushes, with captions.
QByteArray typicalWmf() {
    WmfBuilder b;
    b.placeable(QRect(0, 0, 4000, 3000), 1000);
    // Metafile records put y before x, so this is a window 4000 wide and 3000 high, like the
    // placeable rectangle.
    b.record(kSetWindowOrg, {0, 0}).record(kSetWindowExt, {3000, 4000});
    font(b, -120, "DejaVu Sans");
    b.record(kSetBkMode, {1});
    for (int i = 0; i < 60; ++i) {
        // 37 shares no factor with 360, so the sixty hues all differ.
        const QColor colour = QColor::fromHsv((i * 37) % 360, 200, 220);
        // A new object takes the lowest free slot: the font holds 0, this pen gets 1 and the brush
        // 2. The deletes that end the pass free 1 and 2 again; without them the numbers selected
        // here would name the first pass's objects.
        pen(b, 0, 1 + i % 5, colour.darker()).record(kSelectObject, {1});
        brush(b, i % 7 == 0 ? 2 : 0, colour, i % 6).record(kSelectObject, {2});
        // The moduli keep the boxes inside the window: a rectangle ends before x = 3900 and y =
        // 2800.
        const int x = (i * 613) % 3600;
        const int y = (i * 421) % 2600;
        box(b, kRectangle, x, y, x + 300, y + 200);
        // Swapping the coordinates sets the ellipse apart from the rectangle: for i = 7 they start
        // at (347, 691) and (691, 347).
        box(b, kEllipse, y, x % 2600, y + 250, x % 2600 + 250);
        // The leading 4 counts the points, which come x first, unlike the window records.
        b.record(kPolygon, {4, x, y, x + 200, y + 50, x + 150, y + 300, x - 40, y + 200});
        b.record(kSelectObject, {0});
        Bytes text;
        // The length 6 covers the four letters and the two bytes of i; the position follows, y
        // first.
        text.u16(6).bytes("Item").u16(i).padTo(2).u16(y + 100).u16(x + 20);
        b.raw(kTextOut, text.data());
        b.record(kDeleteObject, {1}).record(kDeleteObject, {2});
    }
    return b.build();
}

class PictureFiles {
  public:
    PictureFiles() {
        bmp_ = write(QStringLiteral("full_hd.bmp"), fullHdBmp());
        wmf_ = write(QStringLiteral("clip_art.wmf"), typicalWmf());
    }
    const QString& bmp() const { return bmp_; }
    const QString& wmf() const { return wmf_; }

  private:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        // Closed on leaving the function, so the bytes are flushed before anyone reads the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Deletes the files when it goes, so the paths hold only while this object lives.
    QTemporaryDir folder_;
    QString bmp_;
    QString wmf_;
};

const PictureFiles& files() {
    static const PictureFiles made;
    return made;
}

void bmpThroughOurReader(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(qtdesk::readPictureFile(files().bmp(), 15, 15));
    }
}
BENCHMARK(bmpThroughOurReader)->Unit(benchmark::kMillisecond);

void bmpThroughQImageReader(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew in each pass so that opening the file is timed, as it is for our reader, which
        // takes a path.
        QImageReader reader(files().bmp());
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(bmpThroughQImageReader)->Unit(benchmark::kMillisecond);

// The same bitmap as a slot of a full-HD screen holds it.
void bmpAtSlotSize(benchmark::State& state) {
    // The callback answers 294 x 166 whatever it is passed, close to the bitmap's 16:9 shape
    // (1.771 against 1.778).
    for (auto _ : state) {
        benchmark::DoNotOptimize(qtdesk::readPictureFile(
            files().bmp(), 15, 15, [](double, double) { return QSize(294, 166); }));
    }
}
BENCHMARK(bmpAtSlotSize)->Unit(benchmark::kMillisecond);

void wmfThroughOurReader(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(qtdesk::readPictureFile(files().wmf(), 15, 15));
    }
}
BENCHMARK(wmfThroughOurReader)->Unit(benchmark::kMillisecond);

// Polygons of 16,380 points with a wide pen, the kind of small file that once took minutes: what
// one costs now at a slot's size and at the full screen's, within the drawing budget.
void polygonMetafile(benchmark::State& state, QSize shown) {
    const QByteArray bytes = manyPointPolygons(static_cast<int>(state.range(0)), 16380,
                                               static_cast<int>(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            qtdesk::readPictureData(bytes, 15, 15, [shown](double, double) { return shown; }));
    }
}
BENCHMARK_CAPTURE(polygonMetafile, atSlot, QSize(294, 294))
    ->Args({1, 200})
    ->Args({5, 200})
    ->Args({10, 32767})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polygonMetafile, fullScreen, QSize(1080, 1080))
    ->Args({1, 200})
    ->Args({5, 200})
    ->Args({10, 32767})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Comes before the benchmarks because Qt needs the application object to use fonts, and the
    // metafile has captions.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
