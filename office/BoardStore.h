// Storage and rules of the office's two bulletin boards: the free board (Board_Board1, threads of a
// first post and its replies) and the notice board (Board_Notice, notices that stand alone). The
// list statement, the reading of one post, the save with its key drawn by the database and what
// became of a save whose link broke, the deletes and the counters; the search periods, the age
// mark, the reply's quote and the address of an attachment as plain functions. Every function
// works on the open gConn and reports failures through the database layer.
#pragma once

#include "core/lists/ListQuery.h"
#include "core/db/SaveOutcome.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>

enum class BoardKind { Free, Notice };

// The list's grid columns (from 1) of each board.
namespace FreeCol {
enum { Key = 1, Thread, Step, Depth, Hours, Zero, Seq, Age, Reply, Subject, Branch, Writer, RegDt, ReadCnt,
       ServerFile, FileSize, FileNm, FileIcon, Count = FileIcon };
}
namespace NoticeCol {
enum { Key = 1, Hours, Seq, Age, Subject, Branch, Writer, RegDt, ReadCnt, ServerFile, FileSize, FileNm,
       FileIcon, Count = FileIcon };
}

// The search bar's items, as the combos list them.
enum class BoardSearchField { SubjectOrContents = 0, Subject = 1, Contents = 2 };
enum class BoardPeriod { Week = 0, Month = 1, Year = 2, All = 3 };

struct DayRange {
    QDate from; // included
    QDate to;   // excluded
};
// The days a period item covers from `today`: a week, a calendar month or year back (a day the
// month lacks gives its last day) to tomorrow; everything from 1900-01-01 to before 2100-01-01.
DayRange BoardPeriodRange(BoardPeriod period, const QDate& today);

struct BoardFilter {
    BoardSearchField field = BoardSearchField::SubjectOrContents;
    QString text; // trimmed; empty: no text condition
    BoardPeriod period = BoardPeriod::Year;
    QDate today;
    int agentCd = 0; // 0: head office sees every row
};
// The list statement of a board, its columns those of FreeCol or NoticeCol. The text is matched
// case-blind as a LIKE pattern between two "%", so that "%" and "_" typed keep their meaning.
ListQuery BoardListQuery(BoardKind kind, const BoardFilter& filter);

// The age mark of a row from its hours text: the new mark below 48 hours, the bullet otherwise
// (48 and more, or no time).
bool IsNewPost(const QString& hoursText);

// One stored post as the post panel shows it, each value trimmed, null as empty text.
struct BoardPost {
    int key = 0;
    int threadId = 0, threadStep = 0, depth = 0;
    QString adminCd, writer, regDt, email, subject, contents;
    QString fileNm, fileSize, ipAddr, serverFileNm, editDt;
    QString readCnt, downCnt;
    QString editor; // who edited last (empty before an edit); the writer stays the writer
    // EditDt to the microsecond (empty until edited): what an edit checks that nobody edited since.
    QString editStamp;
};
// The post with that key; Gone when it is not there (deleted at another workstation).
WriteResult ReadBoardPost(BoardKind kind, int key, BoardPost* out);
// One statement each, so that readers at several workstations lose no count.
WriteResult RaiseReadCount(BoardKind kind, int key);
WriteResult RaiseDownCount(BoardKind kind, int key);

// What a save writes: the writer from the session, the boxes' texts and the attachment.
struct BoardPostValues {
    int agentCd = 0, adminCd = 0; // 0 stored as NULL
    QString email, subject, contents;
    QString fileNm, fileSize, ipAddr, serverFileNm; // empty stored as NULL
    // A new post's own id (NewBoardPostId), made before its first save; empty: a new one.
    QString postId;
};
// A new post's own id, known to the workstation before the insert.
QString NewBoardPostId();
// A new post (notice), or on the free board a reply when threadId is not 0: the key is drawn by the
// insert under a lock on the table and comes back in `newKey`. A post already stored under the same
// post id is not stored again: its key comes back.
WriteResult InsertBoardPost(BoardKind kind, const BoardPostValues& v, int threadId, int threadStep, int* newKey);
// The key of the post stored under `postId`; Gone when there is none.
WriteResult FindBoardPostById(BoardKind kind, const QString& postId, int* key);
// An edit: the post keeps its writer and the writer's branch, the editor (v.adminCd) is stored as
// EditAdminCd with the editing workstation's address, the read counter goes up by one and EditDt
// is stamped. Only while the row's EditDt is still `editStamp` (as read): Changed when
// another desk edited it since, Gone when it was deleted meanwhile. Readers' counts do not count
// as edits.
WriteResult UpdateBoardPost(BoardKind kind, int key, const BoardPostValues& v, const QString& editStamp);
// Where a save writes: a new post in the thread it answers (0, 0: a thread of its own), or the
// opened post as it was read.
struct BoardSaveTarget {
    bool add = true;
    int threadId = 0, threadStep = 0;
    int key = 0;
    QString editStamp;
};
// A save whose commit went out and whose answer was lost, and the post it wrote: a new post by its
// own id, an edit by its key.
struct BoardSaveInDoubt {
    InDoubtCommit commit;
    QString postId;
    int key = 0;
    bool isSet() const { return commit.isSet(); }
};
struct BoardSaveOutcome {
    WriteResult result = WriteResult::Failed; // Failed: reported by the layer, unless cut off or in doubt
    bool cutOff = false;                      // the link broke before the commit: nothing was stored
    BoardSaveInDoubt inDoubt;                 // the commit's answer was lost
    int key = 0;                              // the stored post's key
};
// The insert or the edit in one transaction on the open gConn. When the link breaks, gConn is
// closed and the outcome says whether the commit had gone out.
BoardSaveOutcome SaveBoardPost(BoardKind kind, const BoardPostValues& v, const BoardSaveTarget& target);
// Asks on the open gConn what became of a save in doubt: the commit's fate, and a new post read
// again by its own id (found: stored).
CommitFate SettleBoardSave(BoardKind kind, const BoardSaveInDoubt& doubt);

// The row by its key; on the free board a first post (depth 0) takes its whole thread with it.
WriteResult DeleteBoardPost(BoardKind kind, int key, int threadId, bool wholeThread);

// Whether a row other than `exceptKey` keeps its attachment in `folder` (a server name's folder,
// BoardRemoteFolder): a post's own folder is its own only while no other row's file is in it.
// False after a reported failure (then *used is true, the safe answer).
bool BoardFolderUsedElsewhere(BoardKind kind, const QString& folder, int exceptKey, bool* used);
// Whether a row still names the server file `serverFileNm`: a file leaves the server with the last
// row that names it. False after a reported failure (then *named is true).
bool BoardFileNamed(BoardKind kind, const QString& serverFileNm, bool* named);
// The workstation's address as stored: trimmed, without "'", "!", ",", "`" and "%".
QString CleanIpAddress(const QString& address);
// The file name after the last backslash or slash.
QString BoardFileName(const QString& path);
// The folder of a stored server name: the text before its last backslash.
QString BoardRemoteFolder(const QString& serverFileNm);
// The attachment's web address: host and server name joined, "\www" removed, backslashes as "/",
// and "http://" in front when the host names no scheme.
QString BoardFileAddress(const QString& host, const QString& serverFileNm);
// The reply's subject and contents that quote the post answered.
QString ReplySubject(const QString& subject);
QString ReplyContents(const QString& contents);
// The size in KB as the transfer dialog shows it ("1,234KB"); a text that is no number gives "0KB".
QString BoardFileSizeText(const QString& bytesText);
