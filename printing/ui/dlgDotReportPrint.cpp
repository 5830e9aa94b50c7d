/*
 * Builds the print settings dialog, keeps its values in the CON section of the settings file and
 * prints the chosen number of copies. The constructor creates the controls and calls load() last,
 * since load() fills the lists and then selects the stored entries. print() runs the other way: it
 * checks the offsets, writes the settings, then calls the copy printer once per copy. The order id
 * has to be set between construction and print(), as OpenDotReportPrint does. The copy printer is
 * a single slot shared by all instances of the dialog.
 */
#include "printing/ui/dlgDotReportPrint.h"

#include "core/text/Decimal.h"
#include "widgets/inputs/DialogLook.h"
#include "core/app/DialogRunner.h"
#include "core/settings/IniFile.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "printing/ui/DotContractPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The static is created on first use and returned by reference, so SetCopyPrinter can assign to
// it. It stays empty until then, and print() falls back to PrintContractDot.
dlgDotReportPrint::CopyPrinter& copyPrinter() {
    static dlgDotReportPrint::CopyPrinter printer;
    return printer;
}

const QString kSection = QStringLiteral("CON");

// Trims the value, which the exact comparison with "1" in load() relies on.
QString ini(const char* key) { return GetIniValue(kSection, QString::fromLatin1(key), DotSettingsFile()).trimmed(); }

} // namespace

// Adds whole steps in the number's own scale, so the decimals survive: "1.25" is 125 units at
// scale 2, a step of +1 adds 100, and 225 units give "2.25". Blank or unreadable text, or more
// than four decimals, comes back exactly as it was, spaces included. There is no lower limit: "0"
// steps down to "-1".
QString SteppedMargin(const QString& text, int delta) {
    const QString t = text.trimmed();
    const std::optional<Decimal> d = t.isEmpty() ? std::nullopt : Decimal::fromText(t);
    if (!d || d->scale() > 4)
        return text;
    return Decimal::fromUnits(d->units() + PowerOfTen(d->scale()) * delta, d->scale()).toPlainText();
}

// Hands back the previous printer so the caller can restore it later. Passing an empty function
// brings PrintContractDot back.
dlgDotReportPrint::CopyPrinter dlgDotReportPrint::SetCopyPrinter(CopyPrinter printer) {
    CopyPrinter old = copyPrinter();
    copyPrinter() = std::move(printer);
    return old;
}

dlgDotReportPrint::dlgDotReportPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgDotReportPrint"));
    setWindowTitle(QStringLiteral("인쇄설정"));
    auto* outer = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("  인쇄설정  "));
    outer->addWidget(tabs);
    auto* col = new QVBoxLayout(page);

    auto* copies = new QGroupBox(QStringLiteral("인쇄 매수"), page);
    auto* copiesRow = new QHBoxLayout(copies);
    copiesRow->addWidget(new QLabel(QStringLiteral("인쇄 매수 : "), copies));
    CbPrintCnt = new QComboBox(copies);
    CbPrintCnt->setObjectName(QStringLiteral("CbPrintCnt"));
    for (int i = 1; i <= 5; ++i)
        CbPrintCnt->addItem(QString::number(i));
    copiesRow->addWidget(CbPrintCnt);
    copiesRow->addStretch();
    col->addWidget(copies);

    auto* margins = new QGroupBox(QStringLiteral("여백 설정"), page);
    auto* grid = new QGridLayout(margins);
    const QString captions[2] = {QStringLiteral("Left"), QStringLiteral("Top")};
    for (int i = 0; i < 2; ++i) {
        // Each offset takes three grid columns for caption, box and arrows: Left uses 0 to 2, Top
        // 3 to 5.
        grid->addWidget(new QLabel(captions[i], margins), 0, i * 3);
        txtMargin[i] = new QLineEdit(margins);
        txtMargin[i]->setObjectName(QStringLiteral("txtMargin_%1").arg(i));
        txtMargin[i]->setMaximumWidth(70);
        NumKeyOnly(txtMargin[i]);
        LimitByteLen(txtMargin[i], 5);
        SelectAllText(txtMargin[i]);
        grid->addWidget(txtMargin[i], 0, i * 3 + 1);
        auto* updown = new QWidget(margins);
        updown->setObjectName(QStringLiteral("UpDown1_%1").arg(i));
        auto* ud = new QVBoxLayout(updown);
        ud->setContentsMargins(0, 0, 0, 0);
        ud->setSpacing(0);
        auto* up = new QToolButton(updown);
        up->setObjectName(QStringLiteral("UpDown1_%1_up").arg(i));
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton(updown);
        down->setObjectName(QStringLiteral("UpDown1_%1_down").arg(i));
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up, down})
            b->setFixedSize(18, 12);
        ud->addWidget(up);
        ud->addWidget(down);
        // The index is captured by value because the loop variable is gone by the time an arrow is
        // clicked.
        connect(up, &QToolButton::clicked, this, [this, i] { stepMargin(i, 1); });
        connect(down, &QToolButton::clicked, this, [this, i] { stepMargin(i, -1); });
        grid->addWidget(updown, 0, i * 3 + 2);
    }
    col->addWidget(margins);

    auto* fonts = new QGroupBox(QStringLiteral("글꼴 설정"), page);
    auto* fg = new QGridLayout(fonts);
    CbFont = new QComboBox(fonts);
    CbFont->setObjectName(QStringLiteral("CbFont"));
    CbSize = new QComboBox(fonts);
    CbSize->setObjectName(QStringLiteral("CbSize"));
    fg->addWidget(CbFont, 0, 0, 1, 2);
    fg->addWidget(CbSize, 0, 2);
    const QString styles[3] = {QStringLiteral("진하게(B)"), QStringLiteral("밑줄(U)"), QStringLiteral("기울임(I)")};
    for (int i = 0; i < 3; ++i) {
        ChkPrint[i] = new QCheckBox(styles[i], fonts);
        ChkPrint[i]->setObjectName(QStringLiteral("ChkPrint_%1").arg(i));
        fg->addWidget(ChkPrint[i], 1, i);
    }
    col->addWidget(fonts);
    EnterToNext(txtMargin[0], txtMargin[1]);
    EnterToNext(txtMargin[1], CbFont);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* print = MakeButton(QStringLiteral("BtnPrint"), QStringLiteral("인쇄(&S)"), this);
    QPushButton* exit = MakeButton(QStringLiteral("BtnExit"), QStringLiteral("취소(&C)"), this);
    buttons->addWidget(print);
    buttons->addWidget(exit);
    outer->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &dlgDotReportPrint::print);
    // Cancelling leaves the settings file untouched, since only print() writes to it.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    load();
}

