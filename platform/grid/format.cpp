/*
 * Turns a column's display format into a decimal count and a grouping flag, formats cell values
 * with them in a locale, measures the widest number text of each field for sizing columns, and
 * reads typed edit text back into a value suited to the field's type. NumberFormat::parse feeds
 * formatValue. widestNumberTexts and widenNumberTexts format each field's numbers through
 * formatValue, so the texts they measure are the texts cells show. parseEditText takes the same
 * NumberFormat to decide whether a lone group separator is read as grouping.
 */
#include "format.h"

#include "platform/db/db.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace grid {

NumberFormat NumberFormat::parse(const QString& format)
{
    NumberFormat f;
    const QString t = format.trimmed();
    if (t.isEmpty())
        return f;
    // Only the digit forms of the display formats: # 0 , . in any mix.
    for (QChar c : t) {
        // Any character other than these leaves the format invalid, so the value shows
        // unformatted.
        if (c != u'#' && c != u'0' && c != u',' && c != u'.')
            return f;
    }
    // Grouping counts only a comma left of the first dot, and decimals are the characters after
    // it: "##,##0.00" gives grouped with 2 decimals, "0.000" ungrouped with 3, and "#,##0" grouped
    // with 0.
    const qsizetype dot = t.indexOf(u'.');
    f.valid = true;
    f.grouped = t.left(dot < 0 ? t.size() : dot).contains(u',');
    f.decimals = dot < 0 ? 0 : int(t.size() - dot - 1);
    return f;
}

namespace {

bool numberOf(const db::Variant& value, double& out)
{
    if (value.kind() == db::Variant::Kind::Int || value.kind() == db::Variant::Kind::Double) {
        out = value.toDouble();
        return true;
    }
    if (value.isText()) {
        bool ok = false;
        out = value.toDouble(&ok);
        return ok;
    }
    return false;
}

// Replaces each '.' and '-' of the numberText result with the locale's decimal point and negative
// sign, and adds no grouping.
QString plainNumber(double d, const QLocale& locale)
{
    QString s = db::Variant::numberText(d);
    if (locale.decimalPoint() != QStringLiteral("."))
        s.replace(u'.', locale.decimalPoint());
    if (locale.negativeSign() != QStringLiteral("-"))
        s.replace(u'-', locale.negativeSign());
    return s;
}

} // namespace

