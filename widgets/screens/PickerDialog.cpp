/*
 * Stacks a picker's hint, grid and button row in one vertical layout and leads its buttons, the
 * grid's double click, F2, Esc and Enter on the list into BtnFunc_Click, where one busy test
 * covers them. Index 0 goes on to pick(), which passes the grid's current row to writeBack() and
 * accepts; index 1 rejects. Enter in the search box calls search() directly. Parts appear in the
 * order the builders are called.
 */
#include "widgets/screens/PickerDialog.h"

#include "core/text/KeyMap.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PickerDialog::PickerDialog(QWidget* parent) : QDialog(parent), m_frame(new QVBoxLayout(this)) {}

QLabel* PickerDialog::addHint(const QString& text, const QString& name) {
    auto* hint = new QLabel(text, this);
    if (!name.isEmpty())
        hint->setObjectName(name);
    m_frame->addWidget(hint);
    return hint;
}

SpreadGrid* PickerDialog::addGrid() {
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    m_frame->addWidget(m_grid, 1);
    // The signal's index is dropped; pick() asks the grid for its active row instead.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnFunc_Click(0); });
    return m_grid;
}

QHBoxLayout* PickerDialog::addButtonRow(const QSize& least) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const QString captions[2] = {QStringLiteral("선택(F2)"), QStringLiteral("닫기(E)")};
    for (int i = 0; i < 2; ++i) {
        m_func[i] = new QPushButton(captions[i], this);
        m_func[i]->setObjectName(QStringLiteral("BtnFunc_%1").arg(i));
        // Push buttons in a QDialog are auto-default otherwise, so Enter in the search box could
        // press one.
        m_func[i]->setAutoDefault(false);
        // A default-constructed QSize is invalid, so passing QSize() keeps the buttons' natural
        // size.
        if (least.isValid())
            m_func[i]->setMinimumSize(least);
        connect(m_func[i], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
        row->addWidget(m_func[i]);
    }
    m_frame->addLayout(row);
    return row;
}

KeyMap& PickerDialog::pickerKeys(QLineEdit* searchBox, QAbstractItemView* list) {
    m_keys = new KeyMap(this);
    m_keys->on(Qt::Key_F2, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_Escape, [this] { BtnFunc_Click(1); })
        .noDefaultButton()
        .shareWithAll();
    if (searchBox)
        m_keys->onEnter(searchBox, [this] { search(); });
    if (list)
        m_keys->onEnter(list, [this] { BtnFunc_Click(0); });
    return *m_keys;
}

void PickerDialog::BtnFunc_Click(int index) {
    // Tested before the index, so closing is held back too while an operation runs.
    if (gBusy)
        return;
    if (index == 0)
        pick();
    else if (index == 1)
        reject();
    else
        funcButton(index);
}

void PickerDialog::pick() {
    if (!m_grid)
        return;
    const int rows = m_grid->sheet()->maxRows();
    if (rows == 0)
        return; // nothing to take: the picker stays
    // The header is no record: a pick without a current row writes nothing.
    const int row = m_grid->activeRow();
    if (row >= 1 && row <= rows) {
        QStringList cells;
        // Grid columns count from 1 but the list from 0: column 3 arrives as cells[2].
        for (int col = 1; col <= m_grid->sheet()->maxCols(); ++col)
            cells << GetCellText(m_grid, col, row);
        writeBack(cells);
    }
    // Also reached without a current row, so an accepted result does not prove that writeBack()
    // ran.
    accept();
}

void PickerDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    activateWhenShown(this);
}

bool PickerDialog::event(QEvent* e) {
    const bool handled = QDialog::event(e);
    // Activation that arrives while the dialog is hidden does not count.
    if (e->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    return handled;
}
