/*
 * Both public functions go through one helper, which blocks until the user closes the box.
 */
#include "message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

void ShowBox(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner);
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorBox") : QStringLiteral("MessageBox"));
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* owner, const QString& message) {
    // "Disk full" gains a stop, "Disk full." stays as it is, and an empty message becomes a lone
    // stop.
    ShowBox(owner, QMessageBox::Critical, message.endsWith(u'.') ? message : message + u'.');
}

void ShowMessageBox(QWidget* owner, const QString& text) { ShowBox(owner, QMessageBox::NoIcon, text); }
