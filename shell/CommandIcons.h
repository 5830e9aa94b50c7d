// The icon of each ribbon command, keyed by its command id (ImageManager1 of the ribbon):
// a coloured tile with a white pictogram, drawn at whatever size is asked.
#pragma once

#include <QIcon>
#include <QList>

// A null icon for an id that has none (drop-down entries).
QIcon CommandIcon(int id);
// Every id that has an icon.
QList<int> CommandIconIds();
