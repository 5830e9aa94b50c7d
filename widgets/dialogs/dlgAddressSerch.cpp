/*
 * Searches places by name, lists them in a grid and writes the chosen one into the caller's
 * numbered text boxes. A search fills the grid, moving through it copies the current line into the
 * selection fields, and Apply passes those fields and the typed rest to writeBack, which finds the
 * boxes by the caller id. setCaller has to run before the dialog does. m_searched ties the list to
 * the text it came from, so that Apply can tell when the text has changed since.
 */
#include "widgets/dialogs/dlgAddressSerch.h"

#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Columns count from 1. The address and area columns are hidden and only carry data:
// refreshSelection reads the first, writeBack the second, while the user sees the full address and
// the postcode.
enum Col { ColBlank = 1, ColFull = 2, ColZip = 3, ColAddress = 4, ColArea = 5 };

// Where each caller keeps its address boxes (indexes of its txtUpdate array).
struct AddressTarget {
    // In kTargets this is the caller's id; in kContractParties it is the ending of the party's
    // option name, "1" for OptDriverType_1.
    const char* callerId;
    int zip, address, rest;
    QList<int> areaCode; // boxes preset to the place's area code and "-"
};
// For "Company" the postcode goes to txtUpdate_7, the address to txtUpdate_9, the typed rest to
// txtUpdate_10, and the area code with its dash to both txtUpdate_11 and txtUpdate_12.
const AddressTarget kTargets[] = {
    {"ADMIN", 10, 11, 12, {}},
    {"AGENT", 5, 6, 7, {}},
    {"Customer", 7, 8, 9, {}},
    {"SETUP", 5, 6, 7, {}},
    {"Company", 7, 9, 10, {11, 12}},
};
// The contract window writes into the party whose option is set, tested in this order.
const AddressTarget kContractParties[] = {
    {"0", 27, 28, 29, {}},
    {"1", 38, 39, 40, {}},
    {"2", 51, 52, 53, {}},
};
const QString kContractCaller = QStringLiteral("dlgUpdateOrderStep2");

QLineEdit* box(QWidget* caller, int index) {
    return caller->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(index));
}

// A box the caller does not have is skipped, and the others are still written.
void setBox(QWidget* caller, int index, const QString& text) {
    if (QLineEdit* b = box(caller, index))
        b->setText(text);
}

} // namespace

