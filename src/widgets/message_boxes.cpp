/*
 * Runs the program's modal boxes. The error and message boxes are made, run and deleted within one
 * call, while the ready box is made once as its owner's child and reused: Prepare does the slow
 * work ahead, and Show repeats it only for a new text.
 */
#include "message_boxes.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <memory>

namespace {

QMessageBox* MakeBox(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    auto* box = new QMessageBox(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner);
    box->setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorBox") : QStringLiteral("MessageBox"));
    return box;
}

void ShowBox(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    const std::unique_ptr<QMessageBox> box(MakeBox(owner, icon, text));
    box->exec();
}

}  // namespace

void ShowErrorBox(QWidget* owner, const QString& message) {
    ShowBox(owner, QMessageBox::Critical, message.endsWith(u'.') ? message : message + u'.');
}

void ShowMessageBox(QWidget* owner, const QString& text) { ShowBox(owner, QMessageBox::NoIcon, text); }

void ReadyMessageBox::Prepare(const QString& text) {
    if (box_ == nullptr) box_ = MakeBox(owner_, QMessageBox::NoIcon, text);
    // internalWinId() is 0 until a native window exists, so an unchanged text skips the work only
    // after createWinId() has run.
    if (box_->text() == text && box_->internalWinId() != 0) return;
    box_->setText(text);
    box_->ensurePolished();
    box_->adjustSize();
    box_->createWinId();
}

void ReadyMessageBox::Show(const QString& text) {
    Prepare(text);
    platform_.BeforeUnaskedBox(box_, owner_->window());
    box_->exec();
}
