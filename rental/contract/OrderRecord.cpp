/*
 * Converts between the contract model and database column values in both directions, driven by the
 * field table of OrderFields(). For a save, FormOrderValue turns a text into a typed value or
 * refuses it, while OrderColumnValues picks the source (text, tag or list position) and handles
 * the fields with rules of their own. For a load, ShowOrderColumns puts codes into tags and
 * choices and amounts into grouped text. The two sides have to stay in step, since an update
 * writes back what the load left in the model. The party functions do the same for Customer, where
 * a combo is stored by its list position.
 */
#include "rental/contract/OrderRecord.h"

#include "core/text/Decimal.h"
#include "core/settings/Session.h"

namespace {

using K = OrderKey;

// The Null carries the string type: such a QVariant is valid and null at once, unlike a default
// one, which has no type to bind by.
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

QVariant nullNumber() {
    return QVariant(QMetaType(QMetaType::LongLong));
}

QVariant nullCode() {
    return QVariant(QMetaType(QMetaType::Int));
}

// The item data of a combo's entry that means none chosen.
bool noneChosen(const QString& data) {
    const QString d = data.trimmed();
    return d.isEmpty() || d == QString::number(kComboNone) || d == u"-1";
}

// Ignores the case of the column name. A missing column and a Null both come back as an empty
// text.
QString stored(const QVariantMap& row, const char* column) {
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString();
    }
    return {};
}

// Like stored(), but keeps the value's type, and a missing column gives an invalid value.
QVariant storedValue(const QVariantMap& row, const char* column) {
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

// Chooses the entry whose item data is `code`; without such an entry the code stays in the tag.
void chooseByData(OrderModel& model, OrderKey key, const QString& code) {
    const QList<ComboItem>& list = model.items(key);
    for (int i = 0; i < list.size(); ++i) {
        if (!code.isEmpty() && QString::number(list[i].data) == code) {
            model.choose(key, i);
            return;
        }
    }
    // OrderColumnValues reads a combo's tag, so a code that the list does not know is written back
    // by the next save instead of being lost.
    model.choose(key, -1);
    model.setTag(key, code);
}

} // namespace

QString ShownOrderAmount(const QVariant& value) {
    if (value.isNull() || !value.isValid() || value.toString().isEmpty())
        return {};
    const std::optional<Decimal> d = Decimal::fromText(value.toString());
    // Rounded to a whole number for display, so it does not suit values whose decimals matter. A
    // text that is no number is shown unchanged.
    return d ? GroupThousands(d->rounded()) : value.toString();
}

QVariant FormOrderValue(OrderForm form, const QString& text, bool* ok) {
    *ok = true;
    const QString t = text.trimmed();
    switch (form) {
    case OrderForm::Text: return textOrNull(t);
    // Keeps the first two characters, so "09:30" is stored as "09".
    case OrderForm::Hour: return textOrNull(t.left(2));
    // "30000" becomes the integer 30000, while "12.5" stays the text "12.5", which avoids the
    // rounding of a floating-point value.
    case OrderForm::Number: {
        if (t.isEmpty())
            return nullNumber();
        const std::optional<Decimal> d = Decimal::fromText(t);
        if (!d) {
            *ok = false;
            return {};
        }
        // Won amounts are whole; a rate keeps its decimals as exact text.
        if (d->scale() == 0)
            return QVariant(qint64(d->units()));
        return QVariant(d->toPlainText());
    }
    case OrderForm::Code: {
        if (noneChosen(t))
            return nullCode();
        bool isInt = false;
        const int code = t.toInt(&isInt);
        if (!isInt) {
            *ok = false;
            return {};
        }
        return QVariant(code);
    }
    // An unchosen entry is stored as "0" here, not as Null; ShowOrderColumns turns that "0" back
    // into no choice.
    case OrderForm::CodeText: return noneChosen(t) ? QVariant(QStringLiteral("0")) : QVariant(t);
    case OrderForm::ListPosText: return QVariant(t.isEmpty() ? QStringLiteral("-1") : t);
    // Anything but "1", an empty text included, is stored as "0".
    case OrderForm::Flag: return QVariant(t == u"1" ? QStringLiteral("1") : QStringLiteral("0"));
    case OrderForm::ChoiceName:
    case OrderForm::None: break;
    }
    return textOrNull(t);
}

