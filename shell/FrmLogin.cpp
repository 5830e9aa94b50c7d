/*
 * Shows the login window and turns a typed ID and password into a running session. The constructor
 * builds the widgets, the show and resize events place them, and the first activation fills in the
 * version and remembered ID and tries the database. The button, or Enter in the password box,
 * leads to BtnLogin_Click(), which acts on the verdict of CheckLogin(): refuse, ask about a
 * duplicate session, or start one. The outcome is kept in the shared gLoggedIn flag, and a started
 * session closes the window.
 */
#include "shell/FrmLogin.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/files/Desktop.h"
#include "widgets/inputs/InputMask.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "shell/IconGlyphs.h"
#include "shell/LoginService.h"
#include "shell/MainFrame.h"
#include "shell/SessionStart.h"
#include "shell/StatusPanes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QToolButton>

namespace {

// Serves both as the boxes' character limit and as the limit handed to LimitByteLen(), so the two
// stay equal.
constexpr int kMaxInput = 20;
constexpr int kTwipsPerPixel = 15;
const QColor kFocusColour(255, 224, 192);
const QString kHint =
    QStringLiteral("이 프로그램의 모든 항목간의 이동은  엔터키(Enter)    를 이용하시면 편리합니다.");
const QString kHintKey = QStringLiteral("엔터키(Enter)");

// Integer division drops the remainder: 900 twips give 60 pixels, 800 give 53.
int px(int twips) {
    return twips / kTwipsPerPixel;
}

QIcon loginIcon() {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tile(0x2F, 0x6E, 0xB5);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // The tile is drawn in pixels, but the glyph is designed on a 32-unit square, so doubling the
    // scale makes it fill the 64-pixel pixmap. The tile colour is passed as ink, which makes the
    // tick look cut out of its white disc.
    p.scale(2.0, 2.0);
    PaintGlyph(p, Glyph::Check, tile);
    return QIcon(pm);
}

// The text box and the frame behind it take one background colour.
void paintBox(QLineEdit* box, QFrame* frame, const QColor& colour) {
    // The frame's rule selects by object name, so the frame must be named before this is called.
    // Character 42 is the asterisk that masks the password.
    const QString c = colour.name();
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: none; lineedit-password-character: 42; }")
            .arg(c));
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid #7a8aa0; }")
                             .arg(frame->objectName(), c));
}

// The Active group is named explicitly so that the colour does not change with the window's
// activation state.
QColor systemWindowColour(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace

FrmLogin::FrmLogin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("프로그램 로그인"));
    setMinimumSize(640, 480);

    // Created first so that it lies beneath its later siblings; the panel, hint and banner would
    // otherwise be covered, as it fills the whole window.
    BgGround = new QLabel(this);
    BgGround->setObjectName(QStringLiteral("BgGround"));
    BgGround->setStyleSheet(QStringLiteral("QLabel#BgGround { background: qlineargradient(x1:0, y1:0, x2:0, "
                                           "y2:1, stop:0 #dfe8f3, stop:1 #b8c8dc); }"));
    // The resize and show handlers use widgets from both build methods without checking them, so
    // both must finish before the window is shown.
    buildPanel();
    buildHintAndBanner();
}

