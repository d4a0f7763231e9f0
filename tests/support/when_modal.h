#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>
#include <type_traits>

namespace vorquel::testing_support {

// Once a modal box of type Box is open and active (looked for every 10 ms, for
// at most 10 s), runs `take` on it, then closes whatever `take` left open: with
// `key` where one is given, else (or if the key left it open) as Escape would.
//
// The box opens inside something the test has called, which returns only once
// the box is closed. So `take` reads what is to be checked, or acts on the box,
// and never asserts: the test compares after that call, so that a failing
// check fails the test instead of leaving the box open and the test waiting.
template <typename Box = QWidget>
void WhenModal(std::function<void(std::type_identity_t<Box>*)> take, std::optional<Qt::Key> key = std::nullopt,
               int triesLeft = 1000) {
    QTimer::singleShot(10, qApp, [take = std::move(take), key, triesLeft]() mutable {
        QPointer<Box> box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (triesLeft > 0) {
                WhenModal<Box>(std::move(take), key, triesLeft - 1);
            } else {
                QFAIL("no modal box opened");
            }
            return;
        }
        // Activation reaches the box through the event queue, and keys go to the active window.
        if (QTest::qWaitForWindowActive(box)) take(box);
        if (box != nullptr && box->isVisible() && key) QTest::keyClick(box, *key);
        if (box != nullptr && box->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(box.data())) {
                dialog->reject();
            } else {
                box->close();
            }
        }
    });
}

}  // namespace vorquel::testing_support
