/*
 * Walks the X window tree to list programs' top-level windows and to find the one that holds the
 * focus, and activates a given window. The tree holds managers' frames as well as programs'
 * windows, so both searches look for the client by its WM_STATE property, going down from the root
 * or up from the focus. Listing, focus search and activation each run under an ErrorTrap and ask
 * it at the very end, since a window can vanish between two calls; an X error then voids the whole
 * result.
 */
#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace qtdesk {

namespace {

// Shared by the file, since an Xlib error handler is a plain function that gets no pointer of
// ours. Each trap starts it at zero, so traps must not overlap: an inner one would wipe the outer
// one's count.
int errors = 0;

int countError(Display*, XErrorEvent*) {
    ++errors;
    return 0;
}

// Collects X errors of the calls made in its lifetime instead of letting Xlib end the process.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display) : display_(display) {
        // Errors arrive late. This round trip brings in those of earlier calls while the previous
        // handler is still in place, so that they are not counted here.
        XSync(display_, False);
        errors = 0;
        previous_ = XSetErrorHandler(countError);
    }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool failed() {
        // Requests without a reply, such as XRaiseWindow, fail only once the server has handled
        // them; the round trip waits for that.
        XSync(display_, False);
        return errors != 0;
    }

  private:
    Display* display_;
    XErrorHandler previous_;
};

std::optional<long> cardinalProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success) {
        return std::nullopt;
    }
    std::optional<long> value;
    if (data && type == XA_CARDINAL && format == 32 && count == 1) {
        // Xlib hands out 32-bit items as longs, even where a long has 64 bits, hence the cast to
        // long and not to a 32-bit type.
        value = *reinterpret_cast<long*>(data);
    }
    if (data)
        XFree(data);
    return value;
}

// A window's place in the tree: its parent and its children, bottom first.
struct TreePlace {
    Window parent = 0;
    std::vector<Window> children;
};

std::optional<TreePlace> treePlace(Display* display, Window window) {
    Window root = 0;
    TreePlace place;
    Window* list = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &place.parent, &list, &count))
        return std::nullopt;
    place.children.assign(list, list + count);
    if (list)
        XFree(list);
    return place;
}

std::vector<Window> children(Display* display, Window window) {
    std::optional<TreePlace> place = treePlace(display, window);
    return place ? std::move(place->children) : std::vector<Window>();
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable && !attributes.override_redirect;
}

bool hasProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for zero bytes of any type: the value is not needed, and on success the type comes back
    // as None only when the window has no such property.
    const bool read = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                         &type, &format, &count, &after, &data) == Success;
    if (data)
        XFree(data);
    return read && type != None;
}

std::vector<Atom> atomList(Display* display, Window window, Atom property) {
    constexpr long kMaxAtoms = 16;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(display, window, property, 0, kMaxAtoms, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data && type == XA_ATOM && format == 32) {
        const auto* values = reinterpret_cast<const Atom*>(data);
        atoms.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return atoms;
}

std::optional<Window> parentOf(Display* display, Window window) {
    const std::optional<TreePlace> place = treePlace(display, window);
    return place ? std::optional<Window>(place->parent) : std::nullopt;
}

struct Atoms {
    explicit Atoms(Display* display)
        : pid(XInternAtom(display, "_NET_WM_PID", False)),
          wmState(XInternAtom(display, "WM_STATE", False)),
          wmClass(XInternAtom(display, "WM_CLASS", False)),
          type(XInternAtom(display, "_NET_WM_WINDOW_TYPE", False)),
          normal(XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False)),
          dialog(XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False)) {}
    Atom pid;
    Atom wmState;
    Atom wmClass;
    Atom type;
    Atom normal;
    Atom dialog;
};

// Window managers put a frame or two around each client window, which carries WM_STATE.
constexpr int kFrameDepth = 3;

// Searches depth first among viewable children, testing each before going into it. A depth of 3
// reaches children, grandchildren and great-grandchildren; a hidden child is skipped with all that
// is inside it.
std::optional<Window> clientInside(Display* display, Window frame, Atom wmState, int depth) {
    for (Window child : children(display, frame)) {
        if (!viewable(display, child))
            continue;
        if (hasProperty(display, child, wmState))
            return child;
        if (depth > 1) {
            if (auto found = clientInside(display, child, wmState, depth - 1))
                return found;
        }
    }
    return std::nullopt;
}

