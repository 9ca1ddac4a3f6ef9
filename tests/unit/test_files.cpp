// The file plumbing on a real file system: what a reader takes, how a file is replaced and a
// record appended, and which leftovers of a crash are ours.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/file_replace.h"
#include "common/files.h"
#include "common/record_file.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    std::string file() const { return folder.file("GRABBIT.INI"); }
    // Opening a FIFO normally waits for the other end, so code that opens it in the plain way
    // would hang here.
    void makeFifo() const { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }
    // Directory order is unspecified, so the names are sorted. Names that start with a dot are
    // included, which makes a leftover temporary visible.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fake::TempFolder folder;
};

TEST_F(FilesTest, AReaderTakesARegularFileWithinItsCapAndNeverWaitsOnAFifo) {
    folder.write("small", "0,1,0\r\n");
    folder.write("large", std::string(100, 'x'));
    fs::create_directory(folder.file("folder"));
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    fs::create_symlink(folder.file("fifo"), folder.file("link_to_fifo"));
    struct Case {
        const char* name;
        std::optional<std::string> read;
    };
    // The cap is 99 bytes: the 100 of the large file are refused outright, not cut. SMALL finds
    // the file small, so capitals don't matter, and a link is judged by what it leads to.
    for (const Case& c :
         {Case{"small", "0,1,0\r\n"}, Case{"SMALL", "0,1,0\r\n"}, Case{"large", std::nullopt},
          Case{"folder", std::nullopt}, Case{"fifo", std::nullopt},
          Case{"link_to_fifo", std::nullopt}, Case{"missing", std::nullopt}}) {
        EXPECT_EQ(common::readFile(folder.file(c.name), 99), c.read) << c.name;
    }
}

TEST_F(FilesTest, AReplacedFileKeepsItsModeAndLeavesNothingBeside) {
    folder.write("GRABBIT.INI", "older");
    ASSERT_EQ(::chmod(file().c_str(), 0640), 0);
    ASSERT_TRUE(common::replaceFile(file(), "newer"));
    EXPECT_EQ(folder.read("GRABBIT.INI"), "newer");
    struct stat status {};
    ASSERT_EQ(::stat(file().c_str(), &status), 0);
    // The mask drops the file type bits, which st_mode holds along with the permissions.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"GRABBIT.INI"});
}

TEST_F(FilesTest, AFifoInAFilesPlaceIsReplacedByTheFile) {
    makeFifo();
    // The FIFO has to go without a plain open for writing, which would wait for a reader.
    ASSERT_TRUE(common::replaceFile(file(), "settings"));
    EXPECT_EQ(common::readFile(file()), "settings");
    EXPECT_EQ(entries(), std::vector<std::string>{"GRABBIT.INI"});
}

TEST_F(FilesTest, TheTemporariesOfAReplaceAreKnownByTheirExactPattern) {
    struct Case {
        const char* entry;
        std::optional<std::string_view> target;
    };
    // A temporary is a dot, the target's name, a dot and six letters or digits. The refused
    // entries lack the first dot, have five characters, have a hyphen among the six, have a hyphen
    // in place of the second dot, or have an empty target.
    for (const Case& c :
         {Case{".GRABBIT.INI.a1B2c3", "GRABBIT.INI"}, Case{".screen12.BMP.XXXXXX", "screen12.BMP"},
          Case{".a.abcdef", "a"}, Case{"GRABBIT.INI.a1B2c3", std::nullopt},
          Case{".GRABBIT.INI.a1B2c", std::nullopt}, Case{".GRABBIT.INI.a1-2c3", std::nullopt},
          Case{".GRABBIT.INI-a1B2c3", std::nullopt}, Case{"..abcdef", std::nullopt}}) {
        EXPECT_EQ(common::temporaryTarget(c.entry), c.target) << c.entry;
    }
}

TEST_F(FilesTest, OnlyOurOwnRegularTemporariesAreRemoved) {
    for (const char* name : {".GRABBIT.INI.a1B2c3", ".notes.txt.a1B2c3", "GRABBIT.INI.a1B2c3"})
        folder.write(name, "left");
    // Folder has six letters, so this name fits the pattern and stays only because it is a
    // directory.
    fs::create_directory(folder.file(".GRABBIT.INI.Folder"));
    common::removeStaleTemporaries(folder.path(),
                                   [](std::string_view target) { return target == "GRABBIT.INI"; });
    EXPECT_EQ(entries(), (std::vector<std::string>{".GRABBIT.INI.Folder", ".notes.txt.a1B2c3",
                                                   "GRABBIT.INI.a1B2c3"}));
}

