/*
 * Shows one customer's card and saves two phone numbers to it. The caller sets the calling number
 * and the reload callback, then loads the card with Sp_GetCustom() and runs the dialog. The
 * customer's code lives in the tag of the first panel and the card's version in m_version;
 * BtnSave_Click() needs both, the code to know whom to save and the version to notice a card
 * changed elsewhere. A successful save runs the reload and accepts the dialog, while other
 * outcomes leave it open.
 */
#include "callerid/client/ui/dlgCustom.h"

#include "comms/ui/CidDialogParts.h"

#include "callerid/client/CidClientData.h"
#include "callerid/CidDb.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/db/SaveOutcome.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("고객전화번호 추가등록");
const QString kSavedTitle = QStringLiteral("고객 연락처 정보");
const QColor kFocusColor(255, 223, 192);

template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Both roles are set because a line edit paints its background with Base and the frame around it
// with Window.
void tint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

} // namespace

dlgCustom::dlgCustom(QWidget* parent) : QDialog(parent, kCidDialogFlags) {
    QLabel* header = StartCidDialog(this, QStringLiteral("dlgCustom"), kTitle);

    auto* basic = new QGroupBox(QStringLiteral("고객 기본정보"), this);
    auto* basicGrid = new QGridLayout(basic);
    const QString captions[3] = {QStringLiteral("고객성명 :"), QStringLiteral("주민번호 :"),
                                 QStringLiteral("사업자명 :")};
    for (int i = 0; i < 3; ++i) {
        basicGrid->addWidget(new QLabel(captions[i], basic), i, 0);
        m_panel[i] = named(new QLabel(basic), QStringLiteral("PLCustom_%1").arg(i));
        m_panel[i]->setFrameShape(QFrame::StyledPanel);
        m_panel[i]->setMinimumWidth(220);
        basicGrid->addWidget(m_panel[i], i, 1);
    }
    // An empty tag means no customer is loaded, and BtnSave_Click() refuses to save on it.
    SetTag(m_panel[0], QString());

    auto* contact = new QGroupBox(QStringLiteral("고객 연락처정보"), this);
    auto* contactGrid = new QGridLayout(contact);
    auto* called = new QHBoxLayout;
    called->addWidget(new QLabel(QStringLiteral("걸려온 전화번호 : "), contact));
    m_cidPhone = named(new QLabel(contact), QStringLiteral("LblCIDPhone"));
    m_cidPhone->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;"));
    called->addWidget(m_cidPhone, 1);
    contactGrid->addLayout(called, 0, 0, 1, 2);
    const QString chkCaptions[2] = {QStringLiteral("'전화번호' 에 저장"), QStringLiteral("'휴대번호' 에 저장")};
    const QString boxCaptions[2] = {QStringLiteral("전화번호"), QStringLiteral("휴대번호")};
    for (int i = 0; i < 2; ++i) {
        m_chk[i] = named(new QCheckBox(chkCaptions[i], contact), QStringLiteral("ChkTelPut_%1").arg(i));
        // Without focus of its own, a click on the tick leaves the cursor in the number box.
        m_chk[i]->setFocusPolicy(Qt::NoFocus);
        connect(m_chk[i], &QCheckBox::clicked, this, [this, i] { ChkTelPut_Click(i); });
        contactGrid->addWidget(m_chk[i], 1, i);
    }
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(boxCaptions[i], contact);
        m_back[i] = named(new QFrame(contact), QStringLiteral("PLtxtBack_%1").arg(i));
        m_back[i]->setFrameShape(QFrame::StyledPanel);
        m_back[i]->setAutoFillBackground(true);
        auto* inside = new QHBoxLayout(m_back[i]);
        inside->setContentsMargins(2, 2, 2, 2);
        m_box[i] = named(new QLineEdit(m_back[i]), QStringLiteral("txtCustom_%1").arg(i));
        m_box[i]->setFrame(false);
        inside->addWidget(m_box[i]);
        label->setBuddy(m_box[i]);
        contactGrid->addWidget(label, 2 + i, 0);
        contactGrid->addWidget(m_back[i], 2 + i, 1);
        NumKeyOnly(m_box[i]);
        LimitByteLen(m_box[i], 15);
        m_box[i]->installEventFilter(this);
    }

    const SaveExitButtons foot = MakeSaveExit(
        this, QStringLiteral("저장(F5)"), QStringLiteral("닫기(&E)"), [this] { BtnSave_Click(); },
        [this] { BtnExit_Click(); });
    m_save = foot.save;
    m_exit = foot.exit;
    EnterToNext(m_box[0], m_box[1]);
    SelectAllText(m_box[1]);
    EnterToNext(m_box[1], m_save);
    setTabOrder(m_box[0], m_box[1]);
    setTabOrder(m_box[1], m_save);
    (new KeyMap(this))->on(Qt::Key_F5, [this] { BtnSave_Click(); }).on(Qt::Key_Escape, [this] { BtnExit_Click(); });

    QVBoxLayout* body = LayCidPage(this, header).body;
    body->addWidget(basic);
    body->addWidget(contact);
    body->addLayout(foot.row);
    // 5505 x 6090 twips.
    setFixedSize(367, 406);
}

