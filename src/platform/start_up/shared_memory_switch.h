#pragma once

// Qt's X11 window system kept from sending repaints through X's shared memory
// while one lives, or until Restore(). Each tick repaints a few small cells in
// the same place, and before painting over a place it sent through shared
// memory Qt waits for the X server to have read it: a round trip and a second
// wake-up on every tick. Qt decides when it opens the display, so the switch
// (an environment variable) is taken back once the display is open, and
// programs started later choose for themselves. A user's own setting of it is
// left alone.
class SharedMemorySwitch {
public:
    SharedMemorySwitch();
    ~SharedMemorySwitch();

    void Restore();

    SharedMemorySwitch(const SharedMemorySwitch&) = delete;
    SharedMemorySwitch& operator=(const SharedMemorySwitch&) = delete;

    static constexpr char kVariable[] = "QT_XCB_NO_MITSHM";

private:
    bool set_ = false;
};
