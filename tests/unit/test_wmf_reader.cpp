/*
 * Builds small Windows metafiles record by record, lets readPictureData turn them into images and
 * checks single pixels, the extent of the ink and the natural size. The drawing cases form a table
 * run by one parameterised test. Many start from filledCanvas or strokedCanvas, which occupy
 * object slots 0 and 1, so the next object created gets slot 2. Parameters are given in file
 * order, where box corners, origins and extents run backwards with y before x, while polygon
 * points keep x first. Damaged or too costly files must give no picture, and quickly.
 */
#include "platform/qt/pictures/wmf_reader.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <functional>

#include "platform/qt/pictures/picture_reader.h"
#include "tests/unit/picture_builders.h"

namespace {

using picturetest::Bytes;
using picturetest::WmfBuilder;
using namespace picturetest::wmf;

// Text needs fonts, and fonts need the GUI application.
class GuiEnvironment : public testing::Environment {
  public:
    // The application is made here and not in a constructor, because the environment object itself
    // is created during static initialisation, before main runs.
    void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    // QGuiApplication keeps references to these, so they are members that live as long as app_.
    // Declared before it, they are also destroyed after it.
    int argc_ = 1;
    char name_[9] = "wmf_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};
// The variable exists for its initialiser, which registers the environment before main. GoogleTest
// then owns the object and deletes it.
[[maybe_unused]] testing::Environment* const guiEnvironment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

constexpr int kNullPen = 5;
constexpr int kSolid = 0;
constexpr int kNullBrush = 1;
constexpr int kHatched = 2;
// Fully transparent, the value of a pixel that no record has painted.
const QColor kNone = Qt::transparent;

QImage render(const WmfBuilder& builder) {
    // 15 twips to a pixel is 96 pixels to the inch (1440 / 15), which makes the canvas of 1500
    // twips 100 pixels wide.
    const std::optional<qtdesk::LoadedPicture> picture =
        qtdesk::readPictureData(builder.build(), 15, 15);
    // A refused file becomes a null image of size 0 x 0, which the size check of the drawing test
    // then reports.
    return picture ? picture->image : QImage();
}

// A canvas whose shapes are filled red with no outline: slot 0 the pen, slot 1 the brush.
WmfBuilder filledCanvas() {
    WmfBuilder b = canvas();
    // The null pen keeps outlines out of the probes, so a pixel near an edge is either the fill or
    // untouched.
    pen(b, kNullPen, 0, Qt::black).record(kSelectObject, {0});
    brush(b, kSolid, Qt::red).record(kSelectObject, {1});
    return b;
}

// A canvas drawing 6-unit blue lines and no fill.
WmfBuilder strokedCanvas() {
    WmfBuilder b = canvas();
    pen(b, kSolid, 6, Qt::blue).record(kSelectObject, {0});
    brush(b, kNullBrush, Qt::black).record(kSelectObject, {1});
    return b;
}

// Lays out the parameters of a bitmap record: the words as 16-bit values, then the whole bitmap.
// Being raw bytes, the result goes to raw() and not to record().
QByteArray withDib(std::initializer_list<int> words, const QByteArray& dib) {
    Bytes params;
    for (const int word : words) {
        params.u16(word);
    }
    return params.bytes(dib).data();
}

// Red, green / blue, white.
QByteArray quadrantDib() {
    return picturetest::dib24(2, {Qt::red, Qt::green, Qt::blue, Qt::white});
}

struct Probe {
    QPoint at;
    QColor colour;
};

// One row of the table. It holds a function rather than a finished builder, so the metafile is put
// together when its test runs.
struct DrawCase {
    const char* name;
    std::function<WmfBuilder()> make;
    std::vector<Probe> probes;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of DrawCase.
// Failures then show the name instead of the bytes of the object.
void PrintTo(const DrawCase& drawing, std::ostream* out) {
    *out << drawing.name;
}

class WmfDrawing : public testing::TestWithParam<DrawCase> {};

TEST_P(WmfDrawing, PaintsWhereTheRecordsSay) {
    const QImage image = render(GetParam().make());
    // An assertion and not an expectation, since the probes below would otherwise read outside a
    // missing or smaller image.
    ASSERT_EQ(image.size(), QSize(100, 100));
    for (const Probe& probe : GetParam().probes) {
        // fromRgba keeps the alpha, without which an unpainted pixel would look the same as a
        // black one.
        EXPECT_EQ(QColor::fromRgba(image.pixel(probe.at)), probe.colour)
            << probe.at.x() << "," << probe.at.y();
    }
}

// The 2 x 2 bitmap stretched over 100 x 100 gives each source pixel a 50 x 50 square, and these
// are points at the middle of the squares.
const std::vector<Probe> kQuadrants = {
    {{25, 25}, Qt::red}, {{75, 25}, Qt::green}, {{25, 75}, Qt::blue}, {{75, 75}, Qt::white}};
// Unstretched at 10,10 the bitmap covers pixels 10 and 11 both ways, so 12,12 lies just outside.
const std::vector<Probe> kSmallQuadrants = {
    {{10, 10}, Qt::red}, {{11, 10}, Qt::green}, {{11, 11}, Qt::white}, {{12, 12}, kNone}};

INSTANTIATE_TEST_SUITE_P(
    Records, WmfDrawing,
    testing::Values(
        DrawCase{"rectangle",
                 [] {
                     WmfBuilder b = filledCanvas();
                     return box(b, kRectangle, 20, 20, 80, 80);
                 },
                 {{{50, 50}, Qt::red}, {{10, 10}, kNone}, {{90, 50}, kNone}}},
        DrawCase{"ellipse",
                 [] {
                     // Centre 50,50 and radius 30: 50,24 is 26 away and inside, while 23,23 is 27
                     // away on both axes, about 38, and outside.
                     WmfBuilder b = filledCanvas();
                     return box(b, kEllipse, 20, 20, 80, 80);
                 },
                 {{{50, 50}, Qt::red}, {{50, 24}, Qt::red}, {{23, 23}, kNone}}},
        DrawCase{"roundRectangle",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // From the front: corner height and width, bottom, right, top, left. The
                     // corners have radius 20 around 40,40, so 22,22, about 25 away, stays empty
                     // while 50,22 lies under the straight edge.
                     return b.record(kRoundRect, {40, 40, 80, 80, 20, 20});
                 },
                 {{{50, 50}, Qt::red}, {{50, 22}, Qt::red}, {{22, 22}, kNone}}},
        DrawCase{"polygon",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // The count comes first, then the points as x,y: 10,90, 90,90 and 50,10. At y
                     // 20 the triangle is just 10 units wide around x 50, so 15,20 is empty.
                     return b.record(kPolygon, {3, 10, 90, 90, 90, 50, 10});
                 },
                 {{{50, 70}, Qt::red}, {{15, 20}, kNone}}},
        DrawCase{"polyPolygonAlternate",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // Two polygons, the point count of each, then all points in one run. The
                     // centre lies within both squares, an even number, so the alternate rule
                     // leaves a hole.
                     return b.record(kPolyPolygon, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30,
                                                    70, 30, 70, 70, 30, 70});
                 },
                 {{{20, 20}, Qt::red}, {{50, 50}, kNone}}},
        DrawCase{"polyPolygonWinding",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // Both squares run the same way round, so the centre has winding number 2 and
                     // is filled. Without this record the same points give the hole of the case
                     // before.
                     b.record(kSetPolyFillMode, {2});
                     return b.record(kPolyPolygon, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30,
                                                    70, 30, 70, 70, 30, 70});
                 },
                 {{{20, 20}, Qt::red}, {{50, 50}, Qt::red}}},
        DrawCase{"pie",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // Counter-clockwise from the right end to the top end: the top-right quarter.
                     return b.record(kPie, {10, 50, 50, 90, 90, 90, 10, 10});
                 },
                 {{{70, 30}, Qt::red}, {{60, 40}, Qt::red}, {{30, 30}, kNone}, {{30, 70}, kNone}}},
        DrawCase{"chord",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // From the front: the end 50,10 and the start 90,50 as y,x, then bottom,
                     // right, top, left. The chord joins those two points, so 60,40, which the pie
                     // covers, lies on its empty side.
                     return b.record(kChord, {10, 50, 50, 90, 90, 90, 10, 10});
                 },
                 {{{80, 25}, Qt::red}, {{60, 40}, kNone}, {{30, 70}, kNone}}},
        DrawCase{"arc",
                 [] {
                     WmfBuilder b = strokedCanvas();
                     // The circle has radius 40 around 50,50. 78,22 is about 39.6 from the centre,
                     // within the 6-unit line, and 22,78 is its mirror point on the part that is
                     // not drawn.
                     return b.record(kArc, {10, 50, 50, 90, 90, 90, 10, 10});
                 },
                 {{{78, 22}, Qt::blue}, {{22, 78}, kNone}, {{50, 50}, kNone}}},
        DrawCase{"lineTo",
                 [] {
                     WmfBuilder b = strokedCanvas();
                     // With y first this is a level line from 10,50 to 90,50. Read as x,y it would
                     // be upright and cover 50,30, which the second probe rules out.
                     return b.record(kMoveTo, {50, 10}).record(kLineTo, {50, 90});
                 },
                 {{{50, 50}, Qt::blue}, {{50, 30}, kNone}}},
        DrawCase{"polyline",
                 [] {
                     WmfBuilder b = strokedCanvas();
                     // A polyline is not closed. The centre lies on the diagonal from the last
                     // point back to the first, so it would turn blue if it were.
                     return b.record(kPolyline, {3, 10, 10, 90, 10, 90, 90});
                 },
                 {{{50, 10}, Qt::blue}, {{90, 50}, Qt::blue}, {{50, 50}, kNone}}},
        DrawCase{"windowOriginAndExtent",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // The picture stays 100 pixels wide while the window now spans 200 units from
                     // 100 on. The rectangle from 100 to 200 therefore fills pixels 0 to 50.
                     b.record(kSetWindowOrg, {100, 100}).record(kSetWindowExt, {200, 200});
                     return box(b, kRectangle, 100, 100, 200, 200);
                 },
                 {{{25, 25}, Qt::red}, {{75, 75}, kNone}}},
        DrawCase{"upwardExtent",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // The y values come first: origin 100 and extent -100, so y grows upwards.
                     // Units 0 to 50 land on rows 100 to 50, in the lower half.
                     b.record(kSetWindowOrg, {100, 0}).record(kSetWindowExt, {-100, 100});
                     return box(b, kRectangle, 0, 0, 50, 50);
                 },
                 {{{25, 75}, Qt::red}, {{25, 25}, kNone}}},
        DrawCase{"restoreDcBringsBackTheBrush",
                 [] {
                     WmfBuilder b = filledCanvas();
                     b.record(kSaveDc, {});
                     brush(b, kSolid, Qt::blue).record(kSelectObject, {2});
                     // 0xFFFF is -1 as a signed word, meaning the state saved last. The red brush
                     // was selected then, so blue is dropped again.
                     b.record(kRestoreDc, {0xFFFF});
                     return box(b, kRectangle, 20, 20, 80, 80);
                 },
                 {{{50, 50}, Qt::red}}},
        DrawCase{"createdObjectTakesTheLowestFreeSlot",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // Slot 0 falls free while slot 1 stays taken, so blue gets 0 and green gets
                     // 2. Selecting 0 must therefore give blue.
                     b.record(kDeleteObject, {0});
                     brush(b, kSolid, Qt::blue);
                     brush(b, kSolid, Qt::green);
                     b.record(kSelectObject, {0});
                     return box(b, kRectangle, 20, 20, 80, 80);
                 },
                 {{{50, 50}, Qt::blue}}},
        DrawCase{"xorMix",
                 [] {
                     WmfBuilder b = filledCanvas();
                     box(b, kRectangle, 0, 0, 100, 100);
                     brush(b, kSolid, Qt::white).record(kSelectObject, {2});
                     // White over red under exclusive or: FFFFFF with FF0000 gives 00FFFF, cyan.
                     // The right half is not drawn again and stays red.
                     b.record(kSetRop2, {7});
                     return box(b, kRectangle, 0, 0, 50, 100);
                 },
                 {{{25, 50}, Qt::cyan}, {{75, 50}, Qt::red}}},
        DrawCase{"nopMix",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // Under this mix the rectangle is still drawn but leaves each pixel as it
                     // was, here unpainted.
                     b.record(kSetRop2, {11});
                     return box(b, kRectangle, 0, 0, 100, 100);
                 },
                 {{{50, 50}, kNone}}},
        DrawCase{"intersectClip",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // The clip has to come before the rectangle, as it limits later drawing and
                     // takes away nothing already painted.
                     box(b, kIntersectClipRect, 0, 0, 50, 100);
                     return box(b, kRectangle, 0, 0, 100, 100);
                 },
                 {{{25, 50}, Qt::red}, {{75, 50}, kNone}}},
        DrawCase{"excludeClip",
                 [] {
                     WmfBuilder b = filledCanvas();
                     box(b, kExcludeClipRect, 40, 40, 60, 60);
                     return box(b, kRectangle, 0, 0, 100, 100);
                 },
                 {{{20, 20}, Qt::red}, {{50, 50}, kNone}}},
        DrawCase{"patBlt",
                 [] {
                     WmfBuilder b = filledCanvas();
                     // The 32-bit raster operation is split into words with the low one first.
                     // Height 100 comes before width 50, so the left half is painted; swapped, it
                     // would be the top half.
                     return b.record(kPatBlt, {kPatCopy & 0xFFFF, kPatCopy >> 16, 100, 50, 0, 0});
                 },
                 {{{25, 50}, Qt::red}, {{75, 50}, kNone}}},
        DrawCase{"stretchDib",
                 [] {
                     WmfBuilder b = canvas();
                     // After the raster operation come a colour usage word, then the source
                     // height, width, y and x, then the same four for the target.
                     return b.raw(kStretchDib, withDib({kSrcCopy & 0xFFFF, kSrcCopy >> 16, 0, 2, 2,
                                                        0, 0, 100, 100, 0, 0},
                                                       quadrantDib()));
                 },
                 kQuadrants},
        DrawCase{"dibStretchBlt",
                 [] {
                     WmfBuilder b = canvas();
                     // The same layout as the stretchDib case but without the usage word. One word
                     // too many or too few would shift all the sizes after it.
                     return b.raw(kDibStretchBlt, withDib({kSrcCopy & 0xFFFF, kSrcCopy >> 16, 2, 2,
                                                           0, 0, 100, 100, 0, 0},
                                                          quadrantDib()));
                 },
                 kQuadrants},
        DrawCase{"dibBitBlt",
                 [] {
                     WmfBuilder b = canvas();
                     // Here the source y and x come before one shared height and width, as nothing
                     // is stretched, and the target 10,10 comes last.
                     return b.raw(kDibBitBlt,
                                  withDib({kSrcCopy & 0xFFFF, kSrcCopy >> 16, 0, 0, 2, 2, 10, 10},
                                          quadrantDib()));
                 },
                 kSmallQuadrants},
        DrawCase{"bitmapShortOfItsRowsIsLeftOut",
                 [] {
                     QByteArray dib = quadrantDib();
                     // Offset 4 is the bitmap's width. 196610 is 3 * 65536 + 2, so its low 16 bits
                     // still say 2, but a row would need 589,830 bytes. The record is skipped, and
                     // the red drawn before it stays.
                     qToLittleEndian<qint32>(196610, dib.data() + 4);
                     WmfBuilder b = filledCanvas();
                     box(b, kRectangle, 0, 0, 100, 100);
                     return b.raw(kStretchDib, withDib({kSrcCopy & 0xFFFF, kSrcCopy >> 16, 0, 2, 2,
                                                        0, 0, 100, 100, 0, 0},
                                                       dib));
                 },
                 {{{50, 50}, Qt::red}}},
        DrawCase{
            "setDibToDev",
            [] {
                WmfBuilder b = canvas();
                // Usage, number of rows and first row lead, then the source y and x, height, width
                // and the target y and x.
                return b.raw(kSetDibToDev, withDib({0, 2, 0, 0, 0, 2, 2, 10, 10}, quadrantDib()));
            },
            kSmallQuadrants}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

