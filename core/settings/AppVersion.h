// The running program's version as the records and the update check write it.
#pragma once

#include <QString>

// "major.minor.0.revision", e.g. 3.1.0.45.
QString AppVersionText();
