// The real widgets of the Qt host, in process on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

#include "common/palette.h"
#include "platform/form.h"
#include "tests/unit/qt_host_fixture.h"

namespace {

using platform::ControlKind;

using qthosttest::QtHostTest;

// Changes are made in turn from the widget's side and from the model's side, and after each one
// the other side is checked.
TEST_F(QtHostTest, WidgetsAndModelStayInStep) {
    platform::Form form(desktop, "form");
    form.setRect({0, 0, 3000, 3000});
    // The rectangle is left, top, width and height in twips, followed by the caption and, for the
    // option buttons below, the container.
    auto& check = form.add({ControlKind::CheckBox, "Check1", -1, {100, 100, 1500, 300}, "&Tick"});
    auto& frame = form.add({ControlKind::Frame, "Frame1", -1, {0, 600, 3000, 1500}, "Group"});
    auto& first =
        form.add({ControlKind::OptionButton, "Option1", -1, {100, 300, 1500, 300}, "A", &frame});
    auto& second =
        form.add({ControlKind::OptionButton, "Option2", -1, {100, 700, 1500, 300}, "B", &frame});
    auto& edit = form.add({ControlKind::TextBox, "Text1", -1, {100, 2300, 2000, 300}});
    int clicks = 0;
    check.onClick.connect([&] { ++clicks; });
    // Set before the form is shown, so the selection is in the model before the user's first
    // click.
    first.setValue(1);
    form.show();

    // For the rectangle checked below, 100 twips are 6.67 pixels and round to 7, while 1500 give
    // 100 and 300 give 20.
    auto* box = widget<QCheckBox>(form, QStringLiteral("Check1"));
    ASSERT_NE(box, nullptr);
    // Twips become pixels at 15 twips per pixel (96 DPI).
    EXPECT_EQ(box->geometry(), QRect(7, 7, 100, 20));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(check.value(), 1);
    EXPECT_EQ(clicks, 1);
    // A value set by the program runs onClick just as the user's click does, so the count goes
    // from 1 to 2.
    check.setValue(0);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(clicks, 2);

    // Option buttons are grouped by their container, and a click on a selected one keeps it.
    auto* optionB = widget<QRadioButton>(form, QStringLiteral("Option2"));
    QTest::mouseClick(optionB, Qt::LeftButton);
    EXPECT_EQ(second.value(), 1);
    EXPECT_EQ(first.value(), 0);
    EXPECT_FALSE(widget<QRadioButton>(form, QStringLiteral("Option1"))->isChecked());
    QTest::mouseClick(optionB, Qt::LeftButton);
    EXPECT_TRUE(optionB->isChecked());

    auto* line = widget<QLineEdit>(form, QStringLiteral("Text1"));
    QWidget* window = desktop.windows.widgetOf(form);
    // Qt gives a widget the keyboard focus only in the active window, so the test waits for
    // activation before setFocus; otherwise the model might never hear that Text1 has the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("typed"));
    EXPECT_EQ(edit.text(), "typed");
    EXPECT_EQ(form.focused(), &edit);
}

TEST_F(QtHostTest, LabelsLinesAndImagesLieBeneathTheOtherControls) {
    platform::Form form(desktop, "form");
    form.setRect({0, 0, 3000, 3000});
    auto& frame = form.add({ControlKind::Frame, "Frame1", -1, {0, 0, 3000, 2000}, "Group"});
    form.add({ControlKind::Label, "Under", -1, {0, 0, 3000, 300}, "first", &frame});
    // Option1 covers 300 to 735 twips down the frame. Label2 at 500, Line1 at 520 and Image1 at
    // 540 are made later and would lie across it if creation order alone decided.
    form.add({ControlKind::OptionButton, "Option1", -1, {100, 300, 2500, 435}, "A", &frame})
        .setBackColor(common::kWhite);
    // A thin rule made after the option, across its caption.
    form.add({ControlKind::Label, "Label2", -1, {0, 500, 2775, 15}, "", &frame}).setBorder(true);
    form.add({ControlKind::Line, "Line1", -1, {0, 520, 2775, 15}, "", &frame});
    form.add({ControlKind::Image, "Image1", -1, {0, 540, 300, 300}, "", &frame});
    form.add({ControlKind::CheckBox, "Check1", -1, {100, 900, 2500, 300}, "B", &frame});
    form.show();
    QWidget* group = widget(form, QStringLiteral("Frame1"));
    ASSERT_NE(group, nullptr);
    // The stacking order, lowest first: the drawn kinds in the order they were made, then the
    // controls that are windows of their own.
    QStringList order;
    // Qt keeps child widgets in stacking order in this list, the topmost last. Children that are
    // no widgets, or have no name, are passed over.
    for (QObject* child : group->children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->objectName().isEmpty())
            order << w->objectName();
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
              "Under Label2 Line1 Image1 Option1 Check1");
}

