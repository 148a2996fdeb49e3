/*
 * Reads the windows of an X display directly from the server over xcb, and can close one or take a
 * picture of the screen. connect() must succeed first, as it sets the connection, root window and
 * screen size that the other methods share. windows() walks the root's children, uses client() to
 * get from a frame to the program's own window, and adds its pid and title. Replies come from
 * malloc, so each is freed here, and a null reply, as for a window that has just gone, counts as
 * nothing found.
 */
#include "tests/stress/screen.h"
#include "tests/support/xdisplay.h"

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

Screen::~Screen() {
    // xcb_connect() returns an object even when it fails, and that too has to be released here;
    // null means connect() was never called.
    if (c_)
        xcb_disconnect(c_);
}

bool Screen::connect(const QString& display) {
    int number = 0;
    c_ = xcb_connect(display.toLocal8Bit().constData(), &number);
    if (xcb_connection_has_error(c_))
        return false;
    const xcb_setup_t* setup = xcb_get_setup(c_);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // The display name may choose a screen: ":5.1" sets number to 1, so the loop moves on once
    // from the first.
    for (int i = 0; i < number && it.rem; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
    screen_ = QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);
    return true;
}

unsigned Screen::atom(const char* name) {
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
    // if the request itself fails.
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
    const unsigned a = r ? unsigned(r->atom) : unsigned(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

qint64 Screen::pid(unsigned window) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
    qint64 p = 0;
    // The property is one 32-bit number, hence 4 bytes; if it is absent the result is 0, which
    // client() takes as "not a program's window".
    if (r && xcb_get_property_value_length(r) == 4)
        p = *static_cast<const uint32_t*>(xcb_get_property_value(r));
    std::free(r);
    return p;
}

QString Screen::title(unsigned window) {
    for (const auto& [name, type] :
         {std::pair{"_NET_WM_NAME", "UTF8_STRING"}, std::pair{"WM_NAME", "STRING"}}) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, atom(name), atom(type), 0, 1024), nullptr);
        QString t;
        if (r && xcb_get_property_value_length(r) > 0)
            t = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                  xcb_get_property_value_length(r));
        std::free(r);
        if (!t.isEmpty())
            return t;
    }
    return QString();
}

// The program's own window in one the window manager framed (itself without one).
unsigned Screen::client(unsigned window, int depth) {
    if (pid(window) > 0)
        return window;
    if (depth == 0)
        return 0;
    // Searches depth first and stops at the first window with a pid. Called with depth 3, it looks
    // at the window itself and up to three levels below.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr);
    unsigned found = 0;
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            found = client(children[i], depth - 1);
    }
    std::free(tree);
    return found;
}

std::vector<ShownWindow> Screen::windows() {
    std::vector<ShownWindow> shown;
    if (!c_)
        return shown;
    // The server lists children from the bottom of the stack up, which gives the result its order.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
    if (!tree)
        return shown;
    const xcb_window_t* top = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, top[i]), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        const bool popup = a && a->override_redirect;
        std::free(a);
        if (!viewable)
            continue;
        const unsigned w = client(top[i], 3);
        if (!w)
            continue;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        // Geometry is relative to the parent, which may be a frame, so only the size is taken from
        // it. A client at 1,20 in a frame at 100,50 is translated to 101,70 on the screen.
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr);
        if (g && at) {
            const QRect r(at->dst_x, at->dst_y, g->width, g->height);
            // A window off the screen or of a few pixels (one that only holds the keyboard
            // while windows change) is no one's to click.
            if (r.width() > 4 && r.height() > 4 && screen_.intersects(r))
                shown.push_back({w, pid(w), title(w), r, popup});
        }
        std::free(g);
        std::free(at);
    }
    std::free(tree);
    return shown;
}

// The leading :: selects the free function; without it the name would find this method again.
void Screen::askToClose(unsigned window) {
    ::askToClose(c_, window);
}

bool Screen::grab(const QString& file) {
    if (!c_)
        return false;
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, 0, uint16_t(screen_.width()),
                      uint16_t(screen_.height()), ~0u),
        nullptr);
    if (!r)
        return false;
    // A 24-bit screen's pixels are 32 bits each, as Qt's RGB32 has them.
    const QImage image(xcb_get_image_data(r), screen_.width(), screen_.height(),
                       QImage::Format_RGB32);
    // The length is checked before the pixels are read: 800 by 600 needs 1,920,000 bytes, and a
    // screen with 16 bits per pixel delivers half of that and gives false.
    const bool saved = xcb_get_image_data_length(r) >= screen_.width() * screen_.height() * 4 &&
                       image.save(file, "PNG");
    // Freed only after saving, because the QImage uses the reply's memory without copying it.
    std::free(r);
    return saved;
}
