/*
 * Runs the window of the free board and of the notices: a list panel and a post panel, one shown
 * at a time. The list hands opening, writing and the removal of attachments over to the form. A
 * loaded post lives in m_opened, the boxes and their tags; pboolAdd tells a new post or reply from
 * an edit, and save() works from these. The global gServerFileNm names the attachment on the file
 * server. Handlers refuse while gBusy is set, and a save whose commit is in doubt stays in
 * m_inDoubt until it is settled.
 */
#include "office/ui/BoardForm.h"

#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/files/LocalAddress.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/db/SaveOutcome.h"
#include "core/files/ServerPhoto.h"
#include "core/settings/SetupData.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "office/BoardMarks.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgFTPFileTrans.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The grid column of a board's list: the two boards order their columns apart.
int ColOf(BoardKind kind, int freeCol, int noticeCol) {
    return kind == BoardKind::Free ? freeCol : noticeCol;
}

const QColor kFocusBack(255, 224, 192);
// The index is shared with m_rows and m_box: row 4 holds the contents in m_contents instead of a
// line edit, row 5 the attachment.
const char* const kCaptions[6] = {"작성자", "작성일", "이메일", "제   목", "내   용", "첨부파일"};
// Byte limits of the e-mail, subject and contents boxes (CP949).
constexpr int kEmailBytes = 50, kSubjectBytes = 128, kContentsBytes = 8000;

ListScreenSpec boardSpec(BoardKind kind) {
    ListScreenSpec s;
    s.title = kind == BoardKind::Free ? QStringLiteral("일반게시판") : QStringLiteral("공지사항");
    s.panelText = kind == BoardKind::Free ? QStringLiteral("게 시 판") : QStringLiteral("공지사항");
    // The order is that of BoardSearchField, since listQuery casts the chosen position straight to
    // it.
    s.search.fields = {QStringLiteral("제목 + 내용"), QStringLiteral("제목"), QStringLiteral("내용")};
    // Numbers 0 and 2 lead to the object names BtnFunc_0 and BtnFunc_2, which the constructor of
    // BoardList looks up to rename.
    s.buttons = {{0, QStringLiteral("글쓰기")}, {2, QStringLiteral("삭제하기")}};
    s.checkRights = false;
    s.summary.rightGates = false;
    s.summary.panels = 0;
    s.deletion.title = kind == BoardKind::Free ? QStringLiteral("게시물 삭제") : QStringLiteral("공지 삭제");
    s.deletion.doneText = kind == BoardKind::Free
                              ? QStringLiteral("삭제완료 : 정상적으로 해당 게시물이 삭제 되었습니다.")
                              : QStringLiteral("삭제완료 : 정상적으로 해당 공지사항이 삭제 되었습니다.");
    return s;
}

QString deleteAskText(BoardKind kind, const QString& subject) {
    if (kind == BoardKind::Notice)
        return QStringLiteral("삭제확인 : ") + subject + QStringLiteral("에 대한 공지사항을 삭제하시겠습니까.?");
    return QStringLiteral("삭제확인 : ") + subject + QStringLiteral("에 대한 게시물을 삭제하시겠습니까.?\r\n\r\n") +
           QStringLiteral("답글이 존재하는 게시물 삭제시 답글까지 전부 삭제가 됩니다.!!!");
}

