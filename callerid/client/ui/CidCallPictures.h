// The client's own pictures: the call states of its list (16 x 16) and its popup's icons.
#pragma once

#include "callerid/client/CidClientData.h"

#include <QPixmap>

QPixmap CidCallPixmap(CidCallPicture picture);
// The popup's large icon (32 x 32), its close button and the small marks of its two lines (16 x 16).
QPixmap CidPopupIcon();
QPixmap CidPopupClose();
QPixmap CidPopupMark(bool lineMark);