void FrmLogin::buildPanel() {
    PicLogin = new QFrame(this);
    PicLogin->setObjectName(QStringLiteral("PicLogin"));
    PicLogin->setFixedSize(460, 250);
    PicLogin->setStyleSheet(QStringLiteral("QFrame#PicLogin { background: white; border: 1px solid #8da2bd; "
                                           "border-radius: 6px; }"));
    Panel3 = new QFrame(PicLogin);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    // Leaves a margin of 16 on each side of the 460 by 250 panel: 460 - 32 = 428 and 250 - 32 =
    // 218.
    Panel3->setGeometry(16, 16, 428, 218);

    auto* title = new QLabel(gProductTitle, Panel3);
    title->setObjectName(QStringLiteral("LblProduct"));
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 5);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #1f4e8c;"));

    Label4 = new QLabel(QStringLiteral("로그인ID : "), Panel3);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label2 = new QLabel(QStringLiteral("비밀번호 : "), Panel3);
    Label2->setObjectName(QStringLiteral("Label2"));

    // Builds one input box inside its coloured frame. The two pointers are taken by reference
    // because the caller passes the member fields to be set. Names come before paintBox(), whose
    // style rule depends on the frame's name.
    auto framed = [this](const QString& frameName, const QString& boxName, QFrame*& frame, QLineEdit*& box) {
        frame = new QFrame(Panel3);
        frame->setObjectName(frameName);
        frame->setFixedHeight(30);
        box = new QLineEdit(frame);
        box->setObjectName(boxName);
        box->setMaxLength(kMaxInput);
        auto* l = new QHBoxLayout(frame);
        l->setContentsMargins(3, 2, 3, 2);
        l->addWidget(box);
        paintBox(box, frame, systemWindowColour(box));
        box->installEventFilter(this);
        LimitByteLen(box, kMaxInput);
    };
    framed(QStringLiteral("PlLoginID"), QStringLiteral("txtLoginID"), PlLoginID, txtLoginID);
    framed(QStringLiteral("PlLoginPasswd"), QStringLiteral("txtLoginPasswd"), PlLoginPasswd, txtLoginPasswd);
    txtLoginPasswd->setEchoMode(QLineEdit::Password);
    // Enter in the ID box moves on to the password; Enter in the password box is handled by
    // eventFilter(), which logs in.
    EnterToNext(txtLoginID, txtLoginPasswd);
    SelectAllText(txtLoginPasswd);

    ChkLoginID = new QCheckBox(QStringLiteral("ID저장"), Panel3);
    ChkLoginID->setObjectName(QStringLiteral("ChkLoginID"));
    BtnLogin = new QToolButton(Panel3);
    BtnLogin->setObjectName(QStringLiteral("BtnLogin"));
    BtnLogin->setIcon(loginIcon());
    BtnLogin->setIconSize(QSize(56, 56));
    BtnLogin->setFixedSize(72, 72);
    BtnLogin->setAutoRaise(true);
    BtnLogin->setToolTip(QStringLiteral("로그인"));
    BtnLogin->setAccessibleName(QStringLiteral("로그인"));
    connect(BtnLogin, &QToolButton::clicked, this, &FrmLogin::BtnLogin_Click);
    Label1 = new QLabel(QStringLiteral("(로그인 ID와 비밀번호를 입력하여 주십시오.!)"), Panel3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #555;"));
    // This text stands only until firstActivation() puts the real version label in its place.
    lblVersion = new QLabel(QStringLiteral("Version : 3.0.0.0"), Panel3);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setStyleSheet(QStringLiteral("color: #777;"));

    auto* grid = new QGridLayout(Panel3);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(PlLoginID, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(PlLoginPasswd, 2, 1);
    // Spans rows 1 and 2, so the button stands beside both input boxes.
    grid->addWidget(BtnLogin, 1, 2, 2, 1);
    grid->addWidget(ChkLoginID, 3, 1);
    grid->addWidget(Label1, 4, 0, 1, 3);
    grid->addWidget(lblVersion, 5, 0, 1, 3, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setTabOrder(txtLoginID, txtLoginPasswd);
    setTabOrder(txtLoginPasswd, ChkLoginID);
    setTabOrder(ChkLoginID, BtnLogin);
}

void FrmLogin::buildHintAndBanner() {
    PLBuutonBar = new QFrame(this);
    PLBuutonBar->setObjectName(QStringLiteral("PLBuutonBar"));
    // Label6 leaves a gap where the key's name goes; Label5 shows it there in dark red.
    const int at = kHint.indexOf(kHintKey);
    Label6 = new QLabel(PLBuutonBar);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setTextFormat(Qt::RichText);
    // The pre style keeps the double spaces of the hint, which HTML would collapse. The key's name
    // stays in the text but transparent, so it reserves the width that Label5 later covers.
    Label6->setText(QStringLiteral("<span style=\"white-space:pre\">") + kHint.left(at).toHtmlEscaped() +
                    QStringLiteral("<span style=\"color:transparent\">") + kHintKey.toHtmlEscaped() +
                    QStringLiteral("</span>") + kHint.mid(at + kHintKey.size()).toHtmlEscaped() +
                    QStringLiteral("</span>"));
    Label5 = new QLabel(kHintKey, PLBuutonBar);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setStyleSheet(QStringLiteral("color: #8b0000;"));
    Label6->adjustSize();
    // The extra 8 and 4 are twice the offset (4, 2) at which Label6 is placed, giving equal
    // margins on opposite sides.
    PLBuutonBar->setFixedSize(Label6->width() + 8, Label6->height() + 4);
    Label6->move(4, 2);

    PLBanner = new QFrame(this);
    PLBanner->setObjectName(QStringLiteral("PLBanner"));
    PLBanner->setFixedHeight(40);
    PLBanner->setCursor(Qt::PointingHandCursor);
    PLBanner->setToolTip(QStringLiteral("고객센터 바로가기"));
    PLBanner->setStyleSheet(
        QStringLiteral("QFrame#PLBanner { background: #1f4e8c; } QLabel { color: white; }"));
    auto* bannerText = new QLabel(
        gProductTitle + QStringLiteral("  ·  렌터카 통합관리 프로그램  ·  고객센터 바로가기"), PLBanner);
    bannerText->setObjectName(QStringLiteral("LblBanner"));
    auto* bl = new QHBoxLayout(PLBanner);
    bl->setContentsMargins(16, 0, 16, 0);
    bl->addWidget(bannerText);
    PLBanner->installEventFilter(this);
    // Lets mouse events pass through the text to the banner, the widget that carries the event
    // filter; otherwise a click on the words would not be seen there.
    bannerText->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Puts Label5 over the gap by measuring the text before the key's name in Label6's font. It is
// called when the window is shown, so a font change after that would need another call.
void FrmLogin::placeHint() {
    const QString prefix = kHint.left(kHint.indexOf(kHintKey));
    Label5->adjustSize();
    Label5->move(Label6->x() + Label6->fontMetrics().horizontalAdvance(prefix), Label6->y());
    Label5->raise();
}

void FrmLogin::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    placeHint();
    // The first time in the main window: in the middle of its working area.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && sub->mdiArea() && !m_centred) {
        const QSize room = sub->mdiArea()->viewport()->size();
        // Half the spare room goes on each side, but never less than 0: a 920-wide window in a
        // 1000-wide area lands at 40, while in an 800-wide area it would be -60 and lands at 0,
        // keeping its top left corner reachable.
        sub->move(qMax(0, (room.width() - sub->width()) / 2), qMax(0, (room.height() - sub->height()) / 2));
    }
    // Set even when there was no MDI window to move, so a later show leaves the window where the
    // user put it.
    m_centred = true;
    activateWhenShown(this);
}

// At 920 by 640 the panel lands at (230, 135): centred, then raised by 60. The banner starts at
// 640 - 120 + 53 = 573, which leaves 27 pixels below it, and the hint starts at 398, just under
// the panel.
void FrmLogin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    BgGround->setGeometry(0, 0, w, h);
    PicLogin->move(w / 2 - PicLogin->width() / 2, h / 2 - PicLogin->height() / 2 - px(900));
    PLBanner->setGeometry(0, h - 3 * PLBanner->height() + px(800), w, PLBanner->height());
    PLBuutonBar->move(w / 2 - PLBuutonBar->width() / 2, PicLogin->geometry().bottom() + 14);
}

