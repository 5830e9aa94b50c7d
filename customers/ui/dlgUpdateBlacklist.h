// "불량고객": one entry of the shared bad-customer list, new or edited, on the central customer
// database. A complete resident number never leaves the box whole, and the save keeps at most its
// first seven digits.
#pragma once

#include "widgets/screens/EditDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class dlgUpdateBlacklist : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateBlacklist(bool add, QWidget* parent = nullptr);

    // The opener's tag; the list leaves it empty.
    QString pFrm;

    // Loads the entry; false (reported) when it could not be read: the dialog is then not shown.
    bool Sp_GetCustomerSub(int subCd);

protected:
    bool openConnection() override;
    bool checkInput() override;
    WriteResult write() override;
    QString objectPhrase() const override;
    void saved() override;

private:
    QLineEdit* m_box[4] = {};
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_key = nullptr; // LblKey: its Tag the entry's key
    QString m_name;          // the name the completion message gives
};
