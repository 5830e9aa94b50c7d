/*
 * Turns the boards' requests into SQL and the answers into WriteResult values. The board kind
 * picks table and key column in tableOf, and the statements are put together from these names
 * while the values travel as parameters. Reads through OpenRs leave their row in the shared gRs,
 * so its values must be taken out before the next read. A save enters at SaveBoardPost, which runs
 * the insert or the edit in one transaction; if the commit's answer is lost, its outcome carries
 * what SettleBoardSave needs to ask again. The remaining functions work on plain text and dates.
 */
#include "office/BoardStore.h"

#include "core/db/DBConnect.h"
#include "core/files/ServerPhoto.h"
#include "core/db/TypedNull.h"

#include <QLocale>
#include <QUrl>
#include <QUuid>

namespace {

// Table and column names cannot be passed as "?" parameters, so they are joined into the SQL from
// these literals.
struct BoardTable {
    const char* table;
    const char* key;
};

BoardTable tableOf(BoardKind kind) {
    return kind == BoardKind::Free ? BoardTable{"Board_Board1", "G_Key"} : BoardTable{"Board_Notice", "G_Id"};
}

QString table(BoardKind kind) {
    return QString::fromLatin1(tableOf(kind).table);
}

QString keyCol(BoardKind kind) {
    return QString::fromLatin1(tableOf(kind).key);
}

// The branch and writer names as the lists and the post panel show them.
const QString kBranchName = QStringLiteral(
    "CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT a.AgentNm FROM Agent a WHERE a.AgentCd = P.AgentCd) END");
// Only a NULL code reads "Master"; a code with no row in Admin gives NULL, because the inner
// SELECT finds nothing.
const QString kWriterName = QStringLiteral(
    "CASE WHEN P.AdminCd IS NULL THEN 'Master' ELSE (SELECT m.AdminNm FROM Admin m WHERE m.AdminCd = P.AdminCd) END");
// Who edited last: empty before an edit, "Master" for the built-in login.
const QString kEditorName = QStringLiteral(
    "CASE WHEN P.EditDt IS NULL THEN NULL WHEN P.EditAdminCd IS NULL THEN 'Master' "
    "ELSE (SELECT m.AdminNm FROM Admin m WHERE m.AdminCd = P.EditAdminCd) END");
const QString kRegDtText = QStringLiteral("to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS')");

// Text of nothing but blanks is stored as NULL, and other text without its outer blanks.
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

QVariant codeOrNull(int code) {
    return code == 0 ? NullInt() : QVariant(code);
}

// A day without a time casts to its midnight, which the half-open range of the list relies on.
QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// A statement whose RETURNING answers one row when it touched the row.
WriteResult touched(const QString& sql, const QVariantList& params) {
    // The rows come from the RETURNING clause alone: a statement without one would be reported as
    // Gone even after it changed a row.
    DbRecordset rows;
    if (!ExecSQL(sql, params, &rows))
        return WriteResult::Failed;
    return rows.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

} // namespace

// The end is tomorrow because it is excluded, which keeps all of today in. Month on 2023-03-31
// gives 2023-02-28 to 2023-04-01.
DayRange BoardPeriodRange(BoardPeriod period, const QDate& today) {
    const QDate tomorrow = today.addDays(1);
    switch (period) {
    case BoardPeriod::Week: return {today.addDays(-7), tomorrow};
    case BoardPeriod::Month: return {today.addMonths(-1), tomorrow};
    case BoardPeriod::Year: return {today.addYears(-1), tomorrow};
    case BoardPeriod::All: break;
    }
    return {QDate(1900, 1, 1), QDate(2100, 1, 1)};
}

// Builds the SELECT, then adds the conditions for text, days and branch. The grid finds its
// columns by position, so the order here must stay that of FreeCol and NoticeCol; the constant 0
// and the NULL columns hold places for which the table gives no value.
ListQuery BoardListQuery(BoardKind kind, const BoardFilter& f) {
    ListQuery q;
    const QString hours = QStringLiteral("dbo.orv_hours_since(P.RegDt, getdate())");
    if (kind == BoardKind::Free) {
        q.select = QStringLiteral("SELECT P.G_Key, P.G_Id, P.G_Step, P.G_Depth, ") + hours +
                   QStringLiteral(" AS rTime, 0 AS Zero, P.G_Key AS GSeq, NULL::varchar AS Mark, NULL::varchar AS Reply, "
                                  "P.Subject, ") +
                   kBranchName + QStringLiteral(" AS AgentNm, ") + kWriterName + QStringLiteral(" AS AdminNm, ") +
                   kRegDtText +
                   QStringLiteral(" AS RegDtText, P.ReadCnt, P.ServerFileNm, P.FileSize, P.FileNm, NULL::varchar AS FileIcon "
                                  "FROM Board_Board1 P");
        // Newest thread first, inside it by step; the key settles equal steps, so that the order
        // does not change between reads.
        q.order = QStringLiteral("P.G_Id DESC, P.G_Step, P.G_Key");
    } else {
        q.select = QStringLiteral("SELECT P.G_Id, ") + hours +
                   QStringLiteral(" AS rTime, P.G_Id AS GSeq, NULL::varchar AS Mark, P.Subject, ") + kBranchName +
                   QStringLiteral(" AS AgentNm, ") + kWriterName + QStringLiteral(" AS AdminNm, ") + kRegDtText +
                   QStringLiteral(" AS RegDtText, P.ReadCnt, P.ServerFileNm, P.FileSize, P.FileNm, NULL::varchar AS FileIcon "
                                  "FROM Board_Notice P");
        q.order = QStringLiteral("P.G_Id DESC");
    }
    // PostgreSQL text cannot hold a NUL character. The emptiness test comes after the cleaning, so
    // a box of blanks sets no condition.
    const QString text = ListQuery::withoutNul(f.text.trimmed());
    if (!text.isEmpty()) {
        // ESCAPE '': a backslash typed is a backslash; "%" and "_" stay wildcards.
        const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
        switch (f.field) {
        case BoardSearchField::SubjectOrContents:
            // The parentheses keep the OR together beside the other conditions, and the pattern is
            // passed twice, once for each "?".
            q.add(QStringLiteral("(P.Subject ILIKE ? ESCAPE '' OR P.Contents ILIKE ? ESCAPE '')"), {pattern, pattern});
            break;
        case BoardSearchField::Subject: q.add(QStringLiteral("P.Subject ILIKE ? ESCAPE ''"), {pattern}); break;
        case BoardSearchField::Contents: q.add(QStringLiteral("P.Contents ILIKE ? ESCAPE ''"), {pattern}); break;
        }
    }
    // All adds its fixed bounds like the other periods. A row with a NULL RegDt fails the
    // comparison under each of them.
    const DayRange days = BoardPeriodRange(f.period, f.today);
    q.add(QStringLiteral("P.RegDt >= CAST(? AS timestamp) AND P.RegDt < CAST(? AS timestamp)"),
          {dayText(days.from), dayText(days.to)});
    // A row with a NULL AgentCd matches no code, so a branch's list leaves out the posts shown
    // under 본사.
    if (f.agentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentCd});
    return q;
}