bool FrmLogin::firstActivation() {
    lblVersion->setText(VersionLabel());
    const QString remembered = RememberedLoginId(AppFile(QStringLiteral("ZodUdir.ini")));
    if (!remembered.isEmpty()) {
        txtLoginID->setText(remembered);
        // Ticked along with the restored ID because each accepted login passes this state to
        // RememberLoginId(); an unticked box would be passed on as a wish not to remember.
        ChkLoginID->setChecked(true);
    }
    EnsureTempFolder();
    // A database that cannot be reached is reported now, by the database layer itself.
    if (!OpenDB())
        OpenDB();
    // The connection was just a trial, so it is closed whatever the result, and a failure does not
    // keep the window from being used.
    CloseDB();
    if (txtLoginID->text().trimmed().isEmpty())
        txtLoginID->setFocus();
    else
        txtLoginPasswd->setFocus();
    CheckVersion();
    return true;
}

// Serves three widgets: the banner, where a mouse release opens the home page, and the two input
// boxes, which change colour with the focus. Apart from Enter in the password box, events go on to
// their normal handling.
bool FrmLogin::eventFilter(QObject* watched, QEvent* e) {
    if (watched == PLBanner) {
        if (e->type() == QEvent::MouseButtonRelease)
            RunWebPage(gInstall.homeUrl, QStringLiteral("HOMEURL"));
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QWidget::eventFilter(watched, e);
    QFrame* frame = box == txtLoginID ? PlLoginID : PlLoginPasswd;
    switch (e->type()) {
    case QEvent::FocusIn:
        // The property remembers which colour is showing, so the style sheets are rebuilt only on
        // a real change. It is unset at first, which reads as false, so the first focus paints the
        // box.
        if (box->property("focusColour").toBool() == false) {
            box->setProperty("focusColour", true);
            paintBox(box, frame, kFocusColour);
        }
        break;
    case QEvent::FocusOut:
        if (box->property("focusColour").toBool()) {
            box->setProperty("focusColour", false);
            // The colour is read from the form because the box's own style sheet still carries the
            // focus colour.
            paintBox(box, frame, systemWindowColour(this));
        }
        break;
    case QEvent::KeyPress:
        if (box == txtLoginPasswd) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                BtnLogin_Click();
                // The key is consumed, so the box does not process it too, and nothing of the
                // window is touched after a login that has closed it.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

// The message comes first and the focus second, so the cursor is in the box to be corrected once
// the message has been answered.
void FrmLogin::refuse(const Refusal& refusal, QLineEdit* focus) {
    MsgBox(refusal.text, refusal.icon, MsgButtons::Ok, gProductTitle);
    focus->setFocus();
}

void FrmLogin::clearBoxes() {
    txtLoginID->clear();
    txtLoginPasswd->clear();
}

// Empty input is refused with the boxes and gLoggedIn untouched. An unreachable database keeps the
// typed text, while an unknown, retired or dispatch-only user has both boxes cleared. The built-in
// login takes its own road, and only Ready and Duplicate go on below the switch.
void FrmLogin::BtnLogin_Click() {
    const QString loginId = txtLoginID->text();
    const LoginCheck check = CheckLogin(loginId, txtLoginPasswd->text());
    // The refusal is dereferenced unchecked in the branches below, so RefusalOf() must give a
    // value for the two empty cases, NotFound, Retired and DispatchOnly. A new refusing verdict
    // needs a text there as well as a case here.
    const std::optional<Refusal> refusal = RefusalOf(check.verdict);
    switch (check.verdict) {
    case LoginVerdict::EmptyId:
        refuse(*refusal, txtLoginID);
        return;
    case LoginVerdict::EmptyPassword:
        refuse(*refusal, txtLoginPasswd);
        return;
    case LoginVerdict::BuiltIn:
        startBuiltInSession();
        return;
    case LoginVerdict::NoDatabase:
        // The database layer has told the server's state; what was typed stays for the next try.
        gLoggedIn = false;
        txtLoginPasswd->setFocus();
        txtLoginPasswd->selectAll();
        return;
    case LoginVerdict::NotFound:
    case LoginVerdict::Retired:
    case LoginVerdict::DispatchOnly:
        gLoggedIn = false;
        clearBoxes();
        refuse(*refusal, txtLoginID);
        return;
    case LoginVerdict::Duplicate:
    case LoginVerdict::Ready:
        break;
    }
    // Runs for a duplicate session too, so the session data is already filled and the ID choice
    // stored when the question is asked. Filling comes before the set-up reads and the company
    // name.
    FillSession(check.user);
    ReadSetupData();
    if (MainFrame* main = MainFrame::instance())
        main->SetStatusPaneText(kPaneCompany, QStringLiteral(" ") + GetCompanyNm());
    ReadSmsSetup();
    RememberLoginId(AppFile(QStringLiteral("ZodUdir.ini")), loginId, ChkLoginID->isChecked());
    if (check.verdict == LoginVerdict::Duplicate)
        askDuplicate(loginId);
    else
        startUserSession();
}

void FrmLogin::askDuplicate(const QString& loginId) {
    const MsgAnswer answer =
        MsgBox(DuplicateSessionText(loginId), MsgIcon::Question, MsgButtons::YesNo, kDuplicateSessionTitle);
    // Neither answer logs in. Yes ends the other session and leaves the login to a second press,
    // which runs the whole check again; No starts over with empty boxes.
    gLoggedIn = false;
    if (answer == MsgAnswer::Yes) {
        // The boxes keep their text: the next press of the button logs in.
        EndOtherSession();
        BtnLogin->setFocus();
    } else {
        clearBoxes();
        txtLoginID->setFocus();
    }
}

// Unlike an ordinary login this writes no login row, shows no reminder and does not store the ID.
// The flag is set before the start screen opens, and steps that need the main window are skipped
// when there is none.
void FrmLogin::startBuiltInSession() {
    MainFrame* main = MainFrame::instance();
    gLoggedIn = true;
    if (main)
        main->EnableRibbonBar();
    FillBuiltInSession();
    ReadSetupData();
    if (main)
        main->SetStatusPaneText(kPaneCompany, QStringLiteral(" ") + GetCompanyNm());
    ReadSmsSetup();
    if (main) {
        OpenStartScreen(main);
        StartCallerId(main, AppFile(QStringLiteral("CIDSetup.ini")));
    }
    closeWindow();
}

void FrmLogin::startUserSession() {
    // Fetched before the window closes, so that the last step needs only this local pointer.
    MainFrame* main = MainFrame::instance();
    if (main)
        main->EnableRibbonBar();
    WriteLoginRow();
    ShowReminder(gAdminCd, OfficeToday());
    gLoggedIn = true;
    closeWindow();
    // The window is gone from here on: only the main window is used.
    if (main)
        OpenSessionScreens(main, true);
}

void FrmLogin::closeWindow() {
    // Inside the main window the form sits in an MDI frame, and closing that frame takes the form
    // with it; standing alone, the form closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
