/*
 * Reads two installed text files into maps and compares them with what it builds from kCommands
 * and kStatusFields. Whole maps are compared, so an entry that only one side has fails just as a
 * differing one does: a new command or status field also needs its entry in the XML, and a
 * launcher command its action in the desktop entry. The two tests share no state. The file paths
 * and the interface's name are given as VORQUEL_ macros.
 */
#include <QtTest>

#include "core/remote.h"
#include "core/remote_commands.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

// The introspection XML and the desktop entry, as installed, against the
// tables they describe: every command's method with its arguments, every
// status field's property, and the desktop entry's actions. Their texts are
// written by hand; what they name is the tables'.
class BusInterfaceTest : public QObject {
    Q_OBJECT

private slots:
    void introspectionHasTheTablesMethodsAndProperties() {
        QFile file(QStringLiteral(VORQUEL_INTERFACE_XML));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QMap<QString, QString> methods;     // name → the in-arguments' signature
        QMap<QString, QString> properties;  // name → type, access
        QXmlStreamReader xml(&file);
        QString interface;
        QString method;
        while (!xml.atEnd()) {
            xml.readNext();
            const auto attribute = [&xml](const char* key) {
                return xml.attributes().value(QLatin1String(key)).toString();
            };
            const QString name = attribute("name");
            // Clearing the names at the end tags keeps a later element from being counted under an
            // interface or method already closed.
            if (xml.isEndElement() && xml.name() == u"interface") interface.clear();
            if (xml.isEndElement() && xml.name() == u"method") method.clear();
            if (!xml.isStartElement()) continue;
            if (xml.name() == u"interface") interface = name;
            if (interface != QStringLiteral(VORQUEL_APP_ID)) continue;
            if (xml.name() == u"method") {
                method = name;
                // Entered with an empty signature at once, so that a method without in-arguments
                // is still in the map.
                methods.insert(method, QString());
            } else if (xml.name() == u"arg" && attribute("direction") == u"in") {
                // Types join in document order: in-arguments of type s and then u give "su". An
                // argument counts only where its direction is written out as in.
                methods[method] += attribute("type");
            } else if (xml.name() == u"property") {
                properties.insert(name, attribute("type") + u' ' + attribute("access"));
            }
        }
        // The loop also ends at malformed XML, with the maps filled only up to there, so the error
        // is checked before they are compared.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

        QMap<QString, QString> commands;
        for (const vorquel::remote::Command& command : vorquel::remote::kCommands)
            commands.insert(QString::fromUtf8(command.method),
                            QString::fromUtf8(vorquel::remote::BusSignature(command)));
        QCOMPARE(methods, commands);
        QMap<QString, QString> fields;
        for (const vorquel::remote::StatusField& field : vorquel::remote::kStatusFields)
            fields.insert(QString::fromUtf8(field.property),
                          QString::fromUtf8(vorquel::remote::BusType(field)) + u" read"_s);
        // The expected text is type and access, as in "b read": a property declared readwrite
        // fails.
        QCOMPARE(properties, fields);
    }

    void desktopEntryOffersTheLaunchersActions() {
        QFile file(QStringLiteral(VORQUEL_DESKTOP_ENTRY));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
        QMap<QString, QMap<QString, QString>> groups;
        QString group;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(u'[')) {
                // Drops both brackets: "[Desktop Entry]" has 15 characters, and the 13 from index
                // 1 are "Desktop Entry".
                group = line.mid(1, line.size() - 2);
            } else if (const qsizetype equals = line.indexOf(u'='); equals > 0) {
                // Splits at the first equals sign, so a value may hold more of them.
                groups[group].insert(line.left(equals), line.mid(equals + 1));
            }
        }
        // The list may end in a semicolon: "a;b;" gives two actions, not a third, empty one.
        const QStringList listed = groups.value(u"Desktop Entry"_s).value(u"Actions"_s).split(u';', Qt::SkipEmptyParts);

        QStringList launchers;
        for (const vorquel::remote::Command& command : vorquel::remote::kCommands) {
            if (!command.launcher) continue;
            const QString action = QString::fromUtf8(command.action);
            launchers << action;
            QString exec = u"vorquel --"_s + QString::fromUtf8(command.option.name);
            if (command.takes == vorquel::remote::Takes::ModeName)
                exec += u' ' + QString::fromUtf8(vorquel::remote::ModeName(command.mode));
            // A missing group gives an empty map, so its action fails at the Exec comparison.
            const QMap<QString, QString> entry = groups.value(u"Desktop Action "_s + action);
            QCOMPARE(entry.value(u"Exec"_s), exec);
            QVERIFY2(!entry.value(u"Name"_s).isEmpty(), qPrintable(action));
        }
        // Lists compare in order: Actions must follow the order of the launcher commands in
        // kCommands.
        QCOMPARE(listed, launchers);
        // No action of the entry's own beyond those it lists.
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            if (it.key().startsWith(u"Desktop Action "_s))
                QVERIFY2(listed.contains(it.key().mid(15)), qPrintable(it.key()));
    }
};

QTEST_APPLESS_MAIN(BusInterfaceTest)
#include "bus_interface_test.moc"
