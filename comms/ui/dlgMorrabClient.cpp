/*
 * Edits the caller-ID set-up file: the role of this computer, the automatic opening and the
 * absence message. GetCidCSType is the way in: it has fill copy the file into the controls and
 * then runs the dialog. BtnSave_Click gathers the controls into one CidSetupValues, writes it, and
 * calls SetCIDOpen only after the write succeeded. Check4_Click ties the three message fields to
 * their check box and is also called by fill.
 */
#include "comms/ui/dlgMorrabClient.h"

#include "comms/ui/CidDialogParts.h"

#include "comms/CidSetup.h"
#include "core/app/DialogRunner.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/inputs/InputMask.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("발신자번호 표시 서비스");

template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QLabel* note(const QString& name, const QString& text, QWidget* parent) {
    auto* l = named(new QLabel(text, parent), name);
    l->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90);"));
    return l;
}

// The message box holds one line of the file: Enter adds nothing and a pasted line break becomes a
// blank, so the text shown is the text kept.
class OneLineText : public QObject {
public:
    // The box is the parent, so the filter lives exactly as long as the box it watches.
    explicit OneLineText(QPlainTextEdit* box) : QObject(box), m_box(box) {
        box->installEventFilter(this);
        // setPlainText fires textChanged again; the second pass finds no line break and returns,
        // which ends the recursion.
        connect(box, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = m_box->toPlainText();
            if (!text.contains(QLatin1Char('\n')) && !text.contains(QChar::ParagraphSeparator))
                return;
            // The caret is saved because setPlainText moves it to the start. Each break is
            // replaced by one blank, so positions do not shift: "ab", a break and "cd" with the
            // caret at 5 becomes "ab cd" with the caret at 5.
            const int caret = m_box->textCursor().position();
            QString one = text;
            one.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
            m_box->setPlainText(one);
            QTextCursor c = m_box->textCursor();
            c.setPosition(qMin(caret, int(one.size())));
            m_box->setTextCursor(c);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Returning true swallows Return and Enter before the box sees them; other keys pass
        // through.
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }

private:
    QPlainTextEdit* m_box;
};

} // namespace

dlgMorrabClient::dlgMorrabClient(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dlgMorrabClient"));
    setWindowTitle(QStringLiteral("발신자번호 환경설정"));
    setModal(true);
    buildLayout();
    // Comes after buildLayout because the size hint depends on the finished layout.
    setFixedSize(sizeHint());
    // The form sees its keys before its controls.
    (new KeyMap(this))
        ->on(Qt::Key_F5, [this] { BtnSave_Click(); })
        .on(Qt::Key_Escape, [this] { BtnExit_Click(); })
        .shareWithAll();
}

