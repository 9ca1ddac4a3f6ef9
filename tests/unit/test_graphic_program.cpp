/*
 * Copying something to the clipboard hands it to an external graphic program: a path is taken from
 * Bitmpath.txt or the default, the program is started, and a paste key is sent to it. When a start
 * fails, the user is asked for another path, which is stored and tried in turn. The tests queue
 * the answers and register the programs that can start before they copy, because the whole
 * hand-off runs inside the copy call. Afterwards they read the started programs, the sent keys,
 * the path file and the clipboardBusy count, which must be back at 0.
 */
#include <gtest/gtest.h>

#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

constexpr const char* kAskPath =
    "Please type in the correct graphic application path. Example: /usr/bin/kolourpaint";

class GraphicProgramTest : public fake::CaptureFixture {
  protected:
    // Option4 is what selects the hand-off to the graphic program, and it can be set only once
    // start() has brought the program up.
    void SetUp() override {
        helpOff();
        start(false);
        control("Option4").setValue(1);
    }
};

TEST_F(GraphicProgramTest, WithoutAPathFileTheDefaultIsStoredStartedAndPastedInto) {
    desktop.processes.addProgram("/usr/bin/kolourpaint");
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    // The path is stored in quotes with a line end, but the program is started by the bare path.
    EXPECT_EQ(folder.read("Bitmpath.txt"), "\"/usr/bin/kolourpaint\"\r\n");
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{"/usr/bin/kolourpaint"});
    ASSERT_EQ(desktop.processes.sentKeys().size(), 1u);
    EXPECT_EQ(desktop.processes.sentKeys().front(),
              (std::pair<std::string, std::string>{"/usr/bin/kolourpaint", "^v"}));
    EXPECT_EQ(program->state().clipboardBusy(), 0);
    // The picture travels by the clipboard alone, so no numbered screen file is written.
    EXPECT_FALSE(folder.exists("screen1.BMP"));
}

TEST_F(GraphicProgramTest, AnEmptyOrPathlessFileGivesTheDefaultWithoutAsking) {
    desktop.processes.addProgram("/usr/bin/kolourpaint");
    const char* contents[] = {"", "\r\n", "\"\"\r\n", "   \r\n"};
    std::size_t round = 0;
    for (const char* content : contents) {
        SCOPED_TRACE(testing::PrintToString(content));
        folder.write("Bitmpath.txt", content);
        desktop.clipboard.copyPicture(
            fake::patternPicture(2, 2, static_cast<std::uint32_t>(round)));
        ++round;
        // The file is the user's: it stays as it is, and the default stands in for it.
        EXPECT_EQ(folder.read("Bitmpath.txt"), content);
        // One start per round, counted over the whole loop, since started() keeps the earlier
        // ones.
        ASSERT_EQ(desktop.processes.started().size(), round);
        EXPECT_EQ(desktop.processes.started().back(), "/usr/bin/kolourpaint");
    }
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

TEST_F(GraphicProgramTest, ThePathFileIsFoundWhateverItsCaseAndTextAlsoStartsTheProgram) {
    folder.write("BITMPATH.TXT", "\"/opt/paint --new\"\r\n");
    // The quoted text is taken whole, so the program's name here includes " --new".
    desktop.processes.addProgram("/opt/paint --new");
    desktop.clipboard.copyText("text only");
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{"/opt/paint --new"});
    // The stored file keeps its upper-case name; a second one under the usual spelling would mean
    // the first was missed.
    EXPECT_FALSE(folder.exists("Bitmpath.txt"));
    EXPECT_EQ(desktop.processes.sentKeys().size(), 1u);
}

TEST_F(GraphicProgramTest, EachTypedPathIsStoredBeforeItIsTriedAndThreeAreAllowed) {
    folder.write("bitmpath.txt", "\"/no/paint\"\r\n");
    desktop.dialogs.expectInput(kAskPath, "/no/first");
    desktop.dialogs.expectInput(kAskPath, "/no/second");
    desktop.dialogs.expectInput(kAskPath, "/no/third");
    desktop.dialogs.expectMessage("The graphic program cannot be started.*");
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // started() also lists attempts that failed. No program is registered, so there are four: the
    // stored path and the three typed ones.
    EXPECT_EQ(desktop.processes.started(),
              (std::vector<std::string>{"/no/paint", "/no/first", "/no/second", "/no/third"}));
    // The last path stays in the file although it did not start, because storing comes before
    // trying.
    EXPECT_EQ(folder.read("bitmpath.txt"), "\"/no/third\"\r\n");
    EXPECT_EQ(desktop.dialogs.messages().back().title, common::kCaptureAppTitle);
    EXPECT_TRUE(desktop.processes.sentKeys().empty());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(GraphicProgramTest, ATypedPathThatWorksIsKeptForNextTime) {
    folder.write("bitmpath.txt", "\"/no/paint\"\r\n");
    desktop.processes.addProgram("/good/paint");
    desktop.dialogs.expectInput(kAskPath, "/good/paint");
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    EXPECT_EQ(desktop.processes.sentKeys().size(), 1u);
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2, 1));
    // Only one answer was queued, so the second copy has to take "/good/paint" from the file
    // without asking.
    EXPECT_EQ(desktop.processes.started(),
              (std::vector<std::string>{"/no/paint", "/good/paint", "/good/paint"}));
}

TEST_F(GraphicProgramTest, AnEmptyAnswerEndsTheHandOffQuietly) {
    // With no path file and no registered program the default fails first, which is what brings up
    // the question.
    desktop.dialogs.expectInput(kAskPath, "");
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(desktop.dialogs.messages().empty());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

}  // namespace
