/*
 * Lets a desk find a registered customer and hands the choice on to the customer dialog. The
 * calling number goes into the hint label's tag and into the number box; the user may retype the
 * box for another search while the tag keeps the number that called. A search opens the database,
 * reads the hits, closes it again and then fills the grid. Choosing copies the active row's code
 * into m_chosen and accepts the dialog, after which RunCustomerSearch reads the code and the tag
 * from the closed dialog. The button handlers do nothing while gBusy is set.
 */
#include "callerid/client/ui/dlgCustomSerch.h"

#include "comms/ui/CidDialogParts.h"

#include "callerid/client/CidClientData.h"
#include "callerid/CidDb.h"
#include "callerid/client/ui/CidGrid.h"
#include "callerid/client/ui/dlgCustom.h"
#include "core/app/DialogRunner.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("등록된 고객검색");
const QColor kFocusColor(255, 223, 192);

template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

} // namespace

dlgCustomSerch::dlgCustomSerch(QWidget* parent) : QDialog(parent, kCidDialogFlags) {
    QLabel* header = StartCidDialog(this, QStringLiteral("dlgCustomSerch"), kTitle);
    m_type = named(new QLabel(QStringLiteral("기존 등록된 고객에 전화를 추가하실려면 검색후 선택하여 주십시오."), this),
                   QStringLiteral("LblType"));
    SetTag(m_type, QString());

    auto* boxes = new QGridLayout;
    const QString captions[2] = {QStringLiteral("고객성명 :"), QStringLiteral("전화번호 :")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(captions[i], this);
        m_box[i] = named(new QLineEdit(this), QStringLiteral("txtCustom_%1").arg(i));
        label->setBuddy(m_box[i]);
        LimitByteLen(m_box[i], 15);
        // The filter is what recolours a box as it gains or loses focus, see eventFilter.
        m_box[i]->installEventFilter(this);
        m_box[i]->setAutoFillBackground(true);
        boxes->addWidget(label, i, 0);
        boxes->addWidget(m_box[i], i, 1);
    }
    m_search = named(new QPushButton(this), QStringLiteral("BtnSerchCustom"));
    m_search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_search->setIconSize(QSize(32, 32));
    m_search->setFixedSize(52, 52);
    m_search->setToolTip(QStringLiteral("검색"));
    // In a dialog a push button is auto-default, so Return typed in the name box could press it
    // and search too early.
    m_search->setAutoDefault(false);
    boxes->addWidget(m_search, 0, 2, 2, 1);
    EnterToNext(m_box[0], m_box[1]);
    SelectAllText(m_box[1]);
    (new KeyMap(this))
        ->on(m_box[1], Qt::Key_Return, [this] { BtnSerchCustom_Click(); })
        .on(m_box[1], Qt::Key_Enter, [this] { BtnSerchCustom_Click(); })
        .on(Qt::Key_F5, [this] { BtnSave_Click(); })
        .on(Qt::Key_Escape, [this] { BtnExit_Click(); });
    connect(m_search, &QPushButton::clicked, this, [this] { BtnSerchCustom_Click(); });

    m_grid = named(new SpreadGrid(this), QStringLiteral("fpSpread"));
    InitCustomGrid();
    // The clicked cell is not passed on: BtnSave_Click reads the grid's active row, as it does for
    // F5 and the add button.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnSave_Click(); });

    const SaveExitButtons foot = MakeSaveExit(
        this, QStringLiteral("기존 정보에 전화번호 추가(F5)"), QStringLiteral("닫기(&E)"),
        [this] { BtnSave_Click(); }, [this] { BtnExit_Click(); });
    m_save = foot.save;
    m_exit = foot.exit;

    QVBoxLayout* body = LayCidPage(this, header).body;
    body->addWidget(m_type);
    body->addLayout(boxes);
    body->addWidget(m_grid, 1);
    body->addLayout(foot.row);
    // 6660 x 5565 twips.
    setFixedSize(444, 371);
}

