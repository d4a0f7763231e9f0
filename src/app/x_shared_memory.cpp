/*
 * Sets an environment variable until Restore(), which removes it only if this object set it.
 */
#include "x_shared_memory.h"

#include <QByteArray>
#include <QtGlobal>

XSharedMemoryAside::XSharedMemoryAside() {
    if (qEnvironmentVariableIsSet(kVariable)) return;
    set_ = qputenv(kVariable, "1");
}

void XSharedMemoryAside::Restore() {
    if (set_) qunsetenv(kVariable);
    set_ = false;
}
