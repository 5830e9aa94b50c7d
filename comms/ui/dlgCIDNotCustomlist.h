// 전화번호관리: the register of numbers that belong to no customer, as a list. Search by name,
// phone or remark within a period of registration; new, edit and delete through the record dialog
// and the list base; Excel, print and the SMS hand-off of the mobile numbers. Every user may use it.
// It is a window of its own (not in the work area), one at a time.
#pragma once

#include "widgets/screens/ListScreen.h"

class QDateEdit;
class QComboBox;

class dlgCIDNotCustomlist : public ListScreen {
    Q_OBJECT
public:
    explicit dlgCIDNotCustomlist(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    bool pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                          QVariantList* out) const override;
    void afterFill() override;
    void activateFilters() override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;

private:
    bool periodReversed() const;

    QComboBox* m_cbDays;
    QDateEdit* m_dtp[2];
};

// Shows the list, or brings the open one to the front; `parent` keeps it above the main window.
void ShowCidNotCustomList(QWidget* parent);
