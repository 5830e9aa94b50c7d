/*
 * Builds the form for one number, loads its row and saves it. An opener calls prepareNew or
 * prepareEdit before running the dialog; they put the mode in the Tag of m_type and the opener in
 * the Tag of m_picture2, which BtnSave_Click and savedAndClosed read later. The code of a loaded
 * row travels in the Tag of the name box until typed() hands it to the store. The connection, the
 * saver, the branch and the two steps after a save are virtual, so a derived variant replaces
 * those and keeps the layout and the save sequence.
 */
#include "comms/ui/dlgCIDNotCustom.h"

#include "comms/ui/CidDialogParts.h"

#include "core/db/DBConnect.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/app/OpenForms.h"
#include "core/app/OpenRefusal.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"
#include "core/app/WidgetTag.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("발신자 성명 ");
const QColor kFocusColor(255, 224, 192);
const QColor kWindowColor(255, 255, 255);

void setBackground(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// One callback serves every instance of the dialog. It is returned by reference so that
// setListRefresh can replace it in place.
dlgCIDNotCustom::ListRefresh& listRefresh() {
    static dlgCIDNotCustom::ListRefresh r = [](const QString& form) { CallOpenForm(form, "BtnSerch_Click"); };
    return r;
}

} // namespace

dlgCIDNotCustom::dlgCIDNotCustom(QWidget* parent) : dlgCIDNotCustom(Variant::Orvessa, parent) {}