bool IsNewPost(const QString& hoursText) {
    bool ok = false;
    // "47" is new and "48" is not; an empty text fails the conversion and so counts as old.
    const int hours = hoursText.trimmed().toInt(&ok);
    return ok && hours < 48;
}

// Reads the row through gRs into a local post and copies it out at the end, so `out` keeps its
// former content on Failed and Gone. EditDt is read twice: to the second for display, and to the
// microsecond as the stamp UpdateBoardPost compares, since two edits can fall in one second.
WriteResult ReadBoardPost(BoardKind kind, int key, BoardPost* out) {
    const bool free = kind == BoardKind::Free;
    const QString sql =
        QStringLiteral("SELECT P.") + keyCol(kind) +
        (free ? QStringLiteral(" AS PostKey, P.G_Id, P.G_Step, P.G_Depth, ") : QStringLiteral(" AS PostKey, ")) +
        QStringLiteral("P.AdminCd, ") + kWriterName +
        QStringLiteral(" AS Writer, P.Subject, P.Email, P.Contents, P.ReadCnt, P.DownCnt, P.FileNm, P.FileSize, "
                       "P.IP_Addr, P.ServerFileNm, ") +
        kRegDtText +
        QStringLiteral(" AS RegDtText, to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDtText, "
                       "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS.US') AS EditStamp, ") +
        kEditorName + QStringLiteral(" AS Editor FROM ") + table(kind) +
        QStringLiteral(" P WHERE P.") + keyCol(kind) + QStringLiteral(" = ?");
    if (!OpenRs(sql, {key}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    BoardPost p;
    p.key = t(u"PostKey").toInt();
    // The notice statement does not select the thread columns, so for a notice these three stay 0.
    if (free) {
        p.threadId = t(u"G_Id").toInt();
        p.threadStep = t(u"G_Step").toInt();
        p.depth = t(u"G_Depth").toInt();
    }
    p.adminCd = t(u"AdminCd");
    p.writer = t(u"Writer");
    p.regDt = t(u"RegDtText");
    p.email = t(u"Email");
    p.subject = t(u"Subject");
    p.contents = t(u"Contents");
    p.readCnt = t(u"ReadCnt");
    p.downCnt = t(u"DownCnt");
    p.fileNm = t(u"FileNm");
    p.fileSize = t(u"FileSize");
    p.ipAddr = t(u"IP_Addr");
    p.serverFileNm = t(u"ServerFileNm");
    p.editDt = t(u"EditDtText");
    p.editStamp = t(u"EditStamp");
    p.editor = t(u"Editor");
    *out = p;
    return WriteResult::Done;
}

// The database does the adding, and EditDt is left alone, so an edit open at another desk still
// finds its stamp unchanged.
WriteResult RaiseReadCount(BoardKind kind, int key) {
    return touched(QStringLiteral("UPDATE ") + table(kind) + QStringLiteral(" SET ReadCnt = ReadCnt + 1 WHERE ") +
                       keyCol(kind) + QStringLiteral(" = ? RETURNING ") + keyCol(kind),
                   {key});
}

WriteResult RaiseDownCount(BoardKind kind, int key) {
    return touched(QStringLiteral("UPDATE ") + table(kind) + QStringLiteral(" SET DownCnt = DownCnt + 1 WHERE ") +
                       keyCol(kind) + QStringLiteral(" = ? RETURNING ") + keyCol(kind),
                   {key});
}

namespace {

// The order is that of the last nine "?" in both insert statements; a value moved here would land
// in another argument without an error where the types agree.
QVariantList valueParams(const BoardPostValues& v) {
    return {codeOrNull(v.agentCd),       codeOrNull(v.adminCd),        textOrNull(v.email),
            textOrNull(v.subject),       textOrNull(v.contents),       textOrNull(v.fileNm),
            textOrNull(v.fileSize),      textOrNull(v.ipAddr),         textOrNull(v.serverFileNm)};
}

} // namespace

QString NewBoardPostId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

WriteResult InsertBoardPost(BoardKind kind, const BoardPostValues& v, int threadId, int threadStep, int* newKey) {
    // An id made here is not handed back. A caller that may have to look for the post later must
    // set postId itself, as SaveBoardPost does.
    QVariantList params{v.postId.isEmpty() ? NewBoardPostId() : v.postId};
    QString sql;
    if (kind == BoardKind::Free) {
        sql = QStringLiteral(
            "SELECT dbo.orv_board_post_add(CAST(? AS uuid), CAST(? AS integer), CAST(? AS integer), "
            "?, ?, ?, ?, ?, ?, ?, ?, ?) AS k");
        // The thread's two values stand between the id and the nine values, so they must be added
        // before valueParams.
        params << threadId << threadStep;
    } else {
        sql = QStringLiteral("SELECT dbo.orv_notice_add(CAST(? AS uuid), ?, ?, ?, ?, ?, ?, ?, ?, ?) AS k");
    }
    params << valueParams(v);
    DbRecordset rows;
    // An insert that answers no row counts as Failed too, because there is no key to return.
    if (!ExecSQL(sql, params, &rows) || rows.recordCount() < 1)
        return WriteResult::Failed;
    rows.moveFirst();
    if (newKey)
        *newKey = rows.value(0).toInt();
    return WriteResult::Done;
}

// Looks the id up in the board's own table, so `kind` must be the one the post was saved under.
// `key` may be null when only the post's existence matters.
WriteResult FindBoardPostById(BoardKind kind, const QString& postId, int* key) {
    if (!OpenRs(QStringLiteral("SELECT ") + keyCol(kind) + QStringLiteral(" AS k FROM ") + table(kind) +
                    QStringLiteral(" WHERE PostUid = CAST(? AS uuid)"),
                {postId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    if (key)
        *key = gRs.value(u"k").toInt();
    return WriteResult::Done;
}

BoardSaveOutcome SaveBoardPost(BoardKind kind, const BoardPostValues& v, const BoardSaveTarget& target) {
    BoardPostValues values = v;
    // The id is fixed before the insert, so that the outcome can name the post even if the
    // database's answer never arrives.
    if (target.add && values.postId.isEmpty())
        values.postId = NewBoardPostId();
    BoardSaveOutcome out;
    // Cleared so that the test for a dropped link at the end does not see an error left by an
    // earlier statement.
    gErr = {};
    {
        // The inner block ends the transaction before cutOff is worked out. Only a Done reaches
        // the commit; Gone and Changed leave the block without one.
        DbTransaction tx;
        if (!tx.started())
            out.result = WriteResult::Failed;
        else if (target.add)
            out.result = InsertBoardPost(kind, values, target.threadId, target.threadStep, &out.key);
        else {
            out.result = UpdateBoardPost(kind, target.key, values, target.editStamp);
            out.key = target.key;
        }
        // Done holds only once the commit is confirmed. If its fate is unknown, a new post is
        // noted by its id with key 0, and an edit by its key with an empty id.
        if (out.result == WriteResult::Done && !tx.commit()) {
            out.result = WriteResult::Failed;
            if (tx.inDoubt().isSet())
                out.inDoubt = {tx.inDoubt(), target.add ? values.postId : QString(),
                               target.add ? 0 : target.key};
        }
    }
    // A dropped link means "nothing stored" only if no commit is in doubt; otherwise the post may
    // well be in the table.
    out.cutOff = out.result == WriteResult::Failed && !out.inDoubt.isSet() && gErr.number == DbErr::Dropped;
    return out;
}

CommitFate SettleBoardSave(BoardKind kind, const BoardSaveInDoubt& doubt) {
    // The commit's fate first: it ends a session of ours that still holds the transaction, so that
    // a post not found now is not stored later.
    const CommitFate fate = AskCommitFate(doubt.commit);
    // A new post that is found proves the commit, whatever the first answer was; one not found
    // leaves that answer standing. An edit has no id here and rests on the commit's fate alone.
    if (!doubt.postId.isEmpty() && gConn.isOpen() &&
        FindBoardPostById(kind, doubt.postId, nullptr) == WriteResult::Done)
        return CommitFate::Committed;
    return fate;
}

WriteResult UpdateBoardPost(BoardKind kind, int key, const BoardPostValues& v, const QString& editStamp) {
    // The writer, the writer's branch and the writer's address stay: a post corrected at head
    // office is still the branch's. The editor goes into EditAdminCd; only the writer's own edit
    // takes the address it was made from.
    const QVariantList params{textOrNull(v.email),       textOrNull(v.subject),  textOrNull(v.contents),
                              textOrNull(v.fileNm),      textOrNull(v.fileSize), codeOrNull(v.adminCd),
                              textOrNull(v.ipAddr),      textOrNull(v.serverFileNm), codeOrNull(v.adminCd),
                              key,                       textOrNull(editStamp)};
    // The stamp in the WHERE makes check and write one step, so of two desks that read the same
    // version only the first one's edit goes through. IS NOT DISTINCT FROM treats NULL as equal to
    // NULL: an empty stamp matches a post never edited, and the built-in login (code 0, sent as
    // NULL) matches its own posts. The editor's code is passed twice, for the address test and for
    // EditAdminCd.
    const WriteResult r =
        touched(QStringLiteral("UPDATE ") + table(kind) +
                    QStringLiteral(" SET Email = ?, Subject = ?, Contents = ?, FileNm = ?, FileSize = ?, "
                                   "IP_Addr = CASE WHEN AdminCd IS NOT DISTINCT FROM CAST(? AS integer) THEN ? "
                                   "ELSE IP_Addr END, "
                                   "ServerFileNm = ?, EditAdminCd = ?, ReadCnt = ReadCnt + 1, "
                                   "EditDt = getdate() WHERE ") +
                    keyCol(kind) +
                    QStringLiteral(" = ? AND EditDt IS NOT DISTINCT FROM CAST(? AS timestamp) RETURNING ") + keyCol(kind),
                params);
    if (r != WriteResult::Gone)
        return r;
    // No row touched: edited at another desk, or gone.
    if (!OpenRs(QStringLiteral("SELECT 1 FROM ") + table(kind) + QStringLiteral(" WHERE ") + keyCol(kind) +
                    QStringLiteral(" = ?"),
                {key}))
        return WriteResult::Failed;
    // The key alone decides now: if the row is still there, only the stamp can have failed to
    // match.
    return gRs.atEnd() ? WriteResult::Gone : WriteResult::Changed;
}

// A whole thread goes in one statement by its G_Id, and one deleted row is enough for Done. On the
// notice board `wholeThread` has no effect.
WriteResult DeleteBoardPost(BoardKind kind, int key, int threadId, bool wholeThread) {
    if (kind == BoardKind::Free && wholeThread)
        // The first post must still be there: a thread whose first post went elsewhere is not
        // taken down by a stale row.
        return touched(QStringLiteral("DELETE FROM Board_Board1 WHERE G_Id = ? AND EXISTS "
                                      "(SELECT 1 FROM Board_Board1 f WHERE f.G_Key = ?) RETURNING G_Key"),
                       {threadId, key});
    // Takes this one row only; other posts of the same thread stay.
    return touched(QStringLiteral("DELETE FROM ") + table(kind) + QStringLiteral(" WHERE ") + keyCol(kind) +
                       QStringLiteral(" = ? RETURNING ") + keyCol(kind),
                   {key});
}

bool BoardFolderUsedElsewhere(BoardKind kind, const QString& folder, int exceptKey, bool* used) {
    *used = true;
    // An empty folder is answered as used, with success, without asking the database.
    const QString f = folder.trimmed();
    if (f.isEmpty())
        return true;
    // The added backslash keeps folder "a\1" from matching a file in "a\12". starts_with takes the
    // text literally, so "_" or "%" in a folder name is no wildcard as it would be in LIKE.
    if (!OpenRs(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + table(kind) + QStringLiteral(" WHERE ") + keyCol(kind) +
                    QStringLiteral(" <> ? AND starts_with(btrim(ServerFileNm), ?)) AS u"),
                {exceptKey, QString(f + QLatin1Char('\\'))}))
        return false;
    *used = !gRs.atEnd() && gRs.value(u"u").toBool();
    return true;
}

// No row is excepted here, unlike in BoardFolderUsedElsewhere: a post's own row must be deleted or
// point to another file first, or it is found itself.
bool BoardFileNamed(BoardKind kind, const QString& serverFileNm, bool* named) {
    *named = true;
    if (!OpenRs(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + table(kind) +
                    QStringLiteral(" WHERE btrim(ServerFileNm) = ?) AS n"),
                {serverFileNm.trimmed()}))
        return false;
    *named = !gRs.atEnd() && gRs.value(u"n").toBool();
    return true;
}

// The characters go wherever they stand, not just at the ends.
QString CleanIpAddress(const QString& address) {
    QString out = address.trimmed();
    for (QChar c : {u'\'', u'!', u',', u'`', u'%'})
        out.remove(c);
    return out;
}

QString BoardFileName(const QString& path) {
    const QString p = path.trimmed();
    // lastIndexOf gives -1 when nothing is found, so a bare name is cut at 0 and returned whole.
    // In "C:\a/b.txt" the separators stand at 2 and 4, and the text from 5 is "b.txt".
    const int cut = qMax(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/')));
    return p.mid(cut + 1);
}

// "docs\12\a.pdf" gives "docs\12". A name without a backslash gives an empty folder, which
// BoardFolderUsedElsewhere reports as used.
QString BoardRemoteFolder(const QString& serverFileNm) {
    const QString s = serverFileNm.trimmed();
    const int cut = s.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? QString() : s.left(cut);
}

QString BoardFileAddress(const QString& host, const QString& serverFileNm) {
    QString base = FileServerWebBase(host);
    base.remove(QStringLiteral("\\www"));
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path = serverFileNm.trimmed();
    path.remove(QStringLiteral("\\www"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The file's name is the user's: "#", "?" or "%" in it are part of the path, not of the address.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    const QString joined = base + encoded;
    return joined.contains(QStringLiteral("://")) ? joined : QStringLiteral("http://") + joined;
}

// The prefix is added each time, so the answer to "RE: x" is "RE: RE: x".
QString ReplySubject(const QString& subject) {
    return QStringLiteral("RE: ") + subject;
}

// The quote comes first and the reply's heading last, so the new text is written below it.
QString ReplyContents(const QString& contents) {
    return QStringLiteral("------- 원본 내용 ---------\r\n\r\n") + contents +
           QStringLiteral("\r\n\r\n------- 답글 내용 ---------\r\n");
}

QString BoardFileSizeText(const QString& bytesText) {
    bool ok = false;
    const qint64 bytes = bytesText.trimmed().toLongLong(&ok);
    // Whole KB, rounded down: 1,264,000 bytes give 1,234 and 1,023 bytes give 0. Negative sizes
    // give 0 as well.
    const qint64 kb = ok && bytes > 0 ? bytes / 1024 : 0;
    // The English locale sets the comma between thousands, whatever the workstation's own settings
    // are.
    return QLocale(QLocale::English).toString(kb) + QStringLiteral("KB");
}
