// The Excel import of recipients ("문자메시지 엑셀 가져오기"): the first sheet of a workbook, column
// A the name and B the mobile number, replaces the send page's recipient grid handed in. The
// workbook is read whole first: one that cannot be read, or holds more rows than the import takes,
// is named in a message and leaves the grid as it was.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class SpreadGrid;

class MakeSMSExcel : public QDialog {
    Q_OBJECT
public:
    explicit MakeSMSExcel(SpreadGrid* sendGrid, QWidget* parent = nullptr);

public Q_SLOTS:
    // "찾기": chooses a workbook and imports it at once.
    void cmdSearch_Click();
    // 1 closes.
    void BtnFunc_Click(int index);

public:
    // Imports the workbook at `path` (what "찾기" does once a file is chosen).
    void importWorkbook(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showProgress(int row, int rows, int taken, int dropped);

    SpreadGrid* m_target;
    QLabel* m_path = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_lost = nullptr;
    QLabel* m_count = nullptr;
    QProgressBar* m_bar = nullptr;
};
