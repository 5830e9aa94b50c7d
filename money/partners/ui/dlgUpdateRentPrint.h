// The statement editor (거래명세서 발행): one transaction statement to one customer, a grid row per
// billed rental period with its supply value, VAT and total. New statements are numbered by the
// year of the issue date; rows come from the rental picker and are then edited in place. The save
// stores the header and its lines in one transaction and refreshes the screen that opened the
// editor as pFrm names it; "명세서 출력" stores first and prints the long-term bill.
#pragma once

#include "core/stores/RentPickTargets.h"
#include "widgets/screens/EditDialog.h"

#include <QDate>
#include <functional>

class MonthViewPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadGrid;
struct RentPrintInput;

class dlgUpdateRentPrint : public EditDialog, public StatementRentTarget {
    Q_OBJECT
public:
    // `add`: a new statement, numbered at once; else the caller loads one with Sp_GetRentPrint.
    explicit dlgUpdateRentPrint(bool add, QWidget* parent = nullptr);

    // The opening screen: "" the statement list, "dlgRentPaymentView" the payments view, any other
    // name nothing to refresh.
    QString pFrm;
    // What the payments view's opener refreshes after a save there (its statements, the contract
    // window's billed amount).
    void setViewRefresh(std::function<void()> refresh) { m_viewRefresh = std::move(refresh); }
    // The opening screen's renter: name in txtUpdate(4), contract number in PLtxtBack(4).
    void setRenter(const QString& name, const QString& orderNo);

    // Loads a stored statement; false (reported) when it could not be read or has no customer: the
    // caller then does not show the editor.
    bool Sp_GetRentPrint(int nEstCd);

    // The rental picker, installed by the program: the editor (its target), the issue date and the
    // customer name to search for.
    using RentPickerOpener = std::function<void(dlgUpdateRentPrint* editor, const QDate& issue, const QString& name)>;
    static void setRentPickerOpener(RentPickerOpener opener);
    // The statement print (PrintLongTermBill by default); tests record it instead.
    using StatementPrint = std::function<void(const QString& estCd)>;
    static void setStatementPrint(StatementPrint print);
    // Prints a stored statement through the print above.
    static void RunStatementPrint(const QString& estCd);

    // The rental picker's write-back.
    QString rentPickIssueDate() const override;
    bool rentPickMonthly() const override;
    int rentPickLineCount() const override;
    void appendRentPickLine(const StatementRentLine& line) override;
    void setRentPickHeader(const StatementRentHeader& header) override;

    // The statement key ("" before the first save of a new statement).
    QString statementKey() const;

public Q_SLOTS:
    // The line count and the three sums of the grid into the total panels.
    void SetTotalAmt() override;
    // Proposes the next number of the issue date's year (new statements only).
    void SetRentPrintNo();
    // "찾기": a rental of the customer through the picker.
    void BtnSelect_Click();
    // "다시작성하기": the grid emptied; the panels stay until the next row.
    void CommandButtonX1_Click();
    // The calendar of the issue date, and the date's clear button.
    void BtnDtSelect_Click();
    void BtnDtCancel_Click();
    // "오늘로" (0) and "취소" (1) of the calendar.
    void btnMonthView_Click(int index);
    // "명세서 출력".
    void PrintStatement();

protected:
    bool checkInput() override;
    WriteResult write() override;
    bool reloadRecord() override;
    void saved() override;
    void extraButton(int index) override;
    QString objectPhrase() const override { return QStringLiteral("거래명세서를 "); }
    QString doneText(const QString& word) const override;

private:
    // Says which number another desk took and which one the statement was stored under.
    QString redrawnText() const;
    void buildFields();
    // CbBank: the shop's accounts that exist, each item carrying its number 1 or 2.
    void fillAccounts();
    // The message that no account is chosen (or the shop has none); false then.
    bool accountChosen();
    void InitRentPrintGrid();
    void takeDate(const QDate& date);
    void rowChanged(int col, int row);
    void enterInGrid();
    void refreshOpener();
    RentPrintInput input() const;
    void showAmountRefusal();

    QLabel* m_key = nullptr; // LblKey
    QLineEdit* m_box[5] = {};
    QPlainTextEdit* m_remark = nullptr; // txtUpdate(3)
    QLabel* m_panel[12] = {};           // PLtxtBack 4, 6 to 11
    QComboBox* m_bank = nullptr;
    QCheckBox* m_monthly = nullptr;
    QLabel* m_regDt[2] = {};
    SpreadGrid* m_grid = nullptr;
    MonthViewPanel* m_monthView = nullptr;
    QString m_proposed;  // the number last proposed, drawn again at the save while the box holds it
    QString m_savedKey;  // what the write stored, taken over once the save has succeeded
    QString m_savedNo;
    QString m_takenNo; // the number the box held when the save found it taken and drew another
    bool m_filling = false;
    std::function<void()> m_viewRefresh;
};
