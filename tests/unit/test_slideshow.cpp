#include <gtest/gtest.h>

#include <functional>

#include "common/palette.h"
#include "tests/support/viewer_fixture.h"

namespace {

using platform::RectTwips;

const common::Rgb kYellow = common::paletteColour(14);
const common::Rgb kWhite = common::paletteColour(15);

// The 1024 x 768 screen, in twips.
constexpr double kScreenWidth = 1024 * 15;
constexpr double kScreenHeight = 768 * 15;

RectTwips centred(double width, double height) {
    return {(kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height};
}

// Two pictures in slots 0 and 1: a.bmp 64 x 48 pixels, b.bmp 32 x 96.
class SlideshowTest : public fake::ViewerFixture {
  protected:
    void SetUp() override {
        addPicture("a.bmp", 64, 48);
        addPicture("b.bmp", 32, 96);
        start();
        pick("a.bmp");
        pick("b.bmp");
    }
    void release(int slot) { browser().frame(slot).mouseUp({platform::button::kLeft}); }
};

TEST_F(SlideshowTest, ReleasingAFrameOpensItsSlotFullScreen) {
    auto& w = browser();
    viewer::ShowWindow* made = showWindow();
    release(4);
    EXPECT_EQ(state().currentSlot(), 4);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.focused(), &w.fileList());
    EXPECT_FALSE(made->visible());

    state().setResumeFlag(true);
    release(0);
    // The window start-up made, hidden, is the one that shows.
    ASSERT_EQ(showWindow(), made);
    EXPECT_TRUE(made->visible());
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(state().currentSlot(), 0);
    EXPECT_FALSE(state().resumeFlag());
    EXPECT_EQ(w.statusLine().caption(), folder.file("a.bmp"));
    EXPECT_EQ(made->nameLabel().caption(), folder.file("a.bmp"));
    EXPECT_EQ(made->nameLabel().backColor(), kYellow);
    EXPECT_EQ(made->pictureFrame().picture(), w.frame(0).picture());
    EXPECT_EQ(made->pictureFrame().rect(), centred(960, 720));
    EXPECT_TRUE(state().loopFlag());
}

TEST_F(SlideshowTest, TheWindowUnloadsFromItsOwnClickAndTheNextSlotOpensInANewOne) {
    const struct {
        const char* what;
        std::function<void(viewer::ShowWindow&)> close;
    } cases[] = {
        {"click on the picture", [](viewer::ShowWindow& show) { show.pictureFrame().click(); }},
        {"mouse up on the background",
         [](viewer::ShowWindow& show) { show.mouseUp({platform::button::kLeft}); }},
    };
    for (const auto& c : cases) {
        release(0);
        viewer::ShowWindow* show = showWindow();
        ASSERT_TRUE(show) << c.what;
        ASSERT_TRUE(show->visible()) << c.what;
        state().setResumeFlag(true);
        const std::size_t live = desktop.windows.liveForms();

        c.close(*show);
        // No hold on the window is left, and it was destroyed once its handler had returned.
        EXPECT_FALSE(showWindow()) << c.what;
        EXPECT_FALSE(desktop.windows.findForm("Form2")) << c.what;
        EXPECT_EQ(desktop.windows.liveForms(), live - 1) << c.what;
        EXPECT_TRUE(browser().visible()) << c.what;
        EXPECT_FALSE(state().resumeFlag()) << c.what;
        EXPECT_EQ(browser().nameBox(0).backColor(), kYellow) << c.what;
        EXPECT_EQ(browser().nameBox(1).backColor(), kWhite) << c.what;

        release(1);
        show = showWindow();
        ASSERT_TRUE(show) << c.what;
        EXPECT_TRUE(show->visible()) << c.what;
        EXPECT_FALSE(browser().visible()) << c.what;
        EXPECT_EQ(show->nameLabel().caption(), folder.file("b.bmp")) << c.what;
        EXPECT_EQ(show->pictureFrame().picture(), browser().frame(1).picture()) << c.what;
        EXPECT_EQ(show->pictureFrame().rect(), centred(480, 1440)) << c.what;
        EXPECT_EQ(show->showTimer().interval(), 3000) << c.what;
        show->pictureFrame().click();
        ASSERT_TRUE(browser().visible()) << c.what;
    }
}

TEST_F(SlideshowTest, AWindowTheSystemClosesBringsTheBrowserBack) {
    release(0);
    showWindow()->closeRequested(platform::CloseReason::System);
    EXPECT_FALSE(showWindow());
    EXPECT_FALSE(desktop.windows.findForm("Form2"));
    EXPECT_TRUE(browser().visible());
    release(1);
    ASSERT_TRUE(showWindow());
    EXPECT_TRUE(showWindow()->visible());
    EXPECT_EQ(showWindow()->nameLabel().caption(), folder.file("b.bmp"));
}

TEST_F(SlideshowTest, TheReferenceBoxBringsUpTheWindowAsItStands) {
    viewer::ShowWindow* made = showWindow();
    browser().referenceBox().click();
    EXPECT_EQ(showWindow(), made);
    EXPECT_TRUE(made->visible());
    EXPECT_FALSE(browser().visible());
    made->pictureFrame().click();
    ASSERT_FALSE(showWindow());

    // Once closed, the window is made anew.
    browser().referenceBox().click();
    ASSERT_TRUE(showWindow());
    EXPECT_TRUE(showWindow()->visible());
    EXPECT_FALSE(browser().visible());
    EXPECT_EQ(showWindow()->nameLabel().backColor(), kWhite);
}

TEST_F(SlideshowTest, ClosingTheBrowserWhileTheShowIsOpenUnloadsEveryWindowAndEnds) {
    release(0);
    ASSERT_TRUE(showWindow()->visible());
    browser().closeRequested(platform::CloseReason::User);
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(showWindow());
    EXPECT_FALSE(setupDialog());
    EXPECT_FALSE(browser().loaded());
    EXPECT_TRUE(desktop.windows.forms().empty());
    EXPECT_EQ(desktop.windows.liveForms(), 1u);
    program.reset();
    EXPECT_EQ(desktop.windows.liveForms(), 0u);
}

}  // namespace
