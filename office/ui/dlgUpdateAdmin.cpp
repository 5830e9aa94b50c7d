/*
 * Edits one staff member on top of EditDialog, either adding a new one or changing a stored one,
 * as pboolAdd tells. The constructor builds the controls, wires their input rules and presets the
 * lists; for an existing member Sp_GetAdmin then fills them from the database. checkInput tests
 * the boxes, and write turns them into a StaffRecord for an insert or an update. The login check
 * button's "Tag" property links these steps: it holds the login id accepted so far, and checkInput
 * refuses any other. Box numbers are shared by all of these methods, so they must change together.
 */
#include "office/ui/dlgUpdateAdmin.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "widgets/dialogs/dlgUpdateAdminView.h"
#include "office/StaffStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kModule = QStringLiteral("G0000");

struct BoxDef {
    const char16_t* caption;
    // wireInput applies this limit to the boxes without a mask of their own. Boxes 2, 6 and 7 have
    // their limits written there as 14 and 15, so a change here alone would not reach them.
    int limit;
};
// Boxes 0 to 13; the memo (14) takes 250 bytes.
const BoxDef kBoxes[] = {{u"직원번호", 10}, {u"직원성명", 30},     {u"주민번호", 14}, {u"로그인ID", 20},
                         {u"비밀번호", 20}, {u"비밀번호확인", 20}, {u"전화번호", 15}, {u"휴대번호", 15},
                         {u"부    서", 20}, {u"직    위", 20},     {u"우편번호", 7},  {u"주    소", 80},
                         {u"상세주소", 80}, {u"이 메 일", 80}};

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; padding-top: 4px; }"));
    return l;
}

} // namespace

// The controls must exist before wireInput touches them, and Form_Load comes after the wiring, so
// the values it sets already pass through the input rules.
dlgUpdateAdmin::dlgUpdateAdmin(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("직원 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateAdmin"));
    m_refreshAfterFailure = true;
    buildFields();
    wireInput();
    Form_Load();
    watchKeys();
    resize(640, 600);
}

