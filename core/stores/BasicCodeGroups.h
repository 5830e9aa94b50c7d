// The twelve code groups of BasicCode with their captions, and the columns of other tables that
// store each group's codes.
#pragma once

#include <QList>
#include <QString>

// The delivered payment-with-points code: never created by the program, never deleted.
constexpr int kPointPaymentCd = 333;
// The exchange-cycle group, whose second value is a number typed with separators.
inline const QString kConsumableGroup = QStringLiteral("20");

struct BasicCodeGroup {
    QString type;     // "01" ... "55"
    QString name;     // caption of the group ("소 모 품" keeps its blanks)
    QString subtitle; // "거래처구분을 설정하여 주십시오.!"
    QString prompt;   // "거래처구분을 입력하여 주십시오."

    QString windowCaption() const { return QLatin1Char('[') + name + QStringLiteral("] 항목설정"); }
    bool isCycle() const { return type == kConsumableGroup; }
};

const QList<BasicCodeGroup>& BasicCodeGroups();
// Null for a type that is none of the twelve.
const BasicCodeGroup* FindBasicCodeGroup(const QString& type);

// A column that stores codes of one group, each as the whole number BasicCd. A code found in any
// column of its group cannot be deleted; `what` names the holder in the refusal message.
struct BasicCodeUse {
    QString type;
    QString table;
    QString column;
    QString what;
};

// Every table that stores codes adds its columns here, with the table itself.
const QList<BasicCodeUse>& BasicCodeUses();
QList<BasicCodeUse> BasicCodeUsesOf(const QString& type);
