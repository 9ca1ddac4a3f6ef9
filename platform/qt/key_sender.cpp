#include "platform/qt/key_sender.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <map>
#include <optional>
#include <string>

namespace qtdesk {

namespace {

// How to type one symbol: its keycode, and whether Shift must be held for it. Code 0 marks a
// symbol that still waits for a loan; X keycodes start at 8, so no real key has it.
struct Press {
    KeyCode code = 0;
    bool shift = false;
};

std::optional<KeySym> namedKeySym(const std::string& name) {
    static const std::map<std::string, KeySym> names{
        {"BACKSPACE", XK_BackSpace},
        {"BREAK", XK_Break},
        {"CAPSLOCK", XK_Caps_Lock},
        {"DELETE", XK_Delete},
        {"DOWN", XK_Down},
        {"END", XK_End},
        {"ENTER", XK_Return},
        {"ESC", XK_Escape},
        {"HELP", XK_Help},
        {"HOME", XK_Home},
        {"INSERT", XK_Insert},
        {"LEFT", XK_Left},
        {"NUMLOCK", XK_Num_Lock},
        {"PGDN", XK_Next},
        {"PGUP", XK_Prior},
        {"RIGHT", XK_Right},
        {"SCROLLLOCK", XK_Scroll_Lock},
        {"TAB", XK_Tab},
        {"UP", XK_Up},
    };
    if (const auto found = names.find(name); found != names.end())
        return found->second;
    if (name.size() >= 2 && name[0] == 'F') {
        const int number = std::stoi(name.substr(1));
        if (number >= 1 && number <= 16)
            return XK_F1 + static_cast<KeySym>(number - 1);
    }
    return std::nullopt;
}

// Accepts exactly one character: text longer or shorter than its lead byte announces is refused.
// The bytes c3 a9 give 0x03 from the lead, then (0x03 << 6) | 0x29 = 0xe9.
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
        // A continuation byte has 10 as its top bits and carries six bits of the code point.
        if ((byte(i) & 0xc0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    return code;
}

std::optional<Press> pressFor(Display* display, const common::KeyStroke& stroke) {
    KeySym sym = 0;
    if (!stroke.name.empty()) {
        const auto named = namedKeySym(stroke.name);
        if (!named)
            return std::nullopt;
        sym = *named;
    } else {
        const auto code = decodeUtf8(stroke.character);
        if (!code)
            return std::nullopt;
        // Latin-1 keysyms are the code points; the rest of Unicode has its own range.
        sym = *code < 0x100 ? static_cast<KeySym>(*code) : 0x01000000 + *code;
    }
    const KeyCode code = XKeysymToKeycode(display, sym);
    if (code == 0)
        return std::nullopt;
    if (XkbKeycodeToKeysym(display, code, 0, 0) == sym)
        return Press{code, false};
    if (XkbKeycodeToKeysym(display, code, 0, 1) == sym)
        return Press{code, true};
    return std::nullopt;
}

void key(Display* display, KeySym sym, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down ? True : False, CurrentTime);
}

}  // namespace

bool sendKeyStrokes(Display* display, const std::vector<common::KeyStroke>& strokes) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        return false;
    std::vector<Press> presses;
    for (const common::KeyStroke& stroke : strokes) {
        const auto press = pressFor(display, stroke);
        if (!press)
            return false;
        presses.push_back(*press);
    }
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const int modifiers = strokes[i].modifiers;
        const bool shift = presses[i].shift || (modifiers & common::kKeyShift) != 0;
        if (modifiers & common::kKeyControl)
            key(display, XK_Control_L, true);
        if (modifiers & common::kKeyAlt)
            key(display, XK_Alt_L, true);
        if (shift)
            key(display, XK_Shift_L, true);
        XTestFakeKeyEvent(display, presses[i].code, True, CurrentTime);
        XTestFakeKeyEvent(display, presses[i].code, False, CurrentTime);
        if (shift)
            key(display, XK_Shift_L, false);
        if (modifiers & common::kKeyAlt)
            key(display, XK_Alt_L, false);
        if (modifiers & common::kKeyControl)
            key(display, XK_Control_L, false);
    }
    XSync(display, False);
    return true;
}

}  // namespace qtdesk