// The contents box holds "\n"; the table keeps lines separated by CR LF.
QString storedLines(const QString& text) {
    // Existing pairs are folded to "\n" first. Without that step "a\r\nb" would become "a\r\r\nb";
    // with it the text comes out unchanged.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString shownLines(const QString& text) {
    QString t = text;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A text box paints its background with Base and a frame with Window, so both are set and the one
// function serves a box and its row.
void setBack(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// ---- The list panel ----

BoardList::BoardList(BoardForm* board, BoardKind kind, QWidget* parent)
    : ListScreen(boardSpec(kind), parent), m_board(board), m_kind(kind), m_period(new QComboBox(this)) {
    setObjectName(QStringLiteral("PlBoard_0"));
    m_period->setObjectName(QStringLiteral("CbSerchDt"));
    m_period->addItems({QStringLiteral(" 최근 1주"), QStringLiteral(" 최근 1달"), QStringLiteral(" 최근 1년"),
                        QStringLiteral(" 전체기간")});
    QHBoxLayout* bar = filterBar();
    bar->insertWidget(bar->count() - 1, m_period);
    // The list panel's own names for the frame's buttons.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnFunc_0")))
        b->setObjectName(QStringLiteral("BtnSendListFun_0"));
    // Button 2 becomes number 1 here. The new names also keep the list's buttons apart from
    // BtnFunc_0 and BtnFunc_2 on the post panel.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnFunc_2")))
        b->setObjectName(QStringLiteral("BtnSendListFun_1"));
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnSerch")))
        b->setObjectName(QStringLiteral("BtnSerchList"));
    if (auto* help = findChild<QFrame*>(QStringLiteral("PLHelpBar")))
        help->hide();
    Form_Load();
    // One list, no tabs.
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("TabControl")))
        tabs->tabBar()->hide();
    {
        BusyGuard busy(this);
        m_period->setCurrentIndex(int(BoardPeriod::Year));
    }
    // activated comes only from the user's choice, so setting the index above starts no search. It
    // also comes when the same entry is picked again, which reads the list anew.
    connect(m_period, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
}

// Lays out the columns that the rest of the class reads through FreeCol and NoticeCol. The hidden
// ones carry values such as the depth, the thread and the server file for the marks and for
// deleting. A column added or moved here needs the same change in those numbers.
void BoardList::initGrid() {
    const int c = Spread::AlignCenter;
    auto hidden = [] { return ListColumn{QString(), 0, Spread::AlignLeft, 0, true}; };
    QList<ListColumn> cols;
    if (m_kind == BoardKind::Free) {
        for (int i = 0; i < 6; ++i)
            cols << hidden();
        cols << ListColumn{QStringLiteral("번호"), 8, c} << ListColumn{QStringLiteral("제목"), 1.5, c}
             << ListColumn{QString(), 1.5, c} << ListColumn{QString(), 40} << ListColumn{QStringLiteral("영업점"), 9, c}
             << ListColumn{QStringLiteral("작성자"), 8, c} << ListColumn{QStringLiteral("작성일"), 19, c}
             << ListColumn{QStringLiteral("조회수"), 6.5, c} << hidden() << hidden() << hidden()
             << ListColumn{QStringLiteral("파일"), 4, c};
    } else {
        cols << hidden() << hidden() << ListColumn{QStringLiteral("번호"), 8, c}
             << ListColumn{QStringLiteral("제목"), 1.5, c} << ListColumn{QString(), 41}
             << ListColumn{QStringLiteral("영업점"), 9, c} << ListColumn{QStringLiteral("작성자"), 8, c}
             << ListColumn{QStringLiteral("작성일"), 19, c} << ListColumn{QStringLiteral("조회수"), 7, c} << hidden()
             << hidden() << hidden() << ListColumn{QStringLiteral("파일"), 4, c};
    }
    setColumns(cols, 12, 12);
    // "제목" stands over the marks and the subject.
    SpreadModel* s = grid()->sheet();
    const int first = ColOf(m_kind, FreeCol::Age, NoticeCol::Age);
    const int last = ColOf(m_kind, FreeCol::Subject, NoticeCol::Subject);
    // Both end columns count, hence the + 1: a first column 8 and a last column 10 give a span of
    // 3. The free board has its reply mark in between, the notices have not.
    s->addHeaderSpan(1, first, 1, last - first + 1);
    // No row numbers.
    s->setColWidth(0, 0);
    s->setColHidden(0, true);
    StretchCol(grid(), last);
}

// The bounds keep the casts inside their enums: a combo box without a selection reports -1, which
// becomes 0. The period is reckoned from the office's date, not directly from this computer's
// clock.
ListQuery BoardList::listQuery() const {
    BoardFilter f;
    f.field = BoardSearchField(qBound(0, searchField(), 2));
    f.text = searchText();
    f.period = BoardPeriod(qBound(0, m_period->currentIndex(), 3));
    f.today = OfficeToday();
    f.agentCd = gAgentCd;
    return BoardListQuery(m_kind, f);
}

// Gives the pictures of a row as conditions on its own texts. The lambdas take the column numbers
// by value because the rules live on after this function has returned. The bullet has no
// condition, and the mark for new posts is added after it for the same column.
QList<SpreadRowRule> BoardList::rowRules() const {
    const bool free = m_kind == BoardKind::Free;
    const int age = ColOf(m_kind, FreeCol::Age, NoticeCol::Age);
    const int hours = ColOf(m_kind, FreeCol::Hours, NoticeCol::Hours);
    const int fileNm = ColOf(m_kind, FreeCol::FileNm, NoticeCol::FileNm);
    const int icon = ColOf(m_kind, FreeCol::FileIcon, NoticeCol::FileIcon);
    QList<SpreadRowRule> rules;
    SpreadRowRule bullet;
    bullet.col = age;
    bullet.picture = BoardMarkPicture(BoardMark::Bullet);
    rules << bullet;
    SpreadRowRule fresh;
    fresh.col = age;
    fresh.when = [hours](const SpreadRow& r) { return IsNewPost(r.text(hours)); };
    fresh.picture = BoardMarkPicture(BoardMark::New);
    rules << fresh;
    if (free) {
        SpreadRowRule reply;
        reply.col = FreeCol::Reply;
        reply.when = [](const SpreadRow& r) { return r.text(FreeCol::Depth).trimmed() == u"1"; };
        reply.picture = BoardMarkPicture(BoardMark::Reply);
        rules << reply;
    }
    SpreadRowRule clip;
    clip.col = icon;
    clip.when = [fileNm](const SpreadRow& r) { return !r.text(fileNm).trimmed().isEmpty(); };
    clip.picture = BoardMarkPicture(BoardMark::Attachment);
    rules << clip;
    return rules;
}

// Only writing is started from here; existing posts open through editRecord.
void BoardList::openEditor(bool add, const QString&) {
    if (add)
        m_board->newPost();
}

void BoardList::editRecord(const QString& key) {
    // A key that is not a number turns into 0, which openPost refuses.
    m_board->openPost(key.toInt());
}

QString BoardList::deleteQuestion(const QString&) const {
    return deleteAskText(m_kind, activeCellText(ColOf(m_kind, FreeCol::Subject, NoticeCol::Subject)));
}

// The file names are taken from the active row before the delete, because afterDelete needs them
// when the row is gone. On the free board depth "0" marks the first post of a thread, and deleting
// it takes the replies along; a notice passes thread 0 and no thread delete.
WriteResult BoardList::deleteRecord(const QString& key) {
    const bool free = m_kind == BoardKind::Free;
    m_deletedServerFile = activeCellText(ColOf(m_kind, FreeCol::ServerFile, NoticeCol::ServerFile));
    m_deletedFileNm = activeCellText(ColOf(m_kind, FreeCol::FileNm, NoticeCol::FileNm));
    const bool thread = free && activeCellText(FreeCol::Depth) == u"0";
    return DeleteBoardPost(m_kind, key.toInt(), free ? activeCellText(FreeCol::Thread).toInt() : 0, thread);
}

void BoardList::afterDelete(const QString&) {
    m_board->removeServerFile(m_deletedServerFile, m_deletedFileNm);
}

void BoardList::closeEvent(QCloseEvent* e) {
    // Esc and the close key close the board, not the panel.
    e->ignore();
    if (QWidget* w = m_board)
        w->close();
}

// ---- The board window ----

BoardForm::BoardForm(BoardKind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_list(new BoardList(this, kind, this)), m_post(new QFrame(this)),
      m_postTitle(new QLabel(this)), m_fileButton(new QPushButton(QStringLiteral("파일"), this)),
      m_lblEditDt(new QLabel(this)), m_lblIp(new QLabel(this)), m_lblDown(new QLabel(this)),
      m_lblRead(new QLabel(this)), m_lblKey(new QLabel(this)) {
    setWindowTitle(kind == BoardKind::Free ? QStringLiteral("일반게시판") : QStringLiteral("공지사항"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    layout->addWidget(m_post);
    // The post panel is built once and starts hidden. Opening a post later only refills its boxes.
    buildPostPanel();
    showPanel(0);
    resize(1000, 640);
}

// Row, caption and box i belong together. Row 4 is the exception: m_box[4] is not set here, which
// is why other loops over the boxes run through 0, 1, 2, 3 and 5.
void BoardForm::buildPostPanel() {
    const bool free = m_kind == BoardKind::Free;
    m_post->setObjectName(QStringLiteral("PlBoard_1"));
    m_post->setFrameShape(QFrame::StyledPanel);
    m_postTitle->setObjectName(QStringLiteral("Label6"));
    m_postTitle->setText(free ? QStringLiteral("일반게시판") : QStringLiteral("공지사항"));
    QFont big = m_postTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    m_postTitle->setFont(big);
    auto* outer = new QVBoxLayout(m_post);
    outer->addWidget(m_postTitle);
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(0);
    form->setVerticalSpacing(3);
    for (int i = 0; i < 6; ++i) {
        m_rows[i] = new QFrame(m_post);
        m_rows[i]->setObjectName(QStringLiteral("PLWrite_%1").arg(i));
        m_rows[i]->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(m_rows[i]);
        row->setContentsMargins(2, 2, 2, 2);
        auto* caption = new QLabel(QString::fromUtf8(kCaptions[i]), m_rows[i]);
        caption->setObjectName(QStringLiteral("LblCaption_%1").arg(i));
        caption->setFixedWidth(80);
        caption->setAlignment(Qt::AlignCenter);
        row->addWidget(caption);
        if (i == 4) {
            m_contents = new QPlainTextEdit(m_rows[i]);
            m_contents->setObjectName(QStringLiteral("txtUpdate_4"));
            m_contents->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            // Tab moves on to the next control; otherwise it would put a tab character into the
            // contents.
            m_contents->setTabChangesFocus(true);
            row->addWidget(m_contents);
            LimitByteLen(m_contents, kContentsBytes);
            EnterNewLine(m_contents);
        } else {
            m_box[i] = new QLineEdit(m_rows[i]);
            m_box[i]->setObjectName(QStringLiteral("txtUpdate_%1").arg(i));
            row->addWidget(m_box[i]);
            // eventFilter colours the row on focus and, for box 5, also handles Enter and the
            // click.
            m_box[i]->installEventFilter(this);
        }
        if (i == 5) {
            m_fileButton->setObjectName(QStringLiteral("BtnFileSerch"));
            m_fileButton->setAutoDefault(false);
            m_fileButton->setParent(m_rows[i]);
            row->addWidget(m_fileButton);
        }
        form->addWidget(m_rows[i], i, 0);
    }
    form->setRowStretch(4, 1);
    outer->addLayout(form, 1);
    // Writer, date and attachment are filled by the code alone. Read-only boxes still take the
    // focus, keys and clicks, which the attachment box depends on.
    m_box[0]->setReadOnly(true);
    m_box[1]->setReadOnly(true);
    m_box[5]->setReadOnly(true);
    m_box[2]->setMaxLength(100);
    m_box[2]->setPlaceholderText(QStringLiteral("영문으로 입력 (예: name@example.com)"));
    m_box[2]->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhEmailCharactersOnly);
    m_box[3]->setMaxLength(128);
    // setMaxLength counts characters, this limit counts bytes of CP949, where a Korean letter
    // takes two. The subject's 128 bytes are thus 64 Korean letters, and the e-mail's 50 bytes are
    // reached before its 100 characters.
    LimitByteLen(m_box[2], kEmailBytes);
    LimitByteLen(m_box[3], kSubjectBytes);
    // Enter walks from box 0 through 3 into the contents, where it starts a new line instead of
    // moving on.
    for (int i = 0; i < 3; ++i)
        EnterToNext(m_box[i], m_box[i + 1]);
    EnterToNext(m_box[3], m_contents);
    for (int i = 0; i < 4; ++i)
        SelectAllText(m_box[i]);
    m_box[5]->setCursor(Qt::PointingHandCursor);

    auto* info = new QHBoxLayout;
    m_lblEditDt->setObjectName(QStringLiteral("LblEditDt"));
    m_lblIp->setObjectName(QStringLiteral("LblIpAddress"));
    m_lblDown->setObjectName(QStringLiteral("lblDownCnt"));
    m_lblRead->setObjectName(QStringLiteral("lblReadCnt"));
    info->addWidget(m_lblEditDt);
    info->addWidget(m_lblIp);
    info->addStretch(1);
    info->addWidget(m_lblDown);
    info->addWidget(m_lblRead);
    outer->addLayout(info);

    auto* buttons = new QHBoxLayout;
    // The index names the button in m_btn and in BtnFunc_n, while the order of the entries is the
    // order on screen: number 2 stands first. Buttons can be rearranged here without touching the
    // connections below.
    const struct {
        int index;
        const char* caption;
    } order[] = {{2, "새글쓰기"}, {0, "저장하기"}, {1, "목록보기"}, {3, "삭제하기"}, {4, "답글쓰기"}};
    buttons->addStretch(1);
    for (const auto& b : order) {
        // A notice has no replies, so m_btn[4] is not filled. The connection below and
        // setInfoVisible test it for null before use.
        if (b.index == 4 && !free)
            continue;
        auto* btn = new QPushButton(QString::fromUtf8(b.caption), m_post);
        btn->setObjectName(QStringLiteral("BtnFunc_%1").arg(b.index));
        btn->setAutoDefault(false);
        btn->setMinimumSize(90, 30);
        buttons->addWidget(btn);
        m_btn[b.index] = btn;
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);
    m_lblKey->setObjectName(QStringLiteral("LblKey"));
    m_lblKey->setText(free ? QStringLiteral("(영업점 직원이 게시물 등록시 해당 영업소 직원들만 게시물이 표기됩니다.)")
                           : QStringLiteral("(영업점 직원이 공지사항 등록시 해당 영업소 직원들만 공지가 됩니다.)"));
    outer->addWidget(m_lblKey);

    connect(m_btn[0], &QPushButton::clicked, this, [this] { save(); });
    connect(m_btn[1], &QPushButton::clicked, this, &BoardForm::backToList);
    connect(m_btn[2], &QPushButton::clicked, this, &BoardForm::newPost);
    connect(m_btn[3], &QPushButton::clicked, this, &BoardForm::deleteOpenedPost);
    if (m_btn[4])
        connect(m_btn[4], &QPushButton::clicked, this, &BoardForm::reply);
    connect(m_fileButton, &QPushButton::clicked, this, &BoardForm::BtnFileSerch_Click);
}

// The box's own background serves as the state: white means not marked, so a second FocusIn or
// FocusOut changes nothing. Except for Enter in the attachment box, the events go on to the boxes.
bool BoardForm::eventFilter(QObject* watched, QEvent* e) {
    for (int i : {0, 1, 2, 3, 5}) {
        if (watched != m_box[i])
            continue;
        QWidget* row = m_rows[i];
        QLineEdit* box = m_box[i];
        if (e->type() == QEvent::FocusIn && box->palette().color(QPalette::Base) == QColor(Qt::white)) {
            setBack(box, kFocusBack);
            setBack(row, kFocusBack);
        } else if (e->type() == QEvent::FocusOut && box->palette().color(QPalette::Base) != QColor(Qt::white)) {
            setBack(box, Qt::white);
            setBack(row, Qt::white);
        } else if (i == 5 && e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter in the last box saves. The key is consumed, so it does not travel on to a
                // parent after save() has perhaps already switched to the list.
                save();
                return true;
            }
        } else if (i == 5 && e->type() == QEvent::MouseButtonRelease) {
            downloadAttachment();
        }
    }
    return QWidget::eventFilter(watched, e);
}

QString BoardForm::noun() const {
    return m_kind == BoardKind::Free ? QStringLiteral("게시물") : QStringLiteral("공지사항");
}

bool BoardForm::postPanelShown() const {
    // isHidden() asks only whether this panel was hidden itself. isVisible() would also be false
    // while the whole window is not on screen yet, as when a post is opened before the window is
    // shown.
    return !m_post->isHidden();
}

void BoardForm::showPanel(int index) {
    m_list->setVisible(index == 0);
    m_post->setVisible(index == 1);
}

// Off for a new post or reply: there are no counts or edit date yet, and only the buttons for
// saving and for going back to the list remain.
void BoardForm::setInfoVisible(bool visible) {
    for (QWidget* w : {m_lblRead, m_lblDown, m_lblIp, m_lblEditDt})
        w->setVisible(visible);
    for (int i : {2, 3, 4})
        if (m_btn[i])
            m_btn[i]->setVisible(visible);
}

// Texts and tags go together. The tag of row 5 holds the stored file name that uploadIfNeeded
// compares with, and the tag of box 5 the file size, so a leftover would be taken for the next
// post's. gServerFileNm is not cleared here; newPost and reply do that themselves, and loadPost
// overwrites it.
void BoardForm::clearBoxes() {
    for (int i : {0, 1, 2, 3, 5}) {
        m_box[i]->clear();
        SetTag(m_box[i], QString());
    }
    m_contents->clear();
    SetTag(m_rows[5], QString());
    setAttachmentLook(false);
}

// Blue and underlined means that a click opens the stored file. A file just picked is shown plain,
// since it is not on the server yet.
void BoardForm::setAttachmentLook(bool link) {
    QFont f = m_box[5]->font();
    f.setUnderline(link);
    m_box[5]->setFont(f);
    QPalette p = m_box[5]->palette();
    p.setColor(QPalette::Text, link ? QColor(0, 0, 255) : palette().color(QPalette::Text));
    m_box[5]->setPalette(p);
}

void BoardForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Every showing counts; the first activates.
    Form_Activate();
}

// m_ftpReady is set here and nowhere else, and only if host, port, user and password are all
// filled in. Without it files are neither picked, sent nor removed from the server.
bool BoardForm::firstActivation() {
    m_ftpReady = !(GetRFTP_HOST().trimmed().isEmpty() || GetRFTP_PORT().trimmed().isEmpty() ||
                   GetRFTP_USER().trimmed().isEmpty() || GetRFTP_PASS().trimmed().isEmpty());
    // The list with the default filters, also behind a post opened from the start page.
    if (m_list->activateCount() == 0)
        m_list->Form_Activate();
    return true;
}

// Reads a post and fills the panel from it. m_opened and the boxes are touched only after a
// successful read, so a failure leaves what was on the panel. It does not switch panels or change
// pboolAdd; save() also uses it to reload a post changed elsewhere.
bool BoardForm::loadPost(int key) {
    if (gBusy)
        return false;
    BoardPost post;
    WriteResult read;
    {
        BusyGuard busy(this);
        // The second call runs only if the first failed, which gives the connection one more try.
        if (!OpenDB() && !OpenDB())
            return false;
        read = ReadBoardPost(m_kind, key, &post);
        // The count goes up after the row was read, so the number shown on the panel does not
        // include this reading. A failed read is not counted.
        if (read == WriteResult::Done)
            RaiseReadCount(m_kind, key);
        CloseDB();
    }
    if (read == WriteResult::Gone)
        MsgBox(QStringLiteral("확인 : 해당 ") + noun() +
                   QStringLiteral("을(를) 찾을 수 없습니다. 다른 곳에서 이미 삭제되었을 수 있습니다."),
               MsgIcon::Critical, MsgButtons::Ok, windowTitle());
    if (read != WriteResult::Done)
        return false;
    m_opened = post;
    SetTag(m_lblKey, QString::number(post.key));
    m_box[0]->setText(post.writer);
    SetTag(m_box[0], post.adminCd);
    m_box[1]->setText(post.regDt);
    m_box[2]->setText(post.email);
    m_box[3]->setText(post.subject);
    m_contents->setPlainText(shownLines(post.contents));
    m_box[5]->setText(post.fileNm);
    SetTag(m_box[5], post.fileSize);
    // The row's tag keeps the stored name while the box may later show a picked path. The
    // difference between the two tells save() that the attachment was replaced.
    SetTag(m_rows[5], post.fileNm);
    gServerFileNm = post.serverFileNm;
    setAttachmentLook(!post.fileNm.isEmpty() && !post.fileSize.isEmpty());
    m_threadId = post.threadId;
    m_threadStep = post.threadStep;
    m_lblRead->setText(post.readCnt != u"0" ? QStringLiteral("조회수 : ") + post.readCnt : QString());
    m_lblDown->setText(post.downCnt != u"0" ? QStringLiteral("다운수 : ") + post.downCnt : QString());
    m_lblIp->setText(post.ipAddr);
    // Another's correction names its editor: the writer stays the writer.
    QString edited;
    if (!post.editDt.isEmpty()) {
        edited = QStringLiteral("수정일 ") + post.editDt;
        if (!post.editor.isEmpty() && post.editor != post.writer)
            edited += QStringLiteral(" (수정자 ") + post.editor + QLatin1Char(')');
    }
    m_lblEditDt->setText(edited);
    return true;
}

// A failed load ends on a freshly read list, so a post that no longer exists drops out of it.
// pboolAdd is cleared only after the load worked, so until then a post being written keeps its
// state.
bool BoardForm::openPost(int key) {
    if (gBusy || key <= 0)
        return false;
    if (!loadPost(key)) {
        // The post is gone (or could not be read): the list shows and is read again.
        if (!postPanelShown())
            m_list->BtnSerch_Click();
        else {
            backToList();
            m_list->BtnSerch_Click();
        }
        return false;
    }
    pboolAdd = false;
    showPanel(1);
    setInfoVisible(true);
    m_contents->moveCursor(QTextCursor::Start);
    return true;
}

void BoardForm::newPost() {
    if (gBusy)
        return;
    pboolAdd = true;
    clearBoxes();
    m_opened = BoardPost();
    SetTag(m_lblKey, QString());
    m_threadId = m_threadStep = 0;
    // The id is made once per new post and stays through failed attempts, so a second try sends
    // the same id and settleInDoubt can recognise the post by it. The zeroed thread numbers above
    // make the save start a new thread.
    m_newPostId = NewBoardPostId();
    gServerFileNm.clear();
    showPanel(1);
    setInfoVisible(false);
    m_box[0]->setText(gAdminNm);
    SetTag(m_box[0], QString::number(gAdminCd));
    m_box[1]->setText(QStringLiteral("자동 등록"));
    m_box[3]->setFocus();
}

// Turns the opened post into the draft of a reply to it. Only a stored post of the free board can
// be answered, not one that is itself still being written. Subject and contents are picked up
// first because their boxes are rewritten further down.
void BoardForm::reply() {
    if (gBusy || m_kind != BoardKind::Free || pboolAdd || m_opened.key == 0)
        return;
    const QString subject = m_box[3]->text();
    const QString contents = m_contents->toPlainText();
    for (int i : {0, 1, 2, 5}) {
        m_box[i]->clear();
        SetTag(m_box[i], QString());
    }
    SetTag(m_rows[5], QString());
    setAttachmentLook(false);
    gServerFileNm.clear();
    pboolAdd = true;
    m_newPostId = NewBoardPostId();
    setInfoVisible(false);
    m_box[0]->setText(gAdminNm);
    SetTag(m_box[0], QString::number(gAdminCd));
    m_box[1]->setText(QStringLiteral("자동 등록"));
    m_box[3]->setText(ReplySubject(subject));
    // ReplyContents is given the text in its stored form with CR LF, and the result is turned back
    // for the box.
    m_contents->setPlainText(shownLines(ReplyContents(storedLines(contents))));
    m_contents->moveCursor(QTextCursor::End);
    m_contents->setFocus();
    // The thread context stays the opened post's: the save writes a reply to it.
}

// True means that an upload was due, not that it worked. Success shows only in gServerFileNm being
// filled afterwards, and save() needs both to word its message.
bool BoardForm::uploadIfNeeded() {
    const QString box = m_box[5]->text().trimmed();
    if (!m_ftpReady || box.isEmpty())
        return false;
    // A new post sends whatever was picked; a file gone from disk since is said, never dropped unseen.
    const bool wanted = pboolAdd || box != GetTag(m_rows[5]).trimmed();
    if (!wanted)
        return false;
    // The old name goes first, so a transfer that fails cannot leave it behind looking like a
    // success. save() has put a copy aside for this case.
    gServerFileNm.clear();
    // A file removed from disk since it was picked is not sent: the post keeps no attachment.
    if (!QFileInfo(box).isFile()) {
        MsgBox(QStringLiteral("첨부파일 : ") + box + QStringLiteral(" 파일을 찾을 수 없습니다. 첨부파일 없이 저장합니다."),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("첨부파일"));
        return true;
    }
    gServerFileNm = dlgFTPFileTrans::SendPostFile(this, m_kind == BoardKind::Free ? QStringLiteral("frmBoardFree") : QString(),
                                                  box, BoardFileSizeText(QString::number(QFileInfo(box).size())),
                                                  ownFolder());
    return true;
}

QString BoardForm::ownFolder() {
    // A new post or reply has none; an edit has its earlier file's folder while no other row's
    // file is in it (rows of older versions may share one).
    if (pboolAdd || m_opened.key == 0)
        return QString();
    const QString folder = BoardRemoteFolder(m_opened.serverFileNm);
    if (folder.isEmpty())
        return QString();
    // Starts as true, so a failed connection counts as a shared folder and the edit does not reuse
    // it.
    bool used = true;
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB())
            BoardFolderUsedElsewhere(m_kind, folder, m_opened.key, &used);
        CloseDB();
    }
    return used ? QString() : folder;
}

