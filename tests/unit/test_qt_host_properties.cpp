// Every property each kind of control shows: written in the model before its form is first shown
// and again afterwards, and read back from the real widget.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/host/control_adapters.h"
#include "platform/qt/widgets/frame_widget.h"
#include "tests/unit/qt_host_fixture.h"

namespace {

using platform::Control;
using platform::ControlKind;
using platform::ControlProperty;
using platform::Rgb;

// The BackColor case writes these two in its phases 0 and 1. Both differ from kFormBack, so an
// inherited colour cannot pass for a written one.
constexpr Rgb kGreen{0, 160, 0};
constexpr Rgb kYellow{255, 255, 0};
// The form's own back colour, which controls without one of their own inherit.
constexpr Rgb kFormBack{10, 20, 30};

// One variant of control to build. kind and multiLine together are the key by which cases are
// matched to a row, because a text box of one line and one of several lines become different
// widgets and get separate cases.
struct Kind {
    ControlKind kind;
    bool multiLine;
    const char* name;
};

// Every row gets the common cases and is checked by the test that compares the cases with what
// each kind shows, so a kind left out here is missed by both. No two rows may share kind and
// multiLine: kindName returns the first match.
constexpr Kind kKinds[] = {
    {ControlKind::Label, false, "label"},
    {ControlKind::TextBox, false, "one-line text box"},
    {ControlKind::TextBox, true, "multi-line text box"},
    {ControlKind::CheckBox, false, "check box"},
    {ControlKind::OptionButton, false, "option button"},
    {ControlKind::CommandButton, false, "command button"},
    {ControlKind::Frame, false, "frame"},
    {ControlKind::PictureBox, false, "picture box"},
    {ControlKind::Image, false, "image"},
    {ControlKind::Line, false, "line"},
    {ControlKind::DriveList, false, "drive list"},
    {ControlKind::FolderList, false, "folder list"},
    {ControlKind::FileList, false, "file list"},
};

// The comparison with showsProperty loops over this list and nothing else, so a property missing
// here would go unchecked without any failure.
constexpr ControlProperty kAllProperties[] = {
    ControlProperty::Rect,       ControlProperty::Visible,   ControlProperty::Enabled,
    ControlProperty::Caption,    ControlProperty::ForeColor, ControlProperty::BackColor,
    ControlProperty::Font,       ControlProperty::Value,     ControlProperty::Picture,
    ControlProperty::Stretch,    ControlProperty::List,      ControlProperty::Selection,
    ControlProperty::Border,     ControlProperty::Alignment, ControlProperty::ReadOnly,
    ControlProperty::ScrollBars, ControlProperty::Default,   ControlProperty::AutoSize,
    ControlProperty::LineWidth,  ControlProperty::Cursor,
};

// At 15 twips a pixel: (10, 20) 100 x 30 pixels. A line runs across its rectangle, so the probe
// line is level.
platform::RectTwips probeRect(ControlKind kind) {
    // The width and height of a line are its extent, so a height of 450 would make it end 30
    // pixels lower. The ForeColor case reads the pixel (50, 0), half way along, and the sloping
    // line would be 15 pixels below it.
    if (kind == ControlKind::Line)
        return {150, 300, 1500, 0};
    return {150, 300, 1500, 450};
}

QColor qcolor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Every pixel gets the same colour. The size is widened before the multiplication, so the product
// is computed as a size_t and not as an int.
platform::Picture solid(int width, int height, QColor colour) {
    return platform::makePicture(
        width, height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour.rgba()), 15);
}

// Red, green / blue, yellow: which corner of the picture a pixel came from.
platform::Picture quadrants() {
    // The pixels run row by row from the top left: red at (0, 0), green at (1, 0), blue at (0, 1)
    // and yellow at (1, 1).
    return platform::makePicture(2, 2,
                                 {QColor(Qt::red).rgba(), QColor(Qt::green).rgba(),
                                  QColor(Qt::blue).rgba(), QColor(Qt::yellow).rgba()},
                                 15);
}

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// Paints the widget into an image and reads one pixel, which shows what is really drawn where a
// palette only says what was asked for. The position is counted from the widget's own top-left
// corner, and it matches the image's pixels only at a device pixel ratio of 1.
QColor rendered(QWidget& widget, int x, int y) {
    return widget.grab().toImage().pixelColor(x, y);
}

// Throws instead of returning null, so a check can use the result directly in an expression. The
// walk catches the exception, records a failure and goes on to the next case. Subclasses pass the
// cast too, which is how QAbstractButton serves for both check boxes and option buttons.
template <typename Widget>
Widget& as(QWidget& widget) {
    auto* typed = qobject_cast<Widget*>(&widget);
    if (!typed)
        throw std::runtime_error("the widget is a " +
                                 std::string(widget.metaObject()->className()));
    return *typed;
}