// Lays out the empty grid, at construction and again before each set of results. Spread columns
// count from 1, hence c + 1. Column 1 has to stay the customer code, because BtnSave_Click takes
// its text as the choice.
void dlgCustomSerch::InitCustomGrid() {
    BusyGuard busy(this);
    cidgrid::InitSpread(m_grid);
    SpreadModel* m = m_grid->sheet();
    m->setMaxCols(5);
    const struct {
        const char16_t* caption;
        double width;
    } cols[5] = {{u"고객번호", 11.0}, {u"고객성명", 13.0}, {u"주민번호", 13.0}, {u"주소", 20.0}, {u"상세주소", 20.0}};
    for (int c = 0; c < 5; ++c) {
        m->setHeaderText(1, c + 1, QString::fromUtf16(cols[c].caption));
        m_grid->setColWidthChars(c + 1, cols[c].width);
    }
    cidgrid::SetColAlign(m_grid, 1, Spread::AlignCenter);
    cidgrid::SetColAlign(m_grid, 4, Spread::AlignCenter);
    m->setMaxRows(5);
    cidgrid::SetColBackColor(m_grid, 1, RGB(230, 241, 255));
}

void dlgCustomSerch::setCallingNumber(const QString& number) {
    SetTag(m_type, number);
    m_box[1]->setText(number);
}

QString dlgCustomSerch::callingNumber() const {
    return GetTag(m_type).trimmed();
}

// Searches by name, by number or by both; only when both are blank after trimming is the user
// asked for one.
void dlgCustomSerch::BtnSerchCustom_Click() {
    if (gBusy)
        return;
    const QString name = m_box[0]->text().trimmed();
    const QString number = m_box[1]->text().trimmed();
    if (name.isEmpty() && number.isEmpty()) {
        MsgBox(QStringLiteral("고객성명 또는 전화번호를 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("발신자번호 표시"));
        m_box[0]->setFocus();
        return;
    }
    // Stays unset when neither attempt to open succeeds. That differs from an empty list: unset
    // leaves the former rows in the grid, an empty list clears them.
    std::optional<QList<CidCustomerHit>> hits;
    {
        BusyGuard busy(this);
        // The second call is made only when the first fails. The close below runs in either case.
        if (CidOpenDB() || CidOpenDB())
            hits = SearchCidCustomers(name, number);
        CidCloseDB();
    }
    if (!hits)
        return;
    SpreadModel* m = m_grid->sheet();
    cidgrid::ClearSpread(m_grid);
    InitCustomGrid();
    // Replaces the five blank rows InitCustomGrid has just set: 12 hits give 12 rows, no hits give
    // none.
    m->setMaxRows(int(hits->size()));
    int row = 1;
    for (const CidCustomerHit& h : *hits) {
        const QString values[5] = {h.code, h.name, h.jumin, h.address1, h.address2};
        for (int c = 0; c < 5; ++c)
            m->setText(c + 1, row, values[c]);
        ++row;
    }
    // With the first hit active, F5 straight after a search takes that customer.
    if (!hits->isEmpty())
        m_grid->setActiveCell(1, 1);
}

// Accepts even when the grid has no active cell. The code is then empty, and the customer dialog
// still opens but loads nobody.
void dlgCustomSerch::BtnSave_Click() {
    if (gBusy)
        return;
    m_chosen = cidgrid::GetActiveCellText(m_grid, 1).value_or(QString()).trimmed();
    accept();
}

void dlgCustomSerch::BtnExit_Click() {
    if (!gBusy)
        reject();
}

// Gives the focused box its own background and puts the dialog's colour back when focus leaves.
// The event is passed on to the base class in each case, so the box still handles it.
bool dlgCustomSerch::eventFilter(QObject* watched, QEvent* e) {
    for (QLineEdit* b : m_box) {
        if (watched != b || (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut))
            continue;
        QPalette p = b->palette();
        p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? kFocusColor : palette().color(QPalette::Base));
        b->setPalette(p);
    }
    return QDialog::eventFilter(watched, e);
}

// The search dialog lives on the stack until the end, so its number and code can still be read
// after it has closed. True says that the customer dialog was shown, not that anything was saved
// in it.
bool RunCustomerSearch(const QString& number, const std::function<void()>& reload, QWidget* parent) {
    dlgCustomSerch search(parent);
    search.setCallingNumber(number);
    if (RunDialog(search) != QDialog::Accepted)
        return false;
    dlgCustom custom(parent);
    custom.setListReload(reload);
    custom.setCallingNumber(search.callingNumber());
    custom.Sp_GetCustom(search.chosenCode());
    RunDialog(custom);
    return true;
}

// Subtracting the dialog's own centre turns the screen's centre into a top left corner: with 1920
// x 1040 available from 0,0 the centre is 959,519, the 444 x 371 dialog's is 221,185, so it moves
// to 738,334.
void dlgCustomSerch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, not over the small panel that opened it.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}
