// "위반관리": the traffic-violation notices with their counts per state over the whole table, by a
// search column and text, one of five dates and a period, the kind, the processing method, the
// staff member and a state tab; a branch user sees the branch's notices. Opens the editor for a new
// notice or the selected one, deletes one, exports the grid, prints the letter to the authority
// (F7) and the contract of the notice's rental, and hands the listed renters' mobile numbers to the
// SMS program.
#pragma once

#include "widgets/screens/ListScreen.h"

class QComboBox;
class QDateEdit;

class frmCarRule : public ListScreen {
    Q_OBJECT
public:
    explicit frmCarRule(QWidget* parent = nullptr);

    // The tab captions, padded as the tab strip shows them.
    static QStringList tabCaptions();

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool add, const QString& key) override;
    QString deleteQuestion(const QString& key) const override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;
    void activateFilters() override;

private:
    QComboBox* m_cbRuleType = nullptr;
    QComboBox* m_cbRuleProType = nullptr;
    QComboBox* m_cbAdmin = nullptr;
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
};
