/*
 * Plays a queue of mouse events to the code under test and records the outlines it draws. take()
 * hands out an Input that works directly on its FakeSelection, which must therefore outlive it;
 * the lifetime of the Input is what held() reports.
 */
#include "tests/support/fake_selection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fake {

class FakeSelection::Input : public platform::SelectionInput {
  public:
    explicit Input(FakeSelection& owner) : owner_(owner) { owner_.held_ = true; }
    ~Input() override { owner_.held_ = false; }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    std::optional<platform::SelectionEvent> next() override {
        if (owner_.events_.empty())
            return std::nullopt;
        const platform::SelectionEvent event = owner_.events_.front();
        owner_.events_.pop_front();
        return event;
    }
    void invertOutline(int left, int top, int right, int bottom) override {
        const Outline outline{left, top, right, bottom};
        owner_.drawn_.push_back(outline);
        ++owner_.inverted_[outline];
    }

  private:
    FakeSelection& owner_;
};

void FakeSelection::queue(std::vector<platform::SelectionEvent> events) {
    events_.insert(events_.end(), events.begin(), events.end());
}

// Inverting the same outline twice restores the screen, so an odd count means it is still visible.
bool FakeSelection::outlineShown() const {
    return std::any_of(inverted_.begin(), inverted_.end(),
                       [](const auto& entry) { return entry.second % 2 != 0; });
}

std::unique_ptr<platform::SelectionInput> FakeSelection::take() {
    EXPECT_FALSE(held_) << "the mouse selection was taken twice";
    // A refusal applies to one attempt only and creates no Input, so held_ stays false.
    if (refuse_) {
        refuse_ = false;
        return nullptr;
    }
    return std::make_unique<Input>(*this);
}

}  // namespace fake