void dlgUpdateAdmin::buildFields() {
    auto* grid = new QGridLayout;
    body()->addWidget(heading(QStringLiteral("1. 기본정보"), this));
    body()->addLayout(grid);
    // The boxes are created in index order and laid out afterwards, so the grid positions can
    // change without renumbering anything.
    for (int i = 0; i < 14; ++i)
        m_box[i] = addBox(i, QString::fromUtf16(kBoxes[i].caption));
    m_loginCheck = new QPushButton(QStringLiteral("중복확인"), this);
    m_loginCheck->setObjectName(QStringLiteral("BtnLoginIDCheck"));
    m_postcode = new QPushButton(QStringLiteral("우편번호 검색"), this);
    m_postcode->setObjectName(QStringLiteral("BtnSerchJuSo"));
    for (QPushButton* b : {m_loginCheck, m_postcode})
        b->setAutoDefault(false);
    // Puts the caption in one column and the panel in the next, the span counting for the panel
    // only. place(11, 6, 0, 4) gives a caption in column 0 and a panel over columns 1 to 4. Box 3
    // spans a single column, which leaves column 4 for the check button.
    auto place = [&](int index, int row, int col, int span = 1) {
        grid->addWidget(field(index).caption, row, col);
        grid->addWidget(field(index).panel, row, col + 1, 1, span);
    };
    place(0, 0, 0);
    place(1, 0, 2, 2);
    place(2, 1, 0);
    place(3, 1, 2);
    grid->addWidget(m_loginCheck, 1, 4);
    place(4, 2, 0);
    place(5, 2, 2, 2);
    place(6, 3, 0);
    place(7, 3, 2, 2);
    place(8, 4, 0);
    place(9, 4, 2, 2);
    place(10, 5, 0);
    grid->addWidget(m_postcode, 5, 2);
    place(11, 6, 0, 4);
    place(12, 7, 0, 4);
    place(13, 8, 0, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* ops = new QGridLayout;
    body()->addWidget(heading(QStringLiteral("2. 운영정보"), this));
    body()->addLayout(ops);
    m_cbAdminUse = new QComboBox(this);
    m_cbAdminUse->setObjectName(QStringLiteral("CbAdminUse"));
    m_cbApprove = new QComboBox(this);
    m_cbApprove->setObjectName(QStringLiteral("CbApprove"));
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    const Field use = addField(m_cbAdminUse, QStringLiteral("근무여부"), -1, -1);
    const Field approve = addField(m_cbApprove, QStringLiteral("권한설정"), -1, -1);
    const Field agent = addField(m_cbAgent, QStringLiteral("영 업 소"), 14, -1);
    ops->addWidget(use.caption, 0, 0);
    ops->addWidget(use.panel, 0, 1);
    ops->addWidget(approve.caption, 0, 2);
    ops->addWidget(approve.panel, 0, 3);
    ops->addWidget(agent.caption, 1, 0);
    ops->addWidget(agent.panel, 1, 1, 1, 3);
    ops->setColumnStretch(1, 1);
    ops->setColumnStretch(3, 1);

    body()->addWidget(heading(QStringLiteral("3. 메모사항"), this));
    // The memo takes index 14, directly after the boxes. Its own caption is hidden because the
    // section heading already shows the same words.
    m_memo = addMemo(14, QStringLiteral("메모사항"), 15);
    field(14).caption->hide();
    body()->addWidget(field(14).panel, 1);
    // Button 2 is the one extraButton answers to.
    m_rights = addButton(2, QStringLiteral("권한설정"));
}

void dlgUpdateAdmin::wireInput() {
    // The staff number is display only, and without focus the Tab key passes it by.
    m_box[0]->setReadOnly(true);
    m_box[0]->setFocusPolicy(Qt::NoFocus);
    QPalette grey = m_box[0]->palette();
    grey.setColor(QPalette::Base, QColor(0xF7, 0xF7, 0xF7));
    m_box[0]->setPalette(grey);
    m_box[4]->setEchoMode(QLineEdit::Password);
    m_box[5]->setEchoMode(QLineEdit::Password);
    // The mask runs first and the length limit is applied to its result, so separators the mask
    // adds count towards the 14.
    OnBoxChange(m_box[2], [](const BoxText& b) { return LimitByteLen(MaskInput(b, u"2"), 14); });
    for (int i : {6, 7})
        OnBoxChange(m_box[i], [](const BoxText& b) {
            // Formatting can change the length of the number, so the cursor is placed at the end
            // of the new text.
            const QString t = FormatTelNo(b.text);
            return LimitByteLen(BoxText{t, int(t.size())}, 15);
        });
    for (int i : {1, 3, 4, 5, 8, 9, 10, 11, 12, 13})
        LimitByteLen(m_box[i], kBoxes[i].limit);
    LimitByteLen(m_memo, 250);
    for (int i : {2, 6, 7, 10})
        NumKeyOnly(m_box[i]);
    for (int i = 1; i < 14; ++i)
        SelectAllText(m_box[i]);
    // Enter moves on; in the login id it checks, in the position it opens the postcode search.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 10, 11, 12})
        EnterToNext(m_box[i], m_box[i + 1]);
    EnterToNext(m_box[13], m_cbAdminUse);
    // These five need the filter for Enter: the login id and position boxes start an action, and
    // the three combos move the focus on.
    for (QWidget* w : {static_cast<QWidget*>(m_box[3]), static_cast<QWidget*>(m_box[9]),
                       static_cast<QWidget*>(m_cbAdminUse), static_cast<QWidget*>(m_cbApprove),
                       static_cast<QWidget*>(m_cbAgent)})
        w->installEventFilter(this);
    connect(m_loginCheck, &QPushButton::clicked, this, &dlgUpdateAdmin::BtnLoginIDCheck_Click);
    connect(m_postcode, &QPushButton::clicked, this, &dlgUpdateAdmin::BtnSerchJuSo_Click);
}

void dlgUpdateAdmin::Form_Load() {
    BusyGuard busy(this);
    // The position of an item is the value stored: write saves the index as text and Sp_GetAdmin
    // reads it back. Reordering or inserting items would change the meaning of saved records. This
    // holds for the level list below too.
    m_cbAdminUse->addItems({QStringLiteral("근무중"), QStringLiteral("퇴사")});
    m_cbApprove->addItems(
        {QStringLiteral("관리자 권한"), QStringLiteral("사용자 권한"), QStringLiteral("배반차용 권한")});
    m_cbAdminUse->setCurrentIndex(0);
    m_cbApprove->setCurrentIndex(0);
    // Only an administrator gives the administrator level.
    if (gApprove != QLatin1String("0")) {
        m_cbApprove->setCurrentIndex(1);
        m_cbApprove->setEnabled(false);
    }
    // When editing, the branch list and captions depend on the record, so Sp_GetAdmin sets them.
    if (!pboolAdd)
        return;
    if (OpenDB() || OpenDB())
        FillAgentCombo(m_cbAgent, QString(),
                       QStringLiteral("               ----  영업소 (영업소 직원만 선택) ----"), false);
    CloseDB();
    // Only a text for the user, saying the number is generated. write sends 0 as the number for a
    // new member and does not read this box.
    m_box[0]->setText(QStringLiteral("자동생성"));
    setCaptions(QStringLiteral("직원 등록"));
    m_rights->hide();
}

// Hands the read to loadRecord as a function. Any result but Done returns before a control is
// touched, so a failed read does not leave the boxes half filled.
bool dlgUpdateAdmin::Sp_GetAdmin(int nAdminCd) {
    return loadRecord([this, nAdminCd] {
        StaffRecord r;
        const WriteResult found = ReadStaff(nAdminCd, &r);
        if (found != WriteResult::Done)
            return found;
        // The order is that of the box numbers. The two empty entries are the password boxes: the
        // password is not shown, and leaving both blank later means it is not being changed.
        const QString texts[14] = {QString::number(r.adminCd),
                                   r.adminNm,
                                   r.juminNo,
                                   r.loginId,
                                   {},
                                   {},
                                   r.telNo,
                                   r.hPhoneNo,
                                   r.buseo,
                                   r.jikwi,
                                   r.zipCode,
                                   r.address1,
                                   r.address2,
                                   r.mailAddr};
        for (int i = 0; i < 14; ++i)
            m_box[i]->setText(texts[i]);
        m_memo->setPlainText(r.remark);
        // The stored login id counts as already checked, so an edit that leaves it alone passes
        // checkInput.
        m_loginCheck->setProperty("Tag", r.loginId);
        bool ok = false;
        const int level = r.approve.toInt(&ok);
        // Text that is not a number from 0 to 2 falls back to 1, the user level: "2" selects 2,
        // while "7" or empty text selects 1. A bad value therefore never shows as administrator.
        m_cbApprove->setCurrentIndex(ok && level >= 0 && level <= 2 ? level : 1);
        const int use = r.useType.toInt(&ok);
        // The same rule with two choices: anything but "0" or "1" shows as working.
        m_cbAdminUse->setCurrentIndex(ok && use >= 0 && use <= 1 ? use : 0);
        // A user cannot change a level, and a dispatch-only member keeps that level.
        m_cbApprove->setEnabled(gApprove == QLatin1String("0") && r.approve != QLatin1String("2"));
        // The name cannot be edited for the member whose login id is "1".
        m_box[1]->setEnabled(r.loginId != QLatin1String("1"));
        // A branch number of 0 or less means no branch and is passed as empty text.
        FillAgentCombo(m_cbAgent, r.agentCd > 0 ? QString::number(r.agentCd) : QString(), QString(), false);
        m_loginCheck->setEnabled(false);
        m_rights->show();
        setCaptions(QStringLiteral("직원 수정"));
        return WriteResult::Done;
    });
}

// Works only while adding. When the check itself fails, neither branch below applies: no message
// is shown here, and the id and its earlier acceptance stay as they were.
void dlgUpdateAdmin::BtnLoginIDCheck_Click() {
    const QString id = m_box[3]->text().trimmed();
    if (gBusy || id.isEmpty() || !pboolAdd)
        return;
    LoginIdCheck check = LoginIdCheck::Failed;
    {
        // The block ends the busy state before the messages and focus changes that follow.
        BusyGuard busy(this);
        if (OpenDB() || OpenDB())
            check = CheckLoginId(id);
        CloseDB();
    }
    const QString title = QStringLiteral("로그인 ID 중복확인");
    if (check == LoginIdCheck::Free) {
        MsgBox(QStringLiteral("사용가능한 로그인 ID입니다. "), MsgIcon::Critical, MsgButtons::Ok, title);
        // Remembers exactly which id was found free. If the user edits the box afterwards it no
        // longer matches, and checkInput asks for a new check.
        m_loginCheck->setProperty("Tag", id);
        m_loginCheck->setStyleSheet(QStringLiteral("color: #0000ff;"));
        m_box[4]->setFocus();
    } else if (check == LoginIdCheck::Taken) {
        MsgBox(QStringLiteral("이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!"),
               MsgIcon::Critical, MsgButtons::Ok, title);
        m_loginCheck->setStyleSheet(QString());
        m_box[3]->clear();
        m_box[3]->setFocus();
    }
}

void dlgUpdateAdmin::BtnSerchJuSo_Click() {
    if (gBusy)
        return;
    ShowAddressSearch(this, QStringLiteral("ADMIN"));
    // The focus goes to the detailed address with the cursor at its end, as the part the user
    // still has to type.
    m_box[12]->setFocus();
    m_box[12]->end(false);
}

bool dlgUpdateAdmin::checkInput() {
    // True only when editing with both password boxes blank. If just one is filled, both are
    // required again, so the blank one is reported.
    const bool keepPassword =
        !pboolAdd && m_box[4]->text().trimmed().isEmpty() && m_box[5]->text().trimmed().isEmpty();
    for (int i : {1, 3, 4, 5}) {
        if ((i == 4 || i == 5) && keepPassword)
            continue;
        if (!checkRequired(m_box[i], i))
            return false;
    }
    // While adding, this enforces the duplicate check. While editing, the check is not available,
    // so only the stored login id gets through.
    if (m_box[3]->text().trimmed() != m_loginCheck->property("Tag").toString().trimmed()) {
        MsgBox(QStringLiteral("로그인 ID 중복확인을 하지 않았습니다. 확인하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("로그인 ID"));
        m_box[3]->setFocus();
        return false;
    }
    // Compared trimmed because write also sends the password trimmed; a stray space at the end
    // does not count as a difference.
    if (m_box[4]->text().trimmed() != m_box[5]->text().trimmed()) {
        MsgBox(QStringLiteral("비밀번호가 틀립니다. 비밀번호 확인을 다시 하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("비밀번호"));
        m_box[4]->setFocus();
        return false;
    }
    return true;
}

WriteResult dlgUpdateAdmin::write() {
    StaffRecord r;
    r.adminCd = pboolAdd ? 0 : m_box[0]->text().trimmed().toInt();
    r.adminNm = m_box[1]->text();
    r.juminNo = m_box[2]->text();
    r.loginId = m_box[3]->text();
    // The list positions serve as the stored codes, matching the item order set in Form_Load.
    r.approve = QString::number(m_cbApprove->currentIndex());
    r.useType = QString::number(m_cbAdminUse->currentIndex());
    r.buseo = m_box[8]->text();
    r.jikwi = m_box[9]->text();
    r.telNo = m_box[6]->text();
    r.hPhoneNo = m_box[7]->text();
    r.zipCode = m_box[10]->text();
    r.address1 = m_box[11]->text();
    r.address2 = m_box[12]->text();
    r.mailAddr = m_box[13]->text();
    r.remark = m_memo->toPlainText();
    // A branch session keeps its members in its own branch, itself included.
    const int chosen = GetComboCode(m_cbAgent).toInt();
    // The session's branch wins over the list. In a session of branch 3, choosing 5 still stores
    // 3; in a session without a branch, 5 is stored, and the "none" entry becomes 0.
    r.agentCd = gAgentCd != 0 ? gAgentCd : (chosen == kComboNone ? 0 : chosen);
    // Can be blank only for an edit, where checkInput let both boxes stay empty; a new member has
    // had to enter one.
    const QString password = m_box[4]->text().trimmed();
    if (pboolAdd)
        return InsertStaff(r, password, nullptr);
    // The result is kept before returning so that the session's own level changes only after a
    // successful update.
    const WriteResult result = UpdateStaff(r, password);
    // One's own level changes at once in this session.
    if (result == WriteResult::Done && r.adminCd == gAdminCd)
        gApprove = r.approve;
    return result;
}

QString dlgUpdateAdmin::objectPhrase() const {
    return m_box[1]->text() + QStringLiteral("를 ");
}

void dlgUpdateAdmin::extraButton(int index) {
    // The update right is asked first, and the administrator level is then required on top of it.
    if (index != 2 || !CanUpdate(kModule))
        return;
    if (gApprove != QLatin1String("0")) {
        MsgBox(
            QStringLiteral(
                "관리자 권한만이 사용자 권한설정을 변경 하실수가 있습니다. 관리자에게 문의하시길 바랍니다."),
            MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("권한설정"));
        return;
    }
    // The number box holds a real number here, because the button is hidden while adding, when the
    // box shows only a text.
    OpenRightsEditor(this, m_box[0]->text().trimmed().toInt(), m_box[1]->text().trimmed());
}

bool dlgUpdateAdmin::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed even when the check does nothing, as with an empty id or in an
            // edit, so it does not go on to the base dialog.
            if (watched == m_box[3]) {
                BtnLoginIDCheck_Click();
                return true;
            }
            if (watched == m_box[9]) {
                BtnSerchJuSo_Click();
                return true;
            }
            // The combos move on to the next field that can take the focus.
            const QList<QWidget*> chain = {m_cbAdminUse, m_cbApprove, m_cbAgent, m_memo};
            const int at = int(chain.indexOf(qobject_cast<QWidget*>(watched)));
            // Other widgets give -1 and go on to the base class. The memo is position 3 and is
            // only a target, so Enter inside it is not taken here.
            if (at >= 0 && at < 3) {
                if (!gBusy) {
                    for (int i = at + 1; i < chain.size(); ++i) {
                        // For a user who may not set levels the level combo is disabled, so Enter
                        // in the first combo goes straight to the branch list.
                        if (chain[i]->isEnabled()) {
                            chain[i]->setFocus();
                            break;
                        }
                    }
                }
                // Also consumed while busy, when the focus stays where it is.
                return true;
            }
        }
    }
    return EditDialog::eventFilter(watched, e);
}
