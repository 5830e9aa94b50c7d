// Text in the Korean code page CP949 (iconv): the byte lengths that column sizes and fixed-width
// files count, and the conversion itself. A Hangul syllable takes two bytes, an ASCII character one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// A character that the code page lacks becomes "?", as the Windows conversion writes it.
QByteArray ToCp949(QStringView text);
int Cp949ByteLen(QStringView text);
// The text of CP949 bytes; none when they hold a sequence the code page does not know, a
// character cut short or a NUL.
std::optional<QString> FromCp949(QByteArrayView bytes);
