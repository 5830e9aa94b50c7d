/*
 * Builds the stacked panels that list and report windows share and supplies the helpers that work
 * on them. BuildListFrame creates the widgets and returns plain pointers to them in a ListFrame;
 * the grid starts outside the tab strip and PlaceGridInTab moves it onto a page. Button clicks and
 * function keys both end in the caller's onButton with a button index, which a report window can
 * pass on to ReportFrameButton. State that must outlast a call, such as the cut search text and
 * the whole-area mark, is kept as dynamic properties on the widgets themselves.
 */
#include "widgets/screens/ListFrame.h"

#include "widgets/grid/ExcelExport.h"
#include "widgets/screens/FrameFills.h"
#include "core/settings/Rights.h"
#include "core/lists/SearchText.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/grid/frmSpreadPrint.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Set on the search box itself by LimitSearchBox and read back by SearchBoxWasCut, so neither
// needs a table of boxes.
constexpr char kCutProperty[] = "orvSearchCut";

constexpr const char* kListFrameMark = "orvListFrame";

QFrame* bar(const QString& name, QWidget* parent) {
    auto* f = new PanelBar(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QFrame* separator(const QString& name, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(80, 30);
    b->setAutoDefault(false);
    return b;
}

} // namespace

bool IsListFrameWindow(const QWidget* form) {
    return form && form->property(kListFrameMark).toBool();
}

void MarkWholeAreaWindow(QWidget* form) {
    form->setProperty(kListFrameMark, true);
}

void LimitSearchBox(QLineEdit* box) {
    box->setMaxLength(kSearchTextMax);
    // A paste longer than the box is cut by the box itself; the rejection is the only sign of it.
    QObject::connect(box, &QLineEdit::inputRejected, box, [box] {
        // A rejection counts as a cut only when the box is full or one letter short of full. In a
        // shorter box it leaves the flag and the status line alone.
        if (box->text().size() < kSearchTextMax - 1)
            return;
        box->setProperty(kCutProperty, true);
        SetStatusText(SearchTextCutNotice());
    });
    // Clears the mark as soon as the text drops below the limit; a text exactly at the limit keeps
    // it.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (text.size() < kSearchTextMax)
            box->setProperty(kCutProperty, false);
    });
}

bool SearchBoxWasCut(const QLineEdit* box) {
    return box && box->property(kCutProperty).toBool();
}

