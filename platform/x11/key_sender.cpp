#include "platform/x11/key_sender.h"

// Qt before Xlib, whose macros (Bool, Status) clash with Qt's names.
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "platform/x11/x11_windows.h"

namespace qtdesk {

namespace {

constexpr unsigned long kPressDelayMs = 1;

struct Press {
    KeyCode code = 0;
    bool shift = false;
};

// No default: a key added to the notation does not build until it has its keysym here. A value
// outside the enumeration has no symbol, which no keycode types.
KeySym keySym(common::NamedKey key) {
    switch (key) {
        case common::NamedKey::Backspace:
            return XK_BackSpace;
        case common::NamedKey::Break:
            return XK_Break;
        case common::NamedKey::CapsLock:
            return XK_Caps_Lock;
        case common::NamedKey::Delete:
            return XK_Delete;
        case common::NamedKey::Down:
            return XK_Down;
        case common::NamedKey::End:
            return XK_End;
        case common::NamedKey::Enter:
            return XK_Return;
        case common::NamedKey::Escape:
            return XK_Escape;
        case common::NamedKey::Help:
            return XK_Help;
        case common::NamedKey::Home:
            return XK_Home;
        case common::NamedKey::Insert:
            return XK_Insert;
        case common::NamedKey::Left:
            return XK_Left;
        case common::NamedKey::NumLock:
            return XK_Num_Lock;
        case common::NamedKey::PageDown:
            return XK_Next;
        case common::NamedKey::PageUp:
            return XK_Prior;
        case common::NamedKey::Right:
            return XK_Right;
        case common::NamedKey::ScrollLock:
            return XK_Scroll_Lock;
        case common::NamedKey::Tab:
            return XK_Tab;
        case common::NamedKey::Up:
            return XK_Up;
        case common::NamedKey::F1:
            return XK_F1;
        case common::NamedKey::F2:
            return XK_F2;
        case common::NamedKey::F3:
            return XK_F3;
        case common::NamedKey::F4:
            return XK_F4;
        case common::NamedKey::F5:
            return XK_F5;
        case common::NamedKey::F6:
            return XK_F6;
        case common::NamedKey::F7:
            return XK_F7;
        case common::NamedKey::F8:
            return XK_F8;
        case common::NamedKey::F9:
            return XK_F9;
        case common::NamedKey::F10:
            return XK_F10;
        case common::NamedKey::F11:
            return XK_F11;
        case common::NamedKey::F12:
            return XK_F12;
        case common::NamedKey::F13:
            return XK_F13;
        case common::NamedKey::F14:
            return XK_F14;
        case common::NamedKey::F15:
            return XK_F15;
        case common::NamedKey::F16:
            return XK_F16;
    }
    return NoSymbol;
}

std::optional<char32_t> decodeUtf8(const std::string& text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty())
        return std::nullopt;
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xf0) {
        length = 4;
        code = lead & 0x07;
    } else if (lead >= 0xe0) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xc0) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    if (text.size() != length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    return code;
}

KeySym symbolOf(const common::KeyStroke& stroke) {
    if (const auto* key = std::get_if<common::NamedKey>(&stroke.key))
        return keySym(*key);
    const auto code = decodeUtf8(std::get<std::string>(stroke.key));
    if (!code)
        return NoSymbol;
    // Latin-1 keysyms are the code points; the rest of Unicode has its own range.
    return *code < 0x100 ? static_cast<KeySym>(*code) : 0x01000000 + *code;
}

// The key that types the symbol on the keyboard as it is, in the first group.
std::optional<Press> pressOnMap(Display* display, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    if (code == 0)
        return std::nullopt;
    if (XkbKeycodeToKeysym(display, code, 0, 0) == sym)
        return Press{code, false};
    if (XkbKeycodeToKeysym(display, code, 0, 1) == sym)
        return Press{code, true};
    return std::nullopt;
}

// Keycodes that exist but carry no symbol: no key of the keyboard sends them.
std::vector<KeyCode> spareKeycodes(Display* display) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    std::vector<KeyCode> spare;
    if (!map)
        return spare;
    for (int code = first; code <= last; ++code) {
        const KeySym* syms = map + (code - first) * perCode;
        if (std::all_of(syms, syms + perCode, [](KeySym sym) { return sym == NoSymbol; }))
            spare.push_back(static_cast<KeyCode>(code));
    }
    XFree(map);
    return spare;
}

void setSymbol(Display* display, KeyCode code, KeySym sym) {
    // Both levels, so that neither Shift nor Caps Lock changes what the key types.
    KeySym syms[] = {sym, sym};
    XChangeKeyboardMapping(display, code, 2, syms, 1);
}

