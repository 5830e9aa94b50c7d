// The openers by which fleet's lower rooms reach the vehicle record above them. The shell installs
// them once at start; a test program that opens the record from such a list installs them too.
#pragma once

void InstallFleetOpeners();
