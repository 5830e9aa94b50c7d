// The postcode search: finds places by the name of a neighbourhood, town or township on the central
// postcode database and writes postcode, address and the typed rest back into the dialog that opened
// it, by that dialog's caller id.
#pragma once

#include "core/stores/PostcodeStore.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class dlgAddressSerch : public QDialog {
    Q_OBJECT
public:
    explicit dlgAddressSerch(QWidget* parent = nullptr);

    // The caller id (kept as the Tag of lblAddrType) and the dialog whose boxes receive the address.
    void setCaller(const QString& callerId, QWidget* caller);
    QString callerId() const;

    void BtnAddressSerch_Click();
    void BtnAddressApply_Click();
    void BtnAddressCancel_Click();

    // The selection as it stands: postcode, address and the typed rest.
    QString selectedPostcode() const;
    QString selectedAddress() const;

protected:

private:
    void refreshSelection();
    void fill(const QList<ZipRow>& rows);
    void writeBack();

    QLabel* m_addrType;
    QLineEdit* m_search;
    QPushButton* m_searchBtn;
    SpreadGrid* m_grid;
    QLabel* m_postcode;
    QLineEdit* m_postAddress;
    QLineEdit* m_lastAddress;
    QPushButton* m_apply;
    QPushButton* m_cancel;
    QPointer<QWidget> m_caller;
    bool m_selected = false;
    QString m_searched; // the text of the last search run
};

// Opens the search modally for a caller; returns when it has closed (after any write-back).
void ShowAddressSearch(QWidget* caller, const QString& callerId);
