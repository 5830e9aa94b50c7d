// "사고관리": every accident with the counts per state over the whole table, searched by one of
// sixteen fields, a period on one of three dates and the state tabs, a branch user seeing only the
// branch's accidents. Opens the accident editor for a new or the selected accident, deletes one,
// prints the accident report, exports both header rows, and hands the renters' mobile numbers to
// the SMS program.
#pragma once

#include "widgets/screens/ListScreen.h"

class QComboBox;
class QDateEdit;

class frmCarAccident : public ListScreen {
    Q_OBJECT
public:
    explicit frmCarAccident(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    QString deleteQuestion(const QString& key) const override;
    void screenButton(int index) override;

private:
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
};
