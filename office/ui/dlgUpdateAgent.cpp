/*
 * Builds the dialog for one branch office, fills it from the store and turns its boxes back into a
 * record to insert or update. A box, its caption, its length limit and its loaded text share one
 * index, with 8 standing for the memo, so a change of numbering touches each of those tables
 * together. Input wiring runs after both pages exist, because it needs their widgets. Loading puts
 * the branch code in the read-only number box, and an edit takes the key back from there. The grid
 * of cars is drawn by callbacks held once for the whole program.
 */
#include "office/ui/dlgUpdateAgent.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "fleet/cars/CarListStore.h"
#include "office/BranchStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Telephone, mobile, fax and direct line: the boxes whose text is reformatted as a telephone
// number while it changes.
const int kTelBoxes[] = {3, 4, 9, 10};

// Created at the first call, so the callbacks can be installed at any point of program start,
// whatever the order in which static objects are initialised.
dlgUpdateAgent::CarsTab& carsTab() {
    static dlgUpdateAgent::CarsTab tab;
    return tab;
}

} // namespace

// Must run before a dialog is constructed for the grid to be laid out, since the constructor calls
// layOut. The show callback is looked up later, at each load.
void dlgUpdateAgent::setCarsTab(CarsTab tab) {
    carsTab() = std::move(tab);
}

dlgUpdateAgent::dlgUpdateAgent(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("Panel1"), QStringLiteral("영업소 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateAgent"));
    m_refreshAfterFailure = true;
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(buildInfoPage(), QStringLiteral("    영업소정보    "));
    tabs->addTab(buildCarsPage(), QStringLiteral("    보유차량    "));
    body()->addWidget(tabs);
    // Needs m_box, m_memo, m_cbStatus and m_postcode, which buildInfoPage creates; called earlier,
    // it would dereference null pointers.
    wireInput();
    {
        BusyGuard busy(this);
        m_cbStatus->addItems({QStringLiteral("거래중"), QStringLiteral("거래중단")});
        m_cbStatus->setCurrentIndex(0);
    }
    setCaptions(QStringLiteral("영업소 등록"));
    // Placeholder for a new branch. Sp_GetAgent overwrites it with the real code, and write() does
    // not read this box when adding.
    m_box[0]->setText(QStringLiteral("자동생성"));
    watchKeys();
    resize(620, 520);
}

QWidget* dlgUpdateAgent::buildInfoPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* heading = new QLabel(QStringLiteral("1. 기본정보"), page);
    heading->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; }"));
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(※) : 필수항목"), page), 0, 3, Qt::AlignRight);
    const QString captions[11] = {
        QStringLiteral("영업소번호"), QStringLiteral("영업소명"), QStringLiteral("영업소장"),
        QStringLiteral("전화번호"),   QStringLiteral("휴대번호"), QStringLiteral("우편번호"),
        QStringLiteral("주    소"),   QStringLiteral("상세주소"), QStringLiteral("메모사항"),
        QStringLiteral("팩스번호"),   QStringLiteral("직통번호")};
    // Index 8 is left null in m_box because the memo is a different widget type. Loops over the
    // boxes have to leave it out.
    for (int i = 0; i < 11; ++i) {
        if (i != 8)
            m_box[i] = addBox(i, captions[i]);
    }
    m_memo = addMemo(8, captions[8]);
    m_cbStatus = new QComboBox(this);
    m_cbStatus->setObjectName(QStringLiteral("CbStatus"));
    const Field status = addField(m_cbStatus, QStringLiteral("영업소상태"), 31, 31);
    m_postcode = new QPushButton(QStringLiteral("우편번호 검색"), this);
    m_postcode->setObjectName(QStringLiteral("BtnSerchJuSo"));
    // An auto-default button in a Qt dialog can be triggered by Enter pressed in another field;
    // here Enter belongs to the field order set in wireInput().
    m_postcode->setAutoDefault(false);

    // The span widens the panel and not the caption: with col 0 and span 3 the caption takes
    // column 0 and the panel columns 1 to 3.
    auto place = [&](const Field& f, int row, int col, int span = 1) {
        grid->addWidget(f.caption, row, col);
        grid->addWidget(f.panel, row, col + 1, 1, span);
    };
    place(field(0), 1, 0);
    place(status, 1, 2);
    // The required name is marked beside its caption.
    auto* nameCaption = new QHBoxLayout;
    nameCaption->addWidget(field(1).caption);
    nameCaption->addWidget(new QLabel(QStringLiteral("※"), page));
    grid->addLayout(nameCaption, 2, 0);
    grid->addWidget(field(1).panel, 2, 1);
    place(field(2), 2, 2);
    place(field(3), 3, 0);
    place(field(4), 3, 2);
    place(field(9), 4, 0);
    place(field(10), 4, 2);
    place(field(5), 5, 0);
    grid->addWidget(m_postcode, 5, 2);
    place(field(6), 6, 0, 3);
    place(field(7), 7, 0, 3);
    place(field(8), 8, 0, 3);
    // The memo row takes the spare height, and the two panel columns share the spare width.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* dlgUpdateAgent::buildCarsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_cars = new SpreadGrid(page);
    m_cars->setObjectName(QStringLiteral("fpSpread"));
    layout->addWidget(m_cars);
    BusyGuard busy(this);
    // layOut is an empty std::function until one is installed, and calling an empty one throws,
    // hence the test.
    if (carsTab().layOut)
        carsTab().layOut(m_cars);
    return page;
}

