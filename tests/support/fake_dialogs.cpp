/*
 * Pairs each box or dialog with the oldest answer queued for its kind. The three calls run alike:
 * return at once if the session is ending, record what is shown, take the front answer, check the
 * text, run whileShown, then look at the session again. A missing or wrong expectation fails the
 * test, yet the program still gets a value to go on with.
 */
#include "tests/support/fake_dialogs.h"

#include <gtest/gtest.h>

namespace fake {

using platform::Answer;

namespace {

bool matches(const std::string& expected, const std::string& actual) {
    if (!expected.empty() && expected.back() == '*')
        return actual.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
    return expected == actual;
}

}  // namespace

void FakeDialogs::expectMessage(std::string text, Answer answer, std::function<void()> whileShown) {
    expectedMessages_.push_back({std::move(text), answer, std::move(whileShown)});
}

void FakeDialogs::expectInput(std::string prompt, std::string answer,
                              std::function<void()> whileShown) {
    expectedInputs_.push_back({std::move(prompt), std::move(answer), std::move(whileShown)});
}

void FakeDialogs::expectFileDialog(std::string title, platform::FileDialogResult result,
                                   std::function<void()> whileShown) {
    expectedDialogs_.push_back({std::move(title), std::move(result), std::move(whileShown)});
}

bool FakeDialogs::allAnswersUsed() const {
    return expectedMessages_.empty() && expectedInputs_.empty() && expectedDialogs_.empty();
}

Answer FakeDialogs::messageBox(const std::string& text, platform::Buttons buttons,
                               platform::Icon icon, const std::string& title) {
    // A box asked for after the end is not recorded and uses no answer, so allAnswersUsed() still
    // counts that answer as open.
    if (session_.ending())
        return Answer::None;
    messages_.push_back({text, buttons, icon, title});
    if (expectedMessages_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text;
        return buttons == platform::Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    // Copied and removed before whileShown runs, so that a box opened from inside it takes the
    // next answer and not this one again.
    const ExpectedMessage expected = expectedMessages_.front();
    expectedMessages_.pop_front();
    EXPECT_TRUE(matches(expected.text, text))
        << "expected box: " << expected.text << "\nshown box: " << text;
    if (expected.whileShown)
        expected.whileShown();
    // whileShown may have ended the session; the queued answer is then used up but not given.
    return session_.ending() ? Answer::None : expected.answer;
}

std::string FakeDialogs::inputBox(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText) {
    if (session_.ending())
        return "";
    inputs_.push_back({prompt, title, defaultText});
    if (expectedInputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return "";
    }
    const ExpectedInput expected = expectedInputs_.front();
    expectedInputs_.pop_front();
    EXPECT_TRUE(matches(expected.prompt, prompt))
        << "expected input box: " << expected.prompt << "\nshown input box: " << prompt;
    if (expected.whileShown)
        expected.whileShown();
    // The same second look as in messageBox(): an end during the box turns the answer into an
    // empty text.
    return session_.ending() ? "" : expected.answer;
}

platform::FileDialogResult FakeDialogs::fileDialog(const platform::FileDialogRequest& request) {
    if (session_.ending())
        return {request.fileName};
    fileDialogs_.push_back(request);
    if (expectedDialogs_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title;
        return {request.fileName};
    }
    ExpectedDialog expected = expectedDialogs_.front();
    expectedDialogs_.pop_front();
    // Unlike the boxes, the title must match whole; "*" is an ordinary character here.
    EXPECT_EQ(expected.title, request.title);
    if (expected.whileShown)
        expected.whileShown();
    // Without an answer the result carries the file name the request came with, not the queued
    // one.
    if (session_.ending())
        return {request.fileName};
    return expected.result;
}

}  // namespace fake
