/*
 * Holds the steps that the rental lists' row commands have in common. A print passes the right,
 * then the choice of a row, and last the print function itself, which gets the row's key as text.
 * A list lays its grid with layColumns, and remembers a row with activeRowOr so that searchKeeping
 * can return to it.
 */
#include "rental/lists/ui/RentRowList.h"
#include "rental/lists/ui/RentColumns.h"

#include "core/app/MsgBox.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"

QString DemandLetterRefusal() {
    return QStringLiteral("최고서 출력 : 해당 업체에 대한 계약서 양식이 없습니다.\n\n"
                          "최고서 양식을 제공하신 업체만 출력이 됩니다.\n\n"
                          "※ 업체별 최고서 양식이 전부 상이하여 양식을 보내주시면 처리하여 드립니다. \n\n"
                          "※ 차후 ") +
           gInstall.makerSiteName + QStringLiteral("홈페이지 자료실에 표준양식을 올려 드립니다.!!!!!");
}

// True only when the print function was called; a missing right, no chosen row and an uninstalled
// print all give false.
bool RentRowList::printRow(const RowPrint& print, const QString& title, const QString& text) {
    if (!CanPrint(spec().moduleCd))
        return false;
    const QString key = keyOrRefuse(title, text, false);
    if (key.isEmpty() || !print)
        return false;
    print(key, this);
    return true;
}

bool RentRowList::printContract(const RowPrint& print) {
    return printRow(print, QStringLiteral("계약서 출력"),
                    QStringLiteral("계약서 출력 : 출력하실 대상을 선택하여 주십시오."));
}

bool RentRowList::printClaim(const RowPrint& print) {
    return printRow(print, QStringLiteral("청구서 출력"),
                    QStringLiteral("청구서 출력 : 출력하실 대상을 선택하여 주십시오."));
}

void RentRowList::printDemandLetter(const RowPrint& print) {
    const QString title = QStringLiteral("최고서 출력");
    if (!CanPrint(spec().moduleCd))
        return;
    const QString key = keyOrRefuse(title, QStringLiteral("최고서 출력 : 출력하실 대상을 선택하여 주십시오."), false);
    if (key.isEmpty())
        return;
    // This test stands between the row choice and the print, which is why printRow is not used: a
    // user without a chosen row is told that first.
    if (!gInstall.useDemandLetter) {
        MsgBox(DemandLetterRefusal(), MsgIcon::Critical, MsgButtons::Ok, title);
        return;
    }
    if (print)
        print(key, this);
}

void RentRowList::sendRowsToSms(int nameCol, int mobileCol) {
    if (CanEtcService(spec().moduleCd))
        MakeSMSFileFromGrid(grid(), SmsGridColumns{1, nameCol, mobileCol, 0});
}

void RentRowList::layColumns(const QList<RentColumn>& table, double headerHeightPt, double rowHeightPt,
                             int frozen) {
    // The columns come first because the money formats address them by number. A frozen of 0
    // leaves the grid's freezing untouched.
    setColumns(GridColumns(table), headerHeightPt, rowHeightPt);
    if (frozen > 0)
        grid()->setColsFrozen(frozen);
    FormatMoneyColumns(grid(), table);
}

int RentRowList::activeRowOr(int none) const {
    const int row = grid()->activeRow();
    return row >= 1 ? row : none;
}

void RentRowList::searchKeeping(int row, int col) {
    if (gBusy)
        return;
    // The base class is named because lists declare their own BtnSerch_Click, which calls this
    // method.
    ListScreen::BtnSerch_Click();
    reselectRow(row, col);
}
