#pragma once

#include <QStyle>

class QAbstractButton;

// Gives `button` the style's standard `icon` just before the button is first
// shown. The standard icons come from the desktop's icon theme, whose first
// look-up is a good part of the start-up; the dialogs' buttons need theirs only
// when a dialog opens.
void SetStandardIconOnShow(QAbstractButton* button, QStyle::StandardPixmap icon);