std::set<QRgb> coloursIn(const QImage& image, const QRect& area) {
    std::set<QRgb> colours;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

TEST(WmfDrawing, HatchGapsShowTheBackgroundOnlyWhenOpaque) {
    for (const bool opaque : {true, false}) {
        WmfBuilder b = canvas();
        pen(b, kNullPen, 0, Qt::black).record(kSelectObject, {0});
        // The fourth argument chooses the hatch pattern.
        brush(b, kHatched, Qt::blue, 4).record(kSelectObject, {1});
        b.record(kSetBkColor, {lowColour(Qt::yellow), highColour(Qt::yellow)});
        b.record(kSetBkMode, {opaque ? 2 : 1});
        box(b, kRectangle, 0, 0, 100, 100);
        const QColor gap = opaque ? QColor(Qt::yellow) : kNone;
        // Comparing whole sets also rules out blended colours: the area must hold pure blue, the
        // one expected gap colour and nothing else.
        EXPECT_EQ(coloursIn(render(b), QRect(20, 20, 40, 40)),
                  (std::set<QRgb>{QColor(Qt::blue).rgba(), gap.rgba()}))
            << opaque;
    }
}

// The smallest rectangle holding every painted pixel.
QRect inkBox(const QImage& image) {
    // Starts as a null rectangle, which a union ignores, so the first painted pixel sets the box.
    // A blank image gives height 0.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

WmfBuilder textCanvas(int align) {
    WmfBuilder b = canvas();
    // A negative height asks for the size of the characters themselves, without the internal
    // leading.
    font(b, -30, "DejaVu Sans").record(kSelectObject, {0});
    // Background mode 1 is transparent. An opaque background would be painted too, and inkBox
    // would measure it instead of the letters.
    b.record(kSetBkMode, {1}).record(kSetTextAlign, {align});
    b.record(kSetTextColor, {lowColour(Qt::red), highColour(Qt::red)});
    return b;
}

WmfBuilder& textOut(WmfBuilder& b, int x, int y, const QByteArray& text) {
    Bytes params;
    // The length is that of the text alone. An odd text gets a filler byte so that y and x start
    // on a whole word.
    params.u16(static_cast<int>(text.size())).bytes(text).padTo(2).u16(y).u16(x);
    return b.raw(kTextOut, params.data());
}

TEST(WmfText, IsPlacedByTheTextAlignment) {
    constexpr int kTopLeft = 0;
    constexpr int kBottomRight = 2 | 8;
    constexpr int kBaselineCentre = 6 | 24;
    struct Case {
        int align;
        QPoint at;
        std::function<bool(const QRect&)> placed;
    };
    const std::vector<Case> cases = {
        {kTopLeft, {10, 10}, [](const QRect& r) { return r.left() >= 10 && r.top() >= 10; }},
        {kBottomRight,
         {90, 90},
         [](const QRect& r) { return r.right() <= 90 && r.bottom() <= 90; }},
        {kBaselineCentre,
         {50, 50},
         [](const QRect& r) { return r.left() < 50 && r.right() > 50 && r.bottom() <= 51; }},
    };
    for (const Case& c : cases) {
        WmfBuilder b = textCanvas(c.align);
        const QImage image = render(textOut(b, c.at.x(), c.at.y(), "HH"));
        const QRect ink = inkBox(image);
        // Text that was not drawn has an empty box, which could meet some of the placement tests
        // by chance; the height rules that out.
        EXPECT_GT(ink.height(), 12) << c.align;
        EXPECT_TRUE(c.placed(ink)) << c.align << " ink " << ink.x() << "," << ink.y() << " "
                                   << ink.width() << "x" << ink.height();
        // Smoothed edges are blends, so at least one pixel of the pure text colour is asked for
        // rather than all of them.
        EXPECT_TRUE(coloursIn(image, ink).count(QColor(Qt::red).rgba())) << c.align;
    }
}

TEST(WmfText, ExtTextOutFillsItsOpaqueRectangleAndFollowsTheAdvances) {
    WmfBuilder b = textCanvas(0);
    b.record(kSetBkColor, {lowColour(Qt::green), highColour(Qt::green)});
    constexpr int kOpaque = 2;
    Bytes params;
    // At 5,30: two letters 80 units apart, over an opaque band along the top.
    params.u16(30).u16(5).u16(2).u16(kOpaque).u16(0).u16(0).u16(100).u16(10);
    // The first advance puts the second letter at 5 + 80 = 85. The last one has no letter after it
    // to move.
    params.bytes("II").u16(80).u16(10);
    const QImage image = render(b.raw(kExtTextOut, params.data()));
    EXPECT_EQ(QColor::fromRgba(image.pixel(50, 5)), Qt::green);
    // The copy starts at row 20 to leave out the band, which is 100 wide and would pass this check
    // without any text.
    EXPECT_GT(inkBox(image.copy(0, 20, 100, 80)).width(), 70);
}

struct SizeCase {
    const char* name;
    WmfBuilder builder;
    double widthTwips;
    double heightTwips;
};

TEST(WmfNaturalSize, ComesFromThePlaceableBoundsOrTheWindowExtent) {
    constexpr int kHiMetric = 3;
    constexpr int kTwips = 6;
    const auto plain = [](int mode, int width, int height) {
        WmfBuilder b;
        // The extent takes height before width, the reverse of this function's own arguments.
        return b.record(kSetMapMode, {mode}).record(kSetWindowExt, {height, width});
    };
    // The size comes out in twips, 1440 to the inch. 576 units at 576 per inch are one inch, 1440;
    // 200 pixels at 96 DPI are 200 * 15 = 3000; 2540 hundredths of a millimetre are again one
    // inch.
    const std::vector<SizeCase> cases = {
        {"placeable at 1440 per inch", WmfBuilder().placeable(QRect(0, 0, 2880, 1440), 1440), 2880,
         1440},
        {"placeable at 576 per inch", WmfBuilder().placeable(QRect(10, 10, 576, 288), 576), 1440,
         720},
        {"anisotropic window as 96 DPI pixels", plain(kMmAnisotropic, 200, 100), 3000, 1500},
        {"hi-metric window", plain(kHiMetric, 2540, 1270), 1440, 720},
        {"twips window", plain(kTwips, 300, 150), 300, 150},
    };
    for (const SizeCase& c : cases) {
        // Different twips per pixel across and down show up a swap of the two: 2880 x 1440 twips
        // must give 192 x 144 pixels.
        const std::optional<qtdesk::LoadedPicture> picture =
            qtdesk::readPictureData(c.builder.build(), 15, 10);
        ASSERT_TRUE(picture.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(picture->widthTwips, c.widthTwips) << c.name;
        EXPECT_DOUBLE_EQ(picture->heightTwips, c.heightTwips) << c.name;
        EXPECT_EQ(picture->image.size(),
                  QSize(qRound(c.widthTwips / 15), qRound(c.heightTwips / 10)))
            << c.name;
    }
}

TEST(WmfNaturalSize, HugeFramesRenderCappedWithTheirProportions) {
    WmfBuilder b;
    b.placeable(QRect(0, 0, 30000, 15000), 10);
    brush(b, kSolid, Qt::red).record(kSelectObject, {0});
    box(b, kRectangle, 0, 0, 30000, 15000);
    const std::optional<qtdesk::LoadedPicture> picture = qtdesk::readPictureData(b.build(), 15, 15);
    ASSERT_TRUE(picture.has_value());
    // 30000 units at 10 per inch are 3000 inches, or 4,320,000 twips. The cap applies to the
    // pixels, and the natural size is reported in full.
    EXPECT_DOUBLE_EQ(picture->widthTwips, 30000 * 144.0);
    const QSize size = picture->image.size();
    // Widened before multiplying, so that the product cannot overflow an int if the cap fails.
    EXPECT_LE(qint64{size.width()} * size.height(), qtdesk::kMaxMetafileRenderPixels);
    // Rounding the height by half a pixel moves twice the height by a whole one, hence the
    // tolerance of 2.
    EXPECT_NEAR(size.width(), 2 * size.height(), 2);
    EXPECT_EQ(QColor(picture->image.pixel(size.width() / 2, size.height() / 2)), Qt::red);
}

TEST(WmfNaturalSize, IsKeptWhileTheDrawingTakesTheShownSize) {
    WmfBuilder b = filledCanvas();
    box(b, kRectangle, 50, 0, 100, 100);
    const std::optional<qtdesk::LoadedPicture> picture =
        qtdesk::readPictureData(b.build(), 15, 15, [](double, double) { return QSize(300, 200); });
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(300, 200));
    EXPECT_DOUBLE_EQ(picture->widthTwips, 1500);
    EXPECT_EQ(QColor::fromRgba(picture->image.pixel(200, 100)), Qt::red);
    EXPECT_EQ(QColor::fromRgba(picture->image.pixel(100, 100)), kNone);
}

TEST(WmfReader, WidePensCostTheirShownSizeAndAFilePastTheBudgetIsUnreadable) {
    const auto slot = [](double, double) { return QSize(294, 233); };
    // 28 KB of shapes that each cover the whole picture: drawn, at the slot's size.
    const QByteArray shapes = picturetest::wmf::widePenMetafile(2000);
    // Guards the premise of the test: the file is small, so its cost lies in the drawing and not
    // in its bytes.
    ASSERT_LT(shapes.size(), 29 * 1024);
    const std::optional<qtdesk::LoadedPicture> drawn =
        qtdesk::readPictureData(shapes, 15, 15, slot);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(QColor::fromRgba(drawn->image.pixel(147, 116)), QColor(Qt::darkBlue));
    // A hundred times as many cost more than any picture may: nothing, and quickly.
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(qtdesk::readPictureData(picturetest::wmf::widePenMetafile(200'000), 15, 15, slot));
    // The time limit fails a reader that paints most of the shapes before it gives up.
    EXPECT_LT(timer.elapsed(), 3000);
}

// Outlines of 16,380 points, each edge across the picture: the cost of every segment counts, at
// the slot's size and at the screen's, so a few hundred kilobytes cannot draw for minutes.
TEST(WmfReader, LongOutlinesAreChargedSegmentBySegmentAtEverySize) {
    // The side is captured by value, because the returned function outlives this call.
    const auto at = [](int side) { return [side](double, double) { return QSize(side, side); }; };
    // A shorter one is drawn, within the budget.
    const QByteArray one = picturetest::wmf::manyPointPolygons(1, 4000, 200);
    const std::optional<qtdesk::LoadedPicture> slot = qtdesk::readPictureData(one, 15, 15, at(294));
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->image.size(), QSize(294, 294));
    // The last two rows use the same polygons at two sizes, so neither a small target nor a large
    // one may let them through.
    const struct {
        const char* name;
        QByteArray bytes;
        int side;
    } tooCostly[] = {
        {"five at the screen's size", picturetest::wmf::manyPointPolygons(5, 16380, 200), 1080},
        {"ten of the widest pen in a slot", picturetest::wmf::manyPointPolygons(10, 16380, 32767),
         294},
        {"ten of the widest pen at the screen's size",
         picturetest::wmf::manyPointPolygons(10, 16380, 32767), 1080},
    };
    for (const auto& c : tooCostly) {
        EXPECT_FALSE(qtdesk::readPictureData(c.bytes, 15, 15, at(c.side)).has_value()) << c.name;
    }
}

struct BadWmf {
    const char* name;
    QByteArray bytes;
};

TEST(WmfReader, RefusesDamagedFilesQuickly) {
    const QByteArray good = filledCanvas().build();
    QByteArray badVersion = good;
    // The version field starts at byte 4 of the header.
    badVersion[4] = 7;
    WmfBuilder zeroSize = canvas();
    WmfBuilder tooShort = canvas();
    WmfBuilder pastEnd = canvas();
    WmfBuilder hugePolygon = filledCanvas();
    WmfBuilder shortRectangle = filledCanvas();
    // Starts without canvas(), so no record gives a window extent and the file has no bounds
    // either.
    WmfBuilder noExtent;
    // The first case loses its 6-byte end record and half of the 8-byte select before it. The cut
    // record is what makes it damaged, as a missing end record alone is accepted.
    const std::vector<BadWmf> cases = {
        {"truncated", good.left(good.size() - 10)},
        {"header only half there", good.left(12)},
        {"unknown version", badVersion},
        {"zero-size record, which would loop", zeroSize.sized(0, kRectangle).build()},
        {"record shorter than its header", tooShort.sized(2, kRectangle).build()},
        {"record past the end", pastEnd.sized(0x7FFFFFFF, kRectangle).build()},
        {"more points than the record holds", hugePolygon.record(kPolygon, {60000, 1, 2}).build()},
        {"rectangle short of its corners", shortRectangle.record(kRectangle, {1, 2}).build()},
        {"no frame to size it by", noExtent.record(kRectangle, {1, 2, 3, 4}).build()},
        {"placeable with no units", WmfBuilder().placeable(QRect(0, 0, 100, 100), 0).build()},
        {"placeable of no area", WmfBuilder().placeable(QRect(0, 0, 0, 100), 1440).build()},
    };
    for (const BadWmf& bad : cases) {
        QElapsedTimer timer;
        timer.start();
        // A missing result is the expected answer for each kind of damage. The name tells which
        // case failed, as the loop goes on after a failure.
        EXPECT_FALSE(qtdesk::readPictureData(bad.bytes, 15, 15).has_value()) << bad.name;
        EXPECT_LT(timer.elapsed(), 1000) << bad.name;
    }
}

TEST(WmfReader, TrustsNoCountFromTheHeader) {
    // The header claims the most objects and the longest record there can be; neither is
    // allocated up front, and a missing end record is no damage.
    QByteArray bytes = filledCanvas().build(false);
    // Offset 10 holds the number of objects, and offset 12 the size of the largest record, counted
    // in 16-bit words.
    qToLittleEndian<quint16>(0xFFFF, bytes.data() + 10);
    qToLittleEndian<quint32>(0xFFFFFFFF, bytes.data() + 12);
    EXPECT_TRUE(qtdesk::readPictureData(bytes, 15, 15).has_value());
}

}  // namespace
