// The hourglass pointer for the whole screen, when there is a screen.
#pragma once

void ShowHourglass();
// Back to the default pointer, however many hourglasses were shown.
void RestorePointer();