// A middle of one button with index 6 gives 0 1 2 | 6 | 3 4 5. With an empty middle the two
// separators stand side by side.
QList<ListButton> RecordListButtons(const QList<ListButton>& middle) {
    QList<ListButton> row{{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")},
                          {2, QStringLiteral("삭제(F4)")}, {-1, {}}};
    row += middle;
    row += {{-1, {}}, {3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("인쇄(F7)")}, {5, QStringLiteral("닫기(E)")}};
    return row;
}

// The owner must not have a layout yet, since one is installed here. Panels are added from top to
// bottom, and only the tab strip takes spare height. The grid and the loading mark are children of
// the owner but in no layout.
ListFrame BuildListFrame(QWidget* owner, const QString& panelText, const QList<ListButton>& buttons,
                         const std::function<void(int)>& onButton, int summaries) {
    ListFrame f;
    owner->setProperty(kListFrameMark, true);
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    QFrame* top = bar(QStringLiteral("PLTopBar"), owner);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(5, 4, 5, 4);
    f.panel1 = new QLabel(panelText, top);
    f.panel1->setObjectName(QStringLiteral("Panel1"));
    f.panel1->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 3px 8px; color: #1f3a60; "
                                           "background: #e4ecf7; border: 1px solid #b7c7de; }"));
    topLayout->addWidget(f.panel1);
    outer->addWidget(top);

    QFrame* row = bar(QStringLiteral("PLButtonBar"), owner);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(5, 3, 5, 3);
    int separators = 0;
    for (const ListButton& b : buttons) {
        if (b.index < 0) {
            rowLayout->addWidget(separator(QStringLiteral("Panel3_%1").arg(separators++), row));
            continue;
        }
        QPushButton* btn = button(b.caption, QStringLiteral("BtnFunc_%1").arg(b.index), row);
        // The callback and the index are copied, because the click comes long after this loop has
        // ended. With the owner as context, the connection ends when the owner is destroyed.
        QObject::connect(btn, &QPushButton::clicked, owner, [onButton, i = b.index] { onButton(i); });
        rowLayout->addWidget(btn);
    }
    rowLayout->addStretch();
    outer->addWidget(row);

    QFrame* help = bar(QStringLiteral("PLHelpBar"), owner);
    auto* helpLayout = new QGridLayout(help);
    helpLayout->setContentsMargins(5, 3, 5, 3);
    helpLayout->setVerticalSpacing(2);
    // Panels fill downwards, then to the right. Four panels make two rows, so panel 2 goes to row
    // 0, column 1; six make three rows, so panel 4 goes to row 1, column 1.
    const int rows = summaries > 4 ? 3 : 2;
    for (int i = 0; i < summaries; ++i) {
        auto* label = new QLabel(help);
        label->setObjectName(QStringLiteral("PlMain_%1").arg(i));
        label->setMinimumWidth(summaries > 4 ? 150 : 210);
        helpLayout->addWidget(label, i % rows, i / rows);
        f.summary << label;
    }
    // The stretch goes to the first column without a panel, which keeps the panels packed to the
    // left: with four panels in two rows it is (4 + 1) / 2 = column 2.
    helpLayout->setColumnStretch((summaries + rows - 1) / rows, 1);
    outer->addWidget(help);

    QFrame* search = bar(QStringLiteral("PLSerchBar"), owner);
    auto* searchLayout = new QHBoxLayout(search);
    searchLayout->setContentsMargins(5, 3, 5, 3);
    f.cbSerch = new QComboBox(search);
    f.cbSerch->setObjectName(QStringLiteral("CbSerch"));
    f.cbSerch->setMinimumWidth(105);
    f.txtSerch = new QLineEdit(search);
    f.txtSerch->setObjectName(QStringLiteral("TxtSerch"));
    LimitSearchBox(f.txtSerch);
    searchLayout->addWidget(f.cbSerch);
    searchLayout->addWidget(f.txtSerch, 1);
    // The right-hand block keeps its place at the right end: the screen's filters, then the button.
    QFrame* move = bar(QStringLiteral("PlMoveSerchBar"), search);
    f.filterBar = new QHBoxLayout(move);
    f.filterBar->setContentsMargins(4, 1, 4, 1);
    f.btnSerch = button(QStringLiteral("검색(F5)"), QStringLiteral("BtnSerch"), move);
    // The button must stay the last item of this bar: AddPeriodPickers inserts at count() - 1 to
    // land just before it.
    f.filterBar->addWidget(f.btnSerch);
    searchLayout->addWidget(move);
    outer->addWidget(search);

    f.tabs = new ListTabs(owner);
    f.tabs->setObjectName(QStringLiteral("TabControl"));
    outer->addWidget(f.tabs, 1);
    f.grid = new SpreadGrid(owner);
    f.grid->setObjectName(QStringLiteral("fpSpread"));

    f.loading = new QLabel(QStringLiteral("데이터를 불러오는 중입니다..."), owner);
    f.loading->setObjectName(QStringLiteral("DataLoading"));
    f.loading->setStyleSheet(
        QStringLiteral("QLabel { background: #fffbe6; border: 1px solid #c9b458; padding: 10px; }"));
    // No layout sizes this label, so it takes its size from its text here; CenterFrameLoading
    // relies on that size.
    f.loading->adjustSize();
    // Its style paints every pixel: showing it repaints the mark alone, not the grid under it.
    f.loading->setAttribute(Qt::WA_OpaquePaintEvent);
    f.loading->hide();
    return f;
}

