// The features' screens by form name and the openers through which a screen opens another
// folder's screen. The main window's own screens (the login, the start page, the boards' pages)
// are the shell's; a test that wants the program's openers without a main window calls this alone.
#pragma once

// Registers them once; later calls do nothing.
void RegisterFeatureScreens();
