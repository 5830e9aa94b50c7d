// "거래처 등록" / "거래처 수정": the partner card, one row of Company. The record tab holds the
// partner's particulars; a new card asks before a second partner of the same name and refuses a
// business number that another partner has. The rentals and trade-ledger tabs open only for a
// saved partner: the rentals that name it and its trades outside the rentals. The opener checks
// the rights of "K0000" and points the refresh at its screen, which runs after every save attempt.
#pragma once

#include "widgets/screens/EditDialog.h"

class MonthViewPanel;
class PartnerRentTab;
class PartnerTradeTab;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class dlgUpdateCompany : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCompany(bool add, QWidget* parent = nullptr);

    // The caller: "" the partner list, "Serch" the customer and partner picker.
    QString pFrm;

    // Loads the partner for an edit; false (reported) when it could not be loaded: the card is
    // then not shown, so that a save never writes a card that shows no partner.
    bool Sp_GetCompany(int nCorpCd);
    // The name as typed (what the picker searches for after a save).
    QString typedName() const;

public Q_SLOTS:
    void BtnSerchJuSo_Click();
    // The type picker (1) and clearing the type.
    void BtnSelect_Click(int index);
    void BtnCancel_Click(int index);
    // The calendar of the opening (0) and closing (1) date, and clearing that date.
    void BtnItemSelect_Click(int k);
    void BtnItemCancel_Click(int k);
    // "오늘로" (0) and "취소" (1) of the calendar.
    void btnMonthView_Click(int index);
    void SSTab1_Click(int tab);
    // The trade ledger tab: its fill, and its buttons 0 add, 1 edit, 2 delete, 3 Excel, 4 search.
    void Sp_ShowTradeData();
    void BtnTradeFunc_Click(int index);
    // The rentals tab's buttons: 0 search, 1 Excel, 2 the partner statement.
    void BtnRentFunc_Click(int index);

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    QString objectPhrase() const override;
    bool reloadRecord() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildRecordTab(QWidget* page);
    void wireInput();
    void takeDate(const QDate& date);
    QLineEdit* dateBox() const;
    bool enterKey(QObject* watched);
    // The trade sums of section 6, on the open connection.
    bool showTradeSums(int corpCd);

    QLineEdit* m_box[40] = {};
    QPlainTextEdit* m_memo = nullptr; // 19
    QComboBox* m_cbStatus = nullptr;
    QComboBox* m_cbLevel = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QTabWidget* m_tabs = nullptr;
    PartnerRentTab* m_rentTab = nullptr;
    PartnerTradeTab* m_tradeTab = nullptr;
    MonthViewPanel* m_monthView = nullptr;
    QPushButton* m_btnJuso = nullptr;
    QString m_keptName;
    int m_shownTab = 0;
};
