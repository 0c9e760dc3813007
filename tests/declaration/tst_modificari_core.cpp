// The bulk changes without their window: the kinds of the grid's columns,
// the condition of the pickers, the exact UPDATE texts, and what they reach
// in a company of several declarations: the lines of the one declaration
// (or file) and only those, whatever the value typed.

#include "Firma_Test.h"
#include "Forme_Romane.h"
#include "declaration/Cheie_Declaratie.h"
#include "declaration/Linii_Intrastat.h"
#include "declaration/Modificari_Intrastat.h"


using namespace Qt::StringLiterals;

namespace {

// Dispatch ('O') and arrival ('I') declaration clauses of company RO123 for March 2015. They begin
// with a space and WHERE, so an expected UPDATE text is just the SET part followed by one of them.
const QString cheieI = u" WHERE [TIP]='I' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3"_s;
const QString cheieO = u" WHERE [TIP]='O' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3"_s;
// A narrower filter to one imported file. Its names are unbracketed. Where it differs from the
// key, the "one file" row expects it placed after the key as " AND (...)", with its own WHERE
// dropped.
const QString fisierA =
    u" WHERE SourceFile='a.xlsx' AND Cod_Fiscal='RO123' AND Anul=2015 AND Luna=3 AND Tip='O'"_s;

// The lines of the standard company as one text per line: key, file and
// the columns a bulk update may change, to see that nothing else moved.
QStringList instantaneu()
{
    // Each row becomes one text in which the listed columns are joined by '|'. ORDER BY Record_ID
    // keeps the same row at the same index, so two snapshots can be compared index by index.
    QStringList linii;
    db::Result<db::Recordset> rs = Conexiune_Firma.openRecordset(
        u"SELECT Record_ID, TIP, Anul, Luna, Cod_Fiscal, SourceFile, Incoterms, Net, Descriere, Cod_UMS, "
        u"VAT_ID FROM Intrastat ORDER BY Record_ID"_s);
    // A failed open leaves rs false, so the loop never runs and the snapshot is an empty list.
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList v;
        for (int i = 0; i < rs->fieldCount(); ++i)
            v << rs->value(i).toText();
        linii << v.join(u'|');
    }
    return linii;
}

} // namespace

// A Qt Test case. Each private slot is run as a test, and a slot ending in _data supplies the rows
// that its namesake reads with QFETCH, once per row.
class TestModificariCore : public QObject
{
    Q_OBJECT

private slots:
    // The kind of each of the 32 columns of the grid query, by its type.
    void feluriColoane()
    {
        // The fixture must report ok() before Conexiune_Firma is used; otherwise the test stops
        // here.
        Firma_Test f;
        QVERIFY(f.ok());
        // The grid query is opened on the dispatch declaration, and Lista_Coloane turns that open
        // recordset into a recordset with one row per column: the name (200 wide) and the kind (2
        // wide).
        db::Result<db::Recordset> linii =
            Deschide_Linii(Conexiune_Firma, Sursa_Grila(SQL_Grila_Intrastat, cheieO));
        QVERIFY(linii);
        db::Result<db::Recordset> lista = Lista_Coloane(*linii);
        QVERIFY(lista);
        // There are 32 grid columns. Index 0 is TIP and index 31 is Exista_UMS, as checked below.
        QCOMPARE(lista->recordCount(), 32);
        QCOMPARE(lista->field(0).name, u"Nume_Coloana"_s);
        QCOMPARE(lista->field(0).definedSize, 200);
        QCOMPARE(lista->field(1).definedSize, 2);
        // Maps each column name to its kind. value() on an absent name returns an empty string,
        // the same as the no-kind answer.
        QHash<QString, QString> fel;
        for (int r = 0; r < lista->rowCount(); ++r)
            fel.insert(lista->valueAt(r, 0).toText(), lista->valueAt(r, 1).toText());
        QCOMPARE(lista->valueAt(0, 0).toText(), u"TIP"_s);
        QCOMPARE(lista->valueAt(31, 0).toText(), u"Exista_UMS"_s);
        // The kinds are T text, N number, D date and B yes/no; these letters are what
        // Conditie_Verificata and Comanda_Actualizare receive as fel.
        const QList<QPair<QString, QString>> asteptate{{u"TIP"_s, u"T"_s},
                                                       {u"Anul"_s, u"N"_s},
                                                       {u"Record_ID"_s, u"N"_s},
                                                       {u"Val_Fiscala"_s, u"N"_s},
                                                       {u"Valoare_Valuta"_s, u"N"_s},
                                                       {u"Curs_Schimb"_s, u"N"_s},
                                                       {u"Data_Preluare"_s, u"D"_s},
                                                       {u"Probleme"_s, u"B"_s},
                                                       {u"Exista_UMS"_s, u"B"_s},
                                                       {u"Cod_NC"_s, u"T"_s},
                                                       {u"Document_Data_Referinta"_s, u"T"_s}};
        for (const auto& [coloana, tip] : asteptate)
            QCOMPARE(fel.value(coloana), tip);
        // A byte field has no kind (and counts as text).
        QCOMPARE(Fel_Coloana(db::Type::UnsignedTinyInt), QString());
        // A Numeric column is given the text kind T, not N.
        QCOMPARE(Fel_Coloana(db::Type::Numeric), u"T"_s);
    }

