/*
 * Saves Qt's library paths before emptying them; the destructor sets them back.
 */
#include "plugins_set_aside.h"

#include <QCoreApplication>

PluginsSetAside::PluginsSetAside() : paths_(QCoreApplication::libraryPaths()) { QCoreApplication::setLibraryPaths({}); }

PluginsSetAside::~PluginsSetAside() { QCoreApplication::setLibraryPaths(paths_); }
