#include "decoration.h"

#include <QWidget>
#include <QWindow>

#ifdef VORQUEL_WAYLAND_DECORATION
#include "xdg-decoration-unstable-v1-client-protocol.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QEvent>
#include <QGuiApplication>

#include <cstring>

namespace {

// The compositor's decoration manager, bound on a queue of our own so that Qt's
// event thread never runs our listeners; null where the compositor has none.
class DecorationManager {
public:
    static DecorationManager& Instance() {
        static DecorationManager manager;
        return manager;
    }

    zxdg_decoration_manager_v1* manager() const { return manager_; }

private:
    DecorationManager() {
        auto* native = QGuiApplication::platformNativeInterface();
        auto* display =
            native != nullptr ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
        if (display == nullptr) return;
        queue_ = wl_display_create_queue(display);
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
        wl_registry* registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        static const wl_registry_listener listener = {&Global, &GlobalRemove};
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip_queue(display, queue_);
    }

    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
        auto* self = static_cast<DecorationManager*>(data);
        if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) != 0 || self->manager_ != nullptr) return;
        self->manager_ = static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
    }
    static void GlobalRemove(void*, wl_registry*, uint32_t) {}

    wl_event_queue* queue_ = nullptr;
    zxdg_decoration_manager_v1* manager_ = nullptr;
};

}  // namespace

// The client-side decoration object of one frameless window. It goes before the
// window's toplevel does (a close hides the window, and hiding ends the toplevel
// on Wayland): a decoration that outlives its toplevel is a protocol error.
class NoDecoration : public QObject {
public:
    explicit NoDecoration(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    ~NoDecoration() override { Drop(); }

    void Ask(QWindow* window) {
        auto* manager = DecorationManager::Instance().manager();
        if (manager == nullptr || decoration_ != nullptr) return;
        auto* toplevel = static_cast<xdg_toplevel*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel", window));
        if (toplevel == nullptr) return;
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(manager, toplevel);
        zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }

    void Drop() {
        if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
        decoration_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) Drop();
        return QObject::eventFilter(watched, event);
    }

private:
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
};

WaylandDecoration::WaylandDecoration() = default;
WaylandDecoration::~WaylandDecoration() = default;

void WaylandDecoration::AfterFrameChange(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    if (window == nullptr) return;
    // A decoration object must come before the toplevel's first buffer, and ours
    // must be gone before Qt makes its own: both want a toplevel made anew.
    if (keeper_ == nullptr || keeper_->parent() != widget) keeper_ = new NoDecoration(widget);
    keeper_->Drop();
    const bool shown = widget->isVisible();
    widget->hide();
    window->destroy();
    if (!shown) return;
    widget->show();
    if (widget->windowFlags().testFlag(Qt::FramelessWindowHint)) keeper_->Ask(window);
}

#else

class NoDecoration : public QObject {};

WaylandDecoration::WaylandDecoration() = default;
WaylandDecoration::~WaylandDecoration() = default;

void WaylandDecoration::AfterFrameChange(QWidget* widget) {
    if (widget->windowHandle() == nullptr) return;
    if (widget->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    const bool shown = widget->isVisible();
    widget->hide();
    widget->windowHandle()->destroy();
    if (shown) widget->show();
}

#endif
