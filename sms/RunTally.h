// What a bulk run of either sender did, counted as it goes and said once at its end: the messages
// sent, those the service refused (by reason), those whose outcome is unknown, the rows left out
// for their number (by reason), those not sent because the run stopped, and why it stopped.
#pragma once

#include <QMap>
#include <QString>

struct RunTally {
    enum class Stop { None, User, Exhausted, Unreachable, Lost };
    int sent = 0;
    int unconfirmed = 0;
    int notSent = 0; // left when the run stopped
    QMap<QString, int> refused;  // the service's code and reason
    QMap<QString, int> excluded; // the number's fault
    Stop stop = Stop::None;
    QString stopWhy; // what the link said when it broke off

    int refusedCount() const;
    int excludedCount() const;
    void refuse(const QString& code, const QString& reason);
    void exclude(const QString& fault) { ++excluded[fault]; }
};

// The lines of the result box: "전송 3건", "실패 2건 (E1 거부 2건)", "결과 미확인 1건",
// "제외 1건 (번호가 짧음 1건)", "미전송 5건", and the reason of a stop.
QString RunTallyText(const RunTally& tally);
