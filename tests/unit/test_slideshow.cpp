/*
 * Drives the viewer's full-screen window against a fake desktop and checks what it leaves in the
 * browser window, the shared state and the settings file. Input goes in as events on the controls
 * (mouse, keys, menu) and time passes only when a test advances the fake clock, so each tick of
 * the show is under the test's control. The first group opens the window from slots and closes it
 * again; the second plays the whole file list with a chosen settings line. Files and settings have
 * to be in the folder before start() is called, and a test that runs several cases drops the
 * program and the fake files between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/palette.h"
#include "tests/support/viewer_fixture.h"
#include "viewer/show_keys.h"

namespace {

using platform::RectTwips;

// Title of the hot key box. The message about a folder without pictures carries the plain title
// "lumora" instead.
const std::string kTitle = "LUMORA W95 and NT";

// Yellow has two uses: on the show's name label it marks a paused show, and on a name box of the
// browser it marks the box that holds the current file.
const common::Rgb kYellow = common::paletteColour(14);
const common::Rgb kWhite = common::paletteColour(15);

// The 1024 x 768 screen, in twips.
constexpr double kScreenWidth = 1024 * 15;
// A pixel is 15 twips here, so the screen measures 15360 x 11520.
constexpr double kScreenHeight = 768 * 15;

// Where a picture of this size lies when centred on the screen. For a 64 x 48 picture, 960 x 720
// twips, left is (15360 - 960) / 2 = 7200 and top is (11520 - 720) / 2 = 5400. A size larger than
// the screen gives a negative left or top, so the overhang is even on both sides.
RectTwips centred(double width, double height) {
    return {(kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height};
}

// Two pictures in slots 0 and 1: a.bmp 64 x 48 pixels, b.bmp 32 x 96.
class SlideshowTest : public fake::ViewerFixture {
  protected:
    // The order of the picks decides the slots: the first pick takes slot 0 and the second slot 1.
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
    // Slot 4 holds no file. It still becomes the current slot, but the browser stays up, with the
    // focus on its file list, and the show stays hidden.
    release(4);
    EXPECT_EQ(state().currentSlot(), 4);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.focused(), &w.fileList());
    EXPECT_FALSE(made->visible());

    // Raised by hand, so that finding it down afterwards proves that opening a slot clears it.
    state().setResumeFlag(true);
    release(0);
    // The window start-up made, hidden, is the one that shows.
    ASSERT_EQ(showWindow(), made);
    EXPECT_TRUE(made->visible());
    EXPECT_TRUE(made->fullScreen());
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(state().currentSlot(), 0);
    EXPECT_FALSE(state().resumeFlag());
    EXPECT_EQ(w.statusLine().caption(), folder.file("a.bmp"));
    EXPECT_EQ(made->nameLabel().caption(), folder.file("a.bmp"));
    // Yellow because a show opened from a slot starts paused.
    EXPECT_EQ(made->nameLabel().backColor(), kYellow);
    EXPECT_EQ(made->pictureFrame().picture(), w.frame(0).picture());
    // 64 x 48 pixels at 15 twips each: the natural size, without any fitting to the screen.
    EXPECT_EQ(made->pictureFrame().rect(), centred(960, 720));
    EXPECT_TRUE(state().loopFlag());
}

TEST_F(SlideshowTest, TheWindowUnloadsFromItsOwnClickAndTheNextSlotOpensInANewOne) {
    // Each way to close takes the window as an argument, since every round opens a window of its
    // own.
    const struct {
        const char* what;
        std::function<void(viewer::ShowWindow&)> close;
    } cases[] = {
        {"click on the picture", [](viewer::ShowWindow& show) { show.pictureFrame().click(); }},
        {"mouse up on the background",
         [](viewer::ShowWindow& show) { show.mouseUp({platform::button::kLeft}); }},
        {"Esc", [](viewer::ShowWindow& show) { show.keyDown(platform::key::kEscape, 0); }},
    };
    // A round begins with the browser visible and no show open, and ends the same way, so the
    // cases don't depend on their order.
    for (const auto& c : cases) {
        release(0);
        viewer::ShowWindow* show = showWindow();
        ASSERT_TRUE(show) << c.what;
        ASSERT_TRUE(show->visible()) << c.what;
        state().setResumeFlag(true);
        // Counted while the show is up, so that one less afterwards means this window alone was
        // destroyed.
        const std::size_t live = desktop.windows.liveForms();

        // The window is gone when this returns, so `show` must not be used again until it is
        // assigned anew below. The checks in between ask the desktop and the fixture instead.
        c.close(*show);
        // No hold on the window is left, and it was destroyed once its handler had returned.
        EXPECT_FALSE(showWindow()) << c.what;
        EXPECT_FALSE(desktop.windows.findForm("Form2")) << c.what;
        EXPECT_EQ(desktop.windows.liveForms(), live - 1) << c.what;
        EXPECT_TRUE(browser().visible()) << c.what;
        EXPECT_FALSE(state().resumeFlag()) << c.what;
        // Closing marks the box of the picture that was on show, a.bmp in slot 0, and leaves the
        // other white.
        EXPECT_EQ(browser().nameBox(0).backColor(), kYellow) << c.what;
        EXPECT_EQ(browser().nameBox(1).backColor(), kWhite) << c.what;

        // The counter runs on through all the cases, so only the difference across this one
        // opening tells anything.
        const int reads = desktop.files.wholeReads();
        release(1);
        show = showWindow();
        ASSERT_TRUE(show) << c.what;
        EXPECT_EQ(desktop.files.wholeReads() - reads, 1) << c.what << ": the picture read again";
        EXPECT_TRUE(show->visible()) << c.what;
        EXPECT_FALSE(browser().visible()) << c.what;
        EXPECT_EQ(show->nameLabel().caption(), folder.file("b.bmp")) << c.what;
        EXPECT_EQ(show->pictureFrame().picture(), browser().frame(1).picture()) << c.what;
        // b.bmp is 32 x 96 pixels, hence 480 x 1440 twips. The new window has taken nothing over
        // from the frame of a.bmp.
        EXPECT_EQ(show->pictureFrame().rect(), centred(480, 1440)) << c.what;
        EXPECT_EQ(show->showTimer().interval(), 3000) << c.what;
        show->pictureFrame().click();
        // Closes the second show too. It has to be an ASSERT, because the next round starts from a
        // visible browser.
        ASSERT_TRUE(browser().visible()) << c.what;
    }
}

TEST_F(SlideshowTest, AWindowTheSystemClosesBringsTheBrowserBack) {
    release(0);
    // A close that comes from the system takes none of the click or key handlers, yet it has to
    // end in the same state: no window held, none registered, the browser back.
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
    // The reference box chooses no slot. It shows the window made at start-up, which the
    // comparison with `made` proves, and hides the browser.
    browser().referenceBox().click();
    EXPECT_EQ(showWindow(), made);
    EXPECT_TRUE(made->visible());
    EXPECT_FALSE(browser().visible());
    // This destroys the window that `made` points to.
    made->pictureFrame().click();
    ASSERT_FALSE(showWindow());

    // Once closed, the window is made anew.
    browser().referenceBox().click();
    ASSERT_TRUE(showWindow());
    EXPECT_TRUE(showWindow()->visible());
    EXPECT_FALSE(browser().visible());
    // White, not the yellow of a window opened from a slot: nothing has marked this one as paused.
    EXPECT_EQ(showWindow()->nameLabel().backColor(), kWhite);
}

TEST_F(SlideshowTest, ClosingTheBrowserWhileTheShowIsOpenUnloadsEveryWindowAndEnds) {
    release(0);
    ASSERT_TRUE(showWindow()->visible());
    // The close goes to the browser although the show is the window in front. The show and the
    // setup dialog have to go with it.
    browser().closeRequested(platform::CloseReason::User);
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(showWindow());
    EXPECT_FALSE(setupDialog());
    EXPECT_FALSE(browser().loaded());
    EXPECT_TRUE(desktop.windows.forms().empty());
    // No form is registered any more, but one form object is still alive. The browser is unloaded
    // without being destroyed, which is why browser() could be asked above; it goes with the
    // program below.
    EXPECT_EQ(desktop.windows.liveForms(), 1u);
    program.reset();
    EXPECT_EQ(desktop.windows.liveForms(), 0u);
}

}  // namespace

namespace {

// Three pictures, in the file list's order: a.bmp 64 x 48 pixels, b.bmp 32 x 96, c.bmp 80 x 40;
// each in the slot of its place, at the interval of LUMORA.INI.
class ShowTest : public fake::ViewerFixture {
  protected:
    // Takes the settings line without its line end. Its fields are the interval in seconds, the
    // index of the background colour, the loop mode, the folder in quotes and a last field where 1
    // hides the file name. The line is written before start() because the viewer reads it there,
    // and the picks come last because they need the started browser.
    void startWith(const std::string& settings) {
        a = addPicture("a.bmp", 64, 48);
        b = addPicture("b.bmp", 32, 96);
        c = addPicture("c.bmp", 80, 40);
        folder.write("LUMORA.INI", settings + "\r\n");
        start();
        pick("a.bmp");
        pick("b.bmp");
        pick("c.bmp");
    }
    // The interval is 1 second, so in tests that use this, advancing the clock by 1 is one tick of
    // the show.
    void startWithLoopMode(int loopMode) {
        startWith("1,3," + std::to_string(loopMode) + ",\"" + folder.path() + "\",0");
    }
    // Dereferences the window without a check: call it only while a show window exists. The hidden
    // one made at start-up counts.
    viewer::ShowWindow& show() const { return *showWindow(); }
    // Judges by the name label, not by the picture. The two can differ: a file that can't be read
    // as a picture is named here while the previous picture stays up. The reference is good only
    // as long as the window lives.
    const std::string& onShow() const { return show().nameLabel().caption(); }
    void press(int keyCode) { show().keyDown(keyCode, 0); }
    void loop() { browser().menu("loopits").click(); }

    // Full paths, filled in by startWith(). Tables built before that call must read them through a
    // lambda, as the wrap-around test does.
    std::string a, b, c;
};

// The next picture is read beside the window while the current one is up: a step onto it only
// puts it up. One changed on disk meanwhile is read again at the step.
TEST_F(ShowTest, TheNextPictureIsReadAheadSoAStepIsAPaint) {
    startWithLoopMode(1);
    // From here a background read stays pending until finishRequest() completes it. The picks in
    // startWithLoopMode() were read before that and don't count as held.
    desktop.files.holdRequests(true);
    loop();
    ASSERT_TRUE(showWindow());
    // a.bmp comes first because the first tick puts the first picture up again; b.bmp follows at
    // the second tick.
    for (const std::string* next : {&a, &b}) {
        ASSERT_EQ(desktop.files.heldRequests(), 1);
        ASSERT_TRUE(desktop.files.finishRequest());
        // Taken after the read ahead has finished and before the tick, so any increase would be a
        // read made by the step itself.
        const int reads = desktop.files.wholeReads();
        desktop.clock.advance(1);
        EXPECT_EQ(onShow(), *next);
        EXPECT_EQ(desktop.files.wholeReads(), reads) << "read again at the step";
        EXPECT_EQ(show().pictureFrame().picture(), desktop.files.loadPicture(*next));
    }
    ASSERT_TRUE(desktop.files.finishRequest());
    // c.bmp has been read ahead but not yet shown. Rewriting it now makes that copy stale, and the
    // step has to notice and read exactly once more.
    folder.write("c.bmp", "rewritten since it was read ahead");
    const int reads = desktop.files.wholeReads();
    desktop.clock.advance(1);
    EXPECT_EQ(onShow(), c);
    EXPECT_EQ(desktop.files.wholeReads(), reads + 1);
}

TEST_F(ShowTest, ATimedShowPlaysTheFolderOnceOrInALoop) {
    // With loop mode 0 the show closes at the tick after c.bmp, the fourth; with 1 that same tick
    // goes back to a.bmp.
    const struct {
        int loopMode;
        // The file on show after each second, the first at once; empty once the show closed.
        std::vector<std::string> seen;
    } cases[] = {
        {0, {"a.bmp", "a.bmp", "b.bmp", "c.bmp", ""}},
        {1, {"a.bmp", "a.bmp", "b.bmp", "c.bmp", "a.bmp", "b.bmp"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("loop mode " + std::to_string(k.loopMode));
        startWithLoopMode(k.loopMode);
        // A name box holding the last picture in other capitals: the end of a single pass
        // compares exactly.
        browser().nameBox(3).setText(folder.path() + "/C.BMP");
        // Set to white by hand, so that white at the end of the pass means the box was not marked.
        browser().nameBox(3).setBackColor(kWhite);
        loop();
        ASSERT_TRUE(showWindow());
        EXPECT_TRUE(show().visible());
        // Unlike opening a slot, starting the loop leaves the browser visible.
        EXPECT_TRUE(browser().visible());
        EXPECT_TRUE(show().showTimer().ticking());
        EXPECT_EQ(show().nameLabel().backColor(), kWhite);
        EXPECT_TRUE(state().resumeFlag());
        EXPECT_EQ(show().showTimer().interval(), 1000);
        // Second 0 is checked before the clock moves: the first picture has to be up as soon as
        // the loop starts.
        for (std::size_t second = 0; second < k.seen.size(); ++second) {
            SCOPED_TRACE("second " + std::to_string(second));
            if (second > 0)
                desktop.clock.advance(1);
            if (k.seen[second].empty()) {
                EXPECT_FALSE(showWindow());
                continue;
            }
            ASSERT_TRUE(showWindow());
            const std::string path = folder.file(k.seen[second]);
            EXPECT_EQ(onShow(), path);
            EXPECT_EQ(browser().statusLine().caption(), path);
            EXPECT_EQ(show().pictureFrame().picture(), desktop.files.loadPicture(path));
            // The expected place comes from the picture's own size in twips, since the three files
            // differ in shape.
            const auto& picture = *show().pictureFrame().picture();
            EXPECT_EQ(show().pictureFrame().rect(),
                      centred(picture.widthTwips, picture.heightTwips));
        }
        // The single pass has closed its own window: the position is back at 0 and only the box
        // with the exact path of c.bmp, in slot 2, is marked. The one in capitals stays white.
        if (k.loopMode == 0) {
            EXPECT_EQ(state().showIndex(), 0);
            EXPECT_FALSE(state().resumeFlag());
            EXPECT_EQ(browser().nameBox(2).backColor(), kYellow);
            EXPECT_EQ(browser().nameBox(0).backColor(), kWhite);
            EXPECT_EQ(browser().nameBox(3).backColor(), kWhite);
        } else {
            // A looping show doesn't end by itself, so it is closed here for the check that
            // follows both branches.
            show().pictureFrame().click();
        }
        ASSERT_FALSE(showWindow());
        EXPECT_TRUE(browser().visible());
        // The program goes before the fake files it has been reading through. Fresh files also
        // drop the registered pictures and set the read counter back for the next case.
        program.reset();
        desktop.files = fake::FakeFiles();
    }
}

TEST_F(ShowTest, ALoopAfterAClosedShowGoesOnWithThePictureAfterTheLastOne) {
    startWithLoopMode(0);
    loop();
    // Two ticks: the first shows a.bmp again, the second b.bmp.
    desktop.clock.advance(2);
    ASSERT_EQ(onShow(), b);
    // The background compares ignoring case.
    browser().nameBox(3).setText(folder.path() + "/B.BMP");
    // Closed by the background, so both the box with b.bmp and the one with the same path in
    // capitals get marked. After a single pass that ends by itself only the exact path would.
    show().mouseUp({platform::button::kLeft});
    ASSERT_FALSE(showWindow());
    EXPECT_EQ(browser().nameBox(1).backColor(), kYellow);
    EXPECT_EQ(browser().nameBox(3).backColor(), kYellow);
    // The position outlives the closed window: the new show opens on c.bmp at once, not on a.bmp.
    loop();
    EXPECT_EQ(onShow(), c);
}

TEST_F(ShowTest, StepsWrapAroundTheFileList) {
    // `shown` is a function because the table is built before startWithLoopMode() fills in the
    // paths. `showIndex` is the position after the step, the entry that comes next: after c.bmp,
    // entry 2 of three, it wraps to 0, and after b.bmp, entry 1, it is 2.
    const struct {
        const char* what;
        int loopMode;
        std::function<void()> before;
        int key;
        std::function<std::string()> shown;
        int showIndex;
    } cases[] = {
        // The first tick puts the first picture up again and moves the position on.
        {"Previous on the first picture shows the last", 1,
         [this] {
             loop();
             desktop.clock.advance(1);
         },
         platform::key::kLeft, [this] { return c; }, 0},
        {"Previous after a single pass put up its last picture", 0,
         [this] {
             // After the pause, the three Next steps show a.bmp again, then b.bmp, then c.bmp,
             // which reaches the end of the single pass without closing the window.
             loop();
             press(platform::key::kDown);
             press(platform::key::kRight);
             press(platform::key::kRight);
             press(platform::key::kRight);
             // A failed ASSERT leaves only this lambda; the test itself goes on with the key
             // press.
             ASSERT_EQ(onShow(), c);
             ASSERT_TRUE(show().endReached());
         },
         platform::key::kLeft, [this] { return b; }, 2},
        {"Next from an opened slot takes the slideshow position", 1,
         [this] {
             // The slot holds a.bmp, entry 0, while the position is set to 2. Next has to follow
             // the position and show c.bmp, not b.bmp, the neighbour of the picture on show.
             state().setShowIndex(2);
             browser().frame(0).mouseUp({platform::button::kLeft});
         },
         platform::key::kRight, [this] { return c; }, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        startWithLoopMode(k.loopMode);
        k.before();
        press(k.key);
        EXPECT_EQ(onShow(), k.shown());
        EXPECT_EQ(browser().statusLine().caption(), k.shown());
        EXPECT_EQ(state().showIndex(), k.showIndex);
        // Matters for the second case, where the end had been reached before the key: stepping
        // back clears it.
        EXPECT_FALSE(show().endReached());
        program.reset();
        desktop.files = fake::FakeFiles();
    }
}

TEST_F(ShowTest, TheStatesFollowTheTimerAndThePauseMark) {
    startWithLoopMode(1);
    browser().frame(0).mouseUp({platform::button::kLeft});
    // Opened from a slot: paused, and nothing moves.
    EXPECT_FALSE(show().showTimer().enabled());
    EXPECT_EQ(show().nameLabel().backColor(), kYellow);
    // Ten seconds would be ten ticks at this interval if the timer ran.
    desktop.clock.advance(10);
    EXPECT_EQ(onShow(), a);
    EXPECT_EQ(show().pictureFrame().picture(), browser().frame(0).picture());

    // The steps build on each other: each starts from the state the one before it left, so a row
    // can't be moved or dropped on its own. Timer and mark are checked apart because a print stops
    // the timer but leaves the label white. That is how Next tells a held show, which it sets
    // running again, from a paused one, which it keeps paused.
    const struct {
        const char* what;
        std::function<void()> act;
        bool running;
        common::Rgb mark;
    } steps[] = {
        {"Next keeps a paused show paused", [this] { press(platform::key::kRight); }, false,
         kYellow},
        {"Resume Loop runs", [this] { press(platform::key::kUp); }, true, kWhite},
        {"Pause Image pauses", [this] { press(platform::key::kDown); }, false, kYellow},
        {"Pause runs a stopped timer", [this] { press(platform::key::kPause); }, true, kWhite},
        {"Pause stops a running one", [this] { press(platform::key::kPause); }, false, kYellow},
        {"Pause again", [this] { press(platform::key::kPause); }, true, kWhite},
        {"a print holds the show", [this] { show().nameLabel().click(); }, false, kWhite},
        {"Next turns a held show into a running one", [this] { press(platform::key::kRight); },
         true, kWhite},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(show().showTimer().enabled(), s.running);
        EXPECT_EQ(show().nameLabel().backColor(), s.mark);
    }
    // Only the click on the name label printed anything, and what it printed is the show's own
    // form.
    ASSERT_EQ(desktop.printing.printed().size(), 1u);
    EXPECT_EQ(desktop.printing.printed()[0].form, "Form2");
}

TEST_F(ShowTest, ZoomCompoundsAndStaysForTheNextPictureUntilNormalSize) {
    startWithLoopMode(1);
    loop();
    for (int i = 0; i < 3; ++i)
        press(platform::key::kPageUp);
    EXPECT_TRUE(show().pictureFrame().stretch());
    // Each Page Up multiplies the current size by 1.1, so three give 1.331: the 960 x 720 frame
    // grows to about 1277.8 x 958.3.
    const double grown = 1.1 * 1.1 * 1.1;
    // The viewer multiplies step by step and the test in one go, so the results may differ in the
    // last digits. The bound is a millionth of a twip.
    const auto near = [](const RectTwips& got, const RectTwips& want) {
        EXPECT_NEAR(got.left, want.left, 1e-6);
        EXPECT_NEAR(got.top, want.top, 1e-6);
        EXPECT_NEAR(got.width, want.width, 1e-6);
        EXPECT_NEAR(got.height, want.height, 1e-6);
    };
    near(show().pictureFrame().rect(), centred(960 * grown, 720 * grown));
    // The next picture is scaled into the frame the first one left.
    press(platform::key::kRight);
    EXPECT_EQ(onShow(), a);
    press(platform::key::kRight);
    EXPECT_EQ(onShow(), b);
    near(show().pictureFrame().rect(), centred(960 * grown, 720 * grown));
    // Page Down takes 0.9 of the current size, so it doesn't undo a Page Up: 1.1 x 0.9 is 0.99.
    press(platform::key::kPageDown);
    near(show().pictureFrame().rect(), centred(960 * grown * 0.9, 720 * grown * 0.9));
    // Home drops the zoom and the stretching together. The frame goes to the natural size of
    // b.bmp, 480 x 1440, not to that of the picture the zoom began with.
    press(platform::key::kHome);
    EXPECT_FALSE(show().pictureFrame().stretch());
    EXPECT_EQ(show().pictureFrame().rect(), centred(480, 1440));
}

TEST_F(ShowTest, BackgroundColourWrapsAndIsStoredWithTheFolderReadAtStart) {
    // The folder has to exist, because setFolder() refuses a missing one.
    std::filesystem::create_directory(folder.file("sub"));
    // Colour 15 is the last index, so one F2 has to wrap to 0 and the next goes on to 1.
    startWith("3,15,1,\"" + folder.path() + "\",0");
    browser().frame(1).mouseUp({platform::button::kLeft});
    // The browser now lists another folder than the one in the settings line. Saving the colour
    // must still write the folder read at start, with the other fields as they were.
    program->browserLists().setFolder(folder.file("sub"));
    press(platform::key::kF2);
    EXPECT_EQ(state().settings().colourIndex, 0);
    EXPECT_EQ(show().backColor(), common::kBlack);
    EXPECT_EQ(browser().backColor(), common::kBlack);
    EXPECT_EQ(folder.read("LUMORA.INI"), "3,0,1,\"" + folder.path() + "\",0\r\n");
    press(platform::key::kF2);
    EXPECT_EQ(show().backColor(), common::paletteColour(1));
}

TEST_F(ShowTest, AHiddenFileNameLeavesNoLabel) {
    startWith("3,3,1,\"" + folder.path() + "\",1");
    // Checked on the hidden window from start-up, then again once a slot is opened, since opening
    // sets the label's caption and colour.
    EXPECT_FALSE(show().nameLabel().visible());
    browser().frame(0).mouseUp({platform::button::kLeft});
    EXPECT_FALSE(show().nameLabel().visible());
}

TEST_F(ShowTest, LoopWithoutPicturesShowsAMessageAndNoWindow) {
    std::filesystem::create_directory(folder.file("empty"));
    startWithLoopMode(1);
    // The pictures were needed for the picks, so the list is emptied by changing the folder. The
    // slots are still filled; the loop goes by the file list alone.
    program->browserLists().setFolder(folder.file("empty"));
    // Queued before the action, because the box is answered while loop() is still running.
    desktop.dialogs.expectMessage("No image file in the current directory!");
    loop();
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.dialogs.messages().back().title, "lumora");
    EXPECT_EQ(desktop.dialogs.messages().back().icon, platform::Icon::None);
    // The window from start-up still exists, so show() may be used here; it just never came up.
    EXPECT_FALSE(show().visible());
    EXPECT_FALSE(state().resumeFlag());
}

TEST_F(ShowTest, APrintThatFailsIsReportedAndTheShowStaysOpen) {
    startWithLoopMode(1);
    loop();
    desktop.printing.setPrinterReady(false);
    desktop.dialogs.expectMessage(
        "The form can't be printed or Cancel is selected.  Please check your printer setting up "
        "properly.");
    show().nameLabel().click();
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    ASSERT_TRUE(showWindow());
    EXPECT_TRUE(show().visible());
    // A print stops the timer whether or not it succeeds, so the show is held on its picture.
    EXPECT_FALSE(show().showTimer().enabled());
}

TEST_F(ShowTest, AFileThatIsNoPictureLeavesThePreviousOneUp) {
    startWithLoopMode(1);
    loop();
    // The file stays on disk and in the list, but reading it no longer gives a picture.
    desktop.files.unregisterPicture(b);
    press(platform::key::kRight);
    // The second step is the one onto b.bmp. The label and the status line move on to it while the
    // frame keeps a.bmp.
    press(platform::key::kRight);
    EXPECT_EQ(onShow(), b);
    EXPECT_EQ(browser().statusLine().caption(), b);
    EXPECT_EQ(show().pictureFrame().picture(), desktop.files.loadPicture(a));
}

TEST_F(ShowTest, TheTimerRunsAtWholeMillisecondsWithinBounds) {
    // The fraction of a millisecond is cut, not rounded: 0.0015 s is 1.5 ms and gives 1. Zero and
    // negative values give 100, and anything above 86400 s is held at 86400000 ms, which 86400
    // itself reaches exactly.
    const struct {
        const char* interval;
        int ms;
    } cases[] = {{"2.5", 2500}, {"0.0015", 1},     {"0", 100},
                 {"-4", 100},   {"1e9", 86400000}, {"86400", 86400000}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.interval);
        startWith(std::string(k.interval) + ",3,1,\"" + folder.path() + "\",0");
        EXPECT_EQ(show().showTimer().interval(), k.ms);
        // Only the timer is bounded; the settings keep the number as it was written.
        EXPECT_EQ(state().settings().intervalSeconds, std::stof(k.interval));
        loop();
        EXPECT_TRUE(show().showTimer().ticking());
        program.reset();
        desktop.files = fake::FakeFiles();
    }
}

TEST_F(ShowTest, TheHelpIconShowsTheHotKeys) {
    start();
    desktop.dialogs.expectMessage(viewer::kHotKeyHelp);
    browser().helpIcon().click();
    ASSERT_TRUE(desktop.dialogs.allAnswersUsed());
    const fake::ShownMessage& box = desktop.dialogs.messages().back();
    EXPECT_EQ(box.text.substr(0, 33), "        ~~* Hot Key Function *~~\n");
    // Seventeen line ends with none after the last line make eighteen lines.
    EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\n'), 17);
    EXPECT_NE(box.text.back(), '\n');
    EXPECT_NE(box.text.find("\n      Background Color<F2>\n      Help <F1>"), std::string::npos);
    EXPECT_EQ(box.icon, platform::Icon::Question);
    EXPECT_EQ(box.title, kTitle);
}

TEST_F(ShowTest, APictureAtTheRootIsNamedWithASingleSeparator) {
    startWithLoopMode(1);
    platform::Control& files = browser().fileList();
    files.setPath("/");
    // The entry is set on the control directly, so nothing has to be written to the root of the
    // machine. The picture is registered under the path with one slash, so a path built as
    // "//lumora-test-root.bmp" would find none.
    files.setEntries({"lumora-test-root.bmp"});
    desktop.files.registerPicture("/lumora-test-root.bmp", desktop.files.loadPicture(a));
    loop();
    EXPECT_EQ(onShow(), "/lumora-test-root.bmp");
    EXPECT_EQ(browser().statusLine().caption(), "/lumora-test-root.bmp");
    EXPECT_EQ(show().pictureFrame().picture(), desktop.files.loadPicture(a));
}

}  // namespace
