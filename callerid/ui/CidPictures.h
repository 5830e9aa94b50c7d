// The pictures of the caller-ID programs, drawn rather than shipped: the event list's three
// (information, failure, a step done; 19 x 17), the lamps, the tray icon, the client's call states
// (16 x 16) and its popup's icons.
#pragma once

#include "callerid/CidClientData.h"
#include "callerid/CidEvents.h"

#include <QIcon>
#include <QPixmap>

QPixmap CidEventPixmap(CidEventPicture picture);
QPixmap CidLampPixmap(bool on);
QIcon CidTrayIcon();
QPixmap CidCallPixmap(CidCallPicture picture);
// The popup's large icon (32 x 32), its close button and the small marks of its two lines (16 x 16).
QPixmap CidPopupIcon();
QPixmap CidPopupClose();
QPixmap CidPopupMark(bool lineMark);
