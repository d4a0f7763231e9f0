/*
 * Remembers whether the variable was set here, so that Restore, even when called twice, removes
 * nothing else.
 */
#include "shared_memory_switch.h"

#include <QByteArray>
#include <QtGlobal>

SharedMemorySwitch::SharedMemorySwitch() {
    if (!qEnvironmentVariableIsSet(kVariable)) set_ = qputenv(kVariable, "1");
}

SharedMemorySwitch::~SharedMemorySwitch() { Restore(); }

void SharedMemorySwitch::Restore() {
    if (set_) qunsetenv(kVariable);
    set_ = false;
}
