#include <gtest/gtest.h>

#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

constexpr const char* kAskPath =
    "Please type in the correct graphic application path. Example: /usr/bin/kolourpaint";

class GraphicProgramTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
        control("Option4").setValue(1);
    }
};

TEST_F(GraphicProgramTest, WithoutAPathFileTheDefaultIsStoredStartedAndPastedInto) {
    desktop.addProgram("/usr/bin/kolourpaint");
    desktop.copyPicture(fake::patternPicture(2, 2));
    EXPECT_EQ(folder.read("Bitmpath.txt"), "\"/usr/bin/kolourpaint\"\r\n");
    EXPECT_EQ(desktop.started(), std::vector<std::string>{"/usr/bin/kolourpaint"});
    ASSERT_EQ(desktop.sentKeys().size(), 1u);
    EXPECT_EQ(desktop.sentKeys().front(),
              (std::pair<std::string, std::string>{"/usr/bin/kolourpaint", "^v"}));
    EXPECT_EQ(program->clipboardBusy, 0);
    EXPECT_FALSE(folder.exists("screen1.BMP"));
}

TEST_F(GraphicProgramTest, ThePathFileIsFoundWhateverItsCaseAndTextAlsoStartsTheProgram) {
    folder.write("BITMPATH.TXT", "\"/opt/paint --new\"\r\n");
    desktop.addProgram("/opt/paint --new");
    desktop.copyText("text only");
    EXPECT_EQ(desktop.started(), std::vector<std::string>{"/opt/paint --new"});
    EXPECT_FALSE(folder.exists("Bitmpath.txt"));
    EXPECT_EQ(desktop.sentKeys().size(), 1u);
}

TEST_F(GraphicProgramTest, EachTypedPathIsStoredBeforeItIsTriedAndThreeAreAllowed) {
    folder.write("bitmpath.txt", "\"/no/paint\"\r\n");
    desktop.expectInput(kAskPath, "/no/first");
    desktop.expectInput(kAskPath, "/no/second");
    desktop.expectInput(kAskPath, "/no/third");
    desktop.expectMessage("The graphic program cannot be started.*");
    desktop.copyPicture(fake::patternPicture(2, 2));
    EXPECT_TRUE(desktop.allAnswersUsed());
    EXPECT_EQ(desktop.started(),
              (std::vector<std::string>{"/no/paint", "/no/first", "/no/second", "/no/third"}));
    EXPECT_EQ(folder.read("bitmpath.txt"), "\"/no/third\"\r\n");
    EXPECT_EQ(desktop.messages().back().title, common::kCaptureAppTitle);
    EXPECT_TRUE(desktop.sentKeys().empty());
    EXPECT_EQ(program->clipboardBusy, 0);
}

TEST_F(GraphicProgramTest, ATypedPathThatWorksIsKeptForNextTime) {
    folder.write("bitmpath.txt", "\"/no/paint\"\r\n");
    desktop.addProgram("/good/paint");
    desktop.expectInput(kAskPath, "/good/paint");
    desktop.copyPicture(fake::patternPicture(2, 2));
    EXPECT_EQ(desktop.sentKeys().size(), 1u);
    desktop.copyPicture(fake::patternPicture(2, 2, 1));
    EXPECT_EQ(desktop.started(),
              (std::vector<std::string>{"/no/paint", "/good/paint", "/good/paint"}));
}

TEST_F(GraphicProgramTest, AnEmptyAnswerEndsTheHandOffQuietly) {
    desktop.expectInput(kAskPath, "");
    desktop.copyPicture(fake::patternPicture(2, 2));
    EXPECT_TRUE(desktop.allAnswersUsed());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(program->clipboardBusy, 0);
}

}  // namespace
