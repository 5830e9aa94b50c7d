// The car-condition picture of the printed contract: the marks, the fuel tick, the fuel bar and the
// odometer at dispatch drawn offscreen onto the print drawing and saved as a PNG in Temp. No window
// appears and the busy flag is left as the print set it.
#pragma once

#include <QString>

class dlgPrintContractCarImg {
public:
    // Draws and saves the picture of the rental; a key of 0 draws nothing. Reads on gConn when the
    // caller holds it open, otherwise on a connection of its own. A picture that cannot be saved is
    // reported and left out: the caller finds no file.
    static void SetCarImg(int nrOrderID, int nrCarID);
    // Where the picture of a rental goes: Temp in the settings folder, "<key>.png".
    static QString PicturePath(int nrOrderID);
};
