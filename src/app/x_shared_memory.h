#pragma once

// Keeps Qt's X11 window system from sending repaints through X's shared memory,
// from this object's making until Restore(). Each tick repaints a few small cells
// in the same place, and before painting over a place it sent through shared
// memory Qt waits for the X server to have read it: a round trip and a second
// wake-up on every tick. Sent over the connection, those few pixels cost less.
// Qt decides when the application object opens the display, so this only needs to
// live that long; taken back, programs started from here choose for themselves.
// A user's own setting of the variable is left alone.
class XSharedMemoryAside {
public:
    XSharedMemoryAside();
    ~XSharedMemoryAside() { Restore(); }
    void Restore();

    XSharedMemoryAside(const XSharedMemoryAside&) = delete;
    XSharedMemoryAside& operator=(const XSharedMemoryAside&) = delete;

    static constexpr char kVariable[] = "QT_XCB_NO_MITSHM";

private:
    bool set_ = false;
};