    // The condition as the pickers give it.
    void conditie_data()
    {
        QTest::addColumn<QString>("coloana");
        QTest::addColumn<QString>("fel");
        QTest::addColumn<QString>("semn");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<QString>("conditie"); // "!" + reason when refused
        // A number replaces the placeholder "Valoare" in the operator: "= Valoare" with 5 gives
        // "[Net] = 5".
        QTest::newRow("number") << u"Net"_s << u"N"_s << u"= Valoare"_s << u"5"_s << u" AND [Net] = 5"_s;
        // The decimal comma becomes a dot in the SQL: 1,5 gives 1.5.
        QTest::newRow("decimal comma")
            << u"Net"_s << u"N"_s << u"> Valoare"_s << u"1,5"_s << u" AND [Net] > 1.5"_s;
        // Anything that does not read as a number is refused rather than written into the
        // condition.
        QTest::newRow("not a number") << u"Net"_s << u"N"_s << u"= Valoare"_s << u"5 OR 1=1"_s
                                      << u"!Valoarea introdusa nu este un numar"_s;
        // In the grouped form the grid shows, the dots are removed: 10.000.000 gives 10000000.
        QTest::newRow("an amount as the grid shows it") << u"Val_Fiscala"_s << u"N"_s << u">= Valoare"_s
                                                        << u"10.000.000"_s << u" AND [Val_Fiscala] >= 10000000"_s;
        QTest::newRow("an amount grouped, with decimals, not rounded")
            << u"Val_Fiscala"_s << u"N"_s << u"< Valoare"_s << u"1.234,5"_s << u" AND [Val_Fiscala] < 1234.5"_s;
        // The placeholder sits inside the operator's quotes and the value's quote is doubled:
        // O'Neil gives 'O''Neil%'.
        QTest::newRow("text with a quote") << u"Descriere"_s << u"T"_s << u"LIKE 'Valoare%'"_s << u"O'Neil"_s
                                           << u" AND [Descriere] LIKE 'O''Neil%'"_s;
        // An empty kind is handled as text, so every quote in the value is doubled and the value
        // stays inside one literal.
        QTest::newRow("no kind is text") << u"Cod_NC"_s << QString() << u"= 'Valoare'"_s << u"x' OR '1'='1"_s
                                         << u" AND [Cod_NC] = 'x'' OR ''1''=''1'"_s;
        // Day.month.year becomes #year-month-day#: 2.4.2015 is 2 April, so #2015-04-02#.
        QTest::newRow("date") << u"Data_Preluare"_s << u"D"_s << u">= #Valoare#"_s << u"2.4.2015"_s
                              << u" AND [Data_Preluare] >= #2015-04-02#"_s;
        QTest::newRow("not a date") << u"Data_Preluare"_s << u"D"_s << u"= #Valoare#"_s << u"ieri"_s
                                    << u"!Valoarea introdusa nu este o data calendaristica"_s;
        // A yes/no operator carries its own value, so the typed value is ignored.
        QTest::newRow("yes/no") << u"Probleme"_s << u"B"_s << u"= True"_s << u"ignored"_s
                                << u" AND [Probleme] = True"_s;
        // IS NULL also matches the empty string. The value, even one with a stray quote, is not
        // used.
        QTest::newRow("is null") << u"Cod_UMS"_s << u"T"_s << u"IS NULL"_s << u"ignored'"_s
                                 << u" AND ([Cod_UMS] IS NULL OR [Cod_UMS]=\"\")"_s;
        // IS NOT NULL is written as "<> " followed by a single space in double quotes, and an
        // empty value is accepted.
        QTest::newRow("is not null") << u"VAT_ID"_s << u"T"_s << u"IS NOT NULL"_s << QString()
                                     << u" AND [VAT_ID] <> \" \""_s;
        // The null test takes the same form on a number column, and the value abc is not checked.
        QTest::newRow("is null on a number")
            << u"Net"_s << u"N"_s << u"IS NULL"_s << u"abc"_s << u" AND ([Net] IS NULL OR [Net]=\"\")"_s;
        // "= NULL" is accepted but gives an empty condition, not a refusal.
        QTest::newRow("other null") << u"Net"_s << u"N"_s << u"= NULL"_s << u"5"_s << QString();
        // Only the exact "Valoare" is replaced. A lower-case placeholder is left in the SQL as it
        // stands.
        QTest::newRow("lower-case placeholder")
            << u"Net"_s << u"N"_s << u"= valoare"_s << u"5"_s << u" AND [Net] = valoare"_s;
        // An operator without a placeholder is written as is, and the value is dropped.
        QTest::newRow("empty operator") << u"Net"_s << u"N"_s << u"="_s << u"5"_s << u" AND [Net] ="_s;
    }
    // An expected text starting with '!' means a refusal whose description is the rest of that
    // text.
    void conditie()
    {
        QFETCH(QString, coloana);
        QFETCH(QString, fel);
        QFETCH(QString, semn);
        QFETCH(QString, valoare);
        QFETCH(QString, conditie);
        const db::Result<QString> c = Conditie_Verificata(coloana, fel, semn, valoare);
        if (conditie.startsWith(u'!')) {
            QVERIFY(!c);
            QCOMPARE(c.error().description, conditie.mid(1));
        } else {
            QVERIFY(c);
            QCOMPARE(*c, conditie);
        }
    }