TEST_F(FilesTest, ARecordNeverSharesALineWithWhatTheFileEndsWith) {
    struct Case {
        std::optional<std::string> before;
        std::string after;
    };
    // A line end goes in first unless the file is empty or ends with both bytes. The bytes already
    // there stay as they are: R2 with a lone \r gets a full \r\n after it, not just the missing
    // \n.
    for (const Case& c : {
             Case{std::nullopt, "R3\r\n"},
             Case{"", "R3\r\n"},
             Case{"R1\r\n", "R1\r\nR3\r\n"},
             // A record cut short by a crash, and files that end in half a line end.
             Case{"R2:half-writ", "R2:half-writ\r\nR3\r\n"},
             Case{"R2\r", "R2\r\r\nR3\r\n"},
             Case{"R2\n", "R2\n\r\nR3\r\n"},
             Case{"\n", "\n\r\nR3\r\n"},
         }) {
        fs::remove(file());
        if (c.before)
            folder.write("GRABBIT.INI", *c.before);
        ASSERT_TRUE(common::appendRecord(file(), "R3\r\n"));
        EXPECT_EQ(folder.read("GRABBIT.INI"), c.after) << c.before.value_or("(none)");
    }
}

// The note an append leaves when it is killed half way through its write: the file and its
// length before the append.
std::string appendNote(const std::string& path, std::size_t lengthBefore) {
    // Puts device, inode and length on one line and the path on the next, the form that
    // cutUnfinishedAppend() reads. The file has to exist already, since the first two come from
    // stat().
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return std::to_string(status.st_dev) + ' ' + std::to_string(status.st_ino) + ' ' +
           std::to_string(lengthBefore) + '\n' + path;
}

TEST_F(FilesTest, AnAppendLeavesNoNoteBehind) {
    const std::string note = folder.file(".note");
    ASSERT_TRUE(common::appendRecord(file(), "R1\r\n", note));
    ASSERT_TRUE(common::appendRecord(file(), std::string(4 << 20, 'x') + "\r\n", note));
    EXPECT_FALSE(fs::exists(note));
    EXPECT_FALSE(common::cutUnfinishedAppend(note));
    // 4 bytes for the first record, 4194304 for the x's and 2 for the line end.
    EXPECT_EQ(common::fileSize(file()), 4u + (4u << 20) + 2u);
}

TEST_F(FilesTest, OnlyTheAppendThatTheNoteTellsOfIsCutBack) {
    const std::string note = folder.file(".note");
    struct Case {
        const char* name;
        std::string content;
        // The length noted before the append, or no note at all.
        std::optional<std::size_t> noted;
        std::string after;
    };
    const Case cases[] = {
        {"a record cut short by a kill", "R1\r\nR2 half of it", 4, "R1\r\n"},
        {"the unfinished first record", "R1 half", 0, ""},
        {"the user's own unterminated line", "R1\r\nmy own line", std::nullopt,
         "R1\r\nmy own line"},
        {"a file no longer than noted", "R1\r\n", 4, "R1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("GRABBIT.INI", c.content);
        if (c.noted)
            folder.write(".note", appendNote(file(), *c.noted));
        // True just when bytes were cut: 17 bytes with 4 noted are cut to 4, while 4 with 4 noted
        // are left. The note is gone in either case. Without a note an unterminated line is left,
        // as nothing shows it to be an unfinished append.
        EXPECT_EQ(common::cutUnfinishedAppend(note), c.noted && c.content.size() > *c.noted);
        EXPECT_EQ(folder.read("GRABBIT.INI"), c.after);
        EXPECT_FALSE(fs::exists(note));
    }
    // The note named a file that was replaced since: the new one is not the noted one.
    folder.write("GRABBIT.INI", "old\r\n");
    folder.write(".note", appendNote(file(), 0));
    // Moved away, the noted file keeps its inode from the new one.
    fs::rename(file(), folder.file("moved"));
    // The path matches the note but the inode does not. With a noted length of 0, going by the
    // path alone would empty this file.
    folder.write("GRABBIT.INI", "someone else's file");
    EXPECT_FALSE(common::cutUnfinishedAppend(note));
    EXPECT_EQ(folder.read("GRABBIT.INI"), "someone else's file");
}

TEST_F(FilesTest, ARecordGoesOnlyIntoARegularFile) {
    makeFifo();
    EXPECT_FALSE(common::appendRecord(file(), "R1\r\n"));
    fs::create_directory(folder.file("folder"));
    EXPECT_FALSE(common::appendRecord(folder.file("folder"), "R1\r\n"));
    // The missing parent folder is a failure too, not something to create.
    EXPECT_FALSE(common::appendRecord(folder.file("missing/notes.txt"), "R1\r\n"));
}

}  // namespace