void dlgMorrabClient::buildLayout() {
    auto* title = named(new QFrame(this), QStringLiteral("PLTitle"));
    title->setStyleSheet(QStringLiteral("#PLTitle { background-color: rgb(43, 87, 154); }"));
    auto* label6 = named(new QLabel(QStringLiteral("발신자번호 환경설정"), title), QStringLiteral("Label6"));
    label6->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 12pt;"));
    auto* label5 = named(new QLabel(QStringLiteral("(발신자번호 사용을 위하여 용도를 선택하여 주십시오.)"), title),
                         QStringLiteral("Label5"));
    label5->setStyleSheet(QStringLiteral("color: white;"));
    auto* titleBox = new QVBoxLayout(title);
    titleBox->setContentsMargins(12, 8, 12, 8);
    titleBox->addWidget(label6);
    titleBox->addWidget(label5);

    auto* frame2 = named(new QGroupBox(QStringLiteral("환경설정"), this), QStringLiteral("Frame2"));
    // The index is the role value itself, 1 for the server and 0 for the client, whatever the
    // order on screen. fill and BtnSave_Click both depend on this. The shared parent frame2 makes
    // the two buttons exclude each other.
    m_role[1] = named(new QRadioButton(QStringLiteral("서버용 (컴퓨터에 CID장치가 직접 연결된 형태)"), frame2),
                      QStringLiteral("OptCSType_1"));
    m_role[0] = named(new QRadioButton(QStringLiteral("클라이언트용 (컴퓨터에 CID장치가 연결되지 않은 형태)"), frame2),
                      QStringLiteral("OptCSType_0"));
    auto* roles = new QVBoxLayout(frame2);
    roles->addWidget(m_role[1]);
    roles->addWidget(note(QStringLiteral("Label1"), QStringLiteral("(시리얼 케이블이 직접 사용 컴퓨터에 연결)"), frame2));
    roles->addWidget(m_role[0]);
    roles->addWidget(note(QStringLiteral("Label2"), QStringLiteral("(시리얼 케이블의 연결이 없음)"), frame2));

    auto* frame1 = named(new QGroupBox(QStringLiteral("수신전환"), this), QStringLiteral("Frame1"));
    m_check[4] = named(new QCheckBox(QStringLiteral(" 부재중 알림서비스를 시작합니다. "), frame1), QStringLiteral("Check4"));
    // The user cannot click a disabled box, but setChecked still works on it, so its state comes
    // from the file through fill and goes back with a save.
    m_check[4]->setEnabled(false);
    connect(m_check[4], &QCheckBox::clicked, this, [this] { Check4_Click(); });
    m_telPrefix = named(new QComboBox(frame1), QStringLiteral("CbTelNo"));
    m_telPrefix->addItems({QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"), QStringLiteral("017"),
                           QStringLiteral("019")});
    // No prefix is selected until fill picks one; until then currentIndex is -1.
    m_telPrefix->setCurrentIndex(-1);
    m_telNo = named(new QLineEdit(frame1), QStringLiteral("txtTelNo"));
    m_telNo->setProperty("boxCaption", QStringLiteral("수신번호"));
    NumKeyOnly(m_telNo);
    LimitByteLen(m_telNo, 9);
    m_msg = named(new QPlainTextEdit(frame1), QStringLiteral("txtSMSMsg"));
    m_msg->setFixedHeight(60);
    new OneLineText(m_msg);
    LimitByteLen(m_msg, 80);
    auto* notice = new QGridLayout(frame1);
    notice->addWidget(m_check[4], 0, 0, 1, 3);
    notice->addWidget(note(QStringLiteral("Label3_0"),
                           QStringLiteral("(부재시 수신된 발신자전화번호와 고객정보를 핸드폰 문자메세지로\n통보를 해주십니다.)"),
                           frame1),
                      1, 0, 1, 3);
    notice->addWidget(named(new QLabel(QStringLiteral("※ 수신번호"), frame1), QStringLiteral("Label4_0")), 2, 0);
    notice->addWidget(m_telPrefix, 2, 1);
    notice->addWidget(m_telNo, 2, 2);
    notice->addWidget(named(new QLabel(QStringLiteral("※ 수신내용"), frame1), QStringLiteral("Label4_1")), 3, 0,
                      Qt::AlignTop);
    notice->addWidget(m_msg, 3, 1, 1, 2);
    notice->addWidget(note(QStringLiteral("Label3_1"),
                           QStringLiteral("([고객성명],[전화번호]는 자동으로 실명칭으로\n변환이 됩니다. 수정을 하지 마시길 바랍니다.)"),
                           frame1),
                      4, 0, 1, 3);

    m_check[1] = named(new QCheckBox(QStringLiteral("알림창 자동오픈"), this), QStringLiteral("Check1"));
    m_check[2] = named(new QCheckBox(QStringLiteral("등록된 전화번호 수신시 고객정보창 자동 오픈"), this),
                       QStringLiteral("Check2"));
    m_check[3] = named(new QCheckBox(QStringLiteral("미등록된 전화번호 수신시 상담등록창 자동 오픈"), this),
                       QStringLiteral("Check3"));
    // Hidden, yet still filled by fill and read by BtnSave_Click, so a save carries the file's two
    // values through instead of clearing them.
    m_check[2]->hide();
    m_check[3]->hide();

    const SaveExitButtons foot = MakeSaveExit(
        this, QStringLiteral("설정(F5)"), QStringLiteral("닫기(&E)"), [this] { BtnSave_Click(); },
        [this] { BtnExit_Click(); });
    foot.row->insertWidget(0, m_check[1]);

    QVBoxLayout* body = LayCidPage(this, title).body;
    body->addWidget(frame2);
    body->addWidget(frame1);
    body->addLayout(foot.row);
}