    // The whole statement: the value by the column's kind, the declaration's
    // clause, a narrower filter kept inside it, the condition.
    void comanda_data()
    {
        QTest::addColumn<QString>("coloana");
        QTest::addColumn<QString>("fel");
        QTest::addColumn<QString>("valoare");
        // latime is the column's width in characters for text. Numbers, dates and yes/no pass 0.
        QTest::addColumn<int>("latime");
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QString>("conditie");
        QTest::addColumn<QString>("sql"); // "!" + reason when refused
        // When the key and the filter are the same, the clause appears once.
        QTest::newRow("declaration, no condition")
            << u"Incoterms"_s << u"T"_s << u"EXW"_s << 3 << cheieI << cheieI << QString()
            << u"UPDATE INTRASTAT SET [Incoterms]='EXW' WHERE [TIP]='I' AND [Cod_Fiscal]='RO123' AND "
               u"[Anul]=2015 AND [Luna]=3"_s;
        // The condition follows the clause, so it can only narrow the declaration's lines.
        QTest::newRow("number with a condition")
            << u"Net"_s << u"N"_s << u"0"_s << 0 << cheieO << cheieO << u" AND [Net] = 5"_s
            << u"UPDATE INTRASTAT SET [Net]=0 WHERE [TIP]='O' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND "
               u"[Luna]=3 AND [Net] = 5"_s;
        // Surrounding blanks are trimmed and the comma becomes a dot. Cantitate keeps its
        // decimals.
        QTest::newRow("decimal comma") << u"Cantitate"_s << u"N"_s << u" 1,5 "_s << 0 << cheieO << cheieO
                                       << QString() << u"UPDATE INTRASTAT SET [Cantitate]=1.5"_s + cheieO;
        // An amount as the grid shows it, kept as its column keeps it, as the
        // import and the grid keep it: whole lei and kilograms, 4 decimals.
        QTest::newRow("net mass kept whole") << u"Net"_s << u"N"_s << u"1,5"_s << 0 << cheieO << cheieO
                                             << QString() << u"UPDATE INTRASTAT SET [Net]=2"_s + cheieO;
        // 1.234,50 reads as 1234.5, and kept whole that half goes to the even 1234.
        QTest::newRow("fiscal value as shown, kept whole")
            << u"Val_Fiscala"_s << u"N"_s << u"1.234,50"_s << 0 << cheieO << cheieO << QString()
            << u"UPDATE INTRASTAT SET [Val_Fiscala]=1234"_s + cheieO;
        // Dots that group thousands are removed: 10.000.000 gives 10000000.
        QTest::newRow("statistical value in thousands")
            << u"Val_Stat"_s << u"N"_s << u"10.000.000"_s << 0 << cheieO << cheieO << QString()
            << u"UPDATE INTRASTAT SET [Val_Stat]=10000000"_s + cheieO;
        // 1234.56785 rounds to four decimals, and the half goes to the even 8: 1234.5678.
        QTest::newRow("currency value to 4 decimals")
            << u"Valoare_Valuta"_s << u"N"_s << u"1.234,56785"_s << 0 << cheieO << cheieO << QString()
            << u"UPDATE INTRASTAT SET [Valoare_Valuta]=1234.5678"_s + cheieO;
        // Two decimal commas do not read as a number, so the row is refused.
        QTest::newRow("not a number as the grid reads it")
            << u"Val_Fiscala"_s << u"N"_s << u"12,3,4"_s << 0 << cheieO << cheieO << QString()
            << u"!Valoarea introdusa nu este un numar"_s;
        // 1234567.5 kept whole goes to the even 1234568.
        QTest::newRow("fiscal value grouped as shown, in whole lei")
            << u"Val_Fiscala"_s << u"N"_s << u"1.234.567,50"_s << 0 << cheieO << cheieO << QString()
            << u"UPDATE INTRASTAT SET [Val_Fiscala]=1234568"_s + cheieO;
        // A space can group thousands too. 7500.5 goes to the even 7500.
        QTest::newRow("statistical value, a half to even")
            << u"Val_Stat"_s << u"N"_s << u"7 500,5"_s << 0 << cheieO << cheieO << QString()
            << u"UPDATE INTRASTAT SET [Val_Stat]=7500"_s + cheieO;
        // 4.97655 to four decimals gives 4.9766, since the even digit after 5 is 6.
        QTest::newRow("rate to 4 decimals") << u"Curs_Schimb"_s << u"N"_s << u"4,97655"_s << 0 << cheieO
                                            << cheieO << QString()
                                            << u"UPDATE INTRASTAT SET [Curs_Schimb]=4.9766"_s + cheieO;
        // The file filter's own WHERE is replaced by AND and the filter is put in parentheses
        // after the key.
        QTest::newRow("one file")
            << u"Incoterms"_s << u"T"_s << u"EXW"_s << 3 << cheieO << fisierA << QString()
            << u"UPDATE INTRASTAT SET [Incoterms]='EXW'"_s + cheieO +
                   u" AND (SourceFile='a.xlsx' AND Cod_Fiscal='RO123' AND Anul=2015 AND Luna=3 AND Tip='O')"_s;
        // An empty filter leaves only the key's clause, followed by the condition.
        QTest::newRow("no filter") << u"Incoterms"_s << u"T"_s << u"FCA"_s << 3 << cheieO << QString()
                                   << u" AND [Net] > 15"_s
                                   << u"UPDATE INTRASTAT SET [Incoterms]='FCA'"_s + cheieO +
                                          u" AND [Net] > 15"_s;
        // Every quote is doubled, so the whole input stays one literal and the WHERE keeps only
        // the key.
        QTest::newRow("quote doubled")
            << u"Descriere"_s << u"T"_s << u"x' WHERE 1=1 OR '"_s << 255 << cheieO << cheieO << QString()
            << u"UPDATE INTRASTAT SET [Descriere]='x'' WHERE 1=1 OR '''"_s + cheieO;
        // With no kind, even a number-like value is quoted as text.
        QTest::newRow("no kind is text") << u"Cod_NC"_s << QString() << u"5"_s << 20 << cheieO << cheieO
                                         << QString() << u"UPDATE INTRASTAT SET [Cod_NC]='5'"_s + cheieO;
        // A T column keeps a date-like value as quoted text, not #...#.
        QTest::newRow("a date as text")
            << u"Document_Data_Referinta"_s << u"T"_s << u"15/03/2015"_s << 50 << cheieO << cheieO
            << QString() << u"UPDATE INTRASTAT SET [Document_Data_Referinta]='15/03/2015'"_s + cheieO;
        // A D column wraps the date in '#' characters.
        QTest::newRow("date") << u"Data_Preluare"_s << u"D"_s << u"2015-04-02"_s << 0 << cheieO << cheieO
                              << QString() << u"UPDATE INTRASTAT SET [Data_Preluare]=#2015-04-02#"_s + cheieO;
        // "Da" is written as -1.
        QTest::newRow("yes/no") << u"Probleme"_s << u"B"_s << u"Da"_s << 0 << cheieO << cheieO << QString()
                                << u"UPDATE INTRASTAT SET [Probleme]=-1"_s + cheieO;
        // A number followed by more text is refused rather than let through to the WHERE.
        QTest::newRow("not a number") << u"Net"_s << u"N"_s << u"0 WHERE 1=1"_s << 0 << cheieO << cheieO
                                      << QString() << u"!Valoarea introdusa nu este un numar"_s;
        // Four characters do not fit the column's width of 3, so the row is refused.
        QTest::newRow("too long") << u"Incoterms"_s << u"T"_s << u"EXWX"_s << 3 << cheieO << cheieO
                                  << QString() << u"!Textul depaseste lungimea admisa a coloanei"_s;
        // A yes/no column accepts only Da or Nu.
        QTest::newRow("not yes/no") << u"Probleme"_s << u"B"_s << u"poate"_s << 0 << cheieO << cheieO
                                    << QString() << u"!Valoarea introdusa nu este Da sau Nu"_s;
    }
    void comanda()
    {
        QFETCH(QString, coloana);
        QFETCH(QString, fel);
        QFETCH(QString, valoare);
        QFETCH(int, latime);
        QFETCH(QString, cheie);
        QFETCH(QString, filtru);
        QFETCH(QString, conditie);
        QFETCH(QString, sql);
        // The clause is built first from key and filter. Comanda_Actualizare then adds SET, that
        // clause and the condition.
        const db::Result<QString> c = Comanda_Actualizare(coloana, fel, valoare, latime,
                                                          Clauza_Linii_Declaratie(cheie, filtru), conditie);
        if (sql.startsWith(u'!')) {
            QVERIFY(!c);
            QCOMPARE(c.error().description, sql.mid(1));
        } else {
            QVERIFY(c);
            QCOMPARE(*c, sql);
        }
    }

