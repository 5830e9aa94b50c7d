/*
 * Finds out from the server how an interrupted save ended, and words the outcome for the user.
 * AskCommitFate polls over gConn and reads each answer from gRs; the other functions touch no data
 * and only turn an outcome into a message box.
 */
#include "core/db/SaveOutcome.h"

#include "core/app/MsgBox.h"

#include <QThread>

namespace {

const QString kBreak2 = QStringLiteral("\r\n\r\n");

} // namespace

CommitFate AskCommitFate(const InDoubtCommit& commit) {
    if (!commit.isSet() || !gConn.isOpen())
        return CommitFate::Unknown;
    bool ended = false;
    // A commit that reached the server settles within moments once its session is gone.
    for (int attempt = 0; attempt < 60; ++attempt) {
        if (!OpenRs(QStringLiteral("SELECT pg_xact_status(CAST(? AS xid8)) AS Fate"), {commit.xid}))
            return CommitFate::Unknown;
        // PostgreSQL answers NULL for a transaction too old for its status to be kept.
        if (gRs.atEnd() || gRs.isNull(u"Fate"))
            return CommitFate::Unknown;
        const QString fate = gRs.text(u"Fate").trimmed();
        if (fate == u"committed")
            return CommitFate::Committed;
        if (fate == u"aborted")
            return CommitFate::RolledBack;
        // Runs once, after the first answer that is not final; later rounds only wait for the
        // ended session to roll back or finish.
        if (!ended) {
            // The process number alone could by now belong to another session, so the transaction
            // must match too. backend_xid is the short xid type, hence the second cast from xid8.
            if (!ExecSQL(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                        "WHERE pid = ? AND backend_xid = CAST(CAST(? AS xid8) AS xid)"),
                         {commit.backendPid, commit.xid}))
                return CommitFate::Unknown;
            ended = true;
        }
        QThread::msleep(50);
    }
    return CommitFate::Unknown;
}

void ShowSaveCutOff(const QString& title) {
    MsgBox(QStringLiteral("저장실패 : 저장하는 중에 서버와의 연결이 끊어져 저장하지 못했습니다.") + kBreak2 +
               QStringLiteral("입력하신 내용은 그대로 있습니다. 연결을 확인하신 후 다시 저장하여 주십시오."),
           MsgIcon::Critical, MsgButtons::Ok, title);
}

void ShowSaveInDoubt(CommitFate fate, const QString& title, const QString& stored) {
    const QString cut = QStringLiteral("저장확인 : 저장하는 중에 서버와의 연결이 끊어져 저장되었는지 알 수 없었습니다.");
    switch (fate) {
    case CommitFate::Committed:
        // `stored` follows after a space, and only when the caller gave one.
        MsgBox(cut + kBreak2 + QStringLiteral("서버에 다시 연결하여 확인하였습니다. 저장되어 있습니다.") +
                   (stored.isEmpty() ? QString() : QStringLiteral(" ") + stored),
               MsgIcon::Information, MsgButtons::Ok, title);
        return;
    case CommitFate::RolledBack:
        MsgBox(cut + kBreak2 +
                   QStringLiteral("서버에 다시 연결하여 확인하였습니다. 저장되지 않았습니다. 입력하신 내용은 그대로 "
                                  "있으니 다시 저장하여 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, title);
        return;
    case CommitFate::Unknown:
        MsgBox(QStringLiteral("저장확인 : 저장하는 중에 서버와의 연결이 끊어져 저장되었는지 알 수 없습니다.") + kBreak2 +
                   QStringLiteral("서버에 연결되면 다시 [저장]을 눌러 주십시오. 다시 저장하기 전에 먼저 서버에 "
                                  "저장된 내용을 확인하여 알려 드립니다."),
               MsgIcon::Critical, MsgButtons::Ok, title);
        return;
    }
}

bool AskReloadChanged(const QString& title) {
    return MsgBox(QStringLiteral("수정확인 : 이 창을 연 뒤에 다른 곳에서 이 자료를 수정하였습니다. 다른 곳에서 저장한 "
                                 "내용을 덮어쓰지 않도록 저장하지 않았습니다.") +
                      kBreak2 +
                      QStringLiteral("저장되어 있는 내용을 다시 불러오시겠습니까? (이 창에서 고친 내용은 저장되지 "
                                     "않습니다)"),
                  MsgIcon::Question, MsgButtons::YesNo, title) == MsgAnswer::Yes;
}
