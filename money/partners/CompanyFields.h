// The boxes of the partner card's record tab (txtUpdate_0 to _39, no 8 and no 35): caption, the
// Company column each holds, its byte limit, what typing may do in it and where Enter goes. The
// card, its load and the value forming of its insert and update all read this one table.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

enum class CorpBoxKind {
    Text,    // free text within its limit
    Digits,  // "-", ".", "/" and digits only
    Phone,   // digits, grouped as a telephone number
    BizNo,   // digits, grouped as a business registration number (mode "3")
    JuminNo, // digits, grouped as a resident registration number (mode "2")
    Date,    // read-only, set through the calendar
    Memo,    // several lines
    Fixed,   // read-only, no column (the number, the type name, the trade sums)
};

struct CorpBox {
    int index;
    const char* caption;
    const char* column; // nullptr: no column of its own
    int bytes;          // 0: no limit while typing
    CorpBoxKind kind;
    int enterTo; // the box Enter moves to; -1: the card decides (a picker, a drop-down, none)
};

const QList<CorpBox>& CorpBoxes();
const CorpBox* CorpBoxAt(int index);

// The card's input as the save writes it: the text of each box by index, the type's code (the
// type box's tag) and the three drop-downs.
struct CompanyInput {
    QString texts[40];
    QString typeTag;
    int statusIndex = 1; // CbStatus: 0 "거래중지", 1 "거래중"
    int levelIndex = 0;  // CbLevel: 0 none, 1 to 9 the grade
    QVariant agentCd;    // the branch of the row (Null: the head office)
};

// A text as stored: trimmed, an empty one Null.
QVariant CorpText(const QString& text);
// The type as stored: Null without a type name, the tag's number, 0 for a name typed without a pick.
QVariant CorpTypeValue(const QString& typeName, const QString& tag);
// The grade as stored: Null for index 0, else "1" to "9".
QVariant CorpLevelValue(int levelIndex);
// The grade index a stored UserFiled4 selects: its number when it is one from 1 to 9, else 0.
int CorpLevelIndex(const QString& stored);
// The branch a new partner gets: the user's, Null for the head office (0).
QVariant CorpNewAgent(int sessionAgentCd);

// The columns that the insert and the update both set from the input, in their order, and their
// values (the branch: the user's on an insert, the one chosen on the card on an update).
QStringList CompanyCardColumns();
QVariantList CompanyCardValues(const CompanyInput& in);