void dlgDotReportPrint::load() {
    ShowHourglass();
    // The sizes run from 1 without gaps, so the list index is always the size minus one; the
    // selection below depends on it.
    for (int i = 1; i <= 100; ++i)
        CbSize->addItem(QString::number(i));
    CbFont->addItems(DotFontNames());
    bool ok = false;
    // The font is stored as its position in DotFontNames(), not by name, so reordering that list
    // changes which font a saved file selects. Text that is not a number, or a position outside
    // the list, selects the first entry.
    const int font = ini("FONT").toInt(&ok);
    CbFont->setCurrentIndex(ok && font >= 0 && font < CbFont->count() ? font : 0);
    txtMargin[0]->setText(ini("LEFT"));
    txtMargin[1]->setText(ini("TOP"));
    // The size is stored as the number itself: 12 selects index 11. A missing or out-of-range
    // value selects index 8, which is size 9.
    const int size = ini("SIZE").toInt(&ok);
    CbSize->setCurrentIndex(ok && size >= 1 && size <= 100 ? size - 1 : 8);
    // The number of copies is not stored; index 1 makes each new dialog start at 2 copies.
    CbPrintCnt->setCurrentIndex(1);
    const char* keys[3] = {"B_FONT", "U_FONT", "I_FONT"};
    for (int i = 0; i < 3; ++i)
        ChkPrint[i]->setChecked(ini(keys[i]) == u"1");
    RestorePointer();
}

// Steps whatever text is in the box now, so typed changes count even though they have not been
// saved.
void dlgDotReportPrint::stepMargin(int index, int delta) {
    if (gBusy)
        return;
    txtMargin[index]->setText(SteppedMargin(txtMargin[index]->text(), delta));
}

void dlgDotReportPrint::print() {
    // Both boxes are checked before anything is written, so one blank offset leaves the file
    // unchanged and prints nothing.
    for (QLineEdit* box : txtMargin)
        if (box->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("여백에 공란이 있습니다. 여백을 전부 채워주십시오."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("여백설정"));
            return;
        }
    const QString file = DotSettingsFile();
    // The settings are written before the first copy because the copy printer receives only the
    // order id. Keys and formats must match what load() reads: a list position for FONT, the
    // number for SIZE, "1" or "0" for the styles.
    SetIniValue(kSection, QStringLiteral("LEFT"), txtMargin[0]->text(), file);
    SetIniValue(kSection, QStringLiteral("TOP"), txtMargin[1]->text(), file);
    SetIniValue(kSection, QStringLiteral("FONT"), QString::number(CbFont->currentIndex()), file);
    SetIniValue(kSection, QStringLiteral("SIZE"), CbSize->currentText(), file);
    SetIniValue(kSection, QStringLiteral("B_FONT"), ChkPrint[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), file);
    SetIniValue(kSection, QStringLiteral("U_FONT"), ChkPrint[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), file);
    SetIniValue(kSection, QStringLiteral("I_FONT"), ChkPrint[2]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), file);
    // The list holds only 1 to 5 and cannot be edited, so the conversion always gives a usable
    // count.
    const int copies = CbPrintCnt->currentText().toInt();
    for (int i = 0; i < copies; ++i)
        copyPrinter() ? copyPrinter()(m_orderId) : PrintContractDot(m_orderId);
    accept();
}

void OpenDotReportPrint(const QString& orderId) {
    dlgDotReportPrint dlg;
    // Set before the dialog runs, because print() passes this id to every copy.
    dlg.setPOrderID(orderId);
    RunDialog(dlg);
}
