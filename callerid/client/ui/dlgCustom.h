// 고객전화번호 추가등록: one customer's basic data and its telephone and mobile numbers, with
// one-click copies of the number that called. A save stores both numbers through the customers' store,
// says so, refills the client's list and closes; a save that did not go through (no customer
// loaded, the customer gone, the statement refused) leaves the dialog open with what was typed.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class dlgCustom : public QDialog {
    Q_OBJECT
public:
    explicit dlgCustom(QWidget* parent = nullptr);

    // What a successful save reloads (the client's CIDPopDataShow).
    void setListReload(std::function<void()> reload) { m_reload = std::move(reload); }

    // Clears the dialog and loads customer `nCustCd` (a blank code leaves it empty).
    void Sp_GetCustom(const QString& nCustCd);
    void setCallingNumber(const QString& number);

    void ChkTelPut_Click(int index);
    void BtnSave_Click();
    void BtnExit_Click();

    QLabel* panel(int index) const { return m_panel[index]; }
    QLabel* callingNumber() const { return m_cidPhone; }
    QCheckBox* copyBox(int index) const { return m_chk[index]; }
    QLineEdit* box(int index) const { return m_box[index]; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_panel[3] = {};
    QLabel* m_cidPhone = nullptr;
    QCheckBox* m_chk[2] = {};
    QLineEdit* m_box[2] = {};
    QFrame* m_back[2] = {};
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
    std::function<void()> m_reload;
    QString m_version; // the customer's row as read
};
