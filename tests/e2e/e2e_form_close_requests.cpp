// The close requests of a form's real window on an X server: each reaches the form, whatever the
// event loop was doing as it came.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/form.h"
#include "platform/qt/qt_desktop.h"
#include "tests/e2e/support/x_session.h"

namespace {

class FormCloseRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.setRect({0, 0, 3000, 2000});
        form.onClose.connect([this](platform::CloseReason) { ++closes; });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }

    QWidget* window() { return desktop.windows.widgetOf(form); }
    void requestClose() { e2e::requestClose(QString::number(window()->winId())); }

    e2e::XSession session{1024, 768};
    bool onX11 = qputenv("QT_QPA_PLATFORM", "xcb");
    int argc = 1;
    char name[32] = "e2e_form_close_requests";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    qtdesk::QtDesktop desktop{app};
    platform::Form form{desktop, "form"};
    int closes = 0;
};

TEST_F(FormCloseRequestsTest, ARequestThatCameDuringARepaintIsActedOn) {
    requestClose();
    // A repaint lets no user input through: the request arrives while these passes run and is
    // held back by them.
    QElapsedTimer repainting;
    repainting.start();
    while (repainting.elapsed() < 300)
        form.repaint();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return closes == 1; }, 5000))
        << "the close request was lost";
}

TEST_F(FormCloseRequestsTest, ARequestBehindAModalBoxIsActedOnAtOnce) {
    int closesWhileUp = -1;
    QTimer::singleShot(0, &app, [this, &closesWhileUp] {
        requestClose();
        if (!QTest::qWaitFor([this] { return closes == 1; }, 5000))
            ADD_FAILURE() << "no close came while the box was up";
        closesWhileUp = closes;
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    desktop.dialogs.messageBox("a box", platform::Buttons::Ok, platform::Icon::None, "title");
    EXPECT_EQ(closesWhileUp, 1) << "the close request was lost behind the box";
}

}  // namespace
