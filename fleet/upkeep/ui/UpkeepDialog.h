// What the upkeep and payment editors share: the calendar their date buttons open, whose Tag names
// the box it was opened for, and the loading of one row through its store's reader.
#pragma once

#include "core/db/WriteResult.h"
#include "core/settings/Session.h"
#include "widgets/screens/EditDialog.h"

#include <QHash>
#include <functional>

class CarHeader;
class MonthViewPanel;
class QLabel;

class UpkeepDialog : public EditDialog {
    Q_OBJECT
public:
    using EditDialog::EditDialog;

    MonthViewPanel* monthView() const { return m_month; }
    // The car header of an editor that shows one (null for the others).
    CarHeader* carHeader() const { return m_car; }
    // The car of a new row, for an editor without a car header: the Tag of PLTitle, written by the
    // opener.
    void setCar(int carId);
    int titleCar() const;

protected:
    // Row `key` read by `read` and shown by `show` under the loader's busy flag; false (reported by
    // the loader) when it could not be read, and at once while the program is busy.
    template <class Row>
    bool loadRow(int key, const std::function<WriteResult(int, Row*)>& read,
                 const std::function<void(const Row&)>& show) {
        if (gBusy)
            return false;
        return loadRecord(key, [key, read, show] {
            Row r;
            const WriteResult found = read(key, &r);
            if (found == WriteResult::Done)
                show(r);
            return found;
        });
    }
    // The editor `name` of a row of `table` keyed CarRpID, guarded by its version; a row gone
    // elsewhere refreshes the opener's list.
    void guardUpkeepRow(const QString& name, const char* table);
    // A line of text in the body (a banner or a hint) named `name`, styled by `style` where given.
    QLabel* addBodyLabel(const QString& name, const QString& text, const QString& style = QString());
    // The first section: its heading LblKey, whose Tag keeps the loaded row's key, and with
    // `withCar` the car header under it.
    void addKeySection(const QString& caption, bool withCar);
    void setRowKey(int key);
    int rowKey() const;
    // Whether a new row still has its car (`carId`); without one the record-gone message. An edit
    // always has its row's.
    bool newRowHasCar(int carId);
    // Enter in `box` (whose events come to this dialog) runs `run`: not while the program is busy,
    // unless `whenBusy`.
    void onEnter(QWidget* box, std::function<void()> run, bool whenBusy = false);
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The focus on the save button.
    void focusSave();
    // The calendar hidden, and the box it was opened for.
    QString closeCalendar();

    MonthViewPanel* m_month = nullptr;
    QLabel* m_lblKey = nullptr;
    CarHeader* m_car = nullptr;

private:
    struct EnterStep {
        std::function<void()> run;
        bool whenBusy = false;
    };
    QHash<QObject*, EnterStep> m_enter;
};