dlgAddressSerch::dlgAddressSerch(QWidget* parent)
    : QDialog(parent), m_addrType(new QLabel(QStringLiteral("찾을 동/면/읍의 이름을 입력하십시오."), this)),
      m_search(new QLineEdit(this)), m_searchBtn(new QPushButton(QStringLiteral("찾기(F5)"), this)),
      m_grid(new SpreadGrid(this)), m_postcode(new QLabel(this)), m_postAddress(new QLineEdit(this)),
      m_lastAddress(new QLineEdit(this)), m_apply(new QPushButton(QStringLiteral("적용(F2)"), this)),
      m_cancel(new QPushButton(QStringLiteral("닫기(E)"), this)) {
    setObjectName(QStringLiteral("dlgAddressSerch"));
    setWindowTitle(QStringLiteral("주소찾기"));
    m_addrType->setObjectName(QStringLiteral("lblAddrType"));
    m_search->setObjectName(QStringLiteral("txtAddress"));
    m_searchBtn->setObjectName(QStringLiteral("BtnAddressSerch"));
    m_grid->setObjectName(QStringLiteral("fpSpread1"));
    m_postcode->setObjectName(QStringLiteral("Label2"));
    m_postAddress->setObjectName(QStringLiteral("txtPostAddress"));
    m_postAddress->setReadOnly(true);
    m_lastAddress->setObjectName(QStringLiteral("txtLastAddress"));
    m_apply->setObjectName(QStringLiteral("BtnAddressApply"));
    m_cancel->setObjectName(QStringLiteral("BtnAddressCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // could then press one of them.
    for (QPushButton* b : {m_searchBtn, m_apply, m_cancel})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_addrType, 0, 0, 1, 3);
    grid->addWidget(m_search, 1, 0, 1, 2);
    grid->addWidget(m_searchBtn, 1, 2);
    grid->addWidget(m_grid, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("▶ 검색된 주소를 선택하시고, 나머지 주소를 입력하여 주십시오. !"), this), 3, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("■ 선택한 주소 : "), this), 4, 0);
    grid->addWidget(m_postcode, 4, 1);
    grid->addWidget(m_postAddress, 5, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("■ 나머지 주소 : "), this), 6, 0);
    grid->addWidget(m_lastAddress, 6, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(800, 540);

    {
        // The braces end the guard with the grid's setup. The grid's signals are connected only
        // after that, so the setup cannot reach refreshSelection.
        BusyGuard busy(this);
        InitSpread(m_grid);
        SpreadModel* s = m_grid->sheet();
        s->setMaxCols(5);
        m_grid->setColWidthChars(ColBlank, 5);
        m_grid->setColWidthChars(ColFull, 47.5);
        m_grid->setColWidthChars(ColZip, 10);
        s->setHeaderText(1, ColBlank, QStringLiteral("  "));
        s->setHeaderText(1, ColFull, QStringLiteral("주소"));
        s->setHeaderText(1, ColZip, QStringLiteral("우편번호"));
        s->setRow(-1);
        s->setCol(-1);
        s->setProp(Spread::Prop::Lock, true);
        for (int c : {ColBlank, ColAddress, ColArea})
            HideCol(m_grid, c);
        for (int c : {ColBlank, ColZip, ColAddress, ColArea})
            SetColAlign(m_grid, c, Spread::AlignCenter);
    }

    connect(m_searchBtn, &QPushButton::clicked, this, &dlgAddressSerch::BtnAddressSerch_Click);
    connect(m_apply, &QPushButton::clicked, this, &dlgAddressSerch::BtnAddressApply_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dlgAddressSerch::BtnAddressCancel_Click);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_grid->sheet()->maxRows() > 0)
            m_lastAddress->setFocus();
    });
    // Moving through the list shows the new line as the selection at once, except while gBusy is
    // set.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!gBusy)
            refreshSelection();
    });
    // Enter belongs to the boxes, never to a default button; the grid would take F2 to edit a cell,
    // so the keys of the buttons come first.
    (new KeyMap(this))
        ->on(Qt::Key_F5, [this] { BtnAddressSerch_Click(); })
        .on(Qt::Key_F2, [this] { BtnAddressApply_Click(); })
        .on(Qt::Key_Escape, [this] { BtnAddressCancel_Click(); })
        .noDefaultButton()
        .onEnter(m_search, [this] { BtnAddressSerch_Click(); })
        .onEnter(m_grid,
                 [this] {
                     // The line is taken again here because Enter can come without the current
                     // cell having moved; then the user goes on to type the rest of the address.
                     refreshSelection();
                     m_lastAddress->setFocus();
                 })
        .onEnter(m_lastAddress, [this] { BtnAddressApply_Click(); })
        .shareWith({m_search, m_grid, m_lastAddress});
}

// The caller is held in a QPointer, so if it is destroyed first, writeBack finds null and writes
// nothing.
void dlgAddressSerch::setCaller(const QString& callerId, QWidget* caller) {
    m_addrType->setProperty("Tag", callerId);
    m_caller = caller;
}

QString dlgAddressSerch::callerId() const { return m_addrType->property("Tag").toString(); }

QString dlgAddressSerch::selectedPostcode() const { return m_postcode->text(); }

QString dlgAddressSerch::selectedAddress() const { return m_postAddress->text(); }

