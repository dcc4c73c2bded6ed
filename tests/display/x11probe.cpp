// What a test of the real display asks the X server and cannot ask xdotool: whether the pointer's cursor
// is blank where it stands, and a window manager's close (WM_DELETE_WINDOW) sent to a window.
//   x11probe cursor-blank      exit 0 when the current cursor has no visible pixel
//   x11probe close WINDOW      asks the window to close as a window manager's close button does
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int cursorBlank(Display* display) {
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) return 2;
    int visible = 0;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        if ((cursor->pixels[i] >> 24) & 0xff) ++visible;
    std::printf("cursor %dx%d, %d visible pixels\n", cursor->width, cursor->height, visible);
    XFree(cursor);
    return visible == 0 ? 0 : 1;
}

int closeWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    int status = 2;
    if (argc == 2 && std::strcmp(argv[1], "cursor-blank") == 0) status = cursorBlank(display);
    else if (argc == 3 && std::strcmp(argv[1], "close") == 0) status = closeWindow(display, std::strtoul(argv[2], nullptr, 0));
    else std::fprintf(stderr, "usage: x11probe cursor-blank | close WINDOW\n");
    XCloseDisplay(display);
    return status;
}
