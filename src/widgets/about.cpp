/*
 * Builds a small fixed-size modal dialog with a clickable logo and an OK button, and reports how
 * it was closed. The logo is a plain label, so the dialog filters its mouse events and puts clicks
 * together from press and release. The key handler takes the cancel key before QDialog sees it.
 */
#include "about.h"

#include "appearance.h"
#include "core/texts.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace {

// The maker's web page, fixed when the program is built.
const QString kHomePage = QStringLiteral(VORQUEL_HOME_PAGE);

}  // namespace

TFAbout::TFAbout(QWidget* parent) : QDialog(parent), centring_(new FirstShowCentring(this)) {
    setWindowTitle(UiText(vorquel::texts::kAcercaDeVorquel));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(ProgramFont(11));

    BitBtn1 = new QPushButton(UiText(vorquel::texts::kOk), this);
    // The icon is fetched when the button is first shown, not while the dialog is built.
    SetStandardIconOnShow(BitBtn1, QStyle::SP_DialogOkButton);
    BitBtn1->setGeometry(241, 3, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    Image1 = new QLabel(this);
    Image1->setPixmap(ProgramPicture(QStringLiteral(":/pictures/about.jpg"), devicePixelRatio()));
    // Sized in points, not pixels: a picture of 200 by 100 pixels at ratio 2 takes 100 by 50 here.
    Image1->setGeometry(QRect(QPoint(0, 2), Image1->pixmap().deviceIndependentSize().toSize()));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);

    setFixedSize(326, 100);
    BitBtn1->setFocus();
}

int TFAbout::ShowModal() {
    centring_->PlaceBeforeShow();
    // exec shows the dialog and blocks until it closes, so the placing has to come first. Anything
    // but acceptance gives 2.
    return exec() == QDialog::Accepted ? 1 : 2;
}

void TFAbout::Image1Click() { QDesktopServices::openUrl(QUrl(kHomePage)); }

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        // A click is a left press and release on the logo, as on a button.
        if (event->type() == QEvent::MouseButtonPress) {
            // A press of another button clears the flag, so its release cannot complete a click.
            logoPressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && logoPressed_) {
                logoPressed_ = false;
                // The label keeps the mouse while a button is down, so a release outside it
                // arrives here too; dragging off the logo before letting go calls the click off.
                if (Image1->rect().contains(mouse->position().toPoint())) Image1Click();
            }
        }
    }
    // The events are only watched: the label still gets them, unless the base class filters them.
    return QDialog::eventFilter(watched, event);
}

void TFAbout::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject and close on this key. Accepting it also keeps it from travelling on to
    // the parent.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
