#pragma once

#include <QStringList>

// While one lives, Qt finds no plugins. A PNG read then goes straight to Qt's
// own reader: with the plugins in sight, Qt loads every image format plugin
// (and the SVG library behind one) to ask each whether it knows the file.
// Plugin kinds that Qt first looks for meanwhile are found once it ends, so the
// application's style must already exist.
class PluginsSetAside {
public:
    PluginsSetAside();
    ~PluginsSetAside();

    PluginsSetAside(const PluginsSetAside&) = delete;
    PluginsSetAside& operator=(const PluginsSetAside&) = delete;

private:
    QStringList paths_;
};
