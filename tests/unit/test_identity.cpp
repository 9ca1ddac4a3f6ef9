/*
 * Pins the titles, versions and file names of the two known product numbers, and the paths built
 * from them and the executable's folder. The identity comes first, because computePaths takes it
 * to name the settings, help and flag files.
 */
#include <gtest/gtest.h>

#include "common/identity.h"

namespace {

TEST(IdentityTest, KnownProductsAndNothingElse) {
    const auto capture = common::identityFor(5);
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->title, "GRABBIT W95 and NT");
    EXPECT_EQ(capture->versionText, " Ver. 9.00");
    EXPECT_EQ(capture->exeName, "GRABBIT.EXE");
    const auto viewer = common::identityFor(2);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->title, "LUMORA W95 and NT");
    EXPECT_EQ(viewer->versionText, " Ver. 4.00");
    // The numbers on both sides of 2 and 5 are tried, along with zero and a negative one.
    for (int other : {0, 1, 3, 4, 6, -1})
        EXPECT_FALSE(common::identityFor(other)) << other;
}

struct PathCase {
    const char* executableFolder;
    int product;
    const char* programFolder;
    const char* settingsFile;
    const char* helpFile;
    const char* helpFlagFile;
};

TEST(IdentityTest, PathsFromTheExecutableFolder) {
    // The program folder never ends in a slash, so a file is the folder, "/" and the name. For the
    // root the folder is therefore empty, which gives "/GRABBIT.INI" and not "//GRABBIT.INI".
    const PathCase cases[] = {
        {"/", 5, "", "/GRABBIT.INI", "/GRABBIT.hlp", "/GRABBIT.sys"},
        {"/opt/tools/capture", 5, "/opt/tools/capture", "/opt/tools/capture/GRABBIT.INI",
         "/opt/tools/capture/GRABBIT.hlp", "/opt/tools/capture/GRABBIT.sys"},
        {"/opt/tools/capture/", 5, "/opt/tools/capture", "/opt/tools/capture/GRABBIT.INI",
         "/opt/tools/capture/GRABBIT.hlp", "/opt/tools/capture/GRABBIT.sys"},
        {"/usr/local/bin", 2, "/usr/local/bin", "/usr/local/bin/LUMORA.INI",
         "/usr/local/bin/LUMORA.hlp", "/usr/local/bin/LUMORA.sys"},
    };
    for (const PathCase& c : cases) {
        // The identity is dereferenced unchecked, so a case may use only product 2 or 5.
        const auto paths =
            common::computePaths(c.executableFolder, *common::identityFor(c.product));
        EXPECT_EQ(paths.programFolder, c.programFolder) << c.executableFolder;
        EXPECT_EQ(paths.settingsFile, c.settingsFile);
        EXPECT_EQ(paths.helpFile, c.helpFile);
        EXPECT_EQ(paths.helpFlagFile, c.helpFlagFile);
    }
}

}  // namespace