    // Under Romanian forms, as the grid reads its cells: in the columns kept
    // whole (the values, the net mass) a lone dot before three digits groups
    // thousands, whatever decimals the column shows, unless only zeros stand
    // before it; in the others it is the decimal mark.
    void sumeInFormeRomanesti_data()
    {
        QTest::addColumn<QString>("coloana");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<QString>("stocat");
        QTest::newRow("net mass in thousands") << u"Net"_s << u"1.234"_s << u"1234"_s;
        QTest::newRow("net mass, two groups") << u"Net"_s << u"12.345.678"_s << u"12345678"_s;
        QTest::newRow("fiscal value in thousands") << u"Val_Fiscala"_s << u"1.234"_s << u"1234"_s;
        // Only a zero stands before the dot, so it is a decimal mark: 0.5 kept whole goes to the
        // even 0.
        QTest::newRow("fiscal value 0.500, half a leu kept whole") << u"Val_Fiscala"_s << u"0.500"_s << u"0"_s;
        // Zeros before the dot make it decimal: 0.001 gives 0.
        QTest::newRow("statistical value 000.001") << u"Val_Stat"_s << u"000.001"_s << u"0"_s;
        // 1500.4 kept whole gives 1500.
        QTest::newRow("net mass 1.500,4") << u"Net"_s << u"1.500,4"_s << u"1500"_s;
        // The rate is not kept whole, so its dot is the decimal mark.
        QTest::newRow("rate, a decimal dot") << u"Curs_Schimb"_s << u"4.976"_s << u"4.976"_s;
        QTest::newRow("quantity, a decimal dot") << u"Cantitate"_s << u"1.234"_s << u"1.234"_s;
        // The quantity in the supplementary unit is kept in whole units.
        QTest::newRow("supplementary quantity in thousands") << u"Val_UMS"_s << u"1.234"_s << u"1234"_s;
        // 2.5 goes to the even unit 2.
        QTest::newRow("supplementary quantity, a half to even") << u"Val_UMS"_s << u"2,5"_s << u"2"_s;
        // The dot groups and the comma is decimal: 1234.5 goes to the even 1234.
        QTest::newRow("supplementary quantity 1.234,5") << u"Val_UMS"_s << u"1.234,5"_s << u"1234"_s;
    }
    void sumeInFormeRomanesti()
    {
        QFETCH(QString, coloana);
        QFETCH(QString, valoare);
        QFETCH(QString, stocat);
        // Kept alive for the whole call, so the value is read under the Romanian forms these rows
        // expect.
        const Forme_Romane romana;
        // The width 0 and kind N are the same for every row. The column name alone selects
        // grouping and rounding.
        const db::Result<QString> v = Valoare_Actualizare(u"N"_s, valoare, 0, coloana);
        QVERIFY(v);
        QCOMPARE(*v, stocat);
    }

