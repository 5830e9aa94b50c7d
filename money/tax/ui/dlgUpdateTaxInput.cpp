// The editor's input rules: byte limits, key filters, formats, the date cells, the recalculation
// and the Enter path through the form.
#include "money/tax/ui/dlgUpdateTax.h"

#include "money/tax/TaxCalc.h"

#include "widgets/inputs/InputMask.h"
#include "core/settings/OfficeClock.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

const QColor kFocusColor(255, 224, 192);

bool isEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The byte cut comes before the formatting. The caret goes to the end of the result, because a
// position taken from the typed text no longer fits once formatting has changed its length.
BoxText limitAndFormatAmount(const BoxText& in, int bytes) {
    const BoxText limited = LimitByteLen(in, bytes);
    const QString text = FormatAmtText(limited.text);
    return {text, int(text.size())};
}

// Runs inside the rules that textChanged starts. The signals are blocked so that the rewritten
// text does not start the same rule again. The caret is put back separately because setText moves
// it to the end.
void writeBox(QLineEdit* box, const BoxText& next) {
    if (box->text() != next.text) {
        const QSignalBlocker block(box);
        box->setText(next.text);
    }
    box->setCursorPosition(qBound(0, next.caret, int(box->text().size())));
}

// Selects from the start over the trimmed length, so the next key typed replaces the old value. A
// null widget is ignored.
void focusAndSelect(QWidget* w) {
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setSelection(0, int(box->text().trimmed().size()));
}

} // namespace

// Rules are silent while gBusy is set, so code that fills boxes under it must bring values already
// cut and formatted.
void dlgUpdateTax::onChange(QLineEdit* box, std::function<void()> rule) {
    connect(box, &QLineEdit::textChanged, this, [rule = std::move(rule)] {
        if (!gBusy)
            rule();
    });
}

void dlgUpdateTax::wireRules() {
    static const int partyLimits[6] = {14, 80, 30, 160, 80, 80};
    for (QLineEdit** block : {m_in, m_out}) {
        for (int i = 0; i < 6; ++i) {
            QLineEdit* box = block[i];
            if (i == 0) {
                NumKeyOnly(box);
                onChange(box, [box] {
                    // Formatting comes first here and the cut after it, so any characters the
                    // formatting adds count towards the 14 bytes.
                    const QString formatted = FormatRegNo(box->text());
                    writeBox(box, LimitByteLen(BoxText{formatted, int(formatted.size())}, 14));
                });
            } else {
                onChange(box, [box, limit = partyLimits[i]] {
                    writeBox(box, LimitByteLen(BoxText{box->text(), box->cursorPosition()}, limit));
                });
            }
        }
    }
    onChange(m_tax[0], [box = m_tax[0]] {
        writeBox(box, LimitByteLen(BoxText{box->text(), box->cursorPosition()}, 200));
    });
    for (int i = 1; i < 5; ++i) {
        NumKeyOnly(m_tax[i]);
        onChange(m_tax[i], [box = m_tax[i]] {
            writeBox(box, limitAndFormatAmount(BoxText{box->text(), box->cursorPosition()}, 10));
        });
    }
    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = m_index[i];
        SelectAllText(box);
        onChange(box, [box, limit = i < 2 ? 4 : 1] {
            writeBox(box, LimitByteLen(BoxText{box->text(), box->cursorPosition()}, limit));
        });
    }
    // The 28 cells are four lines of seven, stored line by line: i % 7 is the column, so cell 10
    // is column 3 of the second line.
    for (int i = 0; i < 28; ++i) {
        QLineEdit* box = m_cells[i];
        const int col = i % 7;
        // Only marks the box; eventFilter reads the mark and refuses the keys.
        box->setProperty("digitKeys", TaxCellDigitsOnly(col));
        const int limit = TaxCellByteLimit(col);
        if (col == 0) {
            onChange(box, [box, limit] {
                writeBox(box, LimitByteLen(BoxText{box->text(), box->cursorPosition()}, limit));
                // The box shows month and day, while its tag keeps the full date. A text that
                // gives no date, such as a half-typed one, is left as typed, so the clerk can go
                // on.
                if (const std::optional<QDate> d = TaxCellDate(box->text(), OfficeToday().year())) {
                    writeBox(box, BoxText{d->toString(QStringLiteral("MM-dd")), 5});
                    SetTag(box, d->toString(QStringLiteral("yyyy-MM-dd")));
                }
            });
        } else if (col >= 3) {
            onChange(box, [this, box, limit, col] {
                writeBox(box, limitAndFormatAmount(BoxText{box->text(), box->cursorPosition()}, limit));
                // Columns 3 and 4 feed SetTaxCalcu and 5 and 6 are its results. An amount typed
                // into 5 or 6 must not start it, since it would clear what was just typed.
                if (col == 3 || col == 4)
                    SetTaxCalcu();
            });
        } else {
            onChange(box, [box, limit] {
                writeBox(box, LimitByteLen(BoxText{box->text(), box->cursorPosition()}, limit));
            });
        }
    }
    // The clicked signal comes from the user's action and not from setChecked, so code that sets
    // an option has to start the computation itself if it needs one.
    for (QRadioButton* o : {m_opt1[0], m_opt1[1], m_opt2[0], m_opt2[1]})
        connect(o, &QRadioButton::clicked, this, &dlgUpdateTax::SetTaxCalcu);
    // editingFinished also comes when the picker loses focus. The focus check keeps that case from
    // pulling the user back to cell 1 after moving elsewhere.
    connect(m_makeDt, &QDateEdit::editingFinished, this, [this] {
        if (!gBusy && m_makeDt->hasFocus())
            focusAndSelect(cell(1));
    });
}

