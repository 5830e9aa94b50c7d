// Qt's own texts (standard buttons of message boxes, file and folder dialogs) in Korean.
#pragma once

// Installs Qt's Korean translations into the running application once; false when they are
// not installed on this machine (the texts then stay English).
bool LoadQtTranslations();