// One property of one kind. Phase 0 is written before the form is first shown, the later ones
// after; each is then read back from the widget.
struct PropertyCase {
    ControlKind kind;
    bool multiLine;
    ControlProperty property;
    // write and seen get each number from 0 to phases - 1, so the arrays they index by phase need
    // at least this many entries.
    int phases;
    std::function<void(Control&, int phase)> write;
    // Gets the control as well as the widget, so that a check can compare the two instead of
    // repeating the written value.
    std::function<void(const Control&, QWidget&, int phase)> seen;
    // Sets up what the property needs in order to be seen, such as a caption or a colour. It runs
    // once, before phase 0 is written, and may be empty.
    std::function<void(Control&)> prepare;
};

// Adds the properties that all kinds share. It runs for every row of kKinds, so a property belongs
// here only if each of those kinds shows it; otherwise the comparison with showsProperty fails for
// the kinds that do not.
void addCommonCases(std::vector<PropertyCase>& cases, const Kind& k) {
    // The parameters are auto so that plain lambdas can be passed and become std::function when
    // stored. The last member, prepare, stays empty.
    const auto add = [&](ControlProperty property, int phases, auto write, auto seen) {
        cases.push_back({k.kind, k.multiLine, property, phases, write, seen, nullptr});
    };
    // The stored functions run after this call has returned, so they capture copies such as this
    // one and never the reference k.
    const bool line = k.kind == ControlKind::Line;

    add(
        ControlProperty::Rect, 2,
        [](Control& c, int phase) {
            c.setRect(phase == 0 ? platform::RectTwips{300, 600, 3000, 600}
                                 : platform::RectTwips{450, 150, 750, 0});
        },
        [kind = k.kind](const Control&, QWidget& w, int phase) {
            // At 15 twips a pixel, {300, 600, 3000, 600} becomes (20, 40) 200 x 40, and {450, 150,
            // 750, 0} becomes (30, 10) 50 x 0. The height of 0 in the second phase is what brings
            // out the line's minimum of one pixel.
            QRect want = phase == 0 ? QRect(20, 40, 200, 40) : QRect(30, 10, 50, 0);
            // A line keeps the width of its pen; the drive list is as tall as Qt draws it.
            if (kind == ControlKind::Line)
                want.setHeight(std::max(want.height(), 1));
            if (kind == ControlKind::DriveList)
                want.setHeight(w.sizeHint().height());
            EXPECT_EQ(w.geometry(), want);
        });
    add(
        ControlProperty::Visible, 2, [](Control& c, int phase) { c.setVisible(phase == 1); },
        [](const Control&, QWidget& w, int phase) {
            // isVisible also depends on the parents being shown, while isHidden tells the widget's
            // own state. Phase 0 hides the control before its form is shown, so showing the form
            // must not bring it up.
            EXPECT_EQ(w.isVisible(), phase == 1);
            EXPECT_EQ(w.isHidden(), phase == 0);
        });
    add(
        ControlProperty::Enabled, 2, [](Control& c, int phase) { c.setEnabled(phase == 1); },
        [](const Control&, QWidget& w, int phase) { EXPECT_EQ(w.isEnabled(), phase == 1); });

    // Red, then blue, then none: the parent's colour comes back.
    add(
        ControlProperty::ForeColor, 3,
        [](Control& c, int phase) {
            const std::optional<Rgb> colours[] = {common::kRed, common::kBlue, std::nullopt};
            c.setForeColor(colours[phase]);
        },
        [line](const Control& c, QWidget& w, int phase) {
            // The parent's palette is the expected result once the colour is taken away, so no
            // default colour of the platform is written into the test.
            const QPalette& parent = w.parentWidget()->palette();
            // A frame's colour is its caption's: the controls inside it do not inherit it.
            const bool frame = c.kind() == ControlKind::Frame;
            // Different widgets draw their text with different roles, so all three must carry the
            // colour. The colour is dereferenced only in phases 0 and 1, as phase 2 has set it to
            // none.
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                EXPECT_EQ(w.palette().color(role),
                          phase < 2 && !frame ? qcolor(*c.foreColor()) : parent.color(role));
            }
            if (frame) {
                EXPECT_EQ(as<qtdesk::FrameWidget>(w).captionColour(),
                          phase < 2 ? std::optional<QColor>(qcolor(*c.foreColor())) : std::nullopt);
            }
            if (line) {
                // A line without a colour of its own is black.
                EXPECT_EQ(rendered(w, 50, 0), phase < 2 ? qcolor(*c.foreColor()) : Qt::black);
            }
        });
    add(
        ControlProperty::BackColor, 3,
        [](Control& c, int phase) {
            const std::optional<Rgb> colours[] = {kGreen, kYellow, std::nullopt};
            c.setBackColor(colours[phase]);
        },
        [](const Control& c, QWidget& w, int phase) {
            for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
                // A frame is no exception here, unlike with ForeColor: its palette takes the back
                // colour as other kinds do, and only the painting differs.
                EXPECT_EQ(w.palette().color(role), phase < 2
                                                       ? qcolor(*c.backColor())
                                                       : w.parentWidget()->palette().color(role));
            }
            // Without a colour of its own a control still paints its background, in its
            // parent's colour; a frame paints it itself, and lines and images let the form show.
            const ControlKind kind = c.kind();
            const bool frame = kind == ControlKind::Frame;
            const bool onTheForm = kind == ControlKind::Line || kind == ControlKind::Image;
            // For a label this is true in all three phases. For an image it is true in phases 0
            // and 1 and false in phase 2, when the form must show through. For a frame it is false
            // throughout.
            EXPECT_EQ(w.autoFillBackground(), !frame && (phase < 2 || !onTheForm));
            if (frame) {
                // The palette cannot prove what a frame paints by itself, so a pixel one column in
                // from the right edge is read. In phase 2 it must have the colour that prepare
                // gave the form.
                EXPECT_EQ(rendered(w, w.width() - 2, 1),
                          phase < 2 ? qcolor(*c.backColor()) : qcolor(kFormBack));
            }
        });
    add(
        ControlProperty::Font, 2,
        [](Control& c, int phase) {
            // The second font does not mention bold, and the check wants the bold of the first one
            // gone. The first names no family, so only its size and weight are checked.
            c.setFont(phase == 0 ? platform::Font{"", 12, true} : platform::Font{"Serif", 9.75});
        },
        [](const Control&, QWidget& w, int phase) {
            EXPECT_DOUBLE_EQ(w.font().pointSizeF(), phase == 0 ? 12 : 9.75);
            EXPECT_EQ(w.font().bold(), phase == 0);
            if (phase == 1) {
                // QFont::family gives the family that was asked for, not the one the system found
                // for it, so this holds on a machine without such a font.
                EXPECT_EQ(w.font().family(), QStringLiteral("Serif"));
            }
        });
    add(
        ControlProperty::Cursor, 2,
        [](Control& c, int phase) { c.setCursorName(phase == 0 ? "pointing-hand" : ""); },
        [](const Control&, QWidget& w, int phase) {
            // The attribute tells a cursor of the widget's own from one it inherits, which the
            // shape alone cannot. An empty name must take the cursor away and not merely set an
            // arrow.
            EXPECT_EQ(w.testAttribute(Qt::WA_SetCursor), phase == 0);
            if (phase == 0) {
                EXPECT_EQ(w.cursor().shape(), Qt::PointingHandCursor);
            }
        });
}

