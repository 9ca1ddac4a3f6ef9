// `lumora FOLDER` opens that folder; `lumora FILE` opens the file's folder with it selected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/viewer_fixture.h"

namespace {

// Each test writes its files into the fixture's folder first and then calls startWith, since the
// start path is looked up on disk at that moment.
class ViewerStartPathTest : public fake::ViewerFixture {
  protected:
    void startWith(const std::string& path) {
        make();
        program->start(path);
    }

    // The selected file of the list; empty when none is.
    std::string selected() const {
        const platform::Control& files = browser().fileList();
        // A negative index means no selection and has to be tested before the cast, which would
        // turn -1 into a huge subscript.
        return files.listIndex() < 0 ? std::string()
                                     : files.entries()[static_cast<std::size_t>(files.listIndex())];
    }
};

TEST_F(ViewerStartPathTest, AFolderOrAFileOpensWhereItIs) {
    std::filesystem::create_directory(folder.file("pictures"));
    folder.write("pictures/first.bmp", "x");
    folder.write("pictures/photo.bmp", "x");
    // photo.bmp and Photo.bmp differ only in case, so the test needs a file system that tells them
    // apart. only.bmp has no such twin, which is why ONLY.BMP can still find it.
    folder.write("pictures/Photo.bmp", "x");
    folder.write("pictures/only.bmp", "x");
    const std::string pictures = folder.file("pictures");
    struct Case {
        std::string named;
        std::string folder;
        std::string selected;
    };
    for (const Case& c : {
             Case{pictures, pictures, ""},
             Case{pictures + "/", pictures, ""},
             Case{pictures + "/photo.bmp", pictures, "photo.bmp"},
             Case{pictures + "/Photo.bmp", pictures, "Photo.bmp"},
             Case{pictures + "/ONLY.BMP", pictures, "only.bmp"},
             Case{pictures + "/../pictures/first.bmp", pictures, "first.bmp"},
             // Nothing there: the folder of the settings, the program's own at first.
             Case{pictures + "/gone.bmp", pictures, ""},
             Case{folder.file("nowhere/gone.bmp"), folder.path(), ""},
         }) {
        // Without this, a folder stored by an earlier case could be the one that the fallback of
        // the last case opens, instead of folder.path().
        std::filesystem::remove(folder.file("LUMORA.INI"));
        startWith(c.named);
        EXPECT_EQ(browser().fileList().path(), c.folder) << c.named;
        EXPECT_EQ(selected(), c.selected) << c.named;
    }
}

TEST_F(ViewerStartPathTest, ARelativeNameIsTakenFromTheWorkingFolder) {
    std::filesystem::create_directory(folder.file("pictures"));
    folder.write("pictures/first.bmp", "x");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    startWith("pictures/first.bmp");
    // The working folder belongs to the whole process, so it is put back before the checks. The
    // list must by then hold the full folder name, not the relative one.
    std::filesystem::current_path(before);
    EXPECT_EQ(browser().fileList().path(), folder.file("pictures"));
    EXPECT_EQ(selected(), "first.bmp");
}

}  // namespace
