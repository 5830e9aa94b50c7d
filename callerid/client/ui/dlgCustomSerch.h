// 등록된 고객검색: finds registered customers by name or number, so that the number that called can
// be added to one of them. Choosing one (the add button, F5 or a double click) closes the search;
// RunCustomerSearch then opens 고객전화번호 추가등록 for that customer with the calling number.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class dlgCustomSerch : public QDialog {
    Q_OBJECT
public:
    explicit dlgCustomSerch(QWidget* parent = nullptr);

    // The number that called: the hint's tag and the number box.
    void setCallingNumber(const QString& number);
    QString callingNumber() const;

    void BtnSerchCustom_Click();
    // Takes the active row's customer and closes the search.
    void BtnSave_Click();
    void BtnExit_Click();
    // The customer chosen, trimmed (empty when none was).
    const QString& chosenCode() const { return m_chosen; }

    QLineEdit* box(int index) const { return m_box[index]; }
    SpreadGrid* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitCustomGrid();

    QLabel* m_type = nullptr; // LblType; its tag the calling number
    QLineEdit* m_box[2] = {};
    QPushButton* m_search = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
    SpreadGrid* m_grid = nullptr;
    QString m_chosen;
};

// The chain of adding a calling number to a customer: the search with `number` in its number box,
// then, once a customer is chosen, 고객전화번호 추가등록 for it. `reload` refills the list after a
// save. True when the customer dialog was shown.
bool RunCustomerSearch(const QString& number, const std::function<void()>& reload, QWidget* parent = nullptr);
