// Registers every built screen once: the features' (wiring/) and the main window's own. The main
// window calls it when it is created.
#pragma once

void RegisterScreens();