void dlgUpdateAgent::wireInput() {
    QLineEdit* code = m_box[0];
    code->setReadOnly(true);
    // Keeps the number box out of both clicks and the Tab chain; read-only alone would still let
    // it take focus.
    code->setFocusPolicy(Qt::NoFocus);
    QPalette grey = code->palette();
    grey.setColor(QPalette::Base, QColor(0xF7, 0xF7, 0xF7));
    code->setPalette(grey);
    QFont bold = code->font();
    bold.setBold(true);
    code->setFont(bold);
    // Byte limits indexed by box number. The zeros only keep the positions aligned: the loop below
    // applies the entries for 1, 2, 5, 6 and 7, while the telephone boxes get their limit with
    // their formatting.
    const int limits[] = {0, 50, 40, 0, 0, 7, 80, 80, 0, 0, 0};
    for (int i : {1, 2, 5, 6, 7})
        LimitByteLen(m_box[i], limits[i]);
    LimitByteLen(m_memo, 255);
    // The limit is applied to the formatted text, so whatever the formatting adds counts towards
    // the 15 bytes.
    for (int i : kTelBoxes)
        OnBoxChange(m_box[i], [](const BoxText& b) {
            const QString t = FormatTelNo(b.text);
            return LimitByteLen(BoxText{t, int(t.size())}, 15);
        });
    for (int i : {3, 4, 5, 9, 10})
        NumKeyOnly(m_box[i]);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 9, 10})
        SelectAllText(m_box[i]);
    // Enter runs name, status, manager, telephone, mobile, fax, direct line, postcode; the postcode
    // opens the search.
    EnterToNext(m_box[2], m_box[3]);
    EnterToNext(m_box[3], m_box[4]);
    EnterToNext(m_box[4], m_box[9]);
    EnterToNext(m_box[9], m_box[10]);
    EnterToNext(m_box[10], m_box[5]);
    EnterToNext(m_box[6], m_box[7]);
    EnterToNext(m_box[7], m_memo);
    const QList<QWidget*> tabOrder = {m_box[1],  m_box[2], m_box[3], m_box[4], m_box[9],
                                      m_box[10], m_box[5], m_box[6], m_box[7], m_memo};
    // Each call places one widget directly after its predecessor, so the pairs must be chained
    // from first to last. The status box is not in this list; Enter reaches it through
    // eventFilter().
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // These three need more than a plain jump on Enter: name and status lead to each other's
    // neighbour, and the postcode opens a search.
    m_box[1]->installEventFilter(this);
    m_box[5]->installEventFilter(this);
    m_cbStatus->installEventFilter(this);
    connect(m_postcode, &QPushButton::clicked, this, &dlgUpdateAgent::BtnSerchJuSo_Click);
}