TEST_F(QtHostTest, KeyPreviewAndTheCancelButton) {
    platform::Form form(desktop, "keys");
    form.setRect({0, 0, 3000, 2000});
    // With key preview on, the form's onKeyDown sees a key although the text box has the focus.
    form.setKeyPreview(true);
    auto& edit = form.add({ControlKind::TextBox, "Text1", -1, {0, 0, 2000, 300}});
    auto& cancel =
        form.add({ControlKind::CommandButton, "Command1", -1, {0, 600, 2000, 400}, "Stop"});
    cancel.setCancel(true);
    int f1 = 0;
    int cancels = 0;
    form.onKeyDown.connect([&](platform::KeyEvent& event) {
        // Only F1 is marked as handled. Escape passes through the same handler untouched, which
        // leaves it free to click the cancel button.
        if (event.keyCode == platform::key::kF1) {
            ++f1;
            event.handled = true;
        }
    });
    cancel.onClick.connect([&] { ++cancels; });
    form.show();
    QWidget* line = widget<QLineEdit>(form, QStringLiteral("Text1"));
    // The focus is set on the widget and in the model, as this test does not wait for the window
    // to become active.
    line->setFocus();
    edit.setFocus();
    QTest::keyClick(line, Qt::Key_F1);
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(f1, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(QtHostTest, MessageBoxesAnswerWithTheButtonPressed) {
    // The answer is arranged first because messageBox does not return until the dialog has been
    // answered.
    onNextDialog([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("title"));
        // The tags must reach the box as they were given, neither stripped nor escaped.
        EXPECT_EQ(box->text(), QStringLiteral("<b>plain</b>\nsecond line"));
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(desktop.dialogs.messageBox("<b>plain</b>\nsecond line", platform::Buttons::YesNo,
                                         platform::Icon::Question, "title"),
              platform::Answer::No);
}

TEST_F(QtHostTest, FileDialogCancelGivesTheProposedNameAndBadNamesFail) {
    const platform::FileDialogRequest request{platform::FileDialogKind::Save, "Save As",
                                              "/tmp/proposed.txt", "Text (*.txt)|*.txt"};
    onNextDialog([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save As"));
        static_cast<QDialog*>(dialog)->reject();
    });
    // A cancel is no failure: failed stays false and the proposed name comes back.
    const auto cancelled = desktop.dialogs.fileDialog(request);
    EXPECT_FALSE(cancelled.failed);
    EXPECT_EQ(cancelled.fileName, "/tmp/proposed.txt");

    auto invalid = request;
    // The hex escape ends at the n, which is no hex digit, so the name holds the single control
    // character 1. A letter from a to f in that place would become part of the escape.
    invalid.fileName = std::string("/tmp/bad\x01name.txt");
    // No answer is arranged for this call, so the name has to be refused without a dialog waiting
    // for the user.
    const auto failed = desktop.dialogs.fileDialog(invalid);
    EXPECT_TRUE(failed.failed);
    EXPECT_TRUE(failed.invalidName);
    EXPECT_FALSE(failed.error.empty());
}

TEST_F(QtHostTest, InputBoxGivesTheTextOrNothingOnCancel) {
    onNextDialog([](QWidget* dialog) {
        auto* line = dialog->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QStringLiteral("1"));
        line->setText(QStringLiteral("2.5"));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(desktop.dialogs.inputBox("Interval?", "title", "1"), "2.5");
    onNextDialog([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    // Cancel gives an empty text and not the default "1", unlike the file dialog, which gives back
    // its proposal.
    EXPECT_EQ(desktop.dialogs.inputBox("Interval?", "title", "1"), "");
}

TEST_F(QtHostTest, WaitsKeepTimersTicking) {
    platform::Form form(desktop, "timers");
    auto& timer = form.addTimer("Timer1", 50, true);
    int ticks = 0;
    timer.onTick.connect([&] { ++ticks; });
    const double start = desktop.clock.elapsedSeconds();
    // The wait has to keep handling events, or onTick could not run. At 50 ms, 0.3 seconds hold
    // about six ticks; asking for three leaves room for a slow machine.
    desktop.clock.wait(0.3);
    EXPECT_GE(desktop.clock.elapsedSeconds() - start, 0.3);
    EXPECT_GE(ticks, 3);
    timer.setEnabled(false);
    // The count is taken after the timer is disabled, and the next wait spans two intervals in
    // which no tick may come.
    const int stopped = ticks;
    desktop.clock.wait(0.1);
    EXPECT_EQ(ticks, stopped);
}

}  // namespace

namespace {

TEST_F(QtHostTest, PicturesLoadWithTheirNaturalSizeWhateverTheCaseOfTheName) {
    QTemporaryDir folder;
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    // Saved in capitals and loaded in small letters, so on a case-sensitive file system the loader
    // has to find the name regardless of case.
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("SHOT1.BMP")), "BMP"));
    const auto picture =
        desktop.files.loadPicture(folder.filePath(QStringLiteral("shot1.bmp")).toStdString());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->widthTwips, 4 * desktop.screen.twipsPerPixelX());
    // The last pixel of the 4 by 2 image, as alpha, red, green and blue: ff, then 10, 20 and 30 as
    // 0a, 14 and 1e.
    EXPECT_EQ(picture->pixel(3, 1), 0xff0a141eu);
    // A missing file gives an empty picture, which tests as false.
    EXPECT_FALSE(
        desktop.files.loadPicture(folder.filePath(QStringLiteral("none.bmp")).toStdString()));
}

}  // namespace

namespace {

// A picture read on a worker is the one read on the user-interface thread, pixel for pixel, and
// comes back on that thread; a request dropped before it is done never delivers.
TEST_F(QtHostTest, PicturesReadOnAWorkerEqualThoseReadAtOnce) {
    QTemporaryDir folder;
    QImage image(3000, 2000, QImage::Format_RGB32);
    // Each channel follows its own pattern, so shifted rows or swapped colours would show: pixel
    // (300, 2) is 44, 2, 88.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    const std::string path = folder.filePath(QStringLiteral("large.bmp")).toStdString();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    // The slot is 294 by 196 whatever size it is asked about, the same 3 to 2 shape as the image,
    // and both ways of reading use it.
    const auto slot = [](double, double) { return platform::PixelSize{294, 196}; };
    const platform::Picture atOnce = desktop.files.loadShownPicture(path, slot);
    ASSERT_TRUE(atOnce);

    platform::Picture delivered;
    bool onThisThread = false;
    int dropped = 0;
    // The returned request is kept in a variable, since dropping it would cancel the delivery.
    const auto request = desktop.files.requestShownPicture(path, slot, [&](platform::Picture p) {
        onThisThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        delivered = std::move(p);
    });
    // The result is discarded, so this request is dropped as soon as the statement ends.
    desktop.files.requestShownPicture(path, slot, [&](const platform::Picture&) { ++dropped; });
    // Waiting this way handles events, which is how the picture gets back to this thread. The
    // limit is 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered != nullptr; }, 20000));
    EXPECT_TRUE(onThisThread);
    EXPECT_EQ(delivered->width, atOnce->width);
    EXPECT_EQ(delivered->height, atOnce->height);
    EXPECT_EQ(delivered->pixels, atOnce->pixels);
    EXPECT_EQ(delivered->widthTwips, atOnce->widthTwips);
    // Whatever has been queued meanwhile runs, and the dropped request stays silent.
    const auto last = desktop.files.requestShownPicture(
        path, slot, [&](platform::Picture p) { delivered = std::move(p); });
    // Clearing after the request is made loses nothing, because the delivery needs the event loop,
    // which does not run again until the wait below.
    delivered = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered != nullptr; }, 20000));
    // Checked only after a later request has come through, which gave the dropped one time to
    // deliver wrongly.
    EXPECT_EQ(dropped, 0);
}

}  // namespace