QString BoardForm::saveTitle(bool add) const {
    return noun() + (add ? QStringLiteral(" 등록") : QStringLiteral(" 수정"));
}

// Settles an earlier save in doubt, checks the required boxes, sends the file and then writes the
// row. Only a confirmed save leaves for the list and returns true. After a failure the panel keeps
// the typed text, unless the user asks for the stored version of a post changed elsewhere.
bool BoardForm::save() {
    if (gBusy)
        return false;
    if (m_inDoubt.isSet())
        // Nothing is saved again before the server has told what became of the last save.
        return settleInDoubt();
    if (!CheckRequired(m_box[3], QStringLiteral("제목")))
        return false;
    if (m_contents->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("내용은(는) 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("내용"));
        m_contents->setFocus();
        return false;
    }
    const bool add = pboolAdd;
    const QString box = m_box[5]->text().trimmed();
    // A picked file stands in the box with its full path, so "C:/docs/plan.pdf" differs from the
    // stored "plan.pdf" even when the name is the same, and counts as a replacement.
    const bool replaced = !add && box != GetTag(m_rows[5]).trimmed();
    // Must be taken before uploadIfNeeded, which clears the global. The file is sent before the
    // busy guard below is set, because the transfer dialog refuses while gBusy is on.
    const QString keptServerFile = gServerFileNm;
    const bool uploadDue = uploadIfNeeded();
    BoardPostValues v;
    v.agentCd = gAgentCd;
    v.adminCd = gAdminCd;
    v.email = m_box[2]->text();
    v.subject = m_box[3]->text();
    v.contents = storedLines(m_contents->toPlainText().trimmed());
    v.ipAddr = CleanIpAddress(GetLocalIPAddress());
    // A filled gServerFileNm alone proves nothing in an edit, where it may be the old
    // attachment's; the file must also have been replaced.
    const bool uploaded = (add || replaced) && !box.isEmpty() && !gServerFileNm.trimmed().isEmpty();
    if (uploaded) {
        v.fileNm = BoardFileName(box);
        v.fileSize = GetTag(m_box[5]);
        v.serverFileNm = gServerFileNm;
    } else if (!add) {
        // An edit keeps the attachment it had unless a new one reached the file server; a new post
        // whose upload did not complete is stored without one, never with a name whose file
        // cannot be opened.
        v.fileNm = m_opened.fileNm;
        v.fileSize = m_opened.fileSize;
        v.serverFileNm = keptServerFile;
        gServerFileNm = keptServerFile;
    }
    if (add) {
        if (m_newPostId.isEmpty())
            m_newPostId = NewBoardPostId();
        v.postId = m_newPostId;
    }
    // A new post has thread 0, while a reply still carries the thread and step of the post it
    // answers. For an edit the key finds the row, and the edit stamp lets a change made elsewhere
    // come back as Changed.
    BoardSaveTarget target;
    target.add = add;
    target.threadId = m_threadId;
    target.threadStep = m_threadStep;
    target.key = m_opened.key;
    target.editStamp = m_opened.editStamp;
    BoardSaveOutcome out;
    {
        BusyGuard busy(this);
        if (!OpenDB() && !OpenDB())
            return false;
        out = SaveBoardPost(m_kind, v, target);
    }
    // Tested before CloseDB because settleInDoubt deals with the connection itself: it uses one
    // that is still open, opens one otherwise, and closes it at the end.
    if (out.inDoubt.isSet()) {
        // The link broke after the commit went out: stored or not, the server alone can tell.
        m_inDoubt = out.inDoubt;
        m_inDoubtSubject = v.subject.trimmed();
        return settleInDoubt();
    }
    CloseDB();
    if (out.cutOff) {
        ShowSaveCutOff(saveTitle(add));
        return false;
    }
    if (out.result == WriteResult::Gone) {
        ShowRecordGone(noun() + QStringLiteral(" 수정"));
        return false;
    }
    if (out.result == WriteResult::Changed) {
        // Edited at another desk since it was opened: nothing written; the stored post on request.
        if (AskReloadChanged(noun() + QStringLiteral(" 수정")))
            loadPost(m_opened.key);
        return false;
    }
    if (out.result != WriteResult::Done)
        return false;
    const QString verb = add ? QStringLiteral("등록") : QStringLiteral("수정");
    const QString doneTitle =
        (m_kind == BoardKind::Free ? QStringLiteral("게시물 ") : QStringLiteral("공지사항 ")) + verb + QStringLiteral("완료");
    // For instance, an edit that swaps "a.pdf" for a file that fails to transfer has been stored
    // with "a.pdf", and the message names both files.
    if (uploadDue && !uploaded) {
        // Stored, but the file never reached the server: the message must not read as a full success.
        const QString kept = !add && !v.fileNm.trimmed().isEmpty()
                                 ? QStringLiteral("기존 첨부파일 '") + v.fileNm.trimmed() + QStringLiteral("' 은(는) 그대로 둡니다.")
                                 : QStringLiteral("첨부파일 없이 저장되었습니다.");
        MsgBox(m_box[3]->text() + QStringLiteral("에 대한 ") + noun() + QStringLiteral("을 ") + verb +
                   QStringLiteral(" 하였으나, 첨부파일 '") + BoardFileName(box) +
                   QStringLiteral("' 은(는) 파일서버에 올리지 못하였습니다.\r\n\r\n") + kept +
                   QStringLiteral(" 파일을 확인한 뒤 ") + noun() + QStringLiteral("을 열어 다시 첨부하여 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, doneTitle);
    } else {
        MsgBox(QStringLiteral("정상적으로 ") + m_box[3]->text() + QStringLiteral("에 대한 ") + noun() + QStringLiteral("을 ") +
                   verb + QStringLiteral(" 하였습니다."),
               MsgIcon::Information, MsgButtons::Ok, doneTitle);
    }
    // The messages above read the subject from its box, so the panel is cleared only now. The
    // search then reads the list with the saved post in it.
    backToList();
    m_list->BtnSerch_Click();
    return true;
}

// Asks the server what became of a save whose commit was cut off. Returns true only if that save
// went through and its post is still on the panel, which then closes as after a normal save.
bool BoardForm::settleInDoubt() {
    const BoardSaveInDoubt doubt = m_inDoubt;
    const bool add = !doubt.postId.isEmpty();
    // Stays Unknown when no connection can be made. m_inDoubt is then kept, and the next save
    // comes back here instead of writing a second time.
    CommitFate fate = CommitFate::Unknown;
    {
        BusyGuard busy(this);
        if (gConn.isOpen() || OpenDB() || OpenDB())
            fate = SettleBoardSave(m_kind, doubt);
        CloseDB();
    }
    if (fate != CommitFate::Unknown)
        m_inDoubt = {};
    // The panel may hold another post by now: only the one in doubt is done with.
    const bool panelHoldsIt =
        add ? pboolAdd && m_newPostId == doubt.postId : !pboolAdd && m_opened.key == doubt.key;
    // Example: a new post was in doubt, the user went back to the list and began another.
    // m_newPostId now differs from the id in doubt, so the message tells the fate of the first
    // post and the second stays on the panel unsaved.
    if (!panelHoldsIt && fate != CommitFate::Unknown) {
        const bool stored = fate == CommitFate::Committed;
        MsgBox(QStringLiteral("저장확인 : 연결이 끊어져 저장되었는지 알 수 없었던 \"") + m_inDoubtSubject +
                   QStringLiteral("\" ") + noun() + QStringLiteral("은 서버에 다시 연결하여 확인한 결과 ") +
                   (stored ? QStringLiteral("저장되어 있습니다.") : QStringLiteral("저장되지 않았습니다.")) +
                   QStringLiteral(
                       "\r\n\r\n지금 화면의 내용은 아직 저장하지 않았습니다. 다시 [저장]을 눌러 주십시오."),
               stored ? MsgIcon::Information : MsgIcon::Warning, MsgButtons::Ok, saveTitle(add));
        return false;
    }
    ShowSaveInDoubt(fate, saveTitle(add),
                    fate == CommitFate::Committed ? QStringLiteral("목록을 다시 불러와 보여 드립니다.")
                                                  : QString());
    // If the save did not go through, the typed text and the post's id stay, and with the doubt
    // settled the next save writes it again.
    if (fate != CommitFate::Committed || !panelHoldsIt)
        return false;
    backToList();
    m_list->BtnSerch_Click();
    return true;
}

// Resets everything that ties the panel to a post. With m_opened.key at 0, replying, deleting and
// downloading refuse to run. m_inDoubt is left alone, so a save in doubt is still settled before
// the next one.
void BoardForm::backToList() {
    if (gBusy)
        return;
    clearBoxes();
    SetTag(m_lblKey, QString());
    m_opened = BoardPost();
    m_threadId = m_threadStep = 0;
    m_newPostId.clear();
    showPanel(0);
}

void BoardForm::deleteOpenedPost() {
    if (gBusy || pboolAdd || m_opened.key == 0)
        return;
    // A copy, so key, thread and file names hold through the message boxes and the removal of the
    // file, whatever happens to m_opened.
    const BoardPost post = m_opened;
    const QString title = m_list->spec().deletion.title;
    WriteResult result = WriteResult::Failed;
    if (MsgBox(deleteAskText(m_kind, post.subject), MsgIcon::Question, MsgButtons::YesNo, title) == MsgAnswer::Yes) {
        {
            BusyGuard busy(this);
            if (OpenDB() || OpenDB())
                result = DeleteBoardPost(m_kind, post.key, post.threadId, m_kind == BoardKind::Free && post.depth == 0);
        }
        if (result == WriteResult::Done)
            MsgBox(m_list->spec().deletion.doneText, MsgIcon::Information, MsgButtons::Ok,
                   QStringLiteral("삭제완료"));
        else if (result == WriteResult::Gone)
            ShowRecordGone(title);
        // Closed before the file is removed, as removeServerFile opens and closes a connection of
        // its own. The file goes only after the row is really deleted.
        CloseDB();
        if (result == WriteResult::Done)
            removeServerFile(post.serverFileNm, post.fileNm);
    }
    // The way back to the list is the same for every answer and result, No included.
    backToList();
    m_list->BtnSerch_Click();
}

// Call this only after the post's row is deleted: BoardFileNamed is given no key to leave out, so
// a row still there would itself count as naming the file. The flag starts as true, and if the
// database cannot be asked the file stays on the server.
void BoardForm::removeServerFile(const QString& serverFileNm, const QString& fileNm) {
    if (serverFileNm.trimmed().isEmpty() || !m_ftpReady)
        return;
    // Another row naming the same file (stored so by older versions) keeps it on the server.
    bool named = true;
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB())
            BoardFileNamed(m_kind, serverFileNm, &named);
        CloseDB();
    }
    if (named)
        return;
    dlgFTPFileTrans ftp(this);
    // The transfer dialog refuses while the busy flag is set; the delete has ended here.
    const bool wasBusy = gBusy;
    gBusy = false;
    ftp.RemoteDelFile(BoardRemoteFolder(serverFileNm), BoardFileName(fileNm));
    // Puts back the earlier value and not simply false, so a caller that was busy stays so.
    gBusy = wasBusy;
}

void BoardForm::BtnFileSerch_Click() {
    if (gBusy)
        return;
    if (!m_ftpReady) {
        MsgBox(QStringLiteral("파일서버 : 첨부파일을 사용하실 경우 FTP서버를 [환경설정]-[FTP서버 설정]에 관련 계정을 "
                              "입력하신후 사용하시길 바랍니다.\r\n\r\n자세한 문의사항은 Quillon 고객센터 ") +
                   gInstall.supportTel + QStringLiteral("으로 문의하여 주십시오.!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("첨부파일"));
        return;
    }
    const QString path = ChooseFile(this, QStringLiteral("첨부파일 선택"), QStringLiteral("모든파일(*.*)"));
    const QFileInfo file(path.trimmed());
    // A cancelled dialog gives an empty path and leaves the current attachment as it is.
    if (path.trimmed().isEmpty() || !file.isFile() || !dlgFTPFileTrans::SendableName(file.absoluteFilePath()))
        return;
    // Only the path and the size are noted here; the file is sent by save(). The size in the tag
    // is in bytes and becomes the stored file size.
    m_box[5]->setText(file.absoluteFilePath());
    SetTag(m_box[5], QString::number(file.size()));
    setAttachmentLook(false);
}

// Opens the stored attachment and counts the download only after the opening succeeded. The key
// must be set, because a new post or an emptied panel has no row to count on.
void BoardForm::downloadAttachment() {
    if (gBusy || gServerFileNm.trimmed().isEmpty() || m_box[5]->text().trimmed().isEmpty() || m_opened.key == 0)
        return;
    // Only the stored attachment opens: a file picked for the save is not on the server yet.
    if (m_box[5]->text().trimmed() != GetTag(m_rows[5]).trimmed())
        return;
    if (!OpenServerFile(BoardFileAddress(GetRFTP_HOST(), gServerFileNm)))
        return;
    BusyGuard busy(this);
    if (OpenDB() || OpenDB())
        RaiseDownCount(m_kind, m_opened.key);
    CloseDB();
}

frmBoardFree::frmBoardFree(QWidget* parent) : BoardForm(BoardKind::Free, parent) {
    setObjectName(QStringLiteral("frmBoardFree"));
}

frmBoardNotice::frmBoardNotice(QWidget* parent) : BoardForm(BoardKind::Notice, parent) {
    setObjectName(QStringLiteral("frmBoardNotice"));
}