dlgCIDNotCustom::dlgCIDNotCustom(Variant variant, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_variant(variant) {
    setObjectName(variant == Variant::Halvex ? QStringLiteral("dlgNotCustom") : QStringLiteral("dlgCIDNotCustom"));
    setWindowTitle(kCaption);
    setModal(true);
    buildLayout();
    (new KeyMap(this))
        ->on(Qt::Key_F5, [this] { BtnSave_Click(); })
        .on(Qt::Key_Escape, [this] { BtnExit_Click(); })
        .noDefaultButton()
        .shareWithAll();
}

// An empty function restores the default instead of being stored, so savedAndClosed can call the
// callback without testing it. The old one is copied out before the assignment, which lets a
// caller put it back afterwards.
dlgCIDNotCustom::ListRefresh dlgCIDNotCustom::setListRefresh(ListRefresh refresh) {
    ListRefresh previous = listRefresh();
    listRefresh() = refresh ? std::move(refresh)
                            : ListRefresh([](const QString& form) { CallOpenForm(form, "BtnSerch_Click"); });
    return previous;
}

void dlgCIDNotCustom::buildLayout() {
    QLabel* title = CidTitleStrip(kCaption, this);
    m_type = named(new QLabel(QStringLiteral("걸려온 전화번호에 대해서 성명과 약칭을 입력하여 주십시오."), this),
                   QStringLiteral("LblType"));
    m_picture2 = named(new QFrame(this), QStringLiteral("Picture2"));
    // An empty mode Tag is not "INPUT", so BtnSave_Click would treat the save as an update. A new
    // number therefore needs prepareNew first.
    SetTag(m_type, QString());
    SetTag(m_picture2, QString());

    const QString captions[5] = {QStringLiteral("연락처 성명 :"), QStringLiteral("연락처 약칭 :"),
                                 QStringLiteral("전화 번호 :"), QStringLiteral("휴대 번호 :"),
                                 QStringLiteral("비고사항 :")};
    auto* grid = new QGridLayout(m_picture2);
    grid->setContentsMargins(12, 6, 12, 6);
    QWidget* boxes[5] = {};
    for (int i = 0; i < 5; ++i) {
        // Frame and box share an index: m_back[i] draws the border and carries the colour around
        // boxes[i], and tint relies on that pairing.
        m_back[i] = named(new QFrame(m_picture2), QStringLiteral("PLtxtBack_%1").arg(i));
        m_back[i]->setFrameShape(QFrame::StyledPanel);
        m_back[i]->setAutoFillBackground(true);
        auto* inside = new QHBoxLayout(m_back[i]);
        inside->setContentsMargins(2, 2, 2, 2);
        if (i < 4) {
            m_box[i] = named(new QLineEdit(m_back[i]), QStringLiteral("txtNotCustom_%1").arg(i));
            m_box[i]->setFrame(false);
            boxes[i] = m_box[i];
        } else {
            m_remark = named(new QPlainTextEdit(m_back[i]), QStringLiteral("txtNotCustom_4"));
            m_remark->setFrameShape(QFrame::NoFrame);
            m_remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_remark->setFixedHeight(90);
            boxes[i] = m_remark;
        }
        inside->addWidget(boxes[i]);
        // The colour is set explicitly because tint compares the box's Base with kWindowColor. A
        // box left on another colour would never take the focus colour.
        setBackground(boxes[i], QPalette::Base, kWindowColor);
        auto* label = named(new QLabel(captions[i], m_picture2), QStringLiteral("Label2_%1").arg(i));
        label->setBuddy(boxes[i]);
        grid->addWidget(label, i, 0, i == 4 ? Qt::AlignTop : Qt::AlignVCenter);
        grid->addWidget(m_back[i], i, 1);
        boxes[i]->installEventFilter(this);
    }
    SetTag(m_box[0], QString());
    LimitByteLen(m_box[0], 40);
    LimitByteLen(m_box[1], 40);
    for (int i : {2, 3}) {
        NumKeyOnly(m_box[i]);
        if (m_variant == Variant::Orvessa)
            FormatTelNo(m_box[i]);
        LimitByteLen(m_box[i], 15);
    }
    LimitByteLen(m_remark, 400);
    for (int i = 0; i < 4; ++i) {
        // The target comes from boxes, not m_box, because the step from box 3 lands on the remark,
        // which m_box does not hold.
        EnterToNext(m_box[i], boxes[i + 1]);
        if (i > 0)
            SelectAllText(m_box[i]);
    }
    EnterNewLine(m_remark);
    for (int i = 0; i < 4; ++i)
        setTabOrder(boxes[i], boxes[i + 1]);

    const SaveExitButtons buttonRow = MakeSaveExit(
        this, QStringLiteral("저장(F5)"),
        m_variant == Variant::Halvex ? QStringLiteral("닫기(E)") : QStringLiteral("닫기(&E)"),
        [this] { BtnSave_Click(); }, [this] { BtnExit_Click(); });
    m_save = buttonRow.save;
    m_exit = buttonRow.exit;
    QHBoxLayout* buttons = buttonRow.row;
    if (m_variant == Variant::Halvex) {
        // No member keeps this button, so a derived class reaches it by its object name. Without
        // autoDefault it cannot become the dialog's default button and take Enter from the boxes.
        auto* search = named(new QPushButton(QStringLiteral("고객검색"), this), QStringLiteral("BtnSerchCustom"));
        search->setAutoDefault(false);
        buttons->insertWidget(0, search);
    }

    const CidPage laid = LayCidPage(this, title, QMargins(12, 4, 12, 0));
    QVBoxLayout* page = laid.page;
    laid.body->addWidget(m_type);
    page->addWidget(m_picture2);
    auto* foot = new QVBoxLayout;
    foot->setContentsMargins(12, 0, 12, 0);
    foot->addLayout(buttons);
    page->addLayout(foot);
    resize(460, sizeHint().height());
}

bool dlgCIDNotCustom::openConnection() {
    return OpenDB();
}

void dlgCIDNotCustom::closeConnection() {
    CloseDB();
}

NotCustomSaver dlgCIDNotCustom::saver() const {
    return SessionNotCustomSaver();
}

// Branch 0 goes to the lookup as a typed null; another value goes as it is, so 3 is passed as 3.
QVariant dlgCIDNotCustom::lookupBranch() const {
    return gAgentCd == 0 ? NullInt() : QVariant(gAgentCd);
}

// BtnSave_Click calls this after closeConnection and before accept, so the refresh runs with the
// connection released and the dialog not yet closed.
void dlgCIDNotCustom::savedAndClosed() {
    listRefresh()(GetTag(m_picture2) == QLatin1String("1") ? QStringLiteral("dlgCIDList")
                                                           : QStringLiteral("dlgCIDNotCustomlist"));
}

// The Tag of the name box is left alone. In a fresh dialog it is empty, so typed() carries no code
// for a new number.
void dlgCIDNotCustom::prepareNew(const QString& phone, bool fromCallList) {
    SetTag(m_type, QStringLiteral("INPUT"));
    if (!phone.isEmpty())
        m_box[2]->setText(phone);
    SetTag(m_picture2, fromCallList ? QStringLiteral("1") : QString());
}

bool dlgCIDNotCustom::prepareEdit(const QString& code, bool fromCallList) {
    SetTag(m_type, QStringLiteral("UPDATE"));
    SetTag(m_picture2, fromCallList ? QStringLiteral("1") : QString());
    return Sp_GetNotCustomAdd(code);
}

// A blank code counts as loaded: the boxes stay as they are and no connection is opened. A call
// while gBusy is set returns false before anything is read.
bool dlgCIDNotCustom::Sp_GetNotCustomAdd(const QString& nCustCd) {
    if (gBusy)
        return false;
    const QString code = nCustCd.trimmed();
    if (code.isEmpty())
        return true;
    std::optional<NotCustomRecord> row;
    // Starts true so that a connection that does not open counts as a failed read. Only a lookup
    // that clears it and still gives no row means the record is gone.
    bool failed = true;
    {
        // The block ends the guard before a message box can appear. closeConnection runs whether
        // or not the connection opened.
        BusyGuard busy(this);
        if (openConnection())
            row = GetNotCustom(code, lookupBranch(), &failed);
        closeConnection();
    }
    if (!row) {
        // An editor whose row did not load never opens over it.
        if (!failed)
            ShowRecordGone(QStringLiteral("연락처 정보"));
        RefuseOpen(this);
        return false;
    }
    // The code has no box of its own; typed() reads it back from this Tag as the first field of
    // the record.
    SetTag(m_box[0], row->custNotCd);
    m_box[0]->setText(row->custNm);
    m_box[1]->setText(row->custSNm);
    m_box[2]->setText(row->phoneNo1);
    m_box[3]->setText(row->phoneNo2);
    m_remark->setPlainText(row->remark);
    return true;
}

// The record is filled by position, so this order must follow the field order of NotCustomRecord.
// The texts go as typed: only the check in BtnSave_Click trims, and it does not change the box.
NotCustomRecord dlgCIDNotCustom::typed() const {
    return {GetTag(m_box[0]), m_box[0]->text(), m_box[1]->text(), m_box[2]->text(), m_box[3]->text(),
            m_remark->toPlainText()};
}

// Checks the name before a connection is opened, saves under the guard, and closes the dialog only
// when the result is Done.
void dlgCIDNotCustom::BtnSave_Click() {
    if (gBusy)
        return;
    if (m_box[0]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("연락처 성명은 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("연락처 성명"));
        m_box[0]->setFocus();
        return;
    }
    const bool insert = GetTag(m_type) == QLatin1String("INPUT");
    // Failed is the starting value, so a connection that does not open takes the same path as a
    // failed save.
    WriteResult result = WriteResult::Failed;
    {
        BusyGuard busy(this);
        if (openConnection()) {
            result = SaveNotCustom(typed(), insert, saver());
            if (result == WriteResult::Done) {
                MsgBox(QStringLiteral("정상적으로 연락처 정보를 처리하였습니다."), MsgIcon::Information, MsgButtons::Ok,
                       QStringLiteral("연락처 정보"));
                // Runs before closeConnection and inside the guard, so an override can still read
                // through the open connection.
                savedWhileOpen();
            }
        }
        closeConnection();
    }
    // Gone gets its own message and then also returns below, because it is not Done.
    if (result == WriteResult::Gone)
        ShowRecordGone(QStringLiteral("연락처 정보"));
    if (result != WriteResult::Done)
        return; // what was typed stays, to be saved again or closed
    savedAndClosed();
    accept();
}

// Also the Escape handler. While gBusy is set it does nothing, so this path cannot close the
// dialog under a running load or save.
void dlgCIDNotCustom::BtnExit_Click() {
    if (gBusy)
        return;
    reject();
}

// Swaps a box and its frame between two colours. On focus a white box (255, 255, 255) turns (255,
// 224, 192) and on leaving it turns white again; a box that other code has given a third colour
// keeps it. Disabled boxes are skipped.
void dlgCIDNotCustom::tint(QWidget* box, bool focused) {
    int index = -1;
    for (int i = 0; i < 5; ++i) {
        if (box == (i < 4 ? static_cast<QWidget*>(m_box[i]) : static_cast<QWidget*>(m_remark)))
            index = i;
    }
    if (index < 0 || !box->isEnabled())
        return;
    // Only a box on the window colour takes the focus colour.
    const QColor now = box->palette().color(QPalette::Base);
    if (focused ? now != kWindowColor : now != kFocusColor)
        return;
    setBackground(box, QPalette::Base, focused ? kFocusColor : kWindowColor);
    // The frame goes back to the dialog's own window colour, not to the white of the box.
    setBackground(m_back[index], QPalette::Window, focused ? kFocusColor : palette().color(QPalette::Window));
}

bool dlgCIDNotCustom::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            tint(w, e->type() == QEvent::FocusIn);
    }
    // The focus event is passed on after tinting, so the box still handles it.
    return QDialog::eventFilter(watched, e);
}
