/*
 * Titles the dialog and reduces its modal result to two values.
 */
#include "about.h"

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Acerca de Vorquel")); }

int TFAbout::ShowModal() { return exec() == QDialog::Accepted ? 1 : 2; }
