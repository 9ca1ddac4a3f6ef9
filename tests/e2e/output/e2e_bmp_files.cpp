// The series files and the text file on real file systems: any BMP reader opens the pictures, a
// save that fails on a full or read-only disk gives the retry prompt and leaves the older file as
// it was, and a text record that does not fit leaves no part of itself in the file.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QGuiApplication>
#include <QImage>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/file_replace.h"
#include "common/files.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBitmapFailure =
    "Cannot find the path for .bmp file or cannot save the .bmp file!  Do you want to retry?";
constexpr const char* kTextFailure =
    "Cannot find the path for .txt file or cannot open the text file!  Do you want to retry?";

class BmpFilesTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
        control("Check2").setValue(0);
    }
    void TearDown() override {
        if (mounted_)
            ::umount2(disk().c_str(), MNT_DETACH);
    }
    std::string disk() const { return folder.file("disk"); }
    // A small tmpfs of the test's own; false when this machine does not allow mounting.
    bool mountDisk(const char* options) {
        fs::create_directory(disk());
        if (::mount("tmpfs", disk().c_str(), "tmpfs", 0, options) != 0)
            return false;
        mounted_ = true;
        return true;
    }
    void fillDisk() const {
        std::ofstream filler(disk() + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    // The older file and the series pointed at it.
    void olderFileOnDisk() {
        ASSERT_TRUE(common::replaceFile(disk() + "/shot1.BMP", "older picture"));
        program->state().setBitmapBase(disk() + "/shot");
    }
    void expectFailedSaveKeepsTheOlderFile() {
        desktop.dialogs.expectMessage(kBitmapFailure, platform::Answer::No);
        EXPECT_THROW(desktop.clipboard.copyPicture(fake::patternPicture(300, 300)),
                     fake::ProgramEnded);
        EXPECT_EQ(common::readFile(disk() + "/shot1.BMP"), "older picture");
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(disk())) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_TRUE(std::find_if(left.begin(), left.end(),
                                 [](const std::string& name) {
                                     return name.rfind(".shot1", 0) == 0;
                                 }) == left.end())
            << "a temporary file was left behind";
    }

    bool mounted_ = false;
};

TEST_F(BmpFilesTest, AnyReaderOpensTheSavedPicture) {
    int argc = 1;
    char name[] = "e2e_bmp_files";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // An odd width exercises the row padding.
    const platform::Picture picture = fake::patternPicture(37, 21);
    desktop.clipboard.copyPicture(picture);
    const QImage read(QString::fromStdString(folder.file("screen1.BMP")));
    ASSERT_FALSE(read.isNull());
    ASSERT_EQ(read.size(), QSize(37, 21));
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 37; ++x) {
            ASSERT_EQ(read.pixel(x, y), picture->pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(BmpFilesTest, AFullDiskGivesThePromptAndKeepsTheOlderFile) {
    if (!mountDisk("size=256k")) {
        GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << std::strerror(errno);
    }
    olderFileOnDisk();
    fillDisk();
    expectFailedSaveKeepsTheOlderFile();
}

TEST_F(BmpFilesTest, ATextRecordThatDoesNotFitLeavesNoPartOfItself) {
    if (!mountDisk("size=512k")) {
        GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << std::strerror(errno);
    }
    control("Check4").setValue(0);
    const std::string textFile = disk() + "/notes.TXT";
    std::ofstream(textFile, std::ios::binary) << "earlier\r\n";
    program->state().setTextFile(textFile);
    // Room for a part of the record only: the write starts, then the disk is full.
    fillDisk();
    ASSERT_TRUE(fs::remove(disk() + "/filler"));
    desktop.dialogs.expectMessage(kTextFailure, platform::Answer::No);
    EXPECT_THROW(desktop.clipboard.copyText(std::string(1 << 20, 'r')), fake::ProgramEnded);
    EXPECT_EQ(common::readFile(textFile), "earlier\r\n");
}

TEST_F(BmpFilesTest, AReadOnlyDiskGivesThePromptAndKeepsTheOlderFile) {
    if (!mountDisk("size=4m")) {
        GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << std::strerror(errno);
    }
    olderFileOnDisk();
    ASSERT_EQ(::mount("tmpfs", disk().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m"), 0)
        << std::strerror(errno);
    expectFailedSaveKeepsTheOlderFile();
}

}  // namespace
