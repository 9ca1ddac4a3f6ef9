/*
 * Copies texts to a fake clipboard and follows what each change leaves behind in the text file, in
 * the running buffer and in the last text remembered. A change first stamps the date label, then
 * reads the clipboard, compares the text with the last one and appends a record to file and
 * buffer. The tests break that path at several points: capture switched off, clipboard busy or
 * silent, a failing write, another copy or a close in the middle of the read. The helpers for line
 * ends and for the buffer limit are tested directly, without a program.
 */
#include <gtest/gtest.h>

#include <utility>

#include "capture/text_capture.h"
#include "tests/support/capture_fixture.h"

namespace {

using platform::Answer;

class TextCaptureTest : public fake::CaptureFixture {
  protected:
    // Check4 puts the date in front of records; it is off here so that most tests can expect bare
    // text. The clock is fixed, which makes stamps predictable.
    void SetUp() override {
        helpOff();
        start(false);
        control("Check4").setValue(0);
        desktop.clock.setDateText("22/12/2026 10:00:00");
    }
    std::string textFile() const { return folder.read("screen.TXT"); }
};

TEST_F(TextCaptureTest, DistinctTextsAreAppendedOnce) {
    // A text is compared with the last one alone, not with everything captured so far: the second
    // A is dropped, while the A after B is written again.
    for (const char* text : {"A", "A", "B", "A"})
        desktop.clipboard.copyText(text);
    EXPECT_EQ(textFile(), "A\r\nB\r\nA\r\n");
    EXPECT_EQ(program->captureTrigger().lastText(), "A");
    EXPECT_EQ(program->captureTrigger().textBuffer(), "A\r\nB\r\nA\r\n");
    EXPECT_EQ(control("Text3").text(), folder.path() + "/screen.TXT");
}

TEST_F(TextCaptureTest, StampedRecordsStartWithAnEmptyLineAndTheDate) {
    control("Check4").setValue(1);
    desktop.clipboard.copyText("line one\nline two");
    // The stamp and the text each end in CR LF, and the bare line feed inside the text becomes CR
    // LF as well.
    EXPECT_EQ(textFile(), "\r\n22/12/2026 10:00:00\r\nline one\r\nline two\r\n");
}

TEST(TextLineEnds, EveryLineEndBecomesCrLf) {
    // CR LF counts as one line end, but LF CR is two. No line end is added to a text that has
    // none.
    const std::pair<const char*, const char*> cases[] = {
        {"a\nb", "a\r\nb"},       {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},       {"a\n\nb\n", "a\r\n\r\nb\r\n"},
        {"a\r\rb", "a\r\n\r\nb"}, {"\n\r", "\r\n\r\n"},
        {"plain", "plain"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(capture::crLfLineEnds(text), expected) << text;
}

TEST_F(TextCaptureTest, RecordsHoldCrLfWhileTheLastTextStaysAsCopied) {
    desktop.clipboard.copyText("one\ntwo");
    desktop.clipboard.copyText("one\ntwo");
    EXPECT_EQ(textFile(), "one\r\ntwo\r\n");
    // The last text is kept as copied because the next copy is compared in that form. If the CR LF
    // form were kept, the second "one\ntwo" would look new and be written twice.
    EXPECT_EQ(program->captureTrigger().lastText(), "one\ntwo");
    EXPECT_EQ(program->captureTrigger().textBuffer(), "one\r\ntwo\r\n");
    // The same words with other line ends are another text, as they came.
    desktop.clipboard.copyText("one\r\ntwo");
    EXPECT_EQ(textFile(), "one\r\ntwo\r\none\r\ntwo\r\n");
}

TEST_F(TextCaptureTest, UntickedTextCaptureTakesNothingAndForgetsNothing) {
    // Emptied so that a capture would be noticed: it fills this box with the path of the text
    // file.
    control("Text3").setText("");
    control("Check1").click();
    desktop.clipboard.copyText("skipped");
    EXPECT_FALSE(folder.exists("screen.TXT"));
    EXPECT_EQ(program->captureTrigger().lastText(), "");
    EXPECT_EQ(control("Text3").text(), "");
    // The text copied while capture was off was not remembered, so the same words now count as
    // new.
    control("Check1").click();
    desktop.clipboard.copyText("skipped");
    EXPECT_EQ(textFile(), "skipped\r\n");
}

TEST_F(TextCaptureTest, TheDateLabelIsStampedOnEveryTrigger) {
    auto& label = program->viewers().grab2().dateLabel();
    EXPECT_EQ(label.caption(), "Label1");
    // Differs from the time set in SetUp, so the label can have this caption only if the trigger
    // stamped it.
    desktop.clock.setDateText("23/12/2026 08:15:00");
    desktop.clipboard.copyText("x");
    EXPECT_EQ(label.caption(), "23/12/2026 08:15:00");
    EXPECT_TRUE(label.visible());
    // The click colours the box red at once, but the label is hidden by the next trigger.
    control("Check5").click();
    EXPECT_EQ(control("Check5").foreColor(), common::kRed);
    desktop.clipboard.copyText("y");
    EXPECT_FALSE(label.visible());
}

TEST_F(TextCaptureTest, WhileTheClipboardIsBusyOnlyTheLabelChanges) {
    // Held in a variable so that the clipboard stays busy for the whole test.
    const auto busy = program->state().holdClipboard();
    desktop.clock.setDateText("later");
    desktop.clipboard.copyText("ignored");
    // The label is stamped before the busy check, so it changes even though the text is ignored.
    EXPECT_EQ(program->viewers().grab2().dateLabel().caption(), "later");
    EXPECT_FALSE(folder.exists("screen.TXT"));
    EXPECT_EQ(program->captureTrigger().lastText(), "");
}

TEST_F(TextCaptureTest, APictureOnlyChangeLeavesTheTextAlone) {
    desktop.clipboard.copyText("kept");
    desktop.clipboard.copyPicture(platform::makePicture(1, 1, {0xffffffff}, 15));
    EXPECT_EQ(textFile(), "kept\r\n");
    EXPECT_EQ(program->captureTrigger().textBuffer(), "kept\r\n");
}

TEST_F(TextCaptureTest, AFailedWriteAsksAndNoEndsTheProgramWithoutSaving) {
    // The folder does not exist, so opening the file fails.
    program->state().setTextFile(folder.path() + "/no/such/folder/notes.txt");
    // Read before Check2 is clicked, so the comparison at the end shows that the click was not
    // written on the way out.
    const std::string settings = folder.read("GRABBIT.INI");
    control("Check2").click();
    // Minimized first, to show that the window is brought back for the question.
    program->mainWindow().setWindowState(platform::WindowState::Minimized);
    desktop.dialogs.expectMessage(
        "Cannot find the path for .txt file or cannot open the text file!  Do you want to retry?",
        Answer::No);
    // The fake throws where the real program would end, which lets the test go on and look at what
    // was left.
    EXPECT_THROW(desktop.clipboard.copyText("lost"), fake::ProgramEnded);
    EXPECT_EQ(program->mainWindow().windowState(), platform::WindowState::Normal);
    EXPECT_EQ(desktop.dialogs.messages().back().icon, platform::Icon::Question);
    EXPECT_EQ(desktop.dialogs.messages().back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(folder.read("GRABBIT.INI"), settings);
}

TEST_F(TextCaptureTest, AfterAFailedWriteTheSameTextIsCapturedAgain) {
    program->state().setTextFile(folder.path() + "/no/such/folder/notes.txt");
    desktop.dialogs.expectMessage("Cannot find the path for .txt file*", Answer::Yes);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("screen.TXT")});
    desktop.clipboard.copyText("retry me");
    // A text is remembered only once it is written. Otherwise the second copy below would pass for
    // a repeat and be lost.
    EXPECT_EQ(program->captureTrigger().lastText(), "");
    EXPECT_EQ(program->captureTrigger().textBuffer(), "");
    program->state().setTextFile(folder.file("notes.txt"));
    desktop.clipboard.copyText("retry me");
    EXPECT_EQ(folder.read("notes.txt"), "retry me\r\n");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

TEST_F(TextCaptureTest, AnUnreadableClipboardSkipsTheTriggerAndTheNextChangeIsCaptured) {
    // The first copy gets no answer from the clipboard; the trigger gives up without asking the
    // user anything.
    desktop.clipboard.mute(1);
    desktop.clipboard.copyText("owner never answers");
    EXPECT_FALSE(folder.exists("screen.TXT"));
    EXPECT_EQ(program->captureTrigger().lastText(), "");
    desktop.clipboard.copyText("next copy");
    EXPECT_EQ(textFile(), "next copy\r\n");
}

TEST_F(TextCaptureTest, AChangeWhileTheClipboardIsReadIsCapturedAfterIt) {
    // The read lets events through: another copy's trigger arrives inside it and is queued.
    bool copied = false;
    desktop.clipboard.duringRead = [&] {
        // The hook also runs during the read for the second copy. Without the flag that read would
        // copy again, and so on without end.
        if (copied)
            return;
        copied = true;
        desktop.clipboard.copyText("second");
    };
    desktop.clipboard.copyText("first");
    EXPECT_EQ(textFile(), "first\r\nsecond\r\n");
}

TEST_F(TextCaptureTest, ClosingWhileTheClipboardIsReadCapturesNothing) {
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    desktop.clipboard.duringRead = [this] {
        desktop.clipboard.duringRead = nullptr;
        program->mainWindow().closeRequested(platform::CloseReason::User);
    };
    desktop.clipboard.copyText("copied while closing");
    EXPECT_TRUE(desktop.session.quitCalled());
    // Once the read returns, the capture has to notice that the program is closing and drop the
    // text it was given.
    EXPECT_FALSE(folder.exists("screen.TXT"));
    EXPECT_EQ(program->captureTrigger().lastText(), "");
}

TEST(TextBufferTest, TheLimitEmptiesTheBufferFirst) {
    // 500 characters short of the limit, a 600-character text: the buffer holds only the new one.
    std::string buffer(capture::kTextBufferLimit - 500, 'a');
    const std::string text(600, 'b');
    const std::string record = capture::textRecord(text, false, "");
    capture::appendToTextBuffer(buffer, text, record);
    EXPECT_EQ(buffer, record);

    // Exactly at the limit: kept.
    buffer.assign(capture::kTextBufferLimit - 600, 'a');
    // The check counts the 600 characters of the text and not the 602 of the record with its CR
    // LF. The buffer may therefore end two characters above the limit.
    capture::appendToTextBuffer(buffer, text, record);
    EXPECT_EQ(buffer.size(), capture::kTextBufferLimit - 600 + record.size());
}

TEST(TextBufferTest, AnOverlongRecordKeepsItsLastCharacters) {
    std::string buffer = "old";
    // The text is three characters over the limit and the record five, with its CR LF, so "old"
    // and five x are dropped.
    const std::string text = std::string(capture::kTextBufferLimit, 'x') + "\xc3\xa9nd";
    const std::string record = capture::textRecord(text, false, "");
    capture::appendToTextBuffer(buffer, text, record);
    // Counted in characters: the accented letter takes two bytes, which makes the buffer one byte
    // longer than the limit.
    EXPECT_EQ(capture::characterCount(buffer), capture::kTextBufferLimit);
    // Seven bytes: the x, two for the accented letter, n, d and the CR LF.
    EXPECT_EQ(buffer.substr(buffer.size() - 7), "x\xc3\xa9nd\r\n");
    EXPECT_EQ(buffer.front(), 'x');
}

}  // namespace
