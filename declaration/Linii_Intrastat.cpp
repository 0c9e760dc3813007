/*
 * Builds the grid's query, record set, footer totals and caption for table INTRASTAT, along with
 * the rounding rules of its amount columns. SQL_Grila_Intrastat is the one source of the field
 * order. Format_Camp_Grila slices its field list and pairs each field with Coloane_GridIntrastat
 * by position, so the two lists must stay in the same order. Sursa_Grila and SQL_Totaluri both
 * append the caller's filter text directly after the table name, so a filter must begin with its
 * own leading space.
 */
#include "declaration/Linii_Intrastat.h"

#include "declaration/Coloane_Intrastat.h"
#include "platform/grid/format.h"

using namespace Qt::StringLiterals;

const QString SQL_Grila_Intrastat =
    u"SELECT TIP,Cod_Fiscal,Anul,Luna,Record_ID,Cod_NC,Descriere_NC,Tara_Orig,Tara_Exp,Tara_Dest,Val_Fiscala,"
    u"Val_Stat,Net,Cod_UMS,Val_UMS,Nat_Tranz,Incoterms,Mod_Transp,Document_Numar_Referinta,"
    u"Document_Data_Referinta,Descriere,Cantitate,UM,Valoare_Valuta,Moneda,Curs_Schimb,VAT_ID,SourceFile,"
    u"Data_Preluare,UserName,Probleme,Exista_UMS FROM INTRASTAT"_s;

const QString Ordine_Grila_Intrastat = u" ORDER BY Record_ID"_s;

namespace {

const QString parteInregistrari = u"  INREGISTRARI : "_s;

} // namespace

const QList<Suma_Rotunjita>& Sume_Rotunjite()
{
    // Built once on first call; Zecimale_Pastrate matches these names case-insensitively.
    static const QList<Suma_Rotunjita> sume{{u"Val_Fiscala"_s, 0},
                                            {u"Val_Stat"_s, 0},
                                            {u"Net"_s, 0},
                                            {u"Valoare_Valuta"_s, 4},
                                            {u"Curs_Schimb"_s, 4}};
    return sume;
}

int Zecimale_Pastrate(const QString& coloana)
{
    for (const Suma_Rotunjita& s : Sume_Rotunjite())
        if (s.coloana.compare(coloana, Qt::CaseInsensitive) == 0)
            return s.zecimale;
    // Val_UMS is not in Sume_Rotunjite, so it gets its whole-unit rule here; every other column
    // returns -1.
    if (coloana.compare(u"Val_UMS", Qt::CaseInsensitive) == 0)
        return 0;
    return -1;
}

db::Variant Valoare_Pastrata(const QString& coloana, const db::Variant& valoare)
{
    // Only Double values are rounded. For Net (0 decimals), halves go to even, so 2.5 is stored as
    // 2 and 3.5 as 4.
    if (valoare.kind() != db::Variant::Kind::Double)
        return valoare; // whole numbers are kept as they are, and what is no number too
    const int zecimale = Zecimale_Pastrate(coloana);
    return zecimale < 0 ? valoare : db::Variant(db::roundHalfEven(valoare.asDouble(), zecimale));
}

QString Format_Camp_Grila(const QString& camp)
{
    // The fields of the grid query, in the order of its columns.
    static const QStringList campuri = [] {
        // The query starts with "SELECT TIP,...", so the first space is at 6 and the list starts
        // at 7. It ends just before " FROM ", which leaves the comma-separated names without
        // spaces.
        const qsizetype inceput = SQL_Grila_Intrastat.indexOf(u' ') + 1;
        const qsizetype sfarsit = SQL_Grila_Intrastat.indexOf(u" FROM "_s);
        return SQL_Grila_Intrastat.mid(inceput, sfarsit - inceput).split(u',');
    }();
    const QList<Coloana_Intrastat>& coloane = Coloane_GridIntrastat();
    for (qsizetype k = 0; k < campuri.size(); ++k)
        if (campuri.at(k).compare(camp.trimmed(), Qt::CaseInsensitive) == 0)
            return k < coloane.size() ? coloane.at(k).format : QString();
    return QString();
}