void PlaceGridInTab(QTabWidget* tabs, SpreadGrid* grid, int tab) {
    QWidget* page = tabs->widget(tab);
    // An index without a page, such as -1 for an empty strip, leaves the grid where it is. The
    // page must already have a layout.
    if (!page || grid->parentWidget() == page)
        return;
    page->layout()->addWidget(grid);
    // Qt hides a widget when its parent changes, so the grid has to be shown again after the move.
    grid->show();
}

bool ReportFrameKey(QWidget* window, const QKeyEvent* key, const std::function<void(int)>& onButton) {
    switch (key->key()) {
    case Qt::Key_F6:
        onButton(3);
        return true;
    case Qt::Key_F7:
        onButton(4);
        return true;
    case Qt::Key_Escape:
        if (!gBusy)
            window->close();
        // Esc counts as handled even while the program is busy, so it does not travel on to a
        // control.
        return true;
    default:
        return false;
    }
}

bool ReportFrameKeyPress(QWidget* window, const ListFrame& frame, const QObject* watched, const QKeyEvent* key,
                         const std::function<void(int)>& onButton, const std::function<void()>& search) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (search && watched == frame.txtSerch && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        search();
        return true;
    }
    return ReportFrameKey(window, key, onButton);
}

void CenterFrameLoading(QWidget* window, const ListFrame& frame) {
    frame.loading->move((window->width() - frame.loading->width()) / 2,
                        (window->height() - frame.loading->height()) / 2);
}

bool ReportFrameButton(QWidget* window, SpreadGrid* grid, int index, const QString& module, const QString& title,
                       bool twoHeaderRows) {
    switch (index) {
    case 3:
        // Without the print right nothing happens, yet the index is still reported as handled, so
        // the caller does not take it for a button of its own.
        if (CanPrint(module))
            ExportSpreadToExcel(grid, window, title, twoHeaderRows);
        return true;
    case 4:
        if (CanPrint(module))
            frmSpreadPrint::ShowPreview(grid, window, 0);
        return true;
    case 5:
        window->hide();
        window->close();
        return true;
    default:
        return false;
    }
}

void AddPeriodPickers(QWidget* list, QHBoxLayout* bar, const QDate& from, const QDate& to, QDateEdit* out[2],
                      const QString& tildeName) {
    // The bar must already end with its search button. Starting from [button], the inserts give
    // [from, button], then [from, ~, button], then [from, ~, to, button].
    for (int i = 0; i < 2; ++i) {
        out[i] = new QDateEdit(i == 0 ? from : to, list);
        out[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        out[i]->setCalendarPopup(true);
        out[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (i == 1) {
            auto* tilde = new QLabel(QStringLiteral("~"), list);
            if (!tildeName.isEmpty())
                tilde->setObjectName(tildeName);
            bar->insertWidget(bar->count() - 1, tilde);
        }
        bar->insertWidget(bar->count() - 1, out[i]);
    }
}

void AddMonthPickers(QWidget* list, QHBoxLayout* bar, QDateEdit* out[2], const QString& tildeName) {
    const QDate today = OfficeToday();
    const QDate first(today.year(), today.month(), 1);
    // Stepping to the next month and back one day handles every month length: 2024-02-01 becomes
    // 2024-03-01, then 2024-02-29.
    AddPeriodPickers(list, bar, first, first.addMonths(1).addDays(-1), out, tildeName);
}

QComboBox* MakeFilterCombo(QWidget* parent, const QString& name, const QStringList& items, const QVariantList& data) {
    auto* cb = new QComboBox(parent);
    cb->setObjectName(name);
    // Data may be shorter than items; the items beyond it carry an invalid QVariant.
    for (int i = 0; i < items.size(); ++i)
        cb->addItem(items[i], i < data.size() ? data[i] : QVariant());
    cb->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return cb;
}

QVariant ChosenFilterData(const QComboBox* combo) {
    // Index 0 is the "all" entry and -1 means nothing is chosen. Both give an invalid QVariant, as
    // does a null combo.
    return combo && combo->currentIndex() > 0 ? combo->currentData() : QVariant();
}
