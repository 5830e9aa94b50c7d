// "공휴일 설정": the shop's public holidays, listed by date; a date picked and named is saved (a
// new date added, a listed one renamed), the date in the boxes deleted after a question. A row
// made active in the list, by click or key, is copied into the boxes, so that the two agree. Each
// write holds the row as listed: a date another desk renamed, added or deleted since is refused.
// The list is read again whenever the dialog shows and after every write.
#pragma once

#include "core/db/WriteResult.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QDateEdit;
class QLineEdit;
class SpreadGrid;

class dlgHoliday : public QDialog {
    Q_OBJECT
public:
    explicit dlgHoliday(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_grid; }

public Q_SLOTS:
    void ShowHolidayList();
    // 0 save, 1 close, 2 new, 3 delete.
    void BtnFunc_Click(int index);
    void fpSpread_Click(int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void saveHoliday();
    void newHoliday();
    void deleteHoliday();
    // Makes the boxes' date the active row when it is listed, without copying it back.
    void selectBoxDate();
    // A save or delete of `date` on a connection of its own, the list read again unless the row
    // was changed meanwhile, which offers the stored row instead.
    void writeHoliday(const QString& date, const std::function<WriteResult()>& write);
    // After a refused save: the stored row into the boxes, when the user asks for it.
    void offerStoredRow(const QString& date);

    struct Listed {
        QString name;
        QString version;
    };

    QDateEdit* m_date;
    QLineEdit* m_name;
    SpreadGrid* m_grid;
    // The dates as last listed, with their rows' versions.
    QHash<QString, Listed> m_listed;
    bool m_selecting = false;
};
