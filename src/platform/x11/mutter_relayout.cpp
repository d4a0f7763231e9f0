#include "mutter_relayout.h"

#include "x_window_manager.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using namespace std::chrono_literals;

// A visual with an alpha channel on the screen whose root is ROOT, so that a
// window can be wholly transparent; zero where the screen has none.
xcb_visualid_t TransparentVisual(xcb_connection_t* connection, xcb_window_t root) {
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem != 0;
         xcb_screen_next(&screens)) {
        if (screens.data->root != root) continue;
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem != 0; xcb_depth_next(&depths)) {
            if (depths.data->depth != 32) continue;
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem != 0;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) return visuals.data->visual_id;
        }
    }
    return 0;
}

}  // namespace

// The transparent window and its showings, one per main window. It stands on
// screen, over the main window's corner: one wholly off screen was seen not to
// make Mutter lay its scene out again. Being transparent, it gets no shadow.
class RelayoutWindow : public QObject {
    Q_OBJECT

public:
    RelayoutWindow(QWidget* window, xcb_connection_t* connection, xcb_window_t root, xcb_visualid_t visual)
        : QObject(window), connection_(connection), window_(xcb_generate_id(connection)) {
        const xcb_colormap_t colormap = xcb_generate_id(connection_);
        xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_NONE, colormap, root, visual);
        // In the order of their masks: clear background and border, no frame.
        const std::array<uint32_t, 4> values = {0, 0, 1, colormap};
        xcb_create_window(connection_, 32, window_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_COLORMAP,
                          values.data());
        xcb_free_colormap(connection_, colormap);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &RelayoutWindow::Step);
    }
    ~RelayoutWindow() override {
        if (XConnection() == connection_) {
            xcb_destroy_window(connection_, window_);
            xcb_flush(connection_);
        }
    }

    // Starts the showings anew over the point PLACE of the root; each showing
    // and each hiding is a layout.
    void Start(QPoint place) {
        const std::array<int32_t, 2> values = {place.x(), place.y()};
        xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
        step_ = 0;
        if (shown_) Toggle();
        timer_.start(kSteps[0]);
    }

private:
    // Mutter lays its scene out within a frame or two of a change; the later
    // steps are for a machine too busy to let it.
    static constexpr std::array kSteps = {150ms, 350ms, 1000ms, 1500ms};

    void Step() {
        Toggle();
        if (++step_ < kSteps.size()) timer_.start(kSteps[step_]);
    }

    void Toggle() {
        shown_ = !shown_;
        if (shown_)
            xcb_map_window(connection_, window_);
        else
            xcb_unmap_window(connection_, window_);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    QTimer timer_;
    std::size_t step_ = 0;
    bool shown_ = false;
};

MutterRelayout::MutterRelayout() = default;
MutterRelayout::~MutterRelayout() = default;

void MutterRelayout::AfterFrameChange(QWidget* window) {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr || window->windowHandle() == nullptr) return;
    const XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(
        connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window->winId())), nullptr));
    if (tree == nullptr) return;
    const QString manager = XWindowManagerName(connection, tree->root);
    if (manager != u"Mutter" && manager != u"GNOME Shell") return;
    if (relayout_ == nullptr || relayout_->parent() != window) {
        const xcb_visualid_t visual = TransparentVisual(connection, tree->root);
        if (visual == 0) return;
        relayout_ = new RelayoutWindow(window, connection, tree->root, visual);
    }
    // The main window's corner, or the nearest point of its screen, in the X
    // server's pixels.
    QPoint corner = window->mapToGlobal(QPoint(0, 0));
    if (const QScreen* screen = window->screen()) {
        const QRect shown = screen->geometry();
        corner = QPoint(std::clamp(corner.x(), shown.left(), shown.right()),
                        std::clamp(corner.y(), shown.top(), shown.bottom()));
    }
    relayout_->Start(corner * window->devicePixelRatio());
}

#include "mutter_relayout.moc"
