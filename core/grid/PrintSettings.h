// PrintS.ini, section "Margin": the page margins (centimetres, as typed) and six print options
// ("1" on, "0" off) that every grid preview applies. The print setup dialog is its only writer.
#pragma once

#include <QString>

struct SpreadPrintSettings;

struct PrintIniValues {
    QString margin[4]; // LEFT, RIGHT, TOP, BOTTOM
    QString setup[6];  // SETUP1 .. SETUP6
};

enum MarginSide { MarginLeft = 0, MarginRight = 1, MarginTop = 2, MarginBottom = 3 };

QString PrintIniFile();
extern const char* const kMarginKeys[4];
// "1.5", "1.5", "2.0", "1.5": what an empty margin takes.
extern const char* const kMarginDefaults[4];

PrintIniValues ReadPrintIni();
// Writes the ten keys in order, one at a time. Stops at the first key that cannot be written (the
// INI layer has reported it) and answers false; the keys before it stay written.
bool WritePrintIni(const PrintIniValues& values);

// A margin in centimetres: the text's number; the side's default when the text is empty or no number.
double MarginCm(const QString& text, int side);
// An option: on unless the text is a whole number 0. Missing or unreadable options are on, as the
// setup dialog shows them.
bool PrintOption(const QString& text);
// The file's margins and options on a grid; the orientation goes back to portrait.
void ApplyPrintIni(const PrintIniValues& values, SpreadPrintSettings& settings);