bool dlgUpdateAgent::Sp_GetAgent(int nAgentCd) {
    return loadRecord([this, nAgentCd] {
        BranchRecord r;
        // The record is read before any widget is touched, so a failed read leaves the boxes as
        // they were and hands its result to loadRecord.
        const WriteResult found = ReadBranch(nAgentCd, &r);
        if (found != WriteResult::Done)
            return found;
        const QString texts[11] = {QString::number(r.agentCd),
                                   r.agentNm,
                                   r.rePreNm,
                                   r.telNo1,
                                   r.telNo2,
                                   r.zipCode,
                                   r.address1,
                                   r.address2,
                                   QString(),
                                   r.faxNo1,
                                   r.faxNo2};
        for (int i = 0; i < 11; ++i) {
            if (i != 8)
                m_box[i]->setText(texts[i]);
        }
        m_memo->setPlainText(r.remark);
        // Any stored value other than "1" selects the first entry, so an empty status shows as
        // 거래중. write() stores the index as text, which makes "1" come back as index 1.
        m_cbStatus->setCurrentIndex(r.agStatus == QLatin1String("1") ? 1 : 0);
        DbRecordset cars;
        // Without a show callback the cars are not queried at all. A failed query of the cars does
        // not fail the load: the branch can still be edited.
        if (carsTab().show && ReadBranchCars(nAgentCd, &cars))
            carsTab().show(m_cars, std::move(cars));
        return WriteResult::Done;
    });
}

void dlgUpdateAgent::BtnSerchJuSo_Click() {
    if (gBusy)
        return;
    ShowAddressSearch(this, QStringLiteral("AGENT"));
    // The detailed address is what remains to be typed after a search. The cursor goes to the end
    // without selecting, so typing adds to the text already there.
    m_box[7]->setFocus();
    m_box[7]->end(false);
}

bool dlgUpdateAgent::checkInput() {
    return checkRequired(m_box[1], 1);
}

// Returning false holds back the write. An edit is not asked about, since its own name would be
// found as a duplicate.
bool dlgUpdateAgent::confirmWrite() {
    const QString name = m_box[1]->text().trimmed();
    if (!pboolAdd || name.isEmpty())
        return true;
    bool exists = false;
    // If the lookup itself fails, it is unknown whether the name is taken, and the write is
    // refused rather than treated as having no duplicate.
    if (!BranchNameExists(name, &exists))
        return false;
    return !exists ||
           MsgBox(QStringLiteral("이미 등록된 동일한 영업소명이 있습니다. 그래도 등록을 계속하시겠습니까?"),
                  MsgIcon::Information, MsgButtons::YesNo,
                  QStringLiteral("중복 영업소명 확인!!!")) == MsgAnswer::Yes;
}

WriteResult dlgUpdateAgent::write() {
    BranchRecord r;
    // When adding, the box holds the placeholder and not a number, so the code is given as 0. For
    // an edit it is the code loaded by Sp_GetAgent, which the user cannot alter.
    r.agentCd = pboolAdd ? 0 : m_box[0]->text().trimmed().toInt();
    r.agentNm = m_box[1]->text();
    r.rePreNm = m_box[2]->text();
    r.agStatus = QString::number(m_cbStatus->currentIndex());
    r.telNo1 = m_box[3]->text();
    r.telNo2 = m_box[4]->text();
    r.zipCode = m_box[5]->text();
    r.address1 = m_box[6]->text();
    r.address2 = m_box[7]->text();
    r.remark = m_memo->toPlainText();
    r.faxNo1 = m_box[9]->text();
    r.faxNo2 = m_box[10]->text();
    return pboolAdd ? InsertBranch(r, nullptr) : UpdateBranch(r);
}

QString dlgUpdateAgent::objectPhrase() const {
    return m_box[1]->text() + QStringLiteral("를 ");
}

bool dlgUpdateAgent::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_box[1] || watched == m_cbStatus) {
                // While busy the focus stays put, but the key is still consumed below, so it does
                // not travel on to the base class.
                if (!gBusy)
                    (watched == m_box[1] ? static_cast<QWidget*>(m_cbStatus) : m_box[2])->setFocus();
                return true;
            }
            if (watched == m_box[5]) {
                // The slot tests gBusy itself, so a second Enter during a busy phase opens
                // nothing.
                BtnSerchJuSo_Click();
                return true;
            }
        }
    }
    return EditDialog::eventFilter(watched, e);
}