// Fills m_enter, the table from a control to its action on Enter, which eventFilter looks up. The
// actions run at key time, so they see the form as it then is.
void dlgUpdateTax::wireEnterPath() {
    auto next = [this](QObject* from, QWidget* to) { m_enter.insert(from, [to] { focusAndSelect(to); }); };
    // Skips the first line's date cell; Enter on cell 1 fills that date if it is still empty.
    next(m_makeDt, cell(1));
    for (int i = 0; i < 7; ++i)
        next(m_index[i], m_index[i + 1]);
    m_enter.insert(m_index[7], [this] { focusAndSelect(!m_pick[0]->isHidden() ? m_pick[0] : m_pick[1]); });
    for (int b = 0; b < 2; ++b) {
        QLineEdit** block = b == 0 ? m_in : m_out;
        for (int i : {0, 2, 3, 4})
            next(block[i], block[i + 1]);
        // Enter on the trade name opens the party's picker, which comes with the editor's commands.
        m_enter.insert(block[1], [this, b] { m_pick[b]->click(); });
    }
    next(m_in[5], m_out[0]);
    next(m_out[5], m_tax[0]);
    next(m_tax[0], cell(0));
    for (int n = 0; n < 27; ++n) {
        // Column 1 is cells 1, 8, 15 and 22; the date belonging to each is the cell just before
        // it.
        if (n % 7 == 1) {
            m_enter.insert(cell(n), [this, n] {
                QLineEdit* date = cell(n - 1);
                if (date->text().trimmed().isEmpty()) {
                    const QString full = m_makeDt->date().toString(QStringLiteral("yyyy-MM-dd"));
                    date->setText(full.right(5));
                    // The tag is written after the text, because setText runs the date rule, which
                    // works with the office's current year and writes a tag of its own. This order
                    // keeps the year of the date of issue.
                    SetTag(date, full);
                }
                focusAndSelect(cell(n + 1));
            });
        } else {
            next(cell(n), cell(n + 1));
        }
    }
    next(cell(27), m_tax[1]);
    for (int i = 1; i < 4; ++i)
        next(m_tax[i], m_tax[i + 1]);
    next(m_tax[4], m_optTaxType[1]);
    for (QRadioButton* o : m_optTaxType)
        m_enter.insert(o, [this] { BtnTax_Click(); });
    for (QRadioButton* o : m_opt1)
        next(o, m_opt2[0]);
}

