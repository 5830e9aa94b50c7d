// INI files of the workstation (ZodUdir.ini, PrintS.ini, CIDSetup.ini...): UTF-8 text of
// [sections] and key=value lines. Section and key names match without regard to case; a missing
// file, section or key reads as the empty text; a write keeps every other line of the file.
#pragma once

#include <QString>

QString GetIniValue(const QString& section, const QString& key, const QString& file);
// Creates the file, the section or the key as needed. Returns the empty text, as callers expect.
QString SetIniValue(const QString& section, const QString& key, const QString& value, const QString& file);