// A missing value shows empty. Under a valid format, a number or numeric text is rounded and
// printed fixed at the format's decimals, with group separators only when the format groups.
// Otherwise Doubles go through plainNumber, dates drop a midnight time, and every other kind shows
// its own text.
QString formatValue(const db::Variant& value, const NumberFormat& format, const QLocale& locale)
{
    if (value.isMissing())
        return QString();
    double d = 0;
    if (format.valid && numberOf(value, d)) {
        QLocale l = locale;
        l.setNumberOptions(format.grouped ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
        // Rounded at the shown decimals as the amounts are stored, summed and
        // declared: half to even.
        const double r = db::roundHalfEven(d, format.decimals);
        // A result that rounds to zero is printed from a plain 0.0, so a negative amount such as
        // -0.004 at 2 decimals gives no negative zero.
        return l.toString(r == 0 ? 0.0 : r, 'f', format.decimals);
    }
    switch (value.kind()) {
    case db::Variant::Kind::Double:
        return plainNumber(value.asDouble(), locale);
    case db::Variant::Kind::Date: {
        const QDateTime& dt = value.asDate();
        // A date whose time is exactly midnight is taken as date-only and shown without a time.
        if (dt.time() == QTime(0, 0))
            return locale.toString(dt.date(), QLocale::ShortFormat);
        return locale.toString(dt, QLocale::ShortFormat);
    }
    default:
        return value.toText();
    }
}

// Parses the format string on every call; code formatting many cells can parse once and use the
// NumberFormat overload.
QString formatValue(const db::Variant& value, const QString& format, const QLocale& locale)
{
    return formatValue(value, NumberFormat::parse(format), locale);
}

// Only fields that have a valid format and lie within both the format list and the record set are
// measured. The result has one entry per format, empty where nothing was measured. Non-numeric and
// non-finite cells are skipped, and when no field is measured no row is read.
QStringList widestNumberTexts(const db::Recordset& rows, const QList<NumberFormat>& formats,
                              const QLocale& locale)
{
    struct Extremes
    {
        int field;
        double smallest = 0;
        double largest = 0;
        bool any = false;
    };
    std::vector<Extremes> measured;
    for (int f = 0, n = std::min(int(formats.size()), rows.fieldCount()); f < n; ++f) {
        if (formats.at(f).valid)
            measured.push_back({f});
    }
    for (int r = 0, n = measured.empty() ? 0 : rows.rowCount(); r < n; ++r) {
        for (Extremes& e : measured) {
            double d = 0;
            if (!numberOf(rows.valueAt(r, e.field), d) || !std::isfinite(d))
                continue;
            if (!e.any) {
                e.smallest = e.largest = d;
                e.any = true;
            } else if (d < e.smallest) {
                e.smallest = d;
            } else if (d > e.largest) {
                e.largest = d;
            }
        }
    }
    QStringList texts(formats.size());
    for (const Extremes& e : measured) {
        if (!e.any)
            continue;
        // For smallest -5 and largest 50, "-5" and "50" are both two long and the tie keeps "50".
        const NumberFormat& format = formats.at(e.field);
        const QString small = formatValue(db::Variant(e.smallest), format, locale);
        const QString large = formatValue(db::Variant(e.largest), format, locale);
        // Of two as long, the one without a sign: digits are wider than the minus.
        texts[e.field] = small.size() > large.size() ? small : large;
    }
    return texts;
}

// Takes the earlier texts by value, pads them to the format count, and replaces a field's text
// only where this row's formatted value is strictly longer, so texts only grow; a row that stops
// being an extreme does not shrink them.
QStringList widenNumberTexts(QStringList widest, const db::Recordset& rows, int row,
                             const QList<NumberFormat>& formats, const QLocale& locale)
{
    widest.resize(formats.size());
    for (int f = 0, n = std::min(int(formats.size()), rows.fieldCount()); f < n; ++f) {
        double d = 0;
        if (!formats.at(f).valid || !numberOf(rows.valueAt(row, f), d) || !std::isfinite(d))
            continue;
        const QString text = formatValue(db::Variant(d), formats.at(f), locale);
        if (text.size() > widest.at(f).size())
            widest[f] = text;
    }
    return widest;
}

// Doubles go through plainNumber, so the editor never starts with grouping or display rounding;
// every other kind goes through formatValue with an invalid format.
QString editText(const db::Variant& value, const QLocale& locale)
{
    if (value.kind() == db::Variant::Kind::Double)
        return plainNumber(value.asDouble(), locale);
    return formatValue(value, NumberFormat(), locale);
}

bool isNumberType(int adoType)
{
    switch (adoType) {
    case 2:   // SMALLINT
    case 3:   // INTEGER
    case 4:   // SINGLE
    case 5:   // DOUBLE
    case 6:   // CURRENCY
    case 11:  // YESNO
    case 14:  // DECIMAL
    case 17:  // BYTE
    case 20:  // BIGINT
    case 131: // NUMERIC
        return true;
    default:
        return false;
    }
}

bool isWholeNumberType(int adoType)
{
    return adoType == 2 || adoType == 3 || adoType == 17 || adoType == 20;
}

// Empty text becomes Null, and a non-number field keeps the text as typed. Whole-number and Yes/No
// fields first try a plain integer; failing that, db::readAmount reads the trimmed text. Text that
// reads as no amount comes back untrimmed as text, which callers detect with isText.
db::Variant parseEditText(const QString& text, int adoType, const QLocale& locale, const NumberFormat& shown,
                          bool keptWhole)
{
    if (text.isEmpty())
        return db::Variant::null();
    if (!isNumberType(adoType))
        return db::Variant(text);
    const QString t = text.trimmed();
    bool ok = false;
    const bool whole = isWholeNumberType(adoType) || adoType == 11; // Yes/No: -1 and 0
    if (whole) {
        const qlonglong i = t.toLongLong(&ok);
        if (ok)
            return db::Variant(static_cast<std::int64_t>(i));
    }
    // Whole amounts shown grouped read back as shown ("1.234" is 1234), and
    // so do those kept whole whatever decimals they show ("1.234,00").
    const QString group = locale.groupSeparator();
    // The locale's group separator goes to readAmount only when the shown format groups, shows no
    // decimals or the column is kept whole, and the separator is a single character; otherwise an
    // empty QChar is passed.
    const QChar wholeGroup =
        shown.valid && shown.grouped && (shown.decimals == 0 || keptWhole) && group.size() == 1 ? group.at(0)
                                                                                              : QChar();
    const std::optional<double> d = db::readAmount(t, wholeGroup);
    if (!d)
        return db::Variant(text);
    // Only integral amounts smaller than 9e15 in size become integers for a whole field, so "12.5"
    // typed into an INTEGER field stays a Double.
    if (whole && *d == std::trunc(*d) && std::fabs(*d) < 9e15)
        return db::Variant(static_cast<std::int64_t>(*d));
    return db::Variant(*d);
}

} // namespace grid
