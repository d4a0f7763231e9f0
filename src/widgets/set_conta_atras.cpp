#include "set_conta_atras.h"

#include "appearance.h"
#include "core/texts.h"
#include "spin_field.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace texts = vorquel::texts;

namespace {

// Qt sizes the client area. The window is designed at 495 x 138 outside; with
// the classic sizeable frame (4 pixels a side, 19 for the caption) that leaves
// this much inside, and the controls are placed in client coordinates.
constexpr QSize kClientSize(487, 111);
constexpr QPoint kFirstFramePosition(478, 495);

}  // namespace

TFSetContaAtras::TFSetContaAtras(const vorquel::SpinSeparators& separators, QWidget* parent) : QDialog(parent) {
    setWindowTitle(UiText(texts::kEstablecerContaAtras));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFont(ProgramFont(11));
    setSizeGripEnabled(false);

    const auto field = [&](int left) {
        auto* spin = new SpinField(separators, this);
        spin->setGeometry(left, 24, 41, 21);
        return spin;
    };
    EHora = field(40);
    Emin = field(136);
    ESeg = field(245);
    ECent = field(362);

    // Each caption is its field's buddy: a screen reader names the field by it.
    const auto label = [&](const QString& text, int left, QWidget* field) {
        auto* caption = new QLabel(text, this);
        caption->move(left, 28);
        caption->adjustSize();
        caption->setBuddy(field);
        return caption;
    };
    Label1 = label(UiText(texts::kHoras), 8, EHora);
    Label2 = label(UiText(texts::kMinutos), 96, Emin);
    Label3 = label(UiText(texts::kSegundos), 192, ESeg);
    Label4 = label(UiText(texts::kCentesimas), 304, ECent);

    const auto button = [&](const QString& text, QStyle::StandardPixmap icon, int left) {
        auto* push = new QPushButton(text, this);
        SetStandardIconOnShow(push, icon);
        push->setGeometry(left, 72, 75, 25);
        push->setAutoDefault(true);
        return push;
    };
    BitBtn1 = button(UiText(texts::kOk), QStyle::SP_DialogOkButton, 240);
    BitBtn2 = button(UiText(texts::kCancelar), QStyle::SP_DialogCancelButton, 328);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(EHora, Emin);
    setTabOrder(Emin, ESeg);
    setTabOrder(ESeg, ECent);
    setTabOrder(ECent, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    // No layout: a resized window keeps every control where it is.
    resize(kClientSize);
    // Moved before it is first shown, the window places its frame there; after
    // that it keeps wherever the user leaves it.
    move(kFirstFramePosition);

    // The first opening starts in the hours with its text selected (a dialog
    // that shows gives its focus field the focus as a Tab would, and a spin box
    // selects its text on a Tab); later ones return to whatever control had the
    // focus when the dialog closed.
    EHora->setFocus();
}

int TFSetContaAtras::ShowModal() { return exec() == QDialog::Accepted ? 1 : 2; }
