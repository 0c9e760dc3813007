/*
 * Turns a chosen column, comparison sign and typed value into SQL fragments for selecting and
 * bulk-updating INTRASTAT lines. Lista_Coloane lists the grid's fields with a kind letter from
 * Fel_Coloana. That letter decides how Conditie_Verificata and Valoare_Actualizare parse the typed
 * text: N as a number, D as a date, B as a boolean, anything else as text. Comanda_Actualizare
 * builds the UPDATE from the checked value and a clause, usually from Clauza_Linii_Declaratie, and
 * Actualizeaza_Linii runs it inside a transaction. The sign texts come from
 * Semne_Cautare_Selectie, where "Valoare" marks the spot the value replaces.
 */
#include "declaration/Modificari_Intrastat.h"

#include "declaration/Linii_Intrastat.h"
#include "platform/grid/format.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

const QString SQL_Semne_Cautare = u"SELECT * FROM Semne_Cautare_Selectie"_s;

namespace {

const QString placeholder = u"Valoare"_s;

// Every refusal carries the message text that the caller shows to the user.
db::Error refuz(const QString& mesaj)
{
    return db::Error(db::Error::Kind::InvalidArgument, db::ErrorNumber::TypeMismatch, mesaj);
}

// A number as typed for the column, read as a cell of the grid's column
// reads it: the forms the grid shows ("1.234,50", a whole amount as
// "10.000.000" or "1.234") and those the import reads ("1234,5", "48.5").
std::optional<double> Numar(const QString& text, const QString& coloana)
{
    constexpr int adDouble = 5;
    // The text is parsed with the column's grid display format. The last argument is true only for
    // columns kept whole (Val_Fiscala, Val_Stat, Net, Val_UMS), and a column the grid does not
    // show gets an empty format.
    const db::Variant v =
        grid::parseEditText(text.trimmed(), adDouble, QLocale(),
                            grid::NumberFormat::parse(Format_Camp_Grila(coloana)), Zecimale_Pastrate(coloana) == 0);
    // A result that stayed text or came back null means the input was not a number; infinities and
    // NaN are refused next.
    if (v.isNull() || v.isText())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

// A date as typed: ISO, the user's short form, or day first.
std::optional<QDate> Data(const QString& text)
{
    const QString t = text.trimmed();
    // The attempts go in order and the first valid date wins: ISO, then the locale's short form,
    // then day-first with dots, slashes or dashes.
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QLocale().toDate(t, QLocale::ShortFormat);
    for (const QString& forma : {u"d.M.yyyy"_s, u"d/M/yyyy"_s, u"d-M-yyyy"_s}) {
        if (!d.isValid())
            d = QDate::fromString(t, forma);
    }
    if (!d.isValid())
        return std::nullopt;
    return d;
}

const QString nuNumar = u"Valoarea introdusa nu este un numar"_s;
const QString nuData = u"Valoarea introdusa nu este o data calendaristica"_s;

} // namespace

QString Fel_Coloana(int tipAdo)
{
    // Type codes up to 6 map to N, 7 to D, 11 to B, and 20 and above to T. Codes 8 to 10 and 12 to
    // 19 get an empty kind, which later callers treat as text.
    if (tipAdo <= 6)
        return u"N"_s;
    if (tipAdo == 7)
        return u"D"_s;
    if (tipAdo == 11)
        return u"B"_s;
    if (tipAdo >= 20)
        return u"T"_s;
    return QString();
}

db::Result<db::Recordset> Lista_Coloane(const db::Recordset& linii)
{
    // Each step runs only if the previous one succeeded, so the first error stops the build and is
    // returned. A closed linii yields an empty but open list.
    db::Recordset lista = db::Recordset::createInMemory();
    db::Error e = lista.appendField(u"Nume_Coloana"_s, db::Type::VarWChar, 200);
    if (!e)
        e = lista.appendField(u"Tip"_s, db::Type::VarWChar, 2);
    if (!e)
        e = lista.open();
    for (int i = 0; !e && linii.isOpen() && i < linii.fieldCount(); ++i) {
        e = lista.addNew();
        if (!e)
            e = lista.setValue(0, linii.field(i).name);
        if (!e)
            e = lista.setValue(1, Fel_Coloana(linii.field(i).type));
        if (!e)
            e = lista.update();
    }
    if (e)
        return e;
    // Positioned on the first row so the list can be read from its start.
    lista.moveFirst();
    return lista;
}

QString SQL_Semne_Fel(const QString& fel)
{
    // The kind letter is escaped with db::quote inside the quotes written here.
    return SQL_Semne_Cautare + u" WHERE SeAplicaLa='"_s + db::quote(fel) + u"'"_s;
}

QString Conditie_Selectie(const QString& coloana, const QString& semn, const QString& valoare)
{
    // Signs containing NULL take no value. Any such sign other than the two recognised ones yields
    // no condition at all.
    if (semn.contains(u"NULL"_s, Qt::CaseInsensitive)) {
        if (semn == u"IS NOT NULL")
            return u" AND ["_s + coloana + u"] <> \" \""_s;
        if (semn == u"IS NULL")
            return u" AND (["_s + coloana + u"] IS NULL OR ["_s + coloana + u"]=\"\")"_s;
        return QString();
    }
    // Replace works on a copy, so semn is untouched. For example, Net with "> Valoare" and "10"
    // gives " AND [Net] > 10".
    return u" AND ["_s + coloana + u"] "_s + QString(semn).replace(placeholder, valoare);
}

db::Result<QString> Conditie_Verificata(const QString& coloana, const QString& fel, const QString& semn,
                                        const QString& valoare)
{
    QString v = valoare;
    // The value is checked only when the sign actually uses it; otherwise it is passed through
    // unchanged.
    if (!semn.contains(u"NULL"_s, Qt::CaseInsensitive) && semn.contains(placeholder)) {
        if (fel == u"N") {
            const std::optional<double> n = Numar(valoare, coloana);
            if (!n)
                return refuz(nuNumar);
            // Rewritten as a plain SQL number, so a locale form like "1.234,50" does not reach the
            // query as typed.
            v = db::Variant::numberText(*n);
        } else if (fel == u"D") {
            const std::optional<QDate> d = Data(valoare);
            if (!d)
                return refuz(nuData);
            v = d->toString(Qt::ISODate);
        } else {
            v = db::quote(valoare);
        }
    }
    return Conditie_Selectie(coloana, semn, v);
}

db::Result<QString> Valoare_Actualizare(const QString& fel, const QString& valoare, int latime,
                                        const QString& coloana)
{
    // A number is parsed, then rounded as the column stores it. For example, Net typed as
    // "1.234,6" is stored as 1235.
    if (fel == u"N") {
        const std::optional<double> n = Numar(valoare, coloana);
        if (!n)
            return refuz(nuNumar);
        // Kept as the column keeps it, rounded as the import and the grid round it.
        return db::Variant::numberText(Valoare_Pastrata(coloana, db::Variant(*n)).toDouble());
    }
    if (fel == u"D") {
        const std::optional<QDate> d = Data(valoare);
        if (!d)
            return refuz(nuData);
        // Written as a #yyyy-MM-dd# literal.
        return QString(u'#' + d->toString(Qt::ISODate) + u'#');
    }
    if (fel == u"B") {
        const QString t = valoare.trimmed().toUpper();
        // Yes-words give -1 and no-words give 0. Any other number maps nonzero to -1 and zero to
        // 0.
        if (t == u"TRUE" || t == u"YES" || t == u"DA")
            return u"-1"_s;
        if (t == u"FALSE" || t == u"NO" || t == u"NU")
            return u"0"_s;
        const std::optional<double> n = Numar(valoare, coloana);
        if (!n)
            return refuz(u"Valoarea introdusa nu este Da sau Nu"_s);
        return *n != 0 ? u"-1"_s : u"0"_s;
    }
    // The width check applies only to the text kind, and a width of 0 or less disables it.
    if (latime > 0 && valoare.size() > latime)
        return refuz(u"Textul depaseste lungimea admisa a coloanei"_s);
    return db::quoted(valoare);
}

QString Clauza_Linii_Declaratie(const QString& clauzaDeclaratie, const QString& filtru)
{
    QString corp = filtru.trimmed();
    // An empty filter, or one equal to the declaration clause, adds nothing, which avoids
    // repeating the clause.
    if (corp.isEmpty() || corp.compare(clauzaDeclaratie.trimmed(), Qt::CaseInsensitive) == 0)
        return clauzaDeclaratie;
    if (corp.startsWith(u"WHERE "_s, Qt::CaseInsensitive))
        corp = corp.mid(6).trimmed();
    // For example, the clause " WHERE TIP='A'" with the filter " WHERE Net>0" gives " WHERE
    // TIP='A' AND (Net>0)".
    return clauzaDeclaratie + u" AND ("_s + corp + u")"_s;
}

db::Result<QString> Comanda_Actualizare(const QString& coloana, const QString& fel, const QString& valoare,
                                        int latime, const QString& clauza, const QString& conditie)
{
    const db::Result<QString> v = Valoare_Actualizare(fel, valoare, latime, coloana);
    if (!v)
        return v.error();
    // The clause and condition are appended with no separator, so each must supply its own leading
    // space.
    return QString(u"UPDATE INTRASTAT"_s + u" SET ["_s + coloana + u"]="_s + *v + clauza + conditie);
}

db::Result<qint64> Actualizeaza_Linii(db::Connection& firma, const QString& sql)
{
    db::Transaction tranzactie(firma);
    if (tranzactie.error())
        return tranzactie.error();
    // The number returned is the affected row count reported by execute, and it is returned only
    // after the commit succeeds.
    const db::Result<qint64> n = firma.execute(sql);
    if (!n)
        return n.error();
    if (const db::Error e = tranzactie.commit())
        return e;
    return *n;
}

QString Filtru_Selectie(const QString& filtru, const QString& conditie)
{
    const QString c = conditie.trimmed();
    // A nonblank filter already holds the WHERE, so the condition's AND can follow it directly.
    // For example, an empty filter with " AND [Net] > 10" gives " WHERE [Net] > 10".
    if (!filtru.trimmed().isEmpty() || c.isEmpty())
        return filtru + conditie;
    // A condition starts with AND: without a filter it is the WHERE clause.
    return u" WHERE "_s + (c.startsWith(u"AND "_s, Qt::CaseInsensitive) ? c.mid(4) : c);
}
