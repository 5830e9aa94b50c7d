// Screens as the benchmarks open them: offscreen, at a counter's size, activated as a command does.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <memory>

// A list with a date filter, opened with its date kind (CbDays) and period (DtpDt_0 to DtpDt_1).
template <class Form>
std::unique_ptr<Form> OpenDatedList(int days, const QDate& from, const QDate& to) {
    auto f = std::make_unique<Form>();
    f->resize(1366, 768);
    f->template findChild<QComboBox*>(QStringLiteral("CbDays"))->setCurrentIndex(days);
    f->template findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(from);
    f->template findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(to);
    f->show();
    QApplication::processEvents();
    f->Form_Activate();
    return f;
}
