// The vehicle list's six status icons, one per car-status code ("0" not in service ... "5" sold).
#pragma once

#include <QPixmap>

// The icon of a status code 0 to 5; another code gets the icon of "1" (in service).
QPixmap CarStatusIcon(int status);
