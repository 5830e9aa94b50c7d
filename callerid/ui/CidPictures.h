// The pictures both caller-ID programs show, drawn rather than shipped: the event list's three
// (information, failure, a step done; 19 x 17), the lamps and the tray icon.
#pragma once

#include "callerid/CidEvents.h"

#include <QIcon>
#include <QPixmap>

QPixmap CidEventPixmap(CidEventPicture picture);
QPixmap CidLampPixmap(bool on);
QIcon CidTrayIcon();
// A transparent pixmap to draw one on.
QPixmap CidCanvas(int w, int h);