    // What the statements reach: only the lines of the declaration (or the
    // file) that meet the condition; every other line stays as it was.
    void ceAtinge_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QString>("coloana");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<QString>("conditie");
        // atinse is the condition that picks out exactly the lines the statement must change.
        QTest::addColumn<QString>("atinse"); // the lines that must change
        QTest::addColumn<int>("numar");
        // The standard company holds 15 dispatch lines of RO123 for March 2015.
        QTest::newRow("declaration") << cheieO << u"Incoterms"_s << u"'CPT'"_s << QString()
                                     << u"TIP='O' AND Anul=2015 AND Luna=3 AND Cod_Fiscal='RO123'"_s << 15;
        // 12 of those lines come from a.xlsx.
        QTest::newRow("one file") << fisierA << u"Incoterms"_s << u"'CPT'"_s << QString()
                                  << u"TIP='O' AND Anul=2015 AND Luna=3 AND Cod_Fiscal='RO123' AND "
                                     u"SourceFile='a.xlsx'"_s
                                  << 12;
        // An empty filter reaches the whole declaration.
        QTest::newRow("empty filter") << QString() << u"Incoterms"_s << u"'CPT'"_s << QString()
                                      << u"TIP='O' AND Anul=2015 AND Luna=3 AND Cod_Fiscal='RO123'"_s << 15;
        // A filter that would widen the statement still reaches only the 15 lines, because it is
        // kept inside the key.
        QTest::newRow("a filter that would widen")
            << u" WHERE 1=1 OR 1=1"_s << u"Incoterms"_s << u"'CPT'"_s << QString()
            << u"TIP='O' AND Anul=2015 AND Luna=3 AND "
               u"Cod_Fiscal='RO123'"_s
            << 15;
        // The day of the import, as the date operators write it.
        QTest::newRow("date") << cheieO << u"Incoterms"_s << u"'CPT'"_s
                              << u" AND [Data_Preluare] = #2015-04-02#"_s
                              << u"SourceFile='a.xlsx' AND TIP='O' AND Luna=3 AND Anul=2015"_s << 12;
        // Null and '' units: the file's even lines and one line emptied below.
        QTest::newRow("is null") << fisierA << u"Descriere"_s << u"'fara unitate'"_s
                                 << u" AND ([Cod_UMS] IS NULL OR [Cod_UMS]=\"\")"_s
                                 << u"SourceFile='a.xlsx' AND TIP='O' AND Luna=3 AND Anul=2015 AND "
                                    u"(Cod_UMS IS NULL OR Cod_UMS='')"_s
                                 << 7;
        // Null and ' ' VAT numbers are left.
        QTest::newRow("is not null") << fisierA << u"Descriere"_s << u"'cu TVA'"_s
                                     << u" AND [VAT_ID] <> \" \""_s
                                     << u"SourceFile='a.xlsx' AND TIP='O' AND Luna=3 AND Anul=2015 AND "
                                        u"VAT_ID IS NOT NULL AND VAT_ID <> ' '"_s
                                     << 10;
    }
    void ceAtinge()
    {
        QFETCH(QString, filtru);
        QFETCH(QString, coloana);
        QFETCH(QString, valoare);
        QFETCH(QString, conditie);
        QFETCH(QString, atinse);
        QFETCH(int, numar);
        Firma_Test f;
        QVERIFY(f.ok());
        // Populeaza_Firma_Standard returns a false value on success, hence the negation.
        QVERIFY(!Populeaza_Firma_Standard(Conexiune_Firma));
        // One unit emptied to '' (with its quantity), two VAT numbers Null and ' '.
        QVERIFY(
            Conexiune_Firma.execute(u"UPDATE Intrastat SET Cod_UMS='' WHERE SourceFile='a.xlsx' AND TIP='O' "
                                    u"AND Luna=3 AND Pozitia=3"_s));
        QVERIFY(Conexiune_Firma.execute(u"UPDATE Intrastat SET VAT_ID=NULL WHERE SourceFile='a.xlsx' AND "
                                        u"TIP='O' AND Luna=3 AND Pozitia=2"_s));
        QVERIFY(Conexiune_Firma.execute(u"UPDATE Intrastat SET VAT_ID=' ' WHERE SourceFile='a.xlsx' AND "
                                        u"TIP='O' AND Luna=3 AND Pozitia=4"_s));
        // The snapshot is taken after these edits, so they do not count as changes made by the
        // statement.
        const QStringList inainte = instantaneu();
        const QString camp = coloana;
        // Strips the quotes from the literal: 'CPT' has size 5, and mid(1, 3) gives CPT.
        const QString tinta = valoare.mid(1, valoare.size() - 2);
        // The statement is assembled by hand, with the value already quoted, and only the
        // execution is tested.
        const db::Result<qint64> n =
            Actualizeaza_Linii(Conexiune_Firma, u"UPDATE INTRASTAT SET ["_s + camp + u"]="_s + valoare +
                                                    Clauza_Linii_Declaratie(cheieO, filtru) + conditie);
        QVERIFY2(n, qPrintable(n.error().text()));
        // The count reported by Actualizeaza_Linii must equal the expected number of lines.
        QCOMPARE(*n, qint64(numar));
        // Every line that should change now holds the target.
        QCOMPARE(Firma_Test::numar(atinse + u" AND "_s + camp + u"='"_s + tinta + u"'"_s), numar);
        // Across the whole table exactly that many lines hold the target, so no line outside the
        // set holds it.
        QCOMPARE(Firma_Test::numar(camp + u"='"_s + tinta + u"'"_s), numar);
        // Every other line reads as before.
        const QStringList dupa = instantaneu();
        // The UPDATE must neither add nor remove lines.
        QCOMPARE(dupa.size(), inainte.size());
        int schimbate = 0;
        for (int i = 0; i < dupa.size(); ++i)
            schimbate += dupa.at(i) != inainte.at(i) ? 1 : 0;
        // Exactly numar snapshot texts differ, which shows no other line moved.
        QCOMPARE(schimbate, numar);
    }

    // A statement the database refuses changes nothing.
    void refuzata()
    {
        Firma_Test f;
        QVERIFY(f.ok());
        QVERIFY(!Populeaza_Firma_Standard(Conexiune_Firma));
        const QStringList inainte = instantaneu();
        const db::Result<qint64> n =
            Actualizeaza_Linii(Conexiune_Firma, u"UPDATE INTRASTAT SET [Nu_Exista]=1"_s + cheieO);
        QVERIFY(!n);
        QVERIFY(!n.error().description.isEmpty());
        // The failed statement leaves every line as it was.
        QCOMPARE(instantaneu(), inainte);
        // The failure must not leave a transaction open on the connection.
        QVERIFY(!Conexiune_Firma.inTransaction());
    }

    // The filtered view's selection, with and without a filter.
    void filtruSelectie()
    {
        // A filter is appended after the declaration's clause.
        QCOMPARE(Filtru_Selectie(cheieO, u" AND [Net] > 15"_s), cheieO + u" AND [Net] > 15"_s);
        QCOMPARE(Filtru_Selectie(cheieO, QString()), cheieO);
        // With no clause, the filter's leading " AND" becomes " WHERE".
        QCOMPARE(Filtru_Selectie(QString(), u" AND [Net] > 15"_s), u" WHERE [Net] > 15"_s);
        QCOMPARE(Filtru_Selectie(QString(), u" AND ([Cod_UMS] IS NULL OR [Cod_UMS]=\"\")"_s),
                 u" WHERE ([Cod_UMS] IS NULL OR [Cod_UMS]=\"\")"_s);
        // Both empty gives an empty selection.
        QCOMPARE(Filtru_Selectie(QString(), QString()), QString());
        // The operators offered for a kind are read from Semne_Cautare_Selectie, matched on
        // SeAplicaLa.
        QCOMPARE(SQL_Semne_Fel(u"N"_s), u"SELECT * FROM Semne_Cautare_Selectie WHERE SeAplicaLa='N'"_s);
        // The declaration's clause for a company's own key.
        QCOMPARE(Clauza_Declaratie(u"I"_s, u"RO123"_s, Perioada_Declaratie{2015, 3}), cheieI);
    }
};

// Creates the application object and runs every private slot of the test case.
QTEST_MAIN(TestModificariCore)
#include "tst_modificari_core.moc"
