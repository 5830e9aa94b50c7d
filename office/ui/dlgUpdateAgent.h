// "영업소 등록" / "영업소 수정": one branch office, with the question before a second branch of the
// same name. The second tab lists the branch's cars.
#pragma once

#include "widgets/screens/EditDialog.h"
#include "core/db/DbRecordset.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadGrid;

class dlgUpdateAgent : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateAgent(bool add, QWidget* parent = nullptr);

    // Loads the branch for an edit; false (reported) when it could not be loaded: the dialog is
    // then not shown.
    bool Sp_GetAgent(int nAgentCd);

    // The cars tab is the fleet's grid of cars with their state: how it is laid out and how the
    // branch's cars are shown. Installed by the program; without it the tab stays empty.
    struct CarsTab {
        std::function<void(SpreadGrid* grid)> layOut;
        std::function<void(SpreadGrid* grid, DbRecordset cars)> show;
    };
    static void setCarsTab(CarsTab tab);

public Q_SLOTS:
    void BtnSerchJuSo_Click();

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    QString objectPhrase() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildInfoPage();
    QWidget* buildCarsPage();
    void wireInput();

    QLineEdit* m_box[11] = {}; // 0 to 7, 9 and 10; the memo is 8
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_cbStatus = nullptr;
    QPushButton* m_postcode = nullptr;
    SpreadGrid* m_cars = nullptr;
};
