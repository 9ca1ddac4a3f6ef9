#pragma once

#include <memory>
#include <vector>

#include "common/key_notation.h"

struct _XDisplay;
class QTimer;

namespace qtdesk {

// Types keystrokes into whatever window has the focus, through the XTest extension, and waits
// until the server has taken them. A character that the keyboard map lacks is typed through a
// keycode that no key sends, lent that character's symbol: every program hears of the new map
// before the key that uses it, but may look the map up only then, so the loan is given back a
// while after the last key (or when the sender goes), not at once.
class KeySender {
  public:
    KeySender();
    ~KeySender();
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;

    // False when XTest is missing or a key cannot be typed at all; nothing is typed then.
    bool send(const std::vector<common::KeyStroke>& strokes);

  private:
    static constexpr int kLoanMs = 3000;

    struct Loan {
        unsigned char code;
        unsigned long sym;
    };
    bool lend(_XDisplay* display, const std::vector<unsigned long>& syms,
              const std::vector<common::KeyStroke>& strokes);
    void giveBack();

    std::vector<Loan> lent_;
    std::unique_ptr<QTimer> giveBackTimer_;
};

}  // namespace qtdesk
