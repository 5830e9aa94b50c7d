// The longest search text a list looks for. A name or a number is never longer; a longer text (a
// page pasted by mistake) would only cost the server time in every condition that reads it, so the
// boxes take this many letters and the stores cut whatever reaches them past it.
#pragma once

#include <QString>

constexpr int kSearchTextMax = 100;

// The first kSearchTextMax letters of the text (a letter outside the basic plane is never split).
QString CutSearchText(const QString& text);

// What a list says when the text was cut ("검색어는 100자까지입니다. ...").
QString SearchTextCutNotice();
