/*
 * Builds a standalone Qt test program; the closing moc include supplies PicturesTest's
 * meta-object.
 */
#include <QtTest>

class PicturesTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
