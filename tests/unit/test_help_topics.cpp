/*
 * Checks the help files in the source tree against the programs that open them. The two fixtures
 * trigger help by F1 and by menu and leave the requests recorded in the fake desktop; each
 * recorded keyword is then looked up among the anchors of the file it names. The remaining tests
 * run no program and read the files directly, for their internal links and for one statement in
 * the text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <set>
#include <string>

#include "platform/events.h"
#include "platform/qt/help/help_anchors.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/viewer_fixture.h"

namespace {

QString helpFile(const std::string& name) {
    QFile in(QStringLiteral(GRABBIT_SOURCE_DIR "/help/") + QString::fromStdString(name));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(in.readAll());
}

// Every keyword the program asked the help viewer for is an anchor of the help file it named.
void expectKeywordsFound(const std::vector<fake::ShownHelp>& helps) {
    ASSERT_FALSE(helps.empty());
    for (const auto& help : helps) {
        // Keeps what follows the last slash. Without a slash rfind gives npos, and adding 1 wraps
        // to 0, so the whole name stays.
        const std::string name = help.file.substr(help.file.rfind('/') + 1);
        EXPECT_FALSE(
            qtdesk::anchorFor(helpFile(name), QString::fromStdString(help.keyword)).isEmpty())
            << name << " has no anchor " << help.keyword;
    }
}

class CaptureHelpTest : public fake::CaptureFixture {};
class ViewerHelpTest : public fake::ViewerFixture {};

TEST_F(CaptureHelpTest, EveryHelpCommandFindsItsTopic) {
    helpOff();
    start(false);
    program->mainWindow().keyDown(platform::key::kF1, 0);
    program->mainWindow().menu("HelpContents").click();
    expectKeywordsFound(desktop.help.helps());
}

TEST_F(ViewerHelpTest, EveryHelpCommandFindsItsTopic) {
    start();
    browser().helpContentsMenu().click();
    browser().keyDown(platform::key::kF1, 0);
    expectKeywordsFound(desktop.help.helps());
}

TEST(HelpFiles, EveryLinkOfAHelpFileLeadsToOneOfItsTopics) {
    static const QRegularExpression links(QStringLiteral("href=\"#([^\"]+)\""));
    for (const std::string name : {"GRABBIT.hlp", "LUMORA.hlp"}) {
        const QString html = helpFile(name);
        QStringList anchors = qtdesk::helpAnchors(html);
        // removeDuplicates returns how many names it dropped, so 0 means no anchor occurs twice.
        EXPECT_EQ(anchors.removeDuplicates(), 0) << name;
        for (auto it = links.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(anchors.contains(target)) << name << " links to #" << target.toStdString();
        }
    }
}

TEST(HelpFiles, TheCaptureHelpSaysWhereTheDatePrints) {
    // The date label lies on the picture's top-left corner, on the page as in the viewer.
    const QString html = helpFile("GRABBIT.hlp").simplified();
    // The text went through simplified(), which turns line breaks and runs of spaces into one
    // space, so a phrase wrapped over two lines is still found.
    EXPECT_TRUE(html.contains(QStringLiteral("printed on its top-left corner")));
    EXPECT_FALSE(html.contains(QStringLiteral("date and time under it")));
}

}  // namespace
