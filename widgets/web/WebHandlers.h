// The browser window of the logic's OpenIeWindow. A program that shows web pages installs it at
// start, beside InstallWidgetHandlers(); the others never load the web engine.
#pragma once

void InstallWebHandlers();
