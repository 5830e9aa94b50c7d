// What a save or a delete of one record came to. A statement that touched no row (the record was
// deleted at another workstation meanwhile) is a failure of its own, never a success.
#pragma once

#include <QString>

enum class WriteResult {
    Done,
    Failed, // the database layer has reported the error
    Gone,   // no row matched the key
    InUse,  // a delete refused because other records still name the row
    Changed, // the row was written elsewhere since it was loaded; nothing written
};

// Tells the user that the record is no longer there, in a box titled `title`.
void ShowRecordGone(const QString& title);