void dlgCustom::setCallingNumber(const QString& number) {
    m_cidPhone->setText(number.trimmed());
}

// Everything is blanked before the read, tag and version included, so a blank code or a failed
// read leaves an empty card that cannot be saved rather than the former customer's.
void dlgCustom::Sp_GetCustom(const QString& nCustCd) {
    if (gBusy)
        return;
    for (QLabel* p : m_panel)
        p->clear();
    SetTag(m_panel[0], QString());
    m_version.clear();
    for (QLineEdit* b : m_box)
        b->clear();
    if (nCustCd.trimmed().isEmpty())
        return;
    std::optional<CidCustomerCard> card;
    {
        BusyGuard busy(this);
        if (CidOpenDB())
            card = ReadCidCustomer(nCustCd);
        CidCloseDB();
    }
    if (!card)
        return;
    SetTag(m_panel[0], card->code);
    // Kept from the same read as the texts shown, so that the save can tell whether the card has
    // changed since.
    m_version = card->version;
    m_panel[0]->setText(card->name);
    m_panel[1]->setText(card->jumin);
    m_panel[2]->setText(card->office);
    m_box[0]->setText(card->tel);
    m_box[1]->setText(card->hphone);
}

void dlgCustom::ChkTelPut_Click(int index) {
    // Every click copies, the tick's state aside.
    if (gBusy || index < 0 || index > 1)
        return;
    m_box[index]->setText(m_cidPhone->text());
}

void dlgCustom::BtnSave_Click() {
    if (gBusy)
        return;
    const QString code = GetTag(m_panel[0]).trimmed();
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("전화번호를 저장할 고객이 없습니다. 고객을 검색하여 선택한 뒤 저장하여 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, kSavedTitle);
        return;
    }
    // The key filter works on typing, but setText() also fills the boxes, from the card or the
    // calling number, so both are checked again. The first bad box gets the focus and nothing is
    // saved.
    for (QLineEdit* b : m_box) {
        if (!CidPhoneTextValid(b->text())) {
            MsgBox(QStringLiteral("%1는 숫자와 \"-\" \".\" \"/\"로 15자까지 입력하여 주십시오.").arg(BoxCaption(b)),
                   MsgIcon::Warning, MsgButtons::Ok, kSavedTitle);
            b->setFocus();
            return;
        }
    }
    // Starts as Failed, so a database that cannot be opened ends like a failed save.
    CidPhonesSave result = CidPhonesSave::Failed;
    {
        BusyGuard busy(this);
        // The second CidOpenDB() runs only if the first one fails: one more try, then the save is
        // given up.
        if (CidOpenDB() || CidOpenDB())
            result = SaveCustomPhones(code, m_box[0]->text(), m_box[1]->text(), m_version, &m_version);
        if (result == CidPhonesSave::Saved)
            MsgBox(QStringLiteral("정상적으로 고객 연락처 정보를 처리하였습니다."), MsgIcon::Information, MsgButtons::Ok,
                   kSavedTitle);
    }
    // This case does not return here; it goes on to the test for anything but Saved below, which
    // closes the connection and keeps the dialog open.
    if (result == CidPhonesSave::Gone)
        MsgBox(QStringLiteral("고객 정보가 삭제되어 전화번호를 저장하지 못하였습니다."), MsgIcon::Critical,
               MsgButtons::Ok, kSavedTitle);
    if (result == CidPhonesSave::Changed) {
        // The card was saved at another desk since: its numbers are shown again when asked, never
        // written over.
        CidCloseDB();
        // The connection is closed before the question, so none is held while the user thinks;
        // Sp_GetCustom() opens its own. A yes replaces what was typed with the stored numbers and
        // takes the new version, so the next save can go through.
        if (AskReloadChanged(kSavedTitle))
            Sp_GetCustom(code);
        return;
    }
    if (result != CidPhonesSave::Saved) {
        // What was typed stays, to be saved again or closed.
        CidCloseDB();
        return;
    }
    // The reload runs before accept(), so the caller's list is asked to refresh while the dialog
    // still exists. It is optional and skipped if not set.
    if (m_reload)
        m_reload();
    CidCloseDB();
    accept();
}

void dlgCustom::BtnExit_Click() {
    if (!gBusy)
        reject();
}

// Colours the box and the frame behind it while the box has the focus, and goes back to the
// dialog's own Base colour when it leaves. The event is passed on, since the box needs it for its
// cursor.
bool dlgCustom::eventFilter(QObject* watched, QEvent* e) {
    for (int i = 0; i < 2; ++i) {
        if (watched != m_box[i])
            continue;
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            const QColor c = e->type() == QEvent::FocusIn ? kFocusColor : palette().color(QPalette::Base);
            tint(m_box[i], c);
            tint(m_back[i], c);
        }
    }
    return QDialog::eventFilter(watched, e);
}

// For a free area of 1920 x 1040 starting at 0, its centre is (959, 519) and that of the 367 x 406
// dialog (183, 202), so the dialog moves to (776, 317).
void dlgCustom::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, not over the small panel that opened it.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}
