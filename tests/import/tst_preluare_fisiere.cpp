// Worksheets read as tables: the statement built from a template's rows, the
// rows it gives, the preview of a sheet's first rows, the sheet list, and
// the failures of each.

#include "Mediu_Preluare.h"
#include "import/Preluare_Fisiere.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;
using preluare_test::Rand;

// Tests for reading worksheets through column templates. `initTestCase` writes one workbook, and
// most tests read it. Each test builds its own `preluare_test::Mediu`, checks `gata()`, and stores
// a template with `macheta` before calling the import functions. Data-driven tests pair template
// rows either with the exact SQL expected or with a piece of the failure text. Many tests end by
// checking that `ui::testing::messages()` is empty, so a success or a returned error never also
// shows a message box. The macro lets `QList<Rand>` serve as a `QTest` column type for `QFETCH`.
Q_DECLARE_METATYPE(QList<Rand>)

class TestPreluareFisiere : public QObject
{
    Q_OBJECT

private:
    // Holds every workbook the tests write, and is removed with the test object; `m_carte` is the
    // shared workbook inside it.
    QTemporaryDir m_dir;
    QString m_carte;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The first list is the heading row and the next three are data rows of mixed kinds: text
        // and number codes, empty cells, decimals, dates. "Sheet1" is the first sheet, followed by
        // "Date" and "My Sheet"; `sheetList` expects `Foi_Excel` to give them in that order.
        m_carte = m_dir.filePath(u"carte.xlsx"_s);
        // Column 2 has no heading; columns 4 and 6 share one.
        QVERIFY(preluare_test::scrieXlsx(m_carte,
                                         {{u"Cod"_s, QVariant(), u"Tara"_s, u"Masa"_s, u"Data"_s, u"masa"_s},
                                          {u"8471 30.00-1"_s, u"a"_s, u"de"_s, 10.49, QDate(2026, 3, 15), 1},
                                          {84713000, u"b"_s, QVariant(), QVariant(), QDate(2026, 3, 16), 2},
                                          {u"x"_s, u"c"_s, u"ROU"_s, 3, QDate(2026, 3, 17), 3}},
                                         u"Sheet1"_s, {u"Date"_s, u"My Sheet"_s}));
    }

    void statement_data()
    {
        QTest::addColumn<QList<Rand>>("randuri");
        QTest::addColumn<QStringList>("campuri");
        QTest::addColumn<QString>("asteptat");
        // Traced: the second value of a row is a 1-based field number, so 2 picks "Cod" and 5
        // picks "Masa". Net's default 0 becomes an `IIF(ISNULL…)`. A 0 takes no field, so
        // Tara_Orig becomes the constant 'RO'. Moneda has neither field nor default and is left
        // out.
        QTest::newRow("the example")
            << QList<Rand>{{u"Cod_NC"_s, 2, {}, 8},
                           {u"Net"_s, 5, u"0"_s, {}},
                           {u"Tara_Orig"_s, 0, u"RO"_s, 2},
                           {u"Moneda"_s, 0, {}, {}}}
            << QStringList{u"A"_s, u"Cod"_s, u"C"_s, u"D"_s, u"Masa"_s}
            << u"SELECT LEFT([Cod] ,8) AS Cod_NC, IIF(ISNULL([Masa]),0 ,[Masa]) AS Net, "
               u"'RO' AS Tara_Orig FROM [Sheet1$]"_s;
        // A maximum wraps the whole default expression in `LEFT`, so an empty cell's default is
        // cut as well.
        QTest::newRow("column with default and maximum")
            << QList<Rand>{{u"Tara_Orig"_s, 1, u"RO"_s, 2}} << QStringList{u"Tara"_s}
            << u"SELECT LEFT(IIF(ISNULL([Tara]),\"RO\" ,[Tara]) ,2) AS Tara_Orig FROM [Sheet1$]"_s;
        // Net keeps its field but loses the " " default, and Moneda has no field and no real
        // default, so it drops out even though it has a maximum.
        QTest::newRow("a single blank is no default")
            << QList<Rand>{{u"Net"_s, 1, u" "_s, {}}, {u"Moneda"_s, 0, u" "_s, 3}} << QStringList{u"M"_s}
            << u"SELECT [M] AS Net FROM [Sheet1$]"_s;
        // Both quote styles are escaped by doubling: single quotes in a constant, double quotes in
        // the `IIF` default.
        QTest::newRow("quotes in defaults are doubled")
            << QList<Rand>{{u"Descriere"_s, 0, u"D'Arc"_s, 10}, {u"UM"_s, 1, u"a\"b"_s, 5}}
            << QStringList{u"U"_s}
            << u"SELECT 'D''Arc' AS Descriere, LEFT(IIF(ISNULL([U]),\"a\"\"b\" ,[U]) ,5) AS UM FROM [Sheet1$]"_s;
        // Defaults are values of their column's kind: a number bare in C
        // form however it was typed, a text always between quotes.
        QTest::newRow("decimal comma")
            << QList<Rand>{{u"Curs_Schimb"_s, 1, u"4,97"_s, {}}, {u"Net"_s, 0, u"1.234,5"_s, {}}}
            << QStringList{u"Curs"_s}
            << u"SELECT IIF(ISNULL([Curs]),4.97 ,[Curs]) AS Curs_Schimb, 1234.5 AS Net FROM [Sheet1$]"_s;
        // A maximum makes the value a text: -0,5 comes out in C form but quoted, inside `LEFT` or
        // as a constant, unlike the bare numbers of the row above.
        QTest::newRow("number with a maximum")
            << QList<Rand>{{u"Cantitate"_s, 1, u"-0,5"_s, 6}, {u"Net"_s, 0, u"0,5"_s, 3}}
            << QStringList{u"Q"_s}
            << u"SELECT LEFT(IIF(ISNULL([Q]),\"-0.5\" ,[Q]) ,6) AS Cantitate, '0.5' AS Net FROM [Sheet1$]"_s;
        // An SQL-looking default on a text column is only quoted text, never a subquery.
        QTest::newRow("text without a maximum")
            << QList<Rand>{{u"Moneda"_s, 0, u"EUR"_s, {}}, {u"UM"_s, 1, u"(SELECT 'x')"_s, {}}}
            << QStringList{u"U"_s}
            << u"SELECT 'EUR' AS Moneda, IIF(ISNULL([U]),'(SELECT ''x'')' ,[U]) AS UM FROM [Sheet1$]"_s;
    }
    // Builds the statement from the field list alone, with no workbook. The template name holds an
    // apostrophe, so the template lookup must also cope with quotes.
    void statement()
    {
        QFETCH(QList<Rand>, randuri);
        QFETCH(QStringList, campuri);
        QFETCH(QString, asteptat);
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        // The template kind `LIVRARE` decides which destination columns are numbers, which the
        // decimal cases depend on.
        QVERIFY(mediu.macheta(u"T'1"_s, u"LIVRARE"_s, randuri));
        const auto sql = Instructiune_Excel_Dupa_Macheta(Conexiune_Firma, campuri, u"Sheet1"_s, u"T'1"_s);
        QVERIFY2(sql, qPrintable(sql.error().text()));
        QCOMPARE(*sql, asteptat);
    }

    // The statement runs on the sheet as built: defaults, cuts, constants,
    // columns by position whatever their headings.
    void rows()
    {
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        // Column 2 has no heading and column 6 repeats column 4's heading in lower case, so these
        // rows show that fields are chosen by position, not by name.
        QVERIFY(mediu.macheta(u"T"_s, u"LIVRARE"_s,
                              {{u"Cod_NC"_s, 1, {}, 8},
                               {u"Tara_Orig"_s, 3, u"RO"_s, 2},
                               {u"Net"_s, 4, u"0"_s, {}},
                               {u"Document_Data_Referinta"_s, 5, {}, {}},
                               {u"Cantitate"_s, 6, {}, {}},
                               {u"Descriere"_s, 3, u"Masa"_s, 10},
                               {u"UM"_s, 2, {}, 0},
                               {u"Moneda"_s, 0, u"ROU"_s, 2}}));
        auto rs = Selecteaza_Excel_Dupa_Macheta(m_carte, u"Sheet1"_s, u"T"_s);
        QVERIFY2(rs, qPrintable(rs.error().text()));
        QCOMPARE(rs->recordCount(), 3);
        QCOMPARE(rs->fieldCount(), 8);
        // "8471 30.00-1" cut to 8 characters gives "8471 30.".
        QCOMPARE(rs->value(u"Cod_NC"_s).toText(), u"8471 30."_s);
        QCOMPARE(rs->value(u"Tara_Orig"_s).toText(), u"de"_s);
        QCOMPARE(rs->value(u"Net"_s).toDouble(), 10.49);
        QVERIFY(rs->value(u"Document_Data_Referinta"_s).isDate());
        QCOMPARE(rs->value(u"Cantitate"_s).toInt(), 1); // the second "masa" column, by position
        // Column 2 holds "a" on this row, but a maximum of 0 cuts it to an empty text.
        QCOMPARE(rs->value(u"UM"_s).toText(), QString());
        QCOMPARE(rs->value(u"Moneda"_s).toText(), u"ROU"_s); // a constant is never cut
        rs->moveNext();
        QCOMPARE(rs->value(u"Cod_NC"_s).toText(), u"84713000"_s); // a number cell, as text
        QCOMPARE(rs->value(u"Tara_Orig"_s).toText(), u"RO"_s);    // the default of an empty cell
        QCOMPARE(rs->value(u"Net"_s).toInt(), 0);
        // A double-quoted default is a text even when a heading has its name.
        QCOMPARE(rs->value(u"Descriere"_s).toText(), u"Masa"_s);
        rs->moveNext();
        QCOMPARE(rs->value(u"Tara_Orig"_s).toText(), u"RO"_s); // "ROU" cut to 2
        QVERIFY(ui::testing::messages().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QList<Rand>>("randuri");
        QTest::addColumn<QString>("foaie");
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QString>("cauza"); // part of the reason
        const QList<Rand> bun{{u"Cod_NC"_s, 1, {}, {}}};
        // The -1 is a marker read by `failures`, which then blanks the stored column number in the
        // table.
        QTest::newRow("column number missing")
            << QList<Rand>{{u"Cod_NC"_s, -1, {}, {}}} << u"Sheet1"_s << QString()
            << u"Randul \"Cod_NC\" (Cod_NC) al machetei \"T\" : nu are numarul coloanei din foaie."_s;
        // The sheet has six columns, so 7 is one past the end.
        QTest::newRow("column beyond the sheet") << QList<Rand>{{u"Cod_NC"_s, 7, {}, {}}} << u"Sheet1"_s
                                                 << QString() << u"coloana 7 nu exista in foaie"_s;
        // A template whose only row is a constant reads no column and is refused, even though it
        // would give a value.
        QTest::newRow("no item") << QList<Rand>{{u"Moneda"_s, 0, {}, 3}} << u"Sheet1"_s << QString()
                                 << u"Macheta \"T\" nu da nicio coloana de citit."_s;
        QTest::newRow("no rows") << QList<Rand>{} << u"Sheet1"_s << QString()
                                 << u"Macheta \"T\" nu are niciun rand."_s;
        // "unknown" makes `failures` keep the real workbook but ask for template "Alta", which was
        // never stored.
        QTest::newRow("unknown template")
            << bun << u"Sheet1"_s << u"unknown"_s << u"Macheta \"Alta\" nu exista."_s;
        QTest::newRow("text default of a number column")
            << QList<Rand>{bun.at(0), {u"Curs_Schimb"_s, 0, u"EUR"_s, {}}} << u"Sheet1"_s << QString()
            << u"Randul \"Curs_Schimb\" (Curs_Schimb) al machetei \"T\" : valoarea implicita \"EUR\" nu "
               u"este un numar (de exemplu 4,97 sau 1.234,5)."_s;
        QTest::newRow("SQL default of a number column")
            << QList<Rand>{bun.at(0), {u"Net"_s, 4, u"(SELECT MAX(Net) FROM Intrastat)"_s, {}}} << u"Sheet1"_s
            << QString() << u"valoarea implicita \"(SELECT MAX(Net) FROM Intrastat)\" nu este un numar"_s;
        QTest::newRow("number of the wrong form")
            << QList<Rand>{{u"Net"_s, 4, u"12,3,4"_s, {}}} << u"Sheet1"_s << QString()
            << u"valoarea implicita \"12,3,4\" nu este un numar"_s;
        // The maximum field carries SQL text, and it is refused as not an integer before it could
        // reach the statement.
        QTest::newRow("maximum not a number")
            << QList<Rand>{{u"Cod_NC"_s, 1, {}, u"8) AS Cod_NC FROM [Sheet1$] --"_s}} << u"Sheet1"_s
            << QString() << u"marimea maxima \"8) AS Cod_NC FROM [Sheet1$] --\" nu este un numar intreg."_s;
        QTest::newRow("destination not a name")
            << QList<Rand>{{u"Cod_NC FROM [Sheet1$] --"_s, 1, {}, {}}} << u"Sheet1"_s << QString()
            << u"coloana destinatie nu are un nume valid."_s;
        // The reason lists the workbook's sheets sorted by name, not in workbook order.
        QTest::newRow("missing sheet")
            << bun << u"Nu exista"_s << QString()
            << u"Foaia \"Nu exista\" nu exista in fisierul excel. Foile fisierului "
               u": Date, My Sheet, Sheet1."_s;
        // A sheet name cannot take the statement over: it is one name.
        QTest::newRow("sheet name as SQL")
            << bun << u"Sheet1$] UNION ALL SELECT * FROM [Sheet1$] --"_s << QString()
            << u"Foaia \"Sheet1$] UNION ALL SELECT * FROM [Sheet1$] --\" nu exista"_s;
        // Only the file-name tail is checked, so the test does not depend on how the full path is
        // shown.
        QTest::newRow("missing workbook") << bun << u"Sheet1"_s << u"/nu/exista.xlsx"_s << u"exista.xlsx"_s;
        QTest::newRow("damaged workbook")
            << bun << u"Sheet1"_s << u"damaged"_s
            << u"Fisierul nu este un fisier excel intreg (arhiva zip este deteriorata sau taiata)."_s;
    }
    // Every case must fail with a non-empty reason that contains `cauza`, and must show no message
    // box.
    void failures()
    {
        QFETCH(QList<Rand>, randuri);
        QFETCH(QString, foaie);
        QFETCH(QString, fisier);
        QFETCH(QString, cauza);
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        QVERIFY(mediu.macheta(u"T"_s, u"LIVRARE"_s, randuri));
        // Stores the row, then clears its column number straight in the table and sets
        // `Exista_Coloana` to -1, so the lookup meets a row with no column number.
        if (randuri.value(0).numar < 0)
            QVERIFY(Conexiune_Firma.execute(u"UPDATE StructuraFisiereContinut SET Numar_Coloana = NULL, "
                                            u"Exista_Coloana = -1"_s));
        // "unknown" and an empty `fisier` both read the real workbook; the other values are paths
        // or the "damaged" marker.
        QString cale = fisier.isEmpty() || fisier == u"unknown" ? m_carte : fisier;
        if (fisier == u"damaged") {
            cale = m_dir.filePath(u"stricat.xlsx"_s);
            QFile f(cale);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QFile original(m_carte);
            QVERIFY(original.open(QIODevice::ReadOnly));
            // Only the first 900 bytes of the real workbook are kept, a truncated zip archive.
            f.write(original.readAll().left(900));
        }
        const auto rs = Selecteaza_Excel_Dupa_Macheta(cale, foaie, fisier == u"unknown" ? u"Alta"_s : u"T"_s);
        QVERIFY(!rs);
        QVERIFY(!cauza.isEmpty());
        QVERIFY2(rs.error().description.contains(cauza), qPrintable(rs.error().description));
        QVERIFY(ui::testing::messages().isEmpty());
    }

    // A sheet whose name holds "]" and a backquote reads like any other.
    void oddSheetName()
    {
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        const QString cale = m_dir.filePath(u"paranteze.xlsx"_s);
        // The sheet is written under a plain name and renamed afterwards, so `scrieXlsx` never
        // handles the odd name.
        QVERIFY(preluare_test::scrieXlsx(cale, {{u"Cod"_s}, {u"84713000"_s}}, u"Zzz"_s));
        const QString foaie = u"Iesiri] `3`"_s;
        QVERIFY(preluare_test::redenumesteFoaie(cale, u"Zzz"_s, foaie));
        QVERIFY(mediu.macheta(u"T"_s, u"LIVRARE"_s, {{u"Cod_NC"_s, 1, {}, 8}}));
        auto rs = Selecteaza_Excel_Dupa_Macheta(cale, foaie, u"T"_s);
        QVERIFY2(rs, qPrintable(rs.error().text()));
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(rs->value(u"Cod_NC"_s).toText(), u"84713000"_s);
        // The preview path must accept the same name as the template path.
        QVERIFY(Deschide_Sheet_Excel(cale, foaie).isOpen());
    }

    // Rows whose cells the template reads are all blank are marked, and only
    // those: a cell of blanks counts as blank, a cell the template does not
    // read does not count, a zero is a value.
    void blankRows()
    {
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        const QString cale = m_dir.filePath(u"goale.xlsx"_s);
        // Data row 2 has only the Nota cell, which the template does not read. Row 3 holds a
        // no-break space and plain spaces. Row 4 holds a zero.
        QVERIFY(preluare_test::scrieXlsx(cale, {{u"Cod"_s, u"Nota"_s, u"Masa"_s},
                                                {u"84713000"_s, QVariant(), 1},
                                                {QVariant(), u"subtotal"_s, QVariant()},
                                                {u" \u00A0"_s, QVariant(), u"  "_s},
                                                {QVariant(), QVariant(), 0},
                                                {u"84714100"_s, QVariant(), 2}}));
        // The constant Moneda does not stop a row from counting as blank: only fields 1 and 3 are
        // looked at.
        QVERIFY(mediu.macheta(
            u"T"_s, u"LIVRARE"_s,
            {{u"Cod_NC"_s, 1, {}, {}}, {u"Net"_s, 3, u"0"_s, {}}, {u"Moneda"_s, 0, u"EUR"_s, 3}}));
        auto r = Citeste_Excel_Dupa_Macheta(cale, u"Sheet1"_s, u"T"_s);
        QVERIFY2(r, qPrintable(r.error().text()));
        // Blank rows are marked, not dropped: all five data rows come back, with `goale` parallel
        // to them.
        QCOMPARE(r->randuri.recordCount(), 5);
        QCOMPARE(r->goale, (QVector<bool>{false, true, true, false, false}));
        QCOMPARE(r->numarGoale, 2);
    }

    void preview()
    {
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        // The preview runs with no template and is not cut to any maximum: the code keeps its full
        // text.
        db::Recordset rs = Deschide_Sheet_Excel(m_carte, u"Sheet1"_s);
        QVERIFY(rs.isOpen());
        // Only two of Sheet1's three data rows come back in the preview.
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.fieldCount(), 6);
        // The heading-less column 2 is named F2 by its position.
        QCOMPARE(rs.field(1).name, u"F2"_s);
        QCOMPARE(rs.value(0).toText(), u"8471 30.00-1"_s);
        rs.moveNext();
        QCOMPARE(rs.value(0).toText(), u"84713000"_s);
        QVERIFY(rs.value(u"Data"_s).isDate());

        // A heading row alone: an open record set without rows.
        db::Recordset gol = Deschide_Sheet_Excel(m_carte, u"Date"_s);
        QVERIFY(gol.isOpen());
        QCOMPARE(gol.recordCount(), 0);
        QVERIFY(ui::testing::messages().isEmpty());

        // A missing sheet: the message, and a record set that is not open.
        db::Recordset lipsa = Deschide_Sheet_Excel(m_carte, u"Nu exista"_s);
        // The two failures differ: a missing sheet gives a record set that exists but is closed,
        // and a missing workbook gives a null one.
        QVERIFY(!lipsa.isNull());
        QVERIFY(!lipsa.isOpen());
        // A missing workbook: the message, and no record set.
        db::Recordset niciuna = Deschide_Sheet_Excel(m_dir.filePath(u"lipsa.xls"_s), u"Sheet1"_s);
        QVERIFY(niciuna.isNull());
        const QList<ui::testing::Call> m = ui::testing::messages();
        // One message each from the two failures above, both in the plain `EROARE` form: no icon,
        // an Ok button and no title.
        QCOMPARE(m.size(), 2);
        for (const ui::testing::Call& c : m) {
            QVERIFY2(c.text.startsWith(u"EROARE : "_s), qPrintable(c.text));
            QCOMPARE(c.icon, ui::Icon::None);
            QCOMPARE(c.buttons, ui::Buttons::Ok);
            QVERIFY(!c.title);
        }
    }

    // The template editor's sample names the sheet in any case, as Excel
    // does; a name no sheet has is answered with the workbook's sheets.
    void previewSheetInAnyCase()
    {
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        const QString cale = m_dir.filePath(u"noiembrie.xlsx"_s);
        QVERIFY(preluare_test::scrieXlsx(cale, {{u"Cod"_s, u"Tara"_s}, {u"84713000"_s, u"DE"_s}},
                                         u"Achiziții noiembrie"_s, {u"Note"_s}));
        // The upper-case `Ș` must match the lower-case `ș` of the stored name, so the match also
        // folds letters outside ASCII.
        db::Recordset rs = Deschide_Sheet_Excel(cale, u"ACHIZIȚII NOIEMBRIE"_s);
        QVERIFY(rs.isOpen());
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(u"Tara"_s).toText(), u"DE"_s);
        QVERIFY(ui::testing::messages().isEmpty());

        // The failure answers with the sheets in workbook order, and only once.
        QVERIFY(!Deschide_Sheet_Excel(cale, u"Achizitii"_s).isOpen());
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).text, u"EROARE : Foaia \"Achizitii\" nu exista in fisierul excel. Foile fisierului : "
                               u"Achiziții noiembrie, Note."_s);
    }

    // Workbooks saved by LibreOffice, when it is installed: the same rows
    // through the same template, from .xlsx and from .xls.
    void savedByLibreOffice_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("xlsx") << u"xlsx"_s;
        QTest::newRow("xls") << u"xls"_s;
    }
    void savedByLibreOffice()
    {
        QFETCH(QString, format);
        // The test is skipped, not failed, when `soffice` is not on the path.
        const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir iesire;
        QProcess p;
        // A profile of the run's own, gone with the folder: LibreOffice makes
        // one in the user's home folder otherwise.
        const QString profil = QUrl::fromLocalFile(iesire.filePath(u"profil"_s)).toString();
        // The conversion writes `carte.<format>` into the temporary folder, from the shared
        // workbook.
        p.start(soffice, {u"-env:UserInstallation="_s + profil, u"--headless"_s, u"--convert-to"_s, format,
                          u"--outdir"_s, iesire.path(), m_carte});
        // Waits at most 120000 ms, two minutes; a timeout fails the test.
        QVERIFY(p.waitForFinished(120000));
        const QString cale = iesire.filePath(u"carte."_s + format);
        // On a missing output, LibreOffice's error output becomes the failure text.
        QVERIFY2(QFile::exists(cale), p.readAllStandardError().constData());
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        QVERIFY(mediu.macheta(u"T"_s, u"LIVRARE"_s,
                              {{u"Cod_NC"_s, 1, {}, {}},
                               {u"Net"_s, 4, u"0"_s, {}},
                               {u"Document_Data_Referinta"_s, 5, {}, {}}}));
        auto rs = Selecteaza_Excel_Dupa_Macheta(cale, u"Sheet1"_s, u"T"_s);
        QVERIFY2(rs, qPrintable(rs.error().text()));
        QCOMPARE(rs->recordCount(), 3);
        // With no maximum, the code comes through whole after the round trip through LibreOffice.
        QCOMPARE(rs->value(u"Cod_NC"_s).toText(), u"8471 30.00-1"_s);
        QCOMPARE(rs->value(u"Net"_s).toDouble(), 10.49);
        // Only the date part is compared, since the value is read as a date-time.
        QCOMPARE(rs->value(u"Document_Data_Referinta"_s).toDateTime().date(), QDate(2026, 3, 15));
        rs->moveNext();
        QCOMPARE(rs->value(u"Cod_NC"_s).toText(), u"84713000"_s);
        QCOMPARE(rs->value(u"Net"_s).toInt(), 0);
    }

    // A workbook whose name holds an apostrophe and a ";" is read like any other.
    void oddFileName()
    {
        // The apostrophe goes in the folder name and the ";" and the space in the file name, so
        // both parts of the path are tested.
        QVERIFY(QDir(m_dir.path()).mkdir(u"o'neil"_s));
        const QString cale = m_dir.filePath(u"o'neil/luna; martie.xlsx"_s);
        QVERIFY(QFile::copy(m_carte, cale));
        // The sheet list comes in workbook order, the same as for the original file.
        QCOMPARE(Foi_Excel(cale).valueOr({}), (QStringList{u"Sheet1"_s, u"Date"_s, u"My Sheet"_s}));
        db::Recordset rs = Deschide_Sheet_Excel(cale, u"Sheet1"_s);
        QVERIFY(rs.isOpen());
        QCOMPARE(rs.value(u"Cod"_s).toText(), u"8471 30.00-1"_s);
        preluare_test::Mediu mediu;
        QVERIFY(mediu.gata());
        QVERIFY(mediu.macheta(u"T"_s, u"LIVRARE"_s, {{u"Cod_NC"_s, 1, {}, 8}}));
        auto randuri = Selecteaza_Excel_Dupa_Macheta(cale, u"Sheet1"_s, u"T"_s);
        QVERIFY2(randuri, qPrintable(randuri.error().text()));
        QCOMPARE(randuri->recordCount(), 3);
        QVERIFY(ui::testing::messages().isEmpty());
    }

    void sheetList()
    {
        QCOMPARE(Foi_Excel(m_carte).valueOr({}), (QStringList{u"Sheet1"_s, u"Date"_s, u"My Sheet"_s}));
        // A saved `.xls` fixture gives its sheets in the same way as an `.xlsx`.
        QCOMPARE(Foi_Excel(preluare_test::fixtura(u"preluare.xls"_s)).valueOr({}),
                 (QStringList{u"Sheet1"_s, u"Date"_s}));
        // Names the driver puts in quotes, as companies name their sheets.
        const QString numite = m_dir.filePath(u"numite.xlsx"_s);
        const QStringList nume{u"Livrari martie"_s, u"Achizitii-martie"_s, u"Note (2)"_s, u"Sheet's"_s};
        // The first name becomes the first sheet and the rest follow, so the expected list is
        // `nume` unchanged.
        QVERIFY(preluare_test::scrieXlsx(numite, {{u"Cod"_s}}, nume.at(0), nume.mid(1)));
        QCOMPARE(Foi_Excel(numite).valueOr({}), nume);
        const QString lipsa = m_dir.filePath(u"lipsa.xls"_s);
        // A missing workbook is an error whose description holds the full path, not an empty list.
        QCOMPARE(Foi_Excel(lipsa).error().description, u"Fisierul '%1' nu a fost gasit."_s.arg(lipsa));
    }
};

QTEST_MAIN(TestPreluareFisiere)
#include "tst_preluare_fisiere.moc"