// The program's window that a child of the root stands for: the client in a manager's frame,
// or the child itself where no manager runs.
std::optional<Window> clientOf(Display* display, Window rootChild, const Atoms& atoms) {
    if (hasProperty(display, rootChild, atoms.wmState))
        return rootChild;
    if (auto client = clientInside(display, rootChild, atoms.wmState, kFrameDepth))
        return client;
    // Without a manager WM_STATE is not set, so a class name marks a program's window. It is asked
    // last, or a frame with a class of its own would be taken for the client.
    if (hasProperty(display, rootChild, atoms.wmClass))
        return rootChild;
    return std::nullopt;
}

X11Session::Role roleOf(Display* display, Window window, const Atoms& atoms) {
    Window owner = None;
    const bool transient = XGetTransientForHint(display, window, &owner) && owner != None;
    // The first type the program names is the one it means; the others are fall-backs.
    const std::vector<Atom> types = atomList(display, window, atoms.type);
    if (!types.empty() && types.front() == atoms.dialog)
        return X11Session::Role::Dialog;
    // A named type outweighs the transient hint: a first type that is neither dialog nor normal
    // gives Other even for a transient window. The hint decides between Dialog and Main when the
    // type is normal or not given.
    if (!types.empty() && types.front() != atoms.normal)
        return X11Session::Role::Other;
    return transient ? X11Session::Role::Dialog : X11Session::Role::Main;
}

}  // namespace

X11Session::X11Session() : display_(XOpenDisplay(nullptr)) {}

X11Session::~X11Session() {
    if (display_)
        XCloseDisplay(display_);
}

std::vector<X11Session::TopLevel> X11Session::topLevels() {
    std::vector<TopLevel> found;
    if (!display_)
        return found;
    ErrorTrap trap(display_);
    const Atoms atoms(display_);
    // XQueryTree lists children bottom first, so the result runs from the lowest window to the
    // topmost.
    for (Window child : children(display_, DefaultRootWindow(display_))) {
        if (!viewable(display_, child))
            continue;
        const auto client = clientOf(display_, child, atoms);
        if (!client)
            continue;
        found.push_back({*client, cardinalProperty(display_, *client, atoms.pid),
                         roleOf(display_, *client, atoms)});
    }
    // A window that vanished while it was looked at may have left a wrong answer.
    if (trap.failed())
        return {};
    return found;
}

std::optional<unsigned long> X11Session::focusedTopLevel() {
    if (!display_)
        return std::nullopt;
    ErrorTrap trap(display_);
    const Atoms atoms(display_);
    const Window root = DefaultRootWindow(display_);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    std::optional<Window> found;
    // Toolkits focus an inner window; the manager may focus its frame.
    for (Window w = focus; w != None && w != PointerRoot && w != root;) {
        if (hasProperty(display_, w, atoms.wmState)) {
            found = w;
            break;
        }
        const auto parent = parentOf(display_, w);
        if (!parent)
            break;
        // A child of the root without WM_STATE may be a frame, so the search turns round and looks
        // for the client inside it.
        if (*parent == root) {
            found = clientOf(display_, w, atoms);
            break;
        }
        w = *parent;
    }
    if (trap.failed())
        return std::nullopt;
    return found;
}

bool X11Session::activate(unsigned long window) {
    if (!display_)
        return false;
    ErrorTrap trap(display_);
    const Window root = DefaultRootWindow(display_);
    // Only-if-exists gives 0 when the server does not know the name, and then no manager has
    // announced itself by it.
    const Atom wmCheck = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
    bool managed = false;
    if (wmCheck != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        managed = XGetWindowProperty(display_, root, wmCheck, 0, 1, False, XA_WINDOW, &type,
                                     &format, &count, &after, &data) == Success &&
                  count == 1;
        if (data)
            XFree(data);
    }
    if (managed) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // from a pager: window managers honour it unconditionally
        event.xclient.data.l[1] = CurrentTime;
        // The manager holds the redirect on the root, so this mask brings the message to it; the
        // window itself is only named inside the event.
        XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XRaiseWindow(display_, window);
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    }
    // The check also sends the request off. True means that no X error came back, not that the
    // manager has done what it was asked.
    return !trap.failed();
}

}  // namespace qtdesk