void dlgMorrabClient::fill() {
    const CidSetupValues v = ReadCidSetup(CidSetupPath());
    // A file without a role leaves both buttons clear, and BtnSave_Click then insists on a choice.
    // A role of 1 checks m_role[1], the server.
    if (v.role)
        m_role[*v.role]->setChecked(true);
    m_check[1]->setChecked(v.open);
    m_check[2]->setChecked(v.enOpen);
    m_check[3]->setChecked(v.disEnOpen);
    m_check[4]->setChecked(v.smsType);
    if (v.smsType) {
        // The file keeps the position in the prefix list, not the prefix: 0 is 010 and 2 is 016.
        // Reordering the items of m_telPrefix would change what stored values mean.
        m_telPrefix->setCurrentIndex(v.smsNo);
        m_telNo->setText(v.smsTelNo);
    }
    // setChecked does not emit clicked, so the fields have to be enabled or disabled by this
    // direct call.
    Check4_Click();
    // The message is shown even with the notice off, unlike the prefix and number. A line break in
    // it is turned into a blank by OneLineText.
    m_msg->setPlainText(v.smsMsg);
}

// Does nothing when nShow is false or the set-up file does not exist, so the dialog appears only
// where the file is present. nShow is read but not changed.
void dlgMorrabClient::GetCidCSType(bool& nShow) {
    if (!nShow || !QFileInfo::exists(CidSetupPath()))
        return;
    fill();
    RunDialog(*this);
}

// Each early return leaves the dialog open with its entries: no role chosen, the file gone, or a
// failed write. None of them reaches SetCIDOpen.
void dlgMorrabClient::BtnSave_Click() {
    if (!m_role[0]->isChecked() && !m_role[1]->isChecked()) {
        MsgBox(QStringLiteral("반드시 서버용/클라이언트용 중 해당 사항을 선택하여 주십시오.      "), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        return;
    }
    const bool server = m_role[1]->isChecked();
    CidSetupValues v;
    v.role = server ? 1 : 0;
    v.open = m_check[1]->isChecked();
    v.enOpen = m_check[2]->isChecked();
    v.disEnOpen = m_check[3]->isChecked();
    v.smsType = m_check[4]->isChecked();
    v.smsNo = m_telPrefix->currentIndex();
    v.smsTelNo = m_telNo->text();
    v.smsMsg = m_msg->toPlainText();
    const QString file = CidSetupPath();
    if (!QFileInfo::exists(file)) {
        // The installation's file went while the dialog was open: nothing is saved, nothing starts.
        MsgBox(QStringLiteral("발신자번호 환경설정 파일(CIDSetup.ini)이 없어 설정하지 않았습니다."), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        return;
    }
    if (!WriteCidSetup(file, v))
        return;
    // Lets pending events, such as repaints, run before the message box takes over.
    QApplication::processEvents();
    MsgBox(QStringLiteral("정상적으로 설정 하였습니다. 확인하시면 발신자번호 서비스가 실행됩니다."), MsgIcon::Information,
           MsgButtons::Ok, kTitle);
    // The argument is the reverse of the stored role: a server is saved as 1 and passed as 0, a
    // client is saved as 0 and passed as 1. The call waits until the message box above is
    // confirmed, as its text announces.
    SetCIDOpen(server ? 0 : 1);
    accept();
}

void dlgMorrabClient::BtnExit_Click() {
    if (gBusy)
        return;
    reject();
}

// While gBusy is set the fields keep the state they had. Otherwise prefix, number and message all
// follow the check box.
void dlgMorrabClient::Check4_Click() {
    if (gBusy)
        return;
    const bool on = m_check[4]->isChecked();
    // The casts give the list a single element type, without which the loop over three different
    // widget classes would not compile.
    for (QWidget* w : {static_cast<QWidget*>(m_telPrefix), static_cast<QWidget*>(m_telNo),
                       static_cast<QWidget*>(m_msg)})
        w->setEnabled(on);
}