QString Sursa_Grila(const QString& interogare, const QString& filtru, const QString& conditie)
{
    // The filter is expected to start with " WHERE" and the condition with " AND";
    // Ordine_Grila_Intrastat brings its own leading space.
    return interogare + filtru + conditie + u" "_s + Ordine_Grila_Intrastat;
}

db::Result<db::Recordset> Deschide_Linii(db::Connection& firma, const QString& sursa)
{
    // A dynamic, optimistic cursor lets the grid write edited cells back through this record set.
    return firma.openRecordset(sursa, db::CursorType::Dynamic, db::LockType::Optimistic);
}

QString SQL_Totaluri(const QString& filtru, const QString& conditie)
{
    // Unlike Sursa_Grila, there is no ORDER BY, and a blank condition is skipped entirely.
    QString sql = u"SELECT SUM (Val_Fiscala), SUM(Val_Stat), SUM(Net) FROM INTRASTAT"_s + filtru;
    if (!conditie.trimmed().isEmpty())
        sql += conditie;
    return sql;
}

db::Result<Totaluri_Intrastat> Calculeaza_Totaluri_Linii(db::Connection& firma, const QString& filtru,
                                                         const QString& conditie)
{
    db::Result<db::Recordset> rs = firma.openRecordset(SQL_Totaluri(filtru, conditie),
                                                       db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    if (!rs)
        return rs.error();
    Totaluri_Intrastat t;
    // The aggregate query gives one row; if it is somehow empty, the totals stay at their zero
    // defaults.
    if (!rs->eof()) {
        // The sums of no lines are Null: they count as 0.
        t.valFiscala = rs->value(0).toDouble();
        t.valStat = rs->value(1).toDouble();
        t.net = rs->value(2).toDouble();
    }
    // Closed before returning, since only the three sums leave this function.
    rs->close();
    return t;
}

QString Text_Total(double suma)
{
    // "##,##0" shows the sum with no decimals and grouped thousands.
    return grid::formatValue(db::Variant(suma), u"##,##0"_s, QLocale());
}

namespace {

// The display formats of the grid's columns, by column.
const QList<grid::NumberFormat>& Formate_Coloane()
{
    // Parsed once, in grid column order, so index k matches column k of the grid.
    static const QList<grid::NumberFormat> formate = [] {
        QList<grid::NumberFormat> f;
        for (const Coloana_Intrastat& c : Coloane_GridIntrastat())
            f << grid::NumberFormat::parse(c.format);
        return f;
    }();
    return formate;
}

} // namespace

QStringList Texte_Cele_Mai_Late(const db::Recordset& linii)
{
    return grid::widestNumberTexts(linii, Formate_Coloane(), QLocale());
}

QStringList Texte_Cele_Mai_Late(const db::Recordset& linii, int linie, const QStringList& texte)
{
    return grid::widenNumberTexts(texte, linii, linie, Formate_Coloane(), QLocale());
}

QString Titlu_Intrastat(const QString& anul, const QString& luna, const QString& fisier)
{
    QString titlu = u"INTRASTAT -  ANUL: "_s + anul + u"   LUNA: "_s + luna;
    if (!fisier.isEmpty())
        titlu += u"   FISIER: "_s + fisier;
    return titlu;
}

QString Titlu_Cu_Inregistrari(const QString& titlu, int numar)
{
    // With a count already present, everything from "  INREGISTRARI : " on is cut before the new
    // count is added. For example, "X  INREGISTRARI : 5" with 7 gives "X  INREGISTRARI : 7".
    const qsizetype i = titlu.indexOf(parteInregistrari);
    return (i < 0 ? titlu : titlu.left(i)) + parteInregistrari + QString::number(numar);
}
