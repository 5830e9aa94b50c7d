/*
 * Composes the status text from session globals, delivers it to a single registered sink, and
 * keeps the global busy flag with its wait cursor. SetStatusBarInfo goes through SetStatusText,
 * which without a sink stores the line for SetStatusSink to deliver. BusyGuard wraps SetBusy and
 * remembers the earlier flag so that guards can nest.
 */
#include "widgets/screens/StatusLine.h"

#include "core/settings/Session.h"

#include <QWidget>

namespace {

struct StatusTarget {
    StatusSink sink;
    // Holds one line only: a later write replaces an undelivered one.
    QString pending;
    bool hasPending = false;
};

StatusTarget& target() {
    static StatusTarget t;
    return t;
}

} // namespace

QString GetApproveText() {
    if (gApprove == QLatin1String("0"))
        return QStringLiteral("[관리자 권한]");
    if (gApprove == QLatin1String("1"))
        return QStringLiteral("[사용자 권한]");
    if (gApprove == QLatin1String("2"))
        return QStringLiteral("[배반차 권한]");
    return QString();
}

QString FormatCount(qint64 count) {
    // The sign is kept out of the digits, or -123 would be grouped as "-,123".
    const QString digits = QString::number(count < 0 ? -count : count);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 1234567 gets them at i = 1 and
        // 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return count < 0 ? QLatin1Char('-') + out : out;
}

QString StatusBarText(const QString& title, qint64 count) {
    return QStringLiteral("[ ") + title + QStringLiteral(" ]  -  검색된 데이터는 ") + FormatCount(count) +
           QStringLiteral(" 건 입니다. ") + QStringLiteral("           ※ 접속된 사용자명 : [") + gAdminNm +
           QStringLiteral("]    권한상태 : ") + GetApproveText();
}

void SetStatusBarInfo(const QString& title, qint64 count) {
    SetStatusText(StatusBarText(title, count));
}

void SetStatusText(const QString& text) {
    StatusTarget& t = target();
    if (t.sink) {
        t.sink(text);
        return;
    }
    t.pending = text;
    t.hasPending = true;
}

void SetStatusSink(StatusSink sink) {
    StatusTarget& t = target();
    t.sink = std::move(sink);
    if (t.sink && t.hasPending) {
        // Cleared so that a sink registered later does not get the same line again.
        t.hasPending = false;
        t.sink(t.pending);
    }
}

void SetBusy(int flag, QWidget* form) {
    gBusy = flag != 0;
    if (!form)
        return;
    if (flag == -1)
        form->setCursor(Qt::WaitCursor);
    else if (flag == 0)
        form->unsetCursor();
}

// The old flag must be read before SetBusy raises it, or the outermost guard would never clear it.
BusyGuard::BusyGuard(QWidget* form) : m_form(form), m_wasBusy(gBusy) {
    SetBusy(-1, form);
}

// If the form was destroyed meanwhile, m_form is null and SetBusy clears just the flag.
BusyGuard::~BusyGuard() {
    // Inside another operation the flag and its hourglass stay for the outer guard to clear.
    if (m_wasBusy)
        gBusy = true;
    else
        SetBusy(0, m_form.data());
}