OrderColumns OrderColumnValues(const OrderModel& model, bool add) {
    OrderColumns out;
    auto put = [&](const OrderField& f, const char* column, OrderForm form, const QString& text) {
        bool ok = true;
        const QVariant v = FormOrderValue(form, text, &ok);
        // The first refused field is kept, so a later one does not replace it. The loop still runs
        // on, leaving an invalid value under the refused column.
        if (!ok && !out.bad)
            out.bad = &f;
        out.values.insert(QLatin1String(column), v);
    };
    for (const OrderField& f : OrderFields()) {
        if (f.updateOnly && add)
            continue;
        const OrderValue& v = model.value(f.key);
        if (f.column) {
            QString text = v.text;
            // A combo's shown text is a caption, so the code comes from its tag or the number from
            // its position.
            if (f.kind == OrderControl::Combo && f.form != OrderForm::ChoiceName)
                text = f.form == OrderForm::ListPosText ? QString::number(v.position) : v.tag;
            if (f.key == K::standardRent && !add)
                text = v.tag; // the update takes the plain amount kept behind the caption
            // The text may carry the won sign as a suffix: "5000원" has to reach the conversion as
            // "5000".
            if (f.key == K::overtimeCharge)
                text.remove(QStringLiteral("원"));
            if (f.key == K::orderNo && add)
                text = text.toUpper();
            // Entry 0 does not count as a choice. The rate name that the model keeps from the
            // stored contract is then written again, so a name no longer in the list survives an
            // update.
            if (f.form == OrderForm::ChoiceName) {
                out.values.insert(QLatin1String(f.column),
                                  textOrNull(v.position > 0 ? v.text : model.storedRateName));
            } else if (f.key == K::branch && noneChosen(v.tag)) {
                // No branch chosen: the user's own; the head office is Null.
                out.values.insert(QLatin1String(f.column), gAgentCd > 0 ? QVariant(gAgentCd) : nullCode());
            } else if (f.key == K::branch && v.tag == QString::number(kComboHeadOffice)) {
                // The head office is stored as Null, so the entry's own item data must not reach
                // the column as a branch code.
                out.values.insert(QLatin1String(f.column), nullCode());
            } else if (f.key == K::status) {
                // Bypasses the field's form, so that the rules for unchosen codes do not alter a
                // status; an empty tag gives Null.
                out.values.insert(QLatin1String(f.column), textOrNull(v.tag));
            } else {
                put(f, f.column, f.form, text);
            }
        }
        if (f.tagColumn && f.party != OrderParty::Driver && f.party != OrderParty::SecondDriver) {
            // The tag can outlive the name: with the insurer's name emptied and the tag still
            // "12", the code is cleared and the column becomes Null.
            QString code = v.tag;
            // A partner code without its name is no partner; a model code counts only while no car is shown.
            if ((f.key == K::insurer || f.key == K::repairShop || f.key == K::helper) && v.text.trimmed().isEmpty())
                code.clear();
            if (f.key == K::carNo && !v.text.trimmed().isEmpty())
                code.clear();
            put(f, f.tagColumn, OrderForm::Code, code);
        } else if (f.tagColumn) {
            // The two drivers' codes are taken from the tag as they stand, whether or not a name
            // is shown.
            put(f, f.tagColumn, OrderForm::Code, v.tag);
        }
    }
    if (add)
        out.values.insert(QStringLiteral("OrderMoneyType"), QStringLiteral("1"));
    return out;
}

void ShowOrderColumns(OrderModel& model, const QVariantMap& row) {
    for (const OrderField& f : OrderFields()) {
        if (f.tagColumn && !f.custColumn)
            model.setTag(f.key, stored(row, f.tagColumn));
        else if (f.tagColumn)
            model.setTag(f.key, stored(row, f.tagColumn));
        // A column that the row does not bring leaves the model's value as it was.
        if (!f.column || !row.contains(QLatin1String(f.column)))
            continue;
        const QString s = stored(row, f.column);
        switch (f.kind) {
        case OrderControl::Combo:
            if (f.form == OrderForm::ListPosText)
                model.choose(f.key, s.isEmpty() ? -1 : s.toInt());
            else if (f.form == OrderForm::ChoiceName) {
                // A name that the list lacks falls to entry 0, which OrderColumnValues reads as no
                // choice.
                int at = 0;
                for (int i = 1; i < model.items(f.key).size(); ++i) {
                    if (model.items(f.key)[i].text == s)
                        at = i;
                }
                model.choose(f.key, at);
            } else {
                // "0" is what the CodeText form stores for no choice, so it is treated as empty. A
                // status is exempt, because there "0" is looked up like any other code.
                chooseByData(model, f.key, s == u"0" && f.form == OrderForm::CodeText && f.key != K::status ? QString() : s);
            }
            break;
        case OrderControl::Check: model.setChecked(f.key, s == u"1"); break;
        default:
            if (f.key == K::standardRent) {
                // The tag keeps the plain amount because the update writes the tag, not the
                // grouped text.
                model.setTag(f.key, s);
                model.setText(f.key, ShownOrderAmount(s));
            } else if (f.format == OrderFormat::Amount || (f.form == OrderForm::Number && f.kind == OrderControl::Box &&
                                                            f.key != K::discountRate && f.key != K::renterInsuAge)) {
                model.setText(f.key, ShownOrderAmount(storedValue(row, f.column)));
            } else {
                // The discount rate also comes here, since ShownOrderAmount would round away its
                // decimals.
                model.setText(f.key, s);
            }
            break;
        }
    }
}

QVariantMap PartyColumnValues(const OrderModel& model, OrderParty party, const OrderField** bad) {
    QVariantMap out;
    for (const OrderField& f : OrderFields()) {
        if (f.party != party || !f.custColumn)
            continue;
        const OrderValue& v = model.value(f.key);
        if (f.kind == OrderControl::Combo) {
            // The position itself is stored, so reordering such a list would change the meaning of
            // stored rows. No choice gives an invalid value, which the party save replaces with a
            // typed Null.
            out.insert(QLatin1String(f.custColumn), v.position >= 0 ? QVariant(QString::number(v.position)) : QVariant());
            continue;
        }
        bool ok = true;
        const QVariant value = FormOrderValue(
            QLatin1String(f.custColumn) == QLatin1String("InsuAge") ? OrderForm::Number : OrderForm::Text, v.text, &ok);
        // Keeps the first refused field, so the caller has to start with a null pointer.
        if (!ok && bad && !*bad)
            *bad = &f;
        out.insert(QLatin1String(f.custColumn), value);
    }
    return out;
}

void ShowPartyColumns(OrderModel& model, OrderParty party, const QVariantMap& row) {
    for (const OrderField& f : OrderFields()) {
        if (f.party != party || !f.custColumn)
            continue;
        // Unlike in ShowOrderColumns, a column missing from the row empties its field.
        const QString s = stored(row, f.custColumn);
        // An empty value shows entry 1. ShowPartyRow then sets the licence type again, by a rule
        // that tells Null from empty.
        if (f.kind == OrderControl::Combo)
            model.choose(f.key, s.isEmpty() ? 1 : s.toInt());
        else
            model.setText(f.key, s);
    }
}
