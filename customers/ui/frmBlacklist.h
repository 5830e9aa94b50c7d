// "불량고객": the bad-customer list that every rental office shares, on the central customer
// database. Every action points the main connection at that database and closes it; the rows are
// read on a kept connection of their own. No rights are asked and nothing is deleted.
#pragma once

#include "widgets/screens/ListScreen.h"

class QComboBox;
class QDateEdit;

class frmBlacklist : public ListScreen {
    Q_OBJECT
public:
    explicit frmBlacklist(QWidget* parent = nullptr);
    ~frmBlacklist() override;

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    bool openConnection() override;
    ListLink pageLink() const override;

private:
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
};