void addLabelCases(std::vector<PropertyCase>& cases) {
    const auto add = [&](ControlProperty property, int phases, auto write, auto seen) {
        cases.push_back({ControlKind::Label, false, property, phases, write, seen, nullptr});
    };
    add(
        ControlProperty::Caption, 2,
        [](Control& c, int phase) { c.setCaption(phase == 0 ? "&Save && go" : "Second"); },
        [](const Control&, QWidget& w, int phase) {
            // A label's text arrives with the access key's mark removed: the single & goes and &&
            // becomes one &. The buttons keep their marks, so the two conversions must not be
            // merged.
            EXPECT_EQ(as<QLabel>(w).text(), q(phase == 0 ? "Save & go" : "Second"));
        });
    add(
        ControlProperty::Border, 2, [](Control& c, int phase) { c.setBorder(phase == 0); },
        [](const Control&, QWidget& w, int phase) {
            EXPECT_EQ(as<QLabel>(w).frameShape(), phase == 0 ? QFrame::Box : QFrame::NoFrame);
        });
    add(
        ControlProperty::Alignment, 3,
        [](Control& c, int phase) {
            // Left comes last because a QLabel is left-aligned from the start: in phase 0 it would
            // pass even if nothing had been applied.
            const platform::Alignment alignments[] = {
                platform::Alignment::Center, platform::Alignment::Right, platform::Alignment::Left};
            c.setAlignment(alignments[phase]);
        },
        [](const Control&, QWidget& w, int phase) {
            const Qt::Alignment horizontal[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft};
            EXPECT_EQ(as<QLabel>(w).alignment(), horizontal[phase] | Qt::AlignVCenter);
        });
    // A label that sizes itself takes its caption's size, on one line; the next caption too.
    cases.push_back({ControlKind::Label, false, ControlProperty::AutoSize, 3,
                     [](Control& c, int phase) {
                         // Each phase changes one thing. Phase 1 only writes a caption, so the new
                         // size must come from the caption while AutoSize stays on from phase 0.
                         // Phase 2 only turns AutoSize off.
                         if (phase == 1)
                             c.setCaption("A much longer caption than before");
                         if (phase == 2)
                             c.setAutoSize(false);
                         if (phase == 0)
                             c.setAutoSize(true);
                     },
                     [](const Control&, QWidget& w, int phase) {
                         auto& label = as<QLabel>(w);
                         EXPECT_EQ(label.wordWrap(), phase == 2);
                         EXPECT_EQ(w.pos(), QPoint(10, 20));
                         // Compared with the label's own size hint, so the result does not depend
                         // on the font installed. Once AutoSize is off, the probe's rectangle of
                         // 1500 x 450 twips counts again, which gives 100 x 30; a picture box, by
                         // contrast, keeps the size it had taken.
                         EXPECT_EQ(w.size(), phase == 2 ? QSize(100, 30) : label.sizeHint());
                     },
                     [](Control& c) { c.setCaption("Short"); }});
}

