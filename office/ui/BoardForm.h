// The window both bulletin boards are: the list panel (PlBoard_0: search bar with its period, the
// new and delete buttons, the windowed list with its marks) and the post panel (PlBoard_1: the six
// rows of one post for reading, editing, a new post or, on the free board, a reply) in one place,
// one of them shown. The attachment goes to the file server through the transfer dialog at the
// save, comes back through the browser, and leaves the server with its row.
#pragma once

#include "office/BoardPostTarget.h"
#include "office/BoardStore.h"
#include "widgets/screens/ListScreen.h"

#include <QWidget>

class BoardForm;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The list panel on the windowed list base.
class BoardList : public ListScreen {
    Q_OBJECT
public:
    BoardList(BoardForm* board, BoardKind kind, QWidget* parent);
    QComboBox* periodBox() const { return m_period; }

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool add, const QString& key) override;
    void editRecord(const QString& key) override;
    QString deleteQuestion(const QString& key) const override;
    WriteResult deleteRecord(const QString& key) override;
    void afterDelete(const QString& key) override;
    void closeEvent(QCloseEvent* e) override;

private:
    BoardForm* m_board;
    BoardKind m_kind;
    QComboBox* m_period;
    // The deleted row's attachment, taken before the list is read again.
    QString m_deletedServerFile, m_deletedFileNm;
};

class BoardForm : public QWidget, public BoardPostTarget, public FirstActivation {
    Q_OBJECT
public:
    BoardForm(BoardKind kind, QWidget* parent);

    BoardKind kind() const { return m_kind; }
    BoardList* list() const { return m_list; }

    // True while the post panel holds a new post or a reply.
    bool pboolAdd = false;
    // The server name of the attachment that belongs to the post panel's contents.
    QString gServerFileNm;

    // Shows the post in the post panel (the panels are switched by the caller); false when it could
    // not be read (reported; the panel keeps what it showed).
    bool loadPost(int key);
    // The reading view of one post, as the list's double-click and the start page open it: the
    // post panel with its information line and buttons, the post read. Returns whether it loaded;
    // without it the list panel shows.
    bool openPost(int key) override;
    bool fileServerReady() const { return m_ftpReady; }
    bool postPanelShown() const;
    QSize sizeHint() const override { return {1260, 720}; }

public Q_SLOTS:
    void newPost();
    void reply();
    // Save (false when nothing was stored), back to the list, delete the opened post.
    bool save();
    void backToList();
    void deleteOpenedPost();
    void BtnFileSerch_Click();
    void downloadAttachment();

protected:
    // The file-server flag and the list with the default filters.
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class BoardList;
    void buildPostPanel();
    void showPanel(int index);
    void setInfoVisible(bool visible);
    void clearBoxes();
    void setAttachmentLook(bool link);
    // Uploads the attachment box's file when the save needs it; gServerFileNm holds the result.
    // True when an upload was due, whether or not the file reached the server.
    bool uploadIfNeeded();
    // The folder where an edit may replace its own earlier file; empty when there is none.
    QString ownFolder();
    void removeServerFile(const QString& serverFileNm, const QString& fileNm);
    // Asks the server what became of the save in doubt and tells the user; true when it was stored
    // and the panel, still holding that post, went back to the list.
    bool settleInDoubt();
    QString saveTitle(bool add) const; // "게시물 등록", "공지사항 수정"
    QString noun() const; // "게시물" or "공지사항"

    BoardKind m_kind;
    BoardList* m_list;
    QFrame* m_post;
    QLabel* m_postTitle;
    QFrame* m_rows[6] = {};
    QLineEdit* m_box[6] = {}; // 4 is the contents box below
    QPlainTextEdit* m_contents = nullptr;
    QPushButton* m_fileButton;
    QLabel* m_lblEditDt;
    QLabel* m_lblIp;
    QLabel* m_lblDown;
    QLabel* m_lblRead;
    QLabel* m_lblKey;
    QPushButton* m_btn[5] = {};
    // The opened post; key 0 while the panel holds a new post or nothing.
    BoardPost m_opened;
    int m_threadId = 0, m_threadStep = 0;
    // The own id of the new post or reply the panel holds, made when the panel was cleared for it.
    QString m_newPostId;
    // The last save, when its commit's answer was lost: settled before anything is saved again.
    BoardSaveInDoubt m_inDoubt;
    QString m_inDoubtSubject;
    bool m_ftpReady = false;
};

// The two boards under their form names.
class frmBoardFree : public BoardForm {
    Q_OBJECT
public:
    explicit frmBoardFree(QWidget* parent = nullptr);
    void Sp_GetBoard(int nGID) { loadPost(nGID); }
};

class frmBoardNotice : public BoardForm {
    Q_OBJECT
public:
    explicit frmBoardNotice(QWidget* parent = nullptr);
    void Sp_GetNotice(int nGID) { loadPost(nGID); }
};
