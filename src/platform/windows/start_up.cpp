#include "start_up.h"

// Qt's Windows font database lists families, not every face, and asks the
// system for a face's files only when it is drawn: there is nothing to trim.
void DrawOnlyWith(const QList<QFont>&, const QString&) {}