// Runs once for each form of the text box. The cases are the same, but each check reads a
// QPlainTextEdit or a QLineEdit depending on multiLine, and only the box of several lines gets the
// ScrollBars case.
void addTextCases(std::vector<PropertyCase>& cases, bool multiLine) {
    const auto add = [&](ControlProperty property, int phases, auto write, auto seen) {
        cases.push_back({ControlKind::TextBox, multiLine, property, phases, write, seen, nullptr});
    };
    const auto text = [multiLine](QWidget& w) {
        return multiLine ? as<QPlainTextEdit>(w).toPlainText() : as<QLineEdit>(w).text();
    };
    add(
        ControlProperty::Caption, 2,
        [multiLine](Control& c, int phase) {
            // A text box's text goes under the Caption property. Only the box of several lines
            // gets a line break, which must come back as the same \n.
            c.setText(phase == 0 ? (multiLine ? "one\ntwo" : "one") : "three");
        },
        [text, multiLine](const Control&, QWidget& w, int phase) {
            EXPECT_EQ(text(w), q(phase == 0 ? (multiLine ? "one\ntwo" : "one") : "three"));
        });
    // The alignment holds for the text that comes after it too.
    add(
        ControlProperty::Alignment, 3,
        [](Control& c, int phase) {
            const platform::Alignment alignments[] = {
                platform::Alignment::Right, platform::Alignment::Center, platform::Alignment::Left};
            // The text is written after the alignment in each phase, so an alignment applied only
            // to the text present at the time would be lost here and fail the check.
            c.setAlignment(alignments[phase]);
            c.setText("text " + std::to_string(phase));
        },
        [multiLine](const Control&, QWidget& w, int phase) {
            const Qt::Alignment horizontal[] = {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft};
            // QPlainTextEdit has no alignment of its own; it is kept in the default text option of
            // its document.
            const Qt::Alignment shown =
                multiLine ? as<QPlainTextEdit>(w).document()->defaultTextOption().alignment()
                          : as<QLineEdit>(w).alignment();
            // The mask drops the vertical part, which QLineEdit reports along with the horizontal
            // one.
            EXPECT_EQ(shown & Qt::AlignHorizontal_Mask, horizontal[phase]);
        });
    add(
        ControlProperty::ReadOnly, 2, [](Control& c, int phase) { c.setReadOnly(phase == 0); },
        [multiLine](const Control&, QWidget& w, int phase) {
            EXPECT_EQ(
                multiLine ? as<QPlainTextEdit>(w).isReadOnly() : as<QLineEdit>(w).isReadOnly(),
                phase == 0);
        });
    // All of the text is selected, so that typing replaces it; new text ends the selection.
    add(
        ControlProperty::Selection, 3,
        [](Control& c, int phase) {
            // Phases 0 and 1 select after writing the text. Phase 2 only writes, so a selection
            // left over from "xyz" would show up as a failure.
            const char* texts[] = {"abc", "xyz", "new"};
            c.setText(texts[phase]);
            if (phase < 2)
                c.selectAllText();
        },
        [multiLine](const Control& c, QWidget& w, int phase) {
            // A text cursor returns line breaks as paragraph separators and not as \n, so the
            // texts of this case have one line even in the box of several lines.
            const QString selected = multiLine ? as<QPlainTextEdit>(w).textCursor().selectedText()
                                               : as<QLineEdit>(w).selectedText();
            EXPECT_EQ(selected, phase < 2 ? QString::fromStdString(c.text()) : QString());
        });
    if (!multiLine)
        return;
    // Without a horizontal bar the lines wrap at the box's width.
    add(
        ControlProperty::ScrollBars, 4,
        [](Control& c, int phase) {
            // None comes last, so the bars set by the phases before it have to be taken away
            // again.
            const platform::ScrollBars bars[] = {
                platform::ScrollBars::Horizontal, platform::ScrollBars::Vertical,
                platform::ScrollBars::Both, platform::ScrollBars::None};
            c.setScrollBars(bars[phase]);
        },
        [](const Control&, QWidget& w, int phase) {
            auto& edit = as<QPlainTextEdit>(w);
            const bool horizontal = phase == 0 || phase == 2;
            const bool vertical = phase == 1 || phase == 2;
            EXPECT_EQ(edit.lineWrapMode(),
                      horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            EXPECT_EQ(edit.horizontalScrollBarPolicy(),
                      horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            // The two directions are not treated alike. With None the horizontal bar is off, as
            // wrapped lines need none, but the vertical one still appears when the text is taller
            // than the box.
            EXPECT_EQ(edit.verticalScrollBarPolicy(),
                      vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        });
}

void addButtonCases(std::vector<PropertyCase>& cases) {
    for (ControlKind kind : {ControlKind::CheckBox, ControlKind::OptionButton}) {
        cases.push_back({kind, false, ControlProperty::Caption, 2,
                         [](Control& c, int phase) { c.setCaption(phase == 0 ? "&Tick" : "B"); },
                         [](const Control&, QWidget& w, int phase) {
                             // The access key stays marked: the button draws it underlined.
                             EXPECT_EQ(as<QAbstractButton>(w).text(),
                                       q(phase == 0 ? "&Tick" : "B"));
                         },
                         nullptr});
        // The model holds the value as a number and the widget as a checked state: 1 must show as
        // checked and 0 as not checked.
        cases.push_back({kind, false, ControlProperty::Value, 2,
                         [](Control& c, int phase) { c.setValue(phase == 0 ? 1 : 0); },
                         [](const Control&, QWidget& w, int phase) {
                             EXPECT_EQ(as<QAbstractButton>(w).isChecked(), phase == 0);
                         },
                         nullptr});
    }
    cases.push_back({ControlKind::CommandButton, false, ControlProperty::Caption, 2,
                     [](Control& c, int phase) { c.setCaption(phase == 0 ? "&Go" : "Stop"); },
                     [](const Control&, QWidget& w, int phase) {
                         EXPECT_EQ(as<QPushButton>(w).text(), q(phase == 0 ? "&Go" : "Stop"));
                     },
                     nullptr});
    cases.push_back({ControlKind::CommandButton, false, ControlProperty::Default, 2,
                     [](Control& c, int phase) { c.setDefault(phase == 0); },
                     [](const Control&, QWidget& w, int phase) {
                         EXPECT_EQ(as<QPushButton>(w).isDefault(), phase == 0);
                         // In a dialog an auto-default button becomes the default as soon as it
                         // has the focus, which would override the one the model chose. It must
                         // therefore stay off in both phases.
                         EXPECT_FALSE(as<QPushButton>(w).autoDefault());
                     },
                     nullptr});
    cases.push_back({ControlKind::Frame, false, ControlProperty::Caption, 2,
                     [](Control& c, int phase) { c.setCaption(phase == 0 ? "Options" : "Mode"); },
                     [](const Control&, QWidget& w, int phase) {
                         EXPECT_EQ(as<QGroupBox>(w).title(), q(phase == 0 ? "Options" : "Mode"));
                     },
                     nullptr});
}

void addPictureCases(std::vector<PropertyCase>& cases) {
    // Red on white shows where the frame is drawn.
    const auto framed = [](Control& c) {
        c.setForeColor(common::kRed);
        c.setBackColor(common::kWhite);
    };
    for (ControlKind kind : {ControlKind::PictureBox, ControlKind::Image}) {
        cases.push_back({kind, false, ControlProperty::Border, 2,
                         [](Control& c, int phase) { c.setBorder(phase == 0); },
                         [](const Control&, QWidget& w, int phase) {
                             // (0, 0) lies on the frame and (5, 5) inside it. The second pixel
                             // must be white in both phases, so a control filled with its fore
                             // colour would not pass for one with a frame.
                             EXPECT_EQ(rendered(w, 0, 0), phase == 0 ? Qt::red : Qt::white);
                             EXPECT_EQ(rendered(w, 5, 5), Qt::white);
                         },
                         framed});
    }
    // The picture from the top-left corner on the control's background, then no picture.
    cases.push_back(
        {ControlKind::PictureBox, false, ControlProperty::Picture, 2,
         [](Control& c, int phase) { c.setPicture(phase == 0 ? solid(4, 2, Qt::blue) : nullptr); },
         [](const Control&, QWidget& w, int phase) {
             // (3, 1) is the last pixel of the 4 x 2 picture and (4, 2) is just beyond its corner.
             // Together they show that the picture is neither moved nor enlarged to fill the box.
             EXPECT_EQ(rendered(w, 3, 1), phase == 0 ? Qt::blue : Qt::white);
             EXPECT_EQ(rendered(w, 4, 2), Qt::white);
         },
         [](Control& c) { c.setBackColor(common::kWhite); }});
    // A picture box that sizes itself takes its picture's size, and keeps it once it stops.
    cases.push_back(
        {ControlKind::PictureBox, false, ControlProperty::AutoSize, 2,
         [](Control& c, int phase) {
             // AutoSize must be written before the picture. In phase 1 it is already off when the
             // picture 8 pixels wide arrives, so the box stays at 4 x 2; in the other order it
             // would still follow the new picture.
             c.setAutoSize(phase == 0);
             c.setPicture(solid(phase == 0 ? 4 : 8, 2, Qt::blue));
         },
         [](const Control&, QWidget& w, int) { EXPECT_EQ(w.geometry(), QRect(10, 20, 4, 2)); },
         nullptr});
    // An image that does not stretch takes each picture's size.
    cases.push_back({ControlKind::Image, false, ControlProperty::Picture, 2,
                     [](Control& c, int phase) {
                         c.setPicture(phase == 0 ? solid(4, 2, Qt::blue) : solid(3, 3, Qt::green));
                     },
                     [](const Control&, QWidget& w, int phase) {
                         EXPECT_EQ(w.size(), phase == 0 ? QSize(4, 2) : QSize(3, 3));
                         EXPECT_EQ(rendered(w, 1, 1), phase == 0 ? Qt::blue : Qt::green);
                     },
                     nullptr});
    // Stretched, the 2 x 2 picture fills the 20 x 20 image; not stretched, the image shrinks
    // to it.
    cases.push_back({ControlKind::Image, false, ControlProperty::Stretch, 2,
                     [](Control& c, int phase) {
                         // 300 twips make the 20 pixels of the stretched image. Phase 1 writes no
                         // rectangle, so the shrinking to 2 x 2 can only come from turning Stretch
                         // off.
                         c.setStretch(phase == 0);
                         if (phase == 0)
                             c.setRect({150, 300, 300, 300});
                     },
                     [](const Control&, QWidget& w, int phase) {
                         EXPECT_EQ(w.size(), phase == 0 ? QSize(20, 20) : QSize(2, 2));
                         const int last = phase == 0 ? 19 : 1;
                         EXPECT_EQ(rendered(w, 0, 0), Qt::red);
                         EXPECT_EQ(rendered(w, last, last), Qt::yellow);
                         // Enlarged pixels keep hard edges: no blend where they meet.
                         if (phase == 0) {
                             // Each pixel of the picture covers 10 x 10 here, so red ends at 9 and
                             // yellow begins at 10. Smooth scaling would mix the colours at
                             // exactly these two points.
                             EXPECT_EQ(rendered(w, 9, 9), Qt::red);
                             EXPECT_EQ(rendered(w, 10, 10), Qt::yellow);
                         }
                     },
                     [](Control& c) { c.setPicture(quadrants()); }});
}

void addLineCases(std::vector<PropertyCase>& cases) {
    // The pen's width is centred on the line, and the widget holds all of it.
    cases.push_back({ControlKind::Line, false, ControlProperty::LineWidth, 2,
                     [](Control& c, int phase) { c.setLineWidth(phase == 0 ? 5 : 1); },
                     [](const Control&, QWidget& w, int phase) {
                         // The line lies at y = 20. A pen of 5 reaches two pixels to each side,
                         // from 18 to 22, so the widget starts at 18 and the middle of the line is
                         // its row 2. A pen of 1 leaves only row 0. The length stays 100 in both
                         // phases.
                         EXPECT_EQ(w.geometry(),
                                   phase == 0 ? QRect(10, 18, 100, 5) : QRect(10, 20, 100, 1));
                         EXPECT_EQ(rendered(w, 50, phase == 0 ? 2 : 0), Qt::blue);
                     },
                     [](Control& c) { c.setForeColor(common::kBlue); }});
}

// The drive list is a combo box and the other two are list widgets, so both are tried. Any other
// widget makes as throw, which the walk reports.
QStringList shownEntries(QWidget& w) {
    QStringList entries;
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    } else {
        auto& list = as<QListWidget>(w);
        for (int i = 0; i < list.count(); ++i)
            entries << list.item(i)->text();
    }
    return entries;
}

// Both widgets give -1 when nothing is selected, the same value the model uses, so no conversion
// is needed.
int shownSelection(QWidget& w) {
    if (auto* combo = qobject_cast<QComboBox*>(&w))
        return combo->currentIndex();
    return as<QListWidget>(w).currentRow();
}

void addListCases(std::vector<PropertyCase>& cases) {
    for (ControlKind kind :
         {ControlKind::DriveList, ControlKind::FolderList, ControlKind::FileList}) {
        cases.push_back(
            {kind, false, ControlProperty::List, 2,
             [](Control& c, int phase) {
                 c.setEntries(phase == 0 ? std::vector<std::string>{"/", "/home"}
                                         : std::vector<std::string>{"/media"});
             },
             [](const Control&, QWidget& w, int phase) {
                 EXPECT_EQ(shownEntries(w),
                           phase == 0 ? QStringList({QStringLiteral("/"), QStringLiteral("/home")})
                                      : QStringList({QStringLiteral("/media")}));
                 // A QComboBox selects its first item by itself when items are added to an empty
                 // one. No row was chosen in the model, so that selection must not remain.
                 EXPECT_EQ(shownSelection(w), -1);
             },
             nullptr});
        cases.push_back({kind, false, ControlProperty::Selection, 3,
                         [](Control& c, int phase) {
                             // Row 0 is left out because a combo box could reach it without being
                             // told. The final -1 checks that a selection can be taken away again.
                             const int rows[] = {1, 2, -1};
                             c.setListIndex(rows[phase]);
                         },
                         [](const Control&, QWidget& w, int phase) {
                             const int rows[] = {1, 2, -1};
                             EXPECT_EQ(shownSelection(w), rows[phase]);
                         },
                         [](Control& c) {
                             c.setEntries({"a", "b", "c"});
                         }});
    }
}

// Both the walk and the comparison with showsProperty build their cases here, so a group of cases
// counts as checked only if it is also run. The order does not matter, as each case gets a form of
// its own.
std::vector<PropertyCase> allCases() {
    std::vector<PropertyCase> cases;
    for (const Kind& kind : kKinds)
        addCommonCases(cases, kind);
    addLabelCases(cases);
    addTextCases(cases, false);
    addTextCases(cases, true);
    addButtonCases(cases);
    addPictureCases(cases);
    addLineCases(cases);
    addListCases(cases);
    return cases;
}

// Only for the trace of a failing case. "?" means that the case's kind and multiLine match no row
// of kKinds.
const char* kindName(ControlKind kind, bool multiLine) {
    for (const Kind& k : kKinds) {
        if (k.kind == kind && k.multiLine == multiLine)
            return k.name;
    }
    return "?";
}

class QtHostPropertiesTest : public qthosttest::QtHostTest {
  protected:
    // The form is 400 x 300 pixels, large enough for the rectangles the cases use. Its back colour
    // is what the BackColor case expects to see behind a frame without one.
    static void prepare(platform::Form& form) {
        form.setRect({0, 0, 6000, 4500});
        form.setBackColor(kFormBack);
    }
};

TEST_F(QtHostPropertiesTest, EveryPropertyShowsOnTheWidgetBeforeAndAfterTheFormIsShown) {
    // For each case the order is: prepare, write phase 0, show the form, check phase 0, then write
    // and check each later phase. Phase 0 thus tests that values set earlier reach the widget, and
    // the later phases test that changes do.
    for (const PropertyCase& c : allCases()) {
        SCOPED_TRACE(std::string(kindName(c.kind, c.multiLine)) + " " +
                     qtdesk::propertyName(c.property));
        // Each case has a new form, so a value written by one case cannot help or disturb another.
        platform::Form form(desktop, "walk");
        prepare(form);
        Control& control =
            form.add({c.kind, "Probe", -1, probeRect(c.kind), "", nullptr, c.multiLine});
        if (c.prepare)
            c.prepare(control);
        c.write(control, 0);
        form.show();
        // The widget is looked up once and used for all phases, so a later write must change this
        // widget and not replace it.
        QWidget* shown = widget(form, QStringLiteral("Probe"));
        // Without the widget nothing can be checked, and ASSERT leaves the whole test: the
        // remaining cases do not run. A widget of the wrong type costs only its own case.
        ASSERT_NE(shown, nullptr);
        try {
            for (int phase = 0; phase < c.phases; ++phase) {
                SCOPED_TRACE("phase " + std::to_string(phase));
                // Phase 0 was already written before the form was shown; writing it again here
                // would hide a value that had been lost on the way.
                if (phase > 0)
                    c.write(control, phase);
                c.seen(control, *shown, phase);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// The walk above and the kinds' adapters name the same properties: a property a kind begins to
// show comes with its check, and no check stands for a property that is no longer shown.
TEST_F(QtHostPropertiesTest, TheWalkChecksExactlyThePropertiesEachKindShows) {
    // The cases are only searched here, not run, and the form is never shown: showsProperty is
    // asked about the control itself.
    const std::vector<PropertyCase> cases = allCases();
    platform::Form form(desktop, "kinds");
    for (const Kind& k : kKinds) {
        const Control& control =
            form.add({k.kind, k.name, -1, probeRect(k.kind), "", nullptr, k.multiLine});
        for (ControlProperty property : kAllProperties) {
            // multiLine is part of the match. ScrollBars, for example, has a case for the text box
            // of several lines only, so it must be shown by that one and not by the box of one
            // line.
            const bool checked = std::ranges::any_of(cases, [&](const PropertyCase& c) {
                return c.kind == k.kind && c.multiLine == k.multiLine && c.property == property;
            });
            EXPECT_EQ(checked, qtdesk::showsProperty(control, property))
                << k.name << " " << qtdesk::propertyName(property);
        }
    }
}

// A write the kind does not show is said once per control and property, whether the form is
// shown or not; the clipboard watcher, which has no widget, says nothing.
TEST_F(QtHostPropertiesTest, ALineRunsFromItsStartByItsExtentEitherWay) {
    // The two points are in the widget's own coordinates. They lie on opposite diagonals, so a
    // line drawn along the wrong one fails both checks.
    struct Case {
        platform::RectTwips rect;
        QRect geometry;
        QPoint inked;  // on the line
        QPoint blank;  // off it
    };
    // A negative extent runs left or up from the start. {300, 600, 300, -300} goes from (20, 40)
    // to (40, 20) in pixels, so the widget still begins at (20, 20) and the line rises: (5, 15) is
    // on it and (5, 5) is not. The last row is the first one drawn from its other end, and must
    // look the same.
    const Case cases[] = {
        {{300, 300, 300, 300}, QRect(20, 20, 20, 20), QPoint(5, 5), QPoint(5, 15)},
        {{300, 600, 300, -300}, QRect(20, 20, 20, 20), QPoint(5, 15), QPoint(5, 5)},
        {{600, 300, -300, 300}, QRect(20, 20, 20, 20), QPoint(5, 15), QPoint(5, 5)},
        {{600, 600, -300, -300}, QRect(20, 20, 20, 20), QPoint(5, 5), QPoint(5, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top << ", " << c.rect.width
                                        << ", " << c.rect.height);
        platform::Form form(desktop, "lines");
        prepare(form);
        form.add({ControlKind::Line, "Line1", -1, c.rect});
        form.show();
        QWidget* line = widget(form, QStringLiteral("Line1"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->geometry(), c.geometry);
        EXPECT_EQ(rendered(*line, c.inked.x(), c.inked.y()), Qt::black);
        EXPECT_NE(rendered(*line, c.blank.x(), c.blank.y()), Qt::black);
    }
}

// The first AutoSize write to the image counts and its repeats do not, whatever their value and
// even after the form is shown. The label's ReadOnly is a different control and property, so it
// gets its own message. A caption is something a label shows, so that write adds nothing.
TEST_F(QtHostPropertiesTest, AWriteTheKindDoesNotShowIsReportedOnce) {
    platform::Form form(desktop, "walk");
    prepare(form);
    Control& image = form.add({ControlKind::Image, "Image1", -1, {0, 0, 300, 300}});
    Control& label = form.add({ControlKind::Label, "Label1", -1, {0, 300, 300, 300}});
    Control& watcher = form.add({ControlKind::ClipboardWatcher, "CSForm1"});
    testing::internal::CaptureStderr();
    image.setAutoSize(true);
    image.setAutoSize(false);
    watcher.setVisible(false);
    form.show();
    label.setReadOnly(true);
    image.setAutoSize(true);
    label.setCaption("shown");
    // The whole output is compared, so any other message on the error stream between the start of
    // the capture and this point fails the test too, as would the two lines in the other order.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "walk.Image1: an image does not show AutoSize\n"
              "walk.Label1: a label does not show ReadOnly\n");
}

// The setup dialog's interval box: 495 x 435 twips at 12 points holds a number on one line.
TEST_F(QtHostPropertiesTest, ANarrowBoxOfSeveralLinesKeepsANumberWhole) {
    // The box is 33 x 29 pixels. It has no horizontal bar, so its text wraps at that width, and
    // margins that take too much of it would break the number in two.
    platform::Form form(desktop, "narrow");
    prepare(form);
    Control& box = form.add({.kind = ControlKind::TextBox,
                             .name = "Text1",
                             .rect = {0, 0, 495, 435},
                             .multiLine = true});
    box.setFont({"", 12, false});
    box.setText("0.5");
    form.show();
    auto* edit = widget<QPlainTextEdit>(form, QStringLiteral("Text1"));
    ASSERT_NE(edit, nullptr);
    // Lets pending resize and layout events run first, so that the lines are counted at the box's
    // final width.
    QApplication::processEvents();
    // lineCount counts lines as laid out. The number of blocks would be 1 even if the number had
    // wrapped.
    EXPECT_EQ(edit->document()->lineCount(), 1);
}

}  // namespace

namespace {

// A path too long for its box shows its start when the box is left-aligned and its end when it
// is right-aligned, as the viewer's name boxes do.
TEST_F(QtHostPropertiesTest, ALongTextShowsTheEndItIsAlignedTo) {
    platform::Form form(desktop, "names");
    prepare(form);
    const std::string path = "/home/someone/pictures/holidays/2026/a very long name.bmp";
    for (const auto alignment : {platform::Alignment::Left, platform::Alignment::Right}) {
        // Both boxes are called "Name", so the index has to tell them apart. It is the alignment's
        // own number, and the lookup below builds the widget's name from the same number.
        Control& box =
            form.add({ControlKind::TextBox, "Name", static_cast<int>(alignment), {0, 0, 900, 285}});
        box.setReadOnly(true);
        box.setAlignment(alignment);
        box.setText(path);
    }
    form.show();
    // A line edit scrolls to keep its cursor in view, so the cursor's position decides which end
    // of a text too long for the box is seen.
    const auto cursor = [&](platform::Alignment alignment) {
        return widget<QLineEdit>(form, QStringLiteral("Name(%1)").arg(static_cast<int>(alignment)))
            ->cursorPosition();
    };
    EXPECT_EQ(cursor(platform::Alignment::Left), 0);
    // size() counts bytes and the cursor counts UTF-16 units. They agree because the path is plain
    // ASCII; with other letters in it the expected value would have to be counted differently.
    EXPECT_EQ(cursor(platform::Alignment::Right), static_cast<int>(path.size()));
}

}  // namespace