void key(Display* display, KeySym sym, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down ? True : False, CurrentTime);
}

void typeStrokes(Display* display, const std::vector<common::KeyStroke>& strokes,
                 const std::vector<Press>& presses) {
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const int modifiers = strokes[i].modifiers;
        const bool shift = presses[i].shift || (modifiers & common::kKeyShift) != 0;
        if (modifiers & common::kKeyControl)
            key(display, XK_Control_L, true);
        if (modifiers & common::kKeyAlt)
            key(display, XK_Alt_L, true);
        if (shift)
            key(display, XK_Shift_L, true);
        // Each press a millisecond after the last release: programs that tell a held key by a
        // release and a press of the same time (LibreOffice) would drop the second of two equal
        // letters.
        XTestFakeKeyEvent(display, presses[i].code, True, kPressDelayMs);
        XTestFakeKeyEvent(display, presses[i].code, False, CurrentTime);
        if (shift)
            key(display, XK_Shift_L, false);
        if (modifiers & common::kKeyAlt)
            key(display, XK_Alt_L, false);
        if (modifiers & common::kKeyControl)
            key(display, XK_Control_L, false);
    }
}

}  // namespace

KeySender::KeySender() : giveBackTimer_(std::make_unique<QTimer>()) {
    giveBackTimer_->setSingleShot(true);
    giveBackTimer_->setInterval(kLoanMs);
    QObject::connect(giveBackTimer_.get(), &QTimer::timeout, giveBackTimer_.get(),
                     [this] { giveBack(); });
}

KeySender::~KeySender() {
    giveBack();
}

bool KeySender::send(const std::vector<common::KeyStroke>& strokes) {
    X11Session session;
    Display* display = session.display();
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        return false;
    std::vector<Press> presses;
    std::vector<KeySym> missing;
    for (const common::KeyStroke& stroke : strokes) {
        const KeySym sym = symbolOf(stroke);
        if (sym == NoSymbol)
            return false;
        const auto lent = std::find_if(lent_.begin(), lent_.end(),
                                       [sym](const Loan& loan) { return loan.sym == sym; });
        if (lent != lent_.end()) {
            presses.push_back({lent->code, false});
        } else if (const auto press = pressOnMap(display, sym)) {
            presses.push_back(*press);
        } else {
            // Its keycode comes below, once every missing symbol is known.
            presses.push_back({0, false});
            if (std::find(missing.begin(), missing.end(), sym) == missing.end())
                missing.push_back(sym);
        }
    }
    if (!missing.empty() && !lend(display, missing, strokes))
        return false;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (presses[i].code == 0) {
            const KeySym sym = symbolOf(strokes[i]);
            presses[i].code = std::find_if(lent_.begin(), lent_.end(), [sym](const Loan& loan) {
                                  return loan.sym == sym;
                              })->code;
        }
    }
    typeStrokes(display, strokes, presses);
    XSync(display, False);
    if (!lent_.empty())
        giveBackTimer_->start();
    return true;
}

bool KeySender::lend(Display* display, const std::vector<KeySym>& syms,
                     const std::vector<common::KeyStroke>& strokes) {
    std::vector<KeyCode> free = spareKeycodes(display);
    // Codes lent before are lent again when no other is free, unless these strokes use them.
    for (const Loan& loan : lent_) {
        if (std::none_of(strokes.begin(), strokes.end(), [&](const common::KeyStroke& stroke) {
                return symbolOf(stroke) == loan.sym;
            }))
            free.push_back(loan.code);
    }
    if (free.size() < syms.size())
        return false;
    std::vector<Loan> loans;
    for (std::size_t i = 0; i < syms.size(); ++i) {
        setSymbol(display, free[i], syms[i]);
        loans.push_back({free[i], syms[i]});
    }
    for (const Loan& loan : lent_) {
        if (std::none_of(loans.begin(), loans.end(),
                         [&](const Loan& taken) { return taken.code == loan.code; }))
            loans.push_back(loan);
    }
    lent_ = std::move(loans);
    // The server tells every program of the new map before the keys that use it.
    XSync(display, False);
    return true;
}

void KeySender::giveBack() {
    giveBackTimer_->stop();
    if (lent_.empty())
        return;
    X11Session session;
    if (session.ok()) {
        for (const Loan& loan : lent_)
            setSymbol(session.display(), loan.code, NoSymbol);
        XSync(session.display(), False);
    }
    lent_.clear();
}

}  // namespace qtdesk
