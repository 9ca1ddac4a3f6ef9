// Which window a started program shows, judged look after look as the real desktop does.
#include <gtest/gtest.h>

#include "platform/qt/window_search.h"

namespace {

using qtdesk::StartedWindowSearch;
using qtdesk::X11Session;
using Verdict = StartedWindowSearch::Verdict;
using Role = X11Session::Role;

constexpr qint64 kSelf = 10;
constexpr qint64 kLauncher = 20;
constexpr qint64 kChild = 21;
constexpr qint64 kRunningInstance = 30;
constexpr qint64 kOther = 40;

// The launcher's child descends from it; nothing else does.
bool descends(qint64 process, qint64 ancestor) {
    // A process counts as its own descendant, so a window of the launcher itself is matched by the
    // same test as one of its child.
    return process == ancestor || (process == kChild && ancestor == kLauncher);
}

// An empty pid stands for a window that names no process.
X11Session::TopLevel window(unsigned long id, std::optional<qint64> pid, Role role = Role::Main) {
    return {id, pid, role};
}

StartedWindowSearch search(std::vector<X11Session::TopLevel> before = {window(1, kRunningInstance),
                                                                       window(2, kSelf)}) {
    // The limits are in milliseconds: 30000 for the whole wait, and 10000 from the look that first
    // finds the launcher ended.
    return StartedWindowSearch(kLauncher, std::move(before), kSelf, {30000, 10000}, descends);
}

TEST(StartedWindowSearch, ALauncherThatEndsAtOnceLeavesTheWindowToARunningInstance) {
    StartedWindowSearch s = search();
    const std::vector<X11Session::TopLevel> before = {window(1, kRunningInstance),
                                                      window(2, kSelf)};
    // The launcher has ended at the first look; the instance's new document comes 2 s later.
    EXPECT_EQ(s.look(before, false, 0), Verdict::Waiting);
    EXPECT_EQ(s.look(before, false, 1000), Verdict::Waiting);
    std::vector<X11Session::TopLevel> after = before;
    after.push_back(window(3, kRunningInstance));
    // Window 3 belongs to a process that does not descend from the launcher. It is accepted
    // because its id was not in the list taken before the start.
    ASSERT_EQ(s.look(after, false, 2000), Verdict::Found);
    EXPECT_EQ(s.window()->id, 3u);
    EXPECT_FALSE(s.window()->dialog);
}

TEST(StartedWindowSearch, TheStartedProgramsOwnWindowComesBeforeANewcomerOfAnotherProgram) {
    StartedWindowSearch s = search();
    // The foreign window stands first in the list, so taking the first new window would give 5.
    // Window 6 wins because kChild descends from kLauncher.
    ASSERT_EQ(s.look({window(5, kOther), window(6, kChild)}, true, 100), Verdict::Found);
    EXPECT_EQ(s.window()->id, 6u);
}

TEST(StartedWindowSearch, WindowsThatWereThereAndThisProgramsOwnNeverCount) {
    StartedWindowSearch s = search({window(1, kOther)});
    // Three reasons to pass a window over: 1 was there before, 7 belongs to this very process, and
    // 8 has neither a process nor a main role.
    EXPECT_EQ(s.look({window(1, kOther), window(7, kSelf), window(8, std::nullopt, Role::Other)},
                     true, 100),
              Verdict::Waiting);
    // A window without a process of its own counts once it is new.
    ASSERT_EQ(s.look({window(1, kOther), window(9, std::nullopt)}, true, 200), Verdict::Found);
    EXPECT_EQ(s.window()->id, 9u);
}

TEST(StartedWindowSearch, ANumberAWindowThatWentHadIsANewWindowOfTheProgramThatHasItNow) {
    StartedWindowSearch s = search({window(6, kOther)});
    // Id 6 was in the earlier list, but under kOther. A known window is therefore recognised by id
    // and process together, as an id can be used again.
    ASSERT_EQ(s.look({window(6, kRunningInstance)}, false, 100), Verdict::Found);
    EXPECT_EQ(s.window()->id, 6u);
}

TEST(StartedWindowSearch, AnEndedLauncherIsWaitedForAShortWhileAndARunningOneTheWholeTime) {
    StartedWindowSearch ended = search();
    EXPECT_EQ(ended.look({}, false, 5000), Verdict::Waiting);
    // The short wait runs from the first look that saw the launcher ended, at 5000, not from the
    // start: 5000 + 10000 = 15000, so 14999 is still in time.
    EXPECT_EQ(ended.look({}, false, 14999), Verdict::Waiting);
    EXPECT_EQ(ended.look({}, false, 15000), Verdict::GaveUp);
    EXPECT_FALSE(ended.window());

    StartedWindowSearch running = search();
    // With the launcher alive the short limit plays no part, and the search lasts until 30000.
    EXPECT_EQ(running.look({}, true, 29999), Verdict::Waiting);
    EXPECT_EQ(running.look({}, true, 30000), Verdict::GaveUp);
}

TEST(StartedWindowSearch, ADialogAloneIsWaitedPastAndAnsweredOnlyWhenNoMainWindowCame) {
    StartedWindowSearch answered = search();
    // A document recovery comes first; once it is answered the document window follows.
    EXPECT_EQ(answered.look({window(4, kChild, Role::Dialog)}, true, 1000), Verdict::Waiting);
    // The dialog seen at 1000 was held back and does not block the main window that comes at 9000.
    ASSERT_EQ(answered.look({window(5, kChild)}, true, 9000), Verdict::Found);
    EXPECT_EQ(answered.window()->id, 5u);
    EXPECT_FALSE(answered.window()->dialog);

    StartedWindowSearch left = search();
    EXPECT_EQ(left.look({window(4, kChild, Role::Dialog)}, true, 1000), Verdict::Waiting);
    // The verdict is GaveUp although window() holds the dialog, so a caller has to look at
    // window() after giving up too. With no window seen at all it is empty, as in the test above.
    ASSERT_EQ(left.look({window(4, kChild, Role::Dialog)}, true, 30000), Verdict::GaveUp);
    ASSERT_TRUE(left.window());
    EXPECT_EQ(left.window()->id, 4u);
    EXPECT_TRUE(left.window()->dialog);
}

}  // namespace
