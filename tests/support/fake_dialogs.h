#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/session.h"

namespace fake {

struct ShownMessage {
    std::string text;
    platform::Buttons buttons;
    platform::Icon icon;
    std::string title;
};

struct ShownInput {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

// Boxes and dialogs answered by the test: each answer is queued with the text it expects (a text
// ending in "*" matches every text that starts with the rest); a box nobody expected fails the
// test. Events keep flowing while a real box or dialog is up: `whileShown` runs as it shows, for
// what the user or a timer does meanwhile. Once the program is ending they answer at once, and
// one that was up when the program began to end gives no answer, as the real ones do.
class FakeDialogs : public platform::Dialogs {
  public:
    explicit FakeDialogs(const platform::Session& session) : session_(session) {}

    void expectMessage(std::string text, platform::Answer answer = platform::Answer::Ok,
                       std::function<void()> whileShown = {});
    void expectInput(std::string prompt, std::string answer, std::function<void()> whileShown = {});
    void expectFileDialog(std::string title, platform::FileDialogResult result,
                          std::function<void()> whileShown = {});
    bool allAnswersUsed() const;
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<ShownInput>& inputs() const { return inputs_; }
    const std::vector<platform::FileDialogRequest>& fileDialogs() const { return fileDialogs_; }

    platform::Answer messageBox(const std::string& text, platform::Buttons buttons,
                                platform::Icon icon, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    platform::FileDialogResult fileDialog(const platform::FileDialogRequest& request) override;

  private:
    struct ExpectedMessage {
        std::string text;
        platform::Answer answer;
        std::function<void()> whileShown;
    };
    struct ExpectedInput {
        std::string prompt;
        std::string answer;
        std::function<void()> whileShown;
    };
    struct ExpectedDialog {
        std::string title;
        platform::FileDialogResult result;
        std::function<void()> whileShown;
    };

    const platform::Session& session_;
    std::deque<ExpectedMessage> expectedMessages_;
    std::deque<ExpectedInput> expectedInputs_;
    std::deque<ExpectedDialog> expectedDialogs_;
    std::vector<ShownMessage> messages_;
    std::vector<ShownInput> inputs_;
    std::vector<platform::FileDialogRequest> fileDialogs_;
};

}  // namespace fake