void dlgAddressSerch::BtnAddressSerch_Click() {
    const QString text = m_search->text().trimmed();
    if (text.isEmpty()) {
        MsgBox(QStringLiteral("검색하시고자 하는 해당동을 입력하여 주십시오."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("주소 검색"));
        m_search->setFocus();
        return;
    }
    // Noted before the result is known, whatever it turns out to be. Without it Apply would see a
    // changed text each time, search again and never reach the write-back.
    m_searched = text;
    QList<ZipRow> rows;
    switch (SearchPostcodes(text, &rows)) {
    case PostcodeSearch::Found:
        fill(rows);
        m_grid->setFocus();
        break;
    case PostcodeSearch::NotFound:
        MsgBox(QStringLiteral("검색된 동이 없습니다."), MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("주소찾기"));
        ClearSpread(m_grid, true);
        break;
    case PostcodeSearch::TooMany:
        MsgBox(QStringLiteral("검색된 주소가 너무 많습니다. 동/면/읍의 이름을 더 자세히 입력하여 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("주소찾기"));
        break;
    case PostcodeSearch::Failed:
        break; // reported; the grid stays as it was
    }
}

void dlgAddressSerch::fill(const QList<ZipRow>& rows) {
    SpreadModel* s = m_grid->sheet();
    ClearSpread(m_grid, true);
    // The sheet gets its rows before the loop writes to them. The list counts from 0 and the sheet
    // from 1, so rows[0] lands in row 1; setText takes the column first.
    s->setMaxRows(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const ZipRow& r = rows[i];
        s->setText(ColFull, i + 1, r.fullAddress());
        s->setText(ColZip, i + 1, r.zipcode);
        s->setText(ColAddress, i + 1, r.address());
        // The blank added here is cut off again by the trim in writeBack.
        s->setText(ColArea, i + 1, QString(r.areacode + QLatin1Char(' ')));
    }
    HideCol(m_grid, ColAddress);
    HideCol(m_grid, ColArea);
    m_grid->setActiveCell(ColFull, 1);
    // currentChanged comes only when the current cell changes and is ignored while busy, so the
    // first line is taken over by an explicit call.
    refreshSelection();
}

void dlgAddressSerch::refreshSelection() {
    const int row = m_grid->activeRow();
    // With no active row, as in an empty grid, the selection fields and m_selected stay as they
    // are.
    if (row < 1 || row > m_grid->sheet()->maxRows())
        return;
    m_postAddress->setText(GetCellText(m_grid, ColAddress, row));
    m_postcode->setText(GetCellText(m_grid, ColZip, row));
    m_selected = true;
}

void dlgAddressSerch::writeBack() {
    // Nothing picked: the caller's address stays as it was.
    if (!m_selected || !m_caller)
        return;
    const QString id = callerId();
    const AddressTarget* target = nullptr;
    for (const AddressTarget& t : kTargets) {
        if (id == QLatin1String(t.callerId))
            target = &t;
    }
    // The contract window has no fixed boxes in kTargets; the checked option decides. With
    // OptDriverType_1 checked the postcode goes to txtUpdate_38. If no option is checked, target
    // stays null and nothing is written.
    if (id == kContractCaller) {
        for (const AddressTarget& party : kContractParties) {
            auto* opt = m_caller->findChild<QRadioButton*>(QStringLiteral("OptDriverType_") + QLatin1String(party.callerId));
            if (opt && opt->isChecked()) {
                target = &party;
                break;
            }
        }
    }
    if (!target)
        return;
    setBox(m_caller, target->zip, m_postcode->text());
    setBox(m_caller, target->address, m_postAddress->text());
    setBox(m_caller, target->rest, m_lastAddress->text());
    // The area code is read from the grid's active row, not from a selection field. A cell "02 "
    // gives "02-", ready for the rest of the number; targets with an empty areaCode list make no
    // use of it.
    const QString area = GetCellText(m_grid, ColArea, m_grid->activeRow()).trimmed() + QLatin1Char('-');
    for (int index : target->areaCode)
        setBox(m_caller, index, area);
}

void dlgAddressSerch::BtnAddressApply_Click() {
    if (gBusy)
        return;
    // A place name typed after the last search is searched first: the line picked belongs to the
    // earlier search, and the user has not seen the new one yet.
    const QString text = m_search->text().trimmed();
    // An emptied search box does not count as a new search: Apply then goes on with the line
    // already taken.
    if (!text.isEmpty() && text != m_searched) {
        BtnAddressSerch_Click();
        return;
    }
    // The dialog is accepted even when writeBack had nothing to write, for instance because no
    // line was picked or the caller id is not in the tables.
    writeBack();
    accept();
}

void dlgAddressSerch::BtnAddressCancel_Click() {
    if (gBusy)
        return;
    reject();
}

// The dialog lives only for this call, and the caller is both its parent and the window written
// to. The write-back happens inside RunDialog, so the caller's boxes are filled on return.
void ShowAddressSearch(QWidget* caller, const QString& callerId) {
    dlgAddressSerch dlg(caller);
    dlg.setCaller(callerId, caller);
    RunDialog(dlg);
}
