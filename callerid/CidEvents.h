// How the caller-ID server's parts report and hand calls on without knowing the window: the event
// list of Morrab's window is one EventWriter, a recorder in the tests another.
#pragma once

#include <QString>

#include <functional>

enum class CidEventPicture : int { Info = 1, Failure = 2, Done = 3 };

// One line of the server's event list: the message (without the time prefix) and its picture.
using CidEventWriter = std::function<void(const QString& message, CidEventPicture picture)>;

// A complete device frame: the line number and the trimmed caller number ("?" when withheld).
using CidCallSink = std::function<void(qint16 line, const QString& number)>;
