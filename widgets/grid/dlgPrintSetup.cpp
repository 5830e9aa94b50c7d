/*
 * Lets the user choose print range, paper direction, margins and options in one shared modal
 * dialog. The constructor builds three pages, connects the controls, filters every control's keys
 * and last loads the stored margins and options. Saving writes those two groups back, hides the
 * dialog and hands it to the saved callback, which can read the remaining choices through the
 * accessors. The save, cancel, tab and shortcut handlers do nothing while gBusy is set. Cancelling
 * keeps the dialog for the next instance() call, while Unload drops it.
 */
#include "widgets/grid/dlgPrintSetup.h"

#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/grid/PrintSettings.h"
#include "core/settings/Session.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The guarded pointer turns null when the dialog is destroyed by whatever route, so instance()
// then builds a new one instead of returning a dead one.
QPointer<dlgPrintSetup>& current() {
    static QPointer<dlgPrintSetup> d;
    return d;
}

QString indexed(const char* name, int index) {
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

bool isNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

dlgPrintSetup* dlgPrintSetup::instance() {
    if (!current())
        current() = new dlgPrintSetup;
    return current();
}

dlgPrintSetup::dlgPrintSetup(QWidget* parent) : QDialog(parent), m_tabs(new QTabBar(this)) {
    setObjectName(QStringLiteral("dlgPrintSetup"));
    setWindowTitle(QStringLiteral("인쇄 설정"));
    setModal(true);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    for (const char* caption : {"  페이지  ", "    여백    ", "    옵션    "})
        m_tabs->addTab(QString::fromUtf8(caption));
    m_pages[0] = buildPageTab();
    m_pages[1] = buildMarginTab();
    m_pages[2] = buildOptionTab();

    // The three pages lie on top of each other; the tab shows one.
    auto* stack = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        // The pages' names carry no underscore: indexed gives "PicTab_1", and the removal leaves
        // "PicTab1".
        m_pages[i]->setObjectName(indexed("PicTab", i + 1).remove(QLatin1Char('_')));
        stack->addWidget(m_pages[i], 0, 0);
        m_pages[i]->setVisible(i == 0);
    }
    m_save = new QPushButton(QStringLiteral("설정(&S)"), this);
    m_save->setObjectName(QStringLiteral("BtnPrint"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a page box would
    // then press one.
    m_save->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("취소(&C)"), this);
    m_cancel->setObjectName(QStringLiteral("BtnExit"));
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(stack);
    layout->addLayout(buttons);

    // Connected only after the tabs and pages exist: adding the first tab already changes the
    // current index, and the handler would reach pages not yet built.
    connect(m_tabs, &QTabBar::currentChanged, this, &dlgPrintSetup::TabStrip1_Click);
    connect(m_save, &QPushButton::clicked, this, &dlgPrintSetup::BtnPrint_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dlgPrintSetup::BtnExit_Click);
    // The dialog sees every key before its controls.
    installEventFilter(this);
    // Runs once all controls exist, since findChildren sees only those already made; a control
    // added later would need the filter installed by hand.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    Form_Load();
}

dlgPrintSetup::~dlgPrintSetup() = default;

QWidget* dlgPrintSetup::buildPageTab() {
    auto* page = new QWidget(this);
    auto* range = new QGroupBox(QStringLiteral("인쇄 범위"), page);
    range->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout(range);
    const char* captions[4] = {"문서 전체", "현재 부터 ", "현재 구역", "일부분"};
    for (int i = 0; i < 4; ++i) {
        m_range[i] = new QRadioButton(QString::fromUtf8(captions[i]), range);
        m_range[i]->setObjectName(indexed("Option1", i));
        grid->addWidget(m_range[i], i, 0, 1, 5);
        // Listens to clicked, not toggled: the setChecked below sends no click, so Option1_Click
        // does not run before the page boxes it uses are made.
        connect(m_range[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    m_range[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        m_pageBox[i] = new QLineEdit(QStringLiteral("1"), range);
        m_pageBox[i]->setObjectName(indexed("TxtRange", i));
        m_pageBox[i]->setEnabled(false);
        m_pageBox[i]->setMaximumWidth(48);
        grid->addWidget(m_pageBox[i], 4, i * 2);
        grid->addWidget(new QLabel(i == 0 ? QStringLiteral("쪽 부터") : QStringLiteral("쪽 까지"), range), 4,
                        i * 2 + 1);
    }
    auto* paper = new QGroupBox(QStringLiteral("용지 방향"), page);
    paper->setObjectName(QStringLiteral("Frame1"));
    auto* box = new QVBoxLayout(paper);
    for (int i = 0; i < 2; ++i) {
        // These buttons have a group box of their own as parent. Radio buttons exclude one another
        // among siblings, so choosing a direction leaves the range as it is.
        m_orientation[i] =
            new QRadioButton(i == 0 ? QStringLiteral("세로 방향") : QStringLiteral("가로 방향"), paper);
        m_orientation[i]->setObjectName(indexed("porientation", i));
        box->addWidget(m_orientation[i]);
    }
    m_orientation[0]->setChecked(true);
    box->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(range);
    layout->addWidget(paper);
    return page;
}

QWidget* dlgPrintSetup::buildMarginTab() {
    auto* page = new QWidget(this);
    auto* frame = new QGroupBox(QStringLiteral(" 용지 여백 "), page);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(frame);
    const char* labels[4] = {"왼쪽 :", "오른쪽 :", "위쪽 :", "아래쪽 :"};
    for (int i = 0; i < 4; ++i) {
        m_margin[i] = new QLineEdit(frame);
        m_margin[i]->setObjectName(indexed("Text1", i));
        m_margin[i]->setMaxLength(4);
        m_margin[i]->setMaximumWidth(56);
        // Only keys pass into the box; no input method composes text around the filter.
        m_margin[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), frame), i, 0, Qt::AlignRight);
        grid->addWidget(m_margin[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("cm"), frame), i, 2);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    return page;
}

QWidget* dlgPrintSetup::buildOptionTab() {
    auto* page = new QWidget(this);
    auto* frame = new QGroupBox(QStringLiteral("인쇄 옵션"), page);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto* grid = new QGridLayout(frame);
    const std::pair<int, const char*> boxes[6] = {{0, "행 제목"}, {1, "열 제목"}, {3, "테두리"},
                                                  {4, "내용만"},  {5, "색깔"},    {6, "그림자"}};
    // Counts the boxes placed, because their indexes skip 2: the box with index 3 is the third, so
    // n = 2 puts it in row 1, column 0.
    int n = 0;
    for (const auto& [index, caption] : boxes) {
        m_check[index] = new QCheckBox(QString::fromUtf8(caption), frame);
        m_check[index]->setObjectName(indexed("Check1", index));
        m_check[index]->setChecked(true);
        grid->addWidget(m_check[index], n / 2, n % 2);
        ++n;
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    return page;
}

void dlgPrintSetup::Form_Load() {
    ShowHourglass();
    gBusy = true;
    const PrintIniValues ini = ReadPrintIni();
    for (int i = 0; i < 4; ++i)
        m_margin[i]->setText(ini.margin[i]);
    // An option that is missing or no whole number keeps the box as it loads: ticked.
    const int checkOf[6] = {0, 1, 3, 4, 5, 6};
    // The stored options are numbered without the gap: entry 2 belongs to box 3. BtnPrint_Click
    // writes through the same table, and both must keep one order or saved options come back on
    // other boxes.
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const int v = ini.setup[i].trimmed().toInt(&ok);
        if (ok)
            m_check[checkOf[i]]->setChecked(v != 0);
    }
    // Comes after the stored margins are set, so only a side left empty or blank takes its
    // default.
    for (int i = 0; i < 4; ++i) {
        if (m_margin[i]->text().trimmed().isEmpty())
            m_margin[i]->setText(QString::fromLatin1(kMarginDefaults[i]));
    }
    gBusy = false;
    RestorePointer();
}

void dlgPrintSetup::TabStrip1_Click(int index) {
    if (gBusy)
        return;
    for (int i = 0; i < 3; ++i)
        m_pages[i]->setVisible(i == index);
}

void dlgPrintSetup::Option1_Click(int index) {
    // Only the last choice, a part of the document, uses the page numbers; the others leave both
    // boxes disabled, though their text stays.
    const bool pages = index == 3;
    m_pageBox[0]->setEnabled(pages);
    m_pageBox[1]->setEnabled(pages);
    if (pages)
        m_pageBox[0]->setFocus();
}

QString dlgPrintSetup::marginText(int side) const {
    return side >= 0 && side < 4 ? m_margin[side]->text() : QString();
}
bool dlgPrintSetup::portrait() const {
    return m_orientation[0]->isChecked();
}
bool dlgPrintSetup::option(int index) const {
    // The pointer is tested as well as the bounds, because index 2 is in range but has no box; it
    // reads as not ticked.
    return index >= 0 && index < 7 && m_check[index] && m_check[index]->isChecked();
}
QString dlgPrintSetup::pageText(int index) const {
    return index >= 0 && index < 2 ? m_pageBox[index]->text() : QString();
}

int dlgPrintSetup::range() const {
    for (int i = 0; i < 4; ++i) {
        if (m_range[i]->isChecked())
            return i;
    }
    return 0;
}

void dlgPrintSetup::BtnPrint_Click() {
    if (gBusy)
        return;
    // All four margins are checked before anything is written, so one blank side leaves the stored
    // settings untouched and the dialog open.
    for (QLineEdit* box : m_margin) {
        if (box->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("여백에 공란이 있습니다. 여백을 전부 채워주십시오."), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("여백설정"));
            return;
        }
    }
    // Range, page numbers and paper direction are not stored; they live only in this dialog's
    // controls.
    PrintIniValues values;
    for (int i = 0; i < 4; ++i)
        values.margin[i] = m_margin[i]->text();
    const int checkOf[6] = {0, 1, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        values.setup[i] = m_check[checkOf[i]]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A failed write keeps the dialog open with its entries, and the callback is not told.
    if (!WritePrintIni(values))
        return;
    // With a callback the dialog is only hidden and stays alive, so its accessors still answer;
    // with none, nobody needs it and it is dropped.
    hide();
    if (m_onSaved)
        m_onSaved(*this);
    else
        Unload();
}

void dlgPrintSetup::BtnExit_Click() {
    if (gBusy)
        return;
    // The shared pointer still holds the dialog, so the next instance() shows the same fields as
    // they were left, without reading the stored settings again.
    hide();
}

void dlgPrintSetup::Unload() {
    // Cleared before the deferred deletion, so an instance() call in between builds a fresh dialog
    // rather than returning this one.
    if (current() == this)
        current() = nullptr;
    m_onSaved = nullptr;
    hide();
    // Deletion waits for the event loop because this can run inside the dialog's own close event
    // or key filter, which still use the object afterwards.
    deleteLater();
}

void dlgPrintSetup::closeEvent(QCloseEvent* event) {
    // Closing the window drops it, as Esc does.
    event->accept();
    Unload();
}

bool dlgPrintSetup::Form_KeyDown(int key) {
    if (gBusy)
        return false;
    if (key == Qt::Key_F12) {
        BtnPrint_Click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return false;
}

// True means the key is swallowed. Enter walks through the margins in order and from the last one
// goes to the save button.
bool dlgPrintSetup::Text1_KeyPress(int index, QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* next = index < 3 ? static_cast<QWidget*>(m_margin[index + 1]) : m_save;
        next->setFocus();
        if (index < 3)
            m_margin[index + 1]->selectAll();
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return false; // arrows, Delete, Home: no character
    const char16_t c = text.at(0).unicode();
    // Codes 45 to 57 are '-', '.', '/' and the digits. A letter such as 'a' (97) is dropped, while
    // tab and backspace pass so that moving on and erasing still work.
    const bool allowed = (c >= 45 && c <= 57) || c == u'\t' || c == u'\b';
    return !allowed;
}

bool dlgPrintSetup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Asked first, so F12 and Esc work from a margin box too, where the character test would
        // otherwise decide about them.
        if (Form_KeyDown(key->key()))
            return true;
        for (int i = 0; i < 4; ++i) {
            if (watched == m_margin[i])
                return Text1_KeyPress(i, key);
        }
        if (watched == m_pageBox[0] && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_pageBox[1]->setFocus();
            m_pageBox[1]->selectAll();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // Done on release because the filter sees a press before the box does, when its text is
        // still the old one. A box emptied with backspace shows "1" again once the key comes up.
        for (QLineEdit* box : m_pageBox) {
            if (watched == box && !isNumeric(box->text()))
                box->setText(QStringLiteral("1"));
        }
    }
    return QDialog::eventFilter(watched, event);
}
