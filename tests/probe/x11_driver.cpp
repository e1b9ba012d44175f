/*
 * Talks to the X server over one xcb connection opened at construction, keeping the root window
 * and size of the default screen. Each query sends a request, then blocks for its reply, and frees
 * the reply with free(). findWindow walks only the root's direct children and keeps the first
 * viewable one whose WM_NAME matches and is wider than one pixel. geometry reports positions in
 * root coordinates. requestGeometry and requestClose flush and wait for no answer. Only findWindow
 * checks the connection; the other calls assume isConnected() is true.
 */
#include "x11_driver.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

X11Driver::X11Driver()
{
    // xcb_connect writes the default screen number from DISPLAY here; the loop below steps the
    // roots iterator that many times to reach it.
    int screenIndex = 0;
    m_connection = xcb_connect(nullptr, &screenIndex);
    // A failed connection must still be disconnected to free it; leaving m_connection null makes
    // isConnected() false, with m_root 0 and m_screen empty.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenIndex; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    m_screen = QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);
}

X11Driver::~X11Driver()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

QRect X11Driver::screenGeometry() const { return m_screen; }

quint32 X11Driver::atom(const char *name) const
{
    auto cookie = xcb_intern_atom(m_connection, 0, std::strlen(name), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const quint32 value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

QString X11Driver::title(quint32 window) const
{
    // Asks for at most 256 four-byte units (1024 bytes) of WM_NAME, of any type, so a longer title
    // comes back cut; the bytes are read as UTF-8.
    auto cookie = xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    QString name;
    if (reply) {
        name = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return name;
}

std::optional<quint32> X11Driver::findWindow(const QString &wanted) const
{
    if (!m_connection)
        return std::nullopt;
    auto cookie = xcb_query_tree(m_connection, m_root);
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, cookie, nullptr);
    if (!tree)
        return std::nullopt;
    std::optional<quint32> found;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        auto attrCookie = xcb_get_window_attributes(m_connection, children[i]);
        xcb_get_window_attributes_reply_t *attrs = xcb_get_window_attributes_reply(m_connection, attrCookie, nullptr);
        // A child whose attributes cannot be read counts as not viewable and is skipped.
        const bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attrs);
        // A window with the right title but a width of one pixel or less is passed over, and the
        // search goes on.
        if (viewable && title(children[i]) == wanted && geometry(children[i]).width() > 1)
            found = children[i];
    }
    std::free(tree);
    return found;
}

QRect X11Driver::geometry(quint32 window) const
{
    auto cookie = xcb_get_geometry(m_connection, window);
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_connection, cookie, nullptr);
    if (!g)
        return {};
    // The reply's position is relative to the parent; the translation replaces it with root
    // coordinates, e.g. a child at (0,0) of a parent at (100,50) becomes (100,50). If translation
    // fails, the parent-relative position stays.
    QRect rect(g->x, g->y, g->width, g->height);
    std::free(g);
    auto tcookie = xcb_translate_coordinates(m_connection, window, m_root, 0, 0);
    if (xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(m_connection, tcookie, nullptr)) {
        rect.moveTo(t->dst_x, t->dst_y);
        std::free(t);
    }
    return rect;
}

void X11Driver::requestGeometry(quint32 window, const QRect &frame)
{
    const uint32_t values[] = {uint32_t(frame.x()), uint32_t(frame.y()), uint32_t(frame.width()), uint32_t(frame.height())};
    xcb_configure_window(m_connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(m_connection);
}

void X11Driver::requestClose(quint32 window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With propagation off and an empty event mask, the server delivers the message to the client
    // that created the window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
}

QImage X11Driver::grab(quint32 window) const
{
    const QRect g = geometry(window);
    if (g.isEmpty())
        return {};
    auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, g.width(), g.height(), ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    if (!reply)
        return {};
    QImage image;
    // Accepts only depth 24 or more with at least 4 bytes per pixel; the copy detaches the image
    // from the reply buffer before it is freed.
    if (reply->depth >= 24 && xcb_get_image_data_length(reply) >= g.width() * g.height() * 4)
        image = QImage(xcb_get_image_data(reply), g.width(), g.height(), QImage::Format_RGB32).copy();
    std::free(reply);
    return image;
}
