#pragma once

#include "when_modal.h"

#include <functional>

namespace vorquel::testing_support {

// Runs a dialog of ours modally through its ShowModal, doing `inside` once it is
// open. A dialog that the action left open is closed, and the result is then -1.
template <typename Dialog>
int RunModal(Dialog& dialog, const std::function<void()>& inside) {
    bool leftOpen = false;
    WhenModal<Dialog>([&](Dialog* open) {
        if (open != &dialog) return;
        inside();
        leftOpen = dialog.isVisible();
    });
    const int result = dialog.ShowModal();
    return leftOpen ? -1 : result;
}

}  // namespace vorquel::testing_support
