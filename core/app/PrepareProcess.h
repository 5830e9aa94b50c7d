// What a program that shows web pages needs before its application object exists.
#pragma once

// Run as root, the web views' sandbox is turned off for this process (Chromium ends a root process
// that keeps it at its first page) and the log (standard error) says so, naming `program`; true then.
bool PrepareProcess(const char* program = "Orvessa");