// The order of the checks matters: busy keys are dropped first, then come F7, the pick buttons,
// the Enter table and the digit filter. Returning true ends the key here; what is left goes to the
// base.
bool dlgUpdateTax::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
        watched->property("taxBox").toBool()) {
        auto* box = static_cast<QWidget*>(watched);
        QPalette p = box->palette();
        const QColor c = e->type() == QEvent::FocusIn ? kFocusColor : QColor(Qt::white);
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Window, c);
        box->setPalette(p);
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (gBusy && (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F7 || k->key() == Qt::Key_Escape))
            return true;
        if (k->key() == Qt::Key_F7) {
            BtnFuncPrint_Click();
            return true;
        }
        // Enter on a pick button goes to the date of issue instead of pressing it, busy or not.
        if (isEnterKey(e) && std::find(std::begin(m_pick), std::end(m_pick), watched) != std::end(m_pick)) {
            m_makeDt->setFocus(Qt::OtherFocusReason);
            return true;
        }
        QObject* target = watched;
        // The date picker's own line edit passes for the picker.
        if (watched->parent() == m_makeDt)
            target = m_makeDt;
        if (isEnterKey(e) && m_enter.contains(target)) {
            // While busy the action is skipped but the key is still swallowed, so Enter does not
            // fall through to the base.
            if (!gBusy)
                m_enter.value(target)();
            return true;
        }
        if (target->property("digitKeys").toBool()) {
            // Keys with no text or a control character, such as arrows and Backspace, pass. Pasted
            // text does not come through here; the change rules handle it.
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !(t.at(0) >= u'0' && t.at(0) <= u'9'))
                return true;
        }
    }
    return EditDialog::eventFilter(watched, e);
}

int dlgUpdateTax::pickVisibleParty() const {
    // isHidden tells whether the button itself was hidden, so the answer also holds before the
    // dialog is shown, when isVisible would be false for both.
    if (!m_pick[0]->isHidden())
        return 0;
    if (!m_pick[1]->isHidden())
        return 1;
    return -1;
}

void dlgUpdateTax::clearLineAmounts() {
    for (int r = 0; r < 4; ++r) {
        cell(r * 7 + 5)->clear();
        cell(r * 7 + 6)->clear();
    }
}

// Rebuilds columns 5 and 6 and the totals from columns 3 and 4. gBusy is held throughout, so these
// writes do not set off the change rules, and a call made while it is set does nothing.
void dlgUpdateTax::SetTaxCalcu() {
    if (gBusy)
        return;
    gBusy = true;
    clearLineAmounts();
    const TaxMode mode = TaxModeOf(m_opt1[1]->isChecked(), m_opt2[0]->isChecked());
    qint64 supply = 0, vat = 0;
    for (int r = 0; r < 4; ++r) {
        const std::optional<TaxLineAmounts> a =
            ComputeTaxLine(cell(r * 7 + 3)->text(), cell(r * 7 + 4)->text(), mode);
        // A line that cannot be computed keeps its two cleared cells and adds nothing to the
        // totals.
        if (!a)
            continue;
        cell(r * 7 + 5)->setText(TaxAmtText(a->supply));
        // A line without VAT leaves its VAT cell empty and counts as 0 in the sum.
        if (a->vat)
            cell(r * 7 + 6)->setText(TaxAmtText(*a->vat));
        supply += a->supply;
        vat += a->vat.value_or(0);
    }
    showTotals(TaxTotals(supply, vat));
    gBusy = false;
}

void dlgUpdateTax::showTotals(const TaxTotalsView& v) {
    for (int i = 0; i < 12; ++i)
        m_amt[i]->setText(v.amt.value(i));
    // buildForm makes m_vat labels for 1 to 10 only, so this range must not be widened to match
    // m_amt.
    for (int i = 1; i < 11; ++i)
        m_vat[i]->setText(v.vatAmt.value(i));
    SetTag(m_amt[1], v.supplyTag);
    SetTag(m_vat[1], v.vatTag);
    SetTag(m_total, v.totalText);
    m_total->setText(v.totalText);
}
