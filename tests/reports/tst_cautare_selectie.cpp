// The query builder: the SELECT written from the fields grid (a table of
// cases), the forbidden words, the run that can never change the data, the
// saved scripts, and the window driven through its grid, buttons and lists.

#include "Raport_Test.h"
#include "common/BUTOANE.h"
#include "platform/grid/dropdown.h"
#include "platform/grid/grid.h"
#include "reports/Cautare_Selectie.h"
#include "reports/Frm_Cautare_Selectie.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Columns A (text), B and C (numbers), D (date), E (yes/no), with three rows.
bool tabelTest()
{
    // SQLite accepts the type names TEXT(10), DATETIME and YESNO as written; COLLATE NOCASE makes
    // comparisons on A ignore case. The rows give a doubled-quote text, dates in March and
    // February, yes/no as -1 and 0, and a third row with C and D both NULL.
    return Raport_Test::executa(Conexiune_Firma,
                                u"CREATE TABLE Test_Tabel (A TEXT(10) COLLATE NOCASE, B INTEGER, C INTEGER, "
                                u"D DATETIME, E YESNO)"_s) &&
           Raport_Test::executa(Conexiune_Firma, u"INSERT INTO Test_Tabel VALUES ('O''Neil', 1, 5, "
                                                 u"'2026-02-01', -1), ('ab', 2, 9, '2026-03-01', 0), "
                                                 u"('xy', 3, NULL, NULL, 0)"_s);
}

int randuri(const QString& tabel)
{
    // The table name is joined into the SQL unquoted, so callers pass only plain names.
    return Raport_Test::valoare(Conexiune_Firma, u"SELECT COUNT(*) FROM "_s + tabel).toInt();
}

// One row of the fields record set by column name: its operator fragment,
// value and tick.
struct Setare
{
    // Matched against the FieldName column of the fields record set.
    QString coloana;
    // The operator fragment; "Valoare" inside it is where the value goes, and an empty text is
    // stored as Null.
    QString semn;
    QString valoare;
    bool afiseaza = false;
};

// Applies the settings in list order, each to the row found by its name; a later setting for the
// same column overwrites an earlier one.
bool aplica(db::Recordset& campuri, const QList<Setare>& setari)
{
    for (const Setare& s : setari) {
        campuri.moveFirst();
        // find, setValue and update return a value that is true on failure; eof after the find
        // means that no field has that name. Either way the whole apply fails.
        if (campuri.find(u"FieldName = '"_s + s.coloana + u"'"_s) || campuri.eof())
            return false;
        // An empty operator or value becomes Null, which the generator treats as not set.
        if (campuri.setValue(u"Semn"_s, s.semn.isEmpty() ? db::Variant::null() : db::Variant(s.semn)) ||
            campuri.setValue(u"Valoare"_s,
                             s.valoare.isEmpty() ? db::Variant::null() : db::Variant(s.valoare)) ||
            campuri.setValue(u"Afiseaza"_s, db::Variant(s.afiseaza)) || campuri.update())
            return false;
    }
    return true;
}

QString valoareCamp(db::Recordset& campuri, const QString& coloana)
{
    // Rewinds first, because find searches from the current row onward.
    campuri.moveFirst();
    campuri.find(u"FieldName = '"_s + coloana + u"'"_s);
    // Reads the value back after generation, which may have rewritten it (see the "date" case).
    return campuri.value(u"Valoare"_s).toText();
}

Frm_Cautare_Selectie* deschide()
{
    // A null result means loading failed, and then the form is not shown.
    auto* f = ui::Forms::load<Frm_Cautare_Selectie>(u"Frm_Cautare_Selectie"_s);
    if (f)
        ui::Forms::show(u"Frm_Cautare_Selectie"_s);
    return f;
}

// Chooses a table in the list as the user does.
bool alege(Frm_Cautare_Selectie* f, const QString& tabel)
{
    // rowOfListText gives -1 when the table is not in the list. Setting the index fires the
    // combo's change handling, which refills the fields grid.
    const int rand = f->Cmb_Tabele->rowOfListText(tabel);
    if (rand < 0)
        return false;
    f->Cmb_Tabele->setCurrentIndex(rand);
    return true;
}

int randCamp(Frm_Cautare_Selectie* f, const QString& coloana)
{
    // Column 0 of the fields grid holds the column name. Returns -1 when no row has it.
    for (int r = 0; r < f->GridCampuri->dataRowCount(); ++r)
        if (f->GridCampuri->cellValue(r, 0).toText() == coloana)
            return r;
    return -1;
}

// Types into a cell of the fields grid.
bool scrie(Frm_Cautare_Selectie* f, const QString& coloana, int celula, const QString& text)
{
    // The cells used by these tests are 4 for the operator fragment, 5 for the operator text, 6
    // for the value and 7 for the tick.
    const int r = randCamp(f, coloana);
    if (r < 0)
        return false;
    // The current cell is set first so that editCell acts on row r. editCell returns false when
    // the grid refuses the text.
    f->GridCampuri->setCurrentCell(r, celula);
    return f->GridCampuri->editCell(celula, text);
}

// The window open on the test table, chosen in its list.
struct Pe_Tabel
{
    // Declared first, so it is built before the window and destroyed after it.
    Raport_Test t;
    Frm_Cautare_Selectie* f = nullptr;
    bool ok = false;

    // The && chain stops at the first failing step; f stays null if deschide fails, and ok is
    // false in every failing case.
    Pe_Tabel() { ok = t.ok() && tabelTest() && (f = deschide()) != nullptr && alege(f, u"Test_Tabel"_s); }
};

} // namespace

class TestCautareSelectie : public QObject
{
    Q_OBJECT
private slots:
    void genereaza_data();
    void genereaza();
    void valoareLipsa();
    void dataRefuzata();
    void cuvinteInterzise_data();
    void cuvinteInterzise();
    void scriptGol();
    void rulareaNuSchimbaDatele();
    void scripturiSalvate();
    void fereastra();
    void semnulDinLista();
    void genereazaSiRuleaza();
    void valoareLipsaPastreazaTextul();
    void rulareRefuzata();
    void sesiuneaRamaneNeschimbata_data();
    void sesiuneaRamaneNeschimbata();
    void salvareSiIncarcare();
    void alegereaAltuiTabel();
    void exportExcel();
};

void TestCautareSelectie::genereaza_data()
{
    QTest::addColumn<QList<Setare>>("setari");
    QTest::addColumn<QString>("script");
    // Ticked columns give "SELECT Test_Tabel.[col], ... FROM Test_Tabel ", conditions give "WHERE
    // [col] fragment", joined by AND, with "Valoare" replaced by the value, and the script always
    // ends in a space.
    QTest::newRow("two ticked, one condition")
        << QList<Setare>{{u"A"_s, {}, {}, true},
                         {u"B"_s, {}, {}, true},
                         {u"C"_s, u"= Valoare"_s, u"5"_s, false}}
        << u"SELECT Test_Tabel.[A], Test_Tabel.[B] FROM Test_Tabel WHERE [C] = 5 "_s;
    // No column ticked: the select part is empty, so the text begins with a space before WHERE.
    QTest::newRow("no tick, one condition")
        << QList<Setare>{{u"C"_s, u"= Valoare"_s, u"5"_s, false}} << u" WHERE [C] = 5 "_s;
    QTest::newRow("ticked, no condition")
        << QList<Setare>{{u"D"_s, {}, {}, true}} << u"SELECT Test_Tabel.[D] FROM Test_Tabel "_s;
    // No tick and no condition leave just the single trailing space.
    QTest::newRow("nothing") << QList<Setare>{} << u" "_s;
    // A fragment without "Valoare" needs no value, so a Null value is accepted.
    QTest::newRow("no value wanted") << QList<Setare>{{u"C"_s, u"IS NULL"_s, {}, false}}
                                     << u" WHERE [C] IS NULL "_s;
    QTest::newRow("two conditions") << QList<Setare>{{u"B"_s, u"> Valoare"_s, u"1"_s, false},
                                                     {u"C"_s, u"< Valoare"_s, u"9"_s, true}}
                                    << u"SELECT Test_Tabel.[C] FROM Test_Tabel WHERE [B] > 1 AND [C] < 9 "_s;
    // The value's single quote is doubled inside the quoted literal.
    QTest::newRow("text with a quote") << QList<Setare>{{u"A"_s, u"= 'Valoare'"_s, u"O'Neil"_s, true}}
                                       << u"SELECT Test_Tabel.[A] FROM Test_Tabel WHERE [A] = 'O''Neil' "_s;
    QTest::newRow("like") << QList<Setare>{{u"A"_s, u"LIKE '%Valoare%'"_s, u"b"_s, false}}
                          << u" WHERE [A] LIKE '%b%' "_s;
    // The value 01.02.2026, read as day.month.year, is written between # signs as month-day-year:
    // 02-01-2026.
    QTest::newRow("date") << QList<Setare>{{u"D"_s, u">= #Valoare#"_s, u"01.02.2026"_s, false}}
                          << u" WHERE [D] >= #02-01-2026# "_s;
    // The fragment has no placeholder, so the value "ignorat" never reaches the script.
    QTest::newRow("yes/no") << QList<Setare>{{u"E"_s, u"= True"_s, u"ignorat"_s, false}}
                            << u" WHERE [E] = True "_s;
}

void TestCautareSelectie::genereaza()
{
    QFETCH(QList<Setare>, setari);
    QFETCH(QString, script);
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(tabelTest());
    // One row per column of the table: five for A to E.
    db::Result<db::Recordset> campuri = Campuri_Tabel(Conexiune_Firma, u"Test_Tabel"_s);
    QVERIFY2(campuri, qPrintable(campuri.error().text()));
    QCOMPARE(campuri->recordCount(), 5);
    QVERIFY(aplica(*campuri, setari));
    const Script_Generat g = Genereaza_Script_SQL(*campuri);
    QVERIFY(g.ok);
    QCOMPARE(g.text, script);
    // What generation writes runs, unless it is empty.
    if (!g.text.trimmed().isEmpty() && g.text.startsWith(u"SELECT"_s))
        QVERIFY2(Ruleaza_Script(Conexiune_Firma, g.text), qPrintable(g.text));
    if (QLatin1StringView(QTest::currentDataTag()) == "date"_L1) {
        // The date is written back in its new form, and stays so.
        QCOMPARE(valoareCamp(*campuri, u"D"_s), u"02-01-2026"_s);
        // Generating again from the rewritten 02-01-2026 gives the same script, so the date is not
        // converted a second time.
        QCOMPARE(Genereaza_Script_SQL(*campuri).text, script);
    }
    if (QLatin1StringView(QTest::currentDataTag()) == "text with a quote"_L1) {
        db::Result<db::Recordset> rs = Ruleaza_Script(Conexiune_Firma, g.text);
        // Only the row with the doubled quote matches.
        QCOMPARE(rs->recordCount(), 1);
    }
}

void TestCautareSelectie::valoareLipsa()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(tabelTest());
    db::Result<db::Recordset> campuri = Campuri_Tabel(Conexiune_Firma, u"Test_Tabel"_s);
    // C has an operator that needs a value, and the value is a single space, which counts as
    // missing even though it is not Null. The tick on A alone would otherwise make a script.
    QVERIFY(aplica(*campuri, {{u"A"_s, {}, {}, true}, {u"C"_s, u"= Valoare"_s, u" "_s, false}}));
    const Script_Generat g = Genereaza_Script_SQL(*campuri);
    QVERIFY(!g.ok);
    QCOMPARE(g.fara_valoare, u"C"_s);
    QVERIFY(g.text.isEmpty());
}

// The date written back in its new form is refused by the fields' table: the
// generation stops with that error, instead of going round the refused row
// for ever.
void TestCautareSelectie::dataRefuzata()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    // A fields table of its own, whose CHECK rejects exactly the converted date, so the write-back
    // of the value fails.
    QVERIFY(Raport_Test::executa(Conexiune_Firma,
                                 u"CREATE TABLE Campuri_Test (FieldName TEXT(50), DataType TEXT(1), "
                                 u"TableName TEXT(50), Semn TEXT(50), "
                                 u"Valoare TEXT(50) CHECK (Valoare <> '02-01-2026'), Afiseaza YESNO)"_s));
    QVERIFY(Raport_Test::executa(Conexiune_Firma, u"INSERT INTO Campuri_Test VALUES ('D', 'D', 'Test_Tabel', "
                                                  u"'>= #Valoare#', '01.02.2026', 0)"_s));
    // Opened static and optimistic so the record set can be updated, which is what lets generation
    // try the write-back.
    db::Result<db::Recordset> campuri = Conexiune_Firma.openRecordset(
        u"SELECT * FROM Campuri_Test"_s, db::CursorType::Static, db::LockType::Optimistic);
    QVERIFY2(campuri, qPrintable(campuri.error().text()));
    const Script_Generat g = Genereaza_Script_SQL(*campuri);
    QVERIFY(!g.ok);
    QVERIFY(g.text.isEmpty());
    QVERIFY(g.eroare.isError());
    // The stored value is still the original, so the refused write changed nothing.
    QCOMPARE(Raport_Test::valoare(Conexiune_Firma, u"SELECT Valoare FROM Campuri_Test"_s).toText(),
             u"01.02.2026"_s);
}

void TestCautareSelectie::cuvinteInterzise_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("cuvant");
    // A null QString means that no forbidden word was found.
    QTest::newRow("plain select") << u"SELECT A FROM Test_Tabel WHERE B = 1"_s << QString();
    // OFFSET contains SET: words are matched as substrings, not as whole words.
    QTest::newRow("offset") << u"SELECT A FROM T LIMIT 1 OFFSET 2"_s << u"SET"_s;
    // Setari matches SET: the match ignores case.
    QTest::newRow("a column named Setari") << u"select Setari from T"_s << u"SET"_s;
    QTest::newRow("a name ending in update") << u"SELECT Data_Update FROM T"_s << u"UPDATE"_s;
    QTest::newRow("lower case") << u"drop table t"_s << u"DROP"_s;
    // The reported word is the list entry found inside the text, EXEC, not the word as written.
    QTest::newRow("execute names exec") << u"EXECUTE p"_s << u"EXEC"_s;
    // DELETE comes first in the text, yet UPDATE is reported: the words are tried in the list's
    // own order, and that order puts UPDATE before DELETE.
    QTest::newRow("first of the list") << u"DELETE FROM T; UPDATE T"_s << u"UPDATE"_s;
    QTest::newRow("pragma") << u"PRAGMA query_only=1"_s << u"PRAGMA"_s;
    QTest::newRow("pragma after a comment") << u"/* x */ pragma foreign_keys = 0"_s << u"PRAGMA"_s;
    QTest::newRow("attach") << u"ATTACH 'alt.mdb' AS alt"_s << u"ATTACH"_s;
    QTest::newRow("detach") << u"detach lnk1"_s << u"DETACH"_s;
    QTest::newRow("vacuum") << u"VACUUM"_s << u"VACUUM"_s;
    QTest::newRow("commit") << u"COMMIT"_s << u"COMMIT"_s;
    QTest::newRow("a column named Pragma") << u"SELECT Pragma FROM T"_s << QString();
}

void TestCautareSelectie::cuvinteInterzise()
{
    QFETCH(QString, script);
    QFETCH(QString, cuvant);
    QCOMPARE(Cuvant_Interzis(script), cuvant);
}

void TestCautareSelectie::scriptGol()
{
    ui::testing::Scope seam;
    // A null string and a blank one are both refused as empty.
    for (const QString& gol : {QString(), u" "_s}) {
        // Cleared on each pass, so exactly one message is counted per call.
        ui::testing::clear();
        QVERIFY(!Verifica_Script(gol));
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).text, u"Script SQL  -  Obligatoriu de completat !"_s);
        QCOMPARE(m.at(0).title, std::optional<QString>(u"EROARE"_s));
    }
    ui::testing::clear();
    // t_update holds UPDATE, so the script is refused with a message that names the word.
    QVERIFY(!Verifica_Script(u"select * from t_update"_s));
    QCOMPARE(ui::testing::messages().at(0).text, u"Nu este permis sa rulati comanda :UPDATE"_s);
    QVERIFY(Verifica_Script(u"SELECT 1"_s));
}

// Whatever a script does, the data stays as it was: statements that the
// forbidden words do not name included.
void TestCautareSelectie::rulareaNuSchimbaDatele()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(tabelTest());
    for (const QString& script :
         {u"REPLACE INTO Test_Tabel (A, B) VALUES ('zz', 7)"_s, u"INSERT INTO Test_Tabel (A) VALUES ('q')"_s,
          u"DELETE FROM Test_Tabel"_s}) {
        // The result is ignored on purpose; only the row count afterwards matters.
        Ruleaza_Script(Conexiune_Firma, script);
        QCOMPARE(randuri(u"Test_Tabel"_s), 3);
    }
    // No transaction is left open after the runs.
    QVERIFY(!Conexiune_Firma.inTransaction());
    // B > 1 matches the rows with B = 2 and B = 3.
    db::Result<db::Recordset> rs = Ruleaza_Script(Conexiune_Firma, u"SELECT A FROM Test_Tabel WHERE B > 1"_s);
    QVERIFY(rs);
    QCOMPARE(rs->recordCount(), 2);
}

void TestCautareSelectie::scripturiSalvate()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    // 60 characters, longer than the 50 kept (see the last check).
    const QString lung = QString(60, u'n');
    // Salveaza_Script returns false when the save worked, hence the negation.
    QVERIFY(!Salveaza_Script(Conexiune_Comun, u"Lista lui O'Neil"_s, u"SELECT 'a' FROM T WHERE x = ''"_s));
    QVERIFY(!Salveaza_Script(Conexiune_Comun, lung, u"SELECT 1"_s));
    db::Result<db::Recordset> rs =
        Conexiune_Comun.openRecordset(u"SELECT Script_Name, Script_SQL FROM Scripts ORDER BY Script_ID"_s);
    QVERIFY(rs);
    QCOMPARE(rs->recordCount(), 2);
    // The name as typed; the text with its quotes doubled, which loading undoes.
    QCOMPARE(rs->value(0).toText(), u"Lista lui O'Neil"_s);
    QCOMPARE(rs->value(1).toText(), u"SELECT ''a'' FROM T WHERE x = ''''"_s);
    QCOMPARE(Text_Script_Salvat(rs->value(1).toText()), u"SELECT 'a' FROM T WHERE x = ''"_s);
    rs->moveNext();
    // The 60-character name was stored cut to 50.
    QCOMPARE(rs->value(0).toText(), QString(50, u'n'));
}

void TestCautareSelectie::fereastra()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(tabelTest());
    // One saved script, so that the list holds exactly one entry when the window opens.
    QVERIFY(!Salveaza_Script(Conexiune_Comun, u"Primul"_s, u"SELECT 1"_s));
    Frm_Cautare_Selectie* f = deschide();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), u"Cautare Selectie"_s);
    QVERIFY(f->windowState() & Qt::WindowMaximized);
    QVERIFY(f->Cmb_Tabele->rowOfListText(u"Intrastat"_s) >= 0);
    QVERIFY(f->GridRezultat->isHidden());
    QCOMPARE(f->CmbScriptName->count(), 1);
    QVERIFY(f->Txt_SQL->toPlainText().isEmpty()); // listing the scripts loads none

    QVERIFY(alege(f, u"Test_Tabel"_s));
    QCOMPARE(f->GridCampuri->dataRowCount(), 5);
    const QStringList titluri{u"Nume coloana"_s, u"Semn"_s, u"Valoare Cautata"_s, u"Afiseaza Coloana"_s};
    QStringList vazute;
    // A column counts as seen only when the grid does not hide it and its own visible flag is set;
    // the other columns, such as the fragment in 4, are not shown.
    for (int c = 0; c < f->GridCampuri->columnCount(); ++c)
        if (!f->GridCampuri->isColumnHidden(c) && f->GridCampuri->column(c).visible)
            vazute << f->GridCampuri->column(c).caption;
    QCOMPARE(vazute, titluri);
    QVERIFY(f->GridCampuri->column(0).locked);
    QVERIFY(!f->GridCampuri->allowAddNew());
    QVERIFY(!f->GridCampuri->allowDelete());
    // The tick is a check box; ticking writes the copy, never the database.
    QVERIFY(scrie(f, u"B"_s, 7, u"-1"_s));
    // update commits the grid edit into the window's record set.
    QVERIFY(f->GridCampuri->update());
    // A clone is searched so the grid's own record set keeps its position. find returns false on
    // success.
    db::Recordset campuri = f->Campuri().clone();
    QVERIFY(!campuri.find(u"FieldName = 'B'"_s));
    QVERIFY(campuri.value(u"Afiseaza"_s).toBool());
}

// The operator cell takes only an operator of the column's kind, and a blank
// operator empties the value and the fragment.
void TestCautareSelectie::semnulDinLista()
{
    Pe_Tabel p;
    QVERIFY(p.ok);
    Frm_Cautare_Selectie* f = p.f;
    const int c = randCamp(f, u"C"_s);
    // The shown operator text maps to the fragment that cell 4 stores for a number column.
    QVERIFY(scrie(f, u"C"_s, 5, u"= egal cu"_s));
    QCOMPARE(f->GridCampuri->cellValue(c, 4).toText(), u"= Valoare"_s);
    // Only the operators of a number column are offered.
    grid::GridModel& lista = f->DropDown_Semne->listModel();
    // Eight operators, all of kind N in list column 2.
    QCOMPARE(lista.dataRowCount(), 8);
    for (int r = 0; r < lista.dataRowCount(); ++r)
        QCOMPARE(lista.cell(r, 2).toText(), u"N"_s);
    // Giving C a value means the refusal below is about the operator alone.
    QVERIFY(scrie(f, u"C"_s, 6, u"5"_s));

    // A text that is no operator of the list is refused; the cell keeps its operator.
    QVERIFY(!scrie(f, u"C"_s, 5, u"aproape egal"_s));
    QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Selectati o valoare din lista"_s});
    QCOMPARE(ui::testing::messages().at(0).title, std::optional<QString>(u"Mesaj"_s));
    QCOMPARE(ui::testing::messages().at(0).icon, ui::Icon::Critical);
    // The text in cell 5 is still the earlier operator.
    QCOMPARE(f->GridCampuri->cellValue(c, 5).toText(), u"= egal cu"_s);

    // A text column gets the text operators: the same words, another fragment.
    QVERIFY(scrie(f, u"A"_s, 5, u"= egal cu"_s));
    // For a text column the same words map to a fragment that quotes the value.
    QCOMPARE(f->GridCampuri->cellValue(randCamp(f, u"A"_s), 4).toText(), u"= 'Valoare'"_s);

    // Blank: the value and the fragment go too.
    QVERIFY(scrie(f, u"C"_s, 5, QString()));
    // Both the fragment (4) and the value (6) are now missing.
    QVERIFY(f->GridCampuri->cellValue(c, 4).isMissing());
    QVERIFY(f->GridCampuri->cellValue(c, 6).isMissing());
}

void TestCautareSelectie::genereazaSiRuleaza()
{
    Pe_Tabel p;
    QVERIFY(p.ok);
    Frm_Cautare_Selectie* f = p.f;
    // Ticks A.
    QVERIFY(scrie(f, u"A"_s, 7, u"-1"_s));
    QVERIFY(scrie(f, u"D"_s, 5, u">= incepand cu"_s));
    // An ISO date typed into the value cell is turned into month-day-year for the script.
    QVERIFY(scrie(f, u"D"_s, 6, u"2026-02-15"_s));
    // Generates the script into Txt_SQL.
    f->CmdAfiseaza->click();
    QCOMPARE(f->Txt_SQL->toPlainText(),
             u"SELECT Test_Tabel.[A] FROM Test_Tabel WHERE [D] >= #02-15-2026# "_s);
    // The grid shows the date as it was written into the text.
    QCOMPARE(f->GridCampuri->cellValue(randCamp(f, u"D"_s), 6).toText(), u"02-15-2026"_s);
    QVERIFY(Arbore_Test::mesaje().isEmpty());

    // Runs the text now in Txt_SQL and shows the result grid.
    f->CmdRunSQL->click();
    QVERIFY(Arbore_Test::mesaje().isEmpty());
    QVERIFY(!f->GridRezultat->isHidden());
    // D >= 2026-02-15 keeps only the row dated 2026-03-01 ('ab'); the first row is earlier and the
    // third has a NULL D.
    QCOMPARE(f->GridRezultat->dataRowCount(), 1);
    QCOMPARE(f->GridRezultat->cellValue(0, 0).toText(), u"ab"_s);
    QCOMPARE(f->Label2->text(), u"Inregistrari: 1"_s);
    // The result grid cannot be edited.
    QVERIFY(!f->GridRezultat->allowUpdate());
}

void TestCautareSelectie::valoareLipsaPastreazaTextul()
{
    Pe_Tabel p;
    QVERIFY(p.ok);
    Frm_Cautare_Selectie* f = p.f;
    // A first run, so there is a visible result that the refused generation must hide.
    f->Txt_SQL->setPlainText(u"SELECT B FROM Test_Tabel"_s);
    f->CmdRunSQL->click();
    QVERIFY(!f->GridRezultat->isHidden());
    // An operator that needs a value, with none given.
    QVERIFY(scrie(f, u"B"_s, 5, u"> mai mare decat"_s));
    f->CmdAfiseaza->click();
    const QList<ui::testing::Call> m = ui::testing::messages();
    QCOMPARE(m.size(), 1);
    // The message breaks its line with \r\n and names the column.
    QCOMPARE(m.at(0).text, u"Pentru coloana: B\r\n NU ESTE SETATA VALOAREA DE CAUTARE"_s);
    QCOMPARE(m.at(0).title, std::optional<QString>(u"Mesaj"_s));
    QCOMPARE(f->Txt_SQL->toPlainText(), u"SELECT B FROM Test_Tabel"_s);
    QVERIFY(f->GridRezultat->isHidden());
}

void TestCautareSelectie::rulareRefuzata()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(tabelTest());
    Frm_Cautare_Selectie* f = deschide();
    // No table chosen: the script is typed and run directly.
    f->Txt_SQL->setPlainText(u"delete from Test_Tabel"_s);
    f->CmdRunSQL->click();
    QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Nu este permis sa rulati comanda :DELETE"_s});
    // Refused before it ran: all three rows remain.
    QCOMPARE(randuri(u"Test_Tabel"_s), 3);
    QVERIFY(f->GridRezultat->isHidden());

    ui::testing::clear();
    f->Txt_SQL->setPlainText(u"SELECT * FROM Nu_Exista"_s);
    f->CmdRunSQL->click();
    const QList<ui::testing::Call> m = ui::testing::messages();
    QCOMPARE(m.size(), 1);
    // The database's error text comes after "Eroare: ".
    QCOMPARE(m.at(0).text, u"Eroare: no such table: Nu_Exista"_s);
    QCOMPARE(m.at(0).title, std::optional<QString>(u"EROARE"_s));
    // A failed run leaves no result record set open.
    QVERIFY(!f->Rezultat().isOpen());
    QVERIFY(f->GridRezultat->isHidden());
}

// A script that would change the company connection itself is refused
// before it runs: the session writes, sees the same databases and keeps its
// checks after it.
void TestCautareSelectie::sesiuneaRamaneNeschimbata_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("cuvant");
    QTest::newRow("query only") << u"PRAGMA query_only=1"_s << u"PRAGMA"_s;
    QTest::newRow("foreign keys off") << u"PRAGMA foreign_keys=OFF"_s << u"PRAGMA"_s;
    QTest::newRow("attach") << u"ATTACH ':memory:' AS alta"_s << u"ATTACH"_s;
    QTest::newRow("detach") << u"DETACH main"_s << u"DETACH"_s;
}

void TestCautareSelectie::sesiuneaRamaneNeschimbata()
{
    QFETCH(QString, script);
    QFETCH(QString, cuvant);
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(tabelTest());
    // Counts the attached databases before the refused script, to compare after it.
    const QString baze = u"SELECT COUNT(*) FROM pragma_database_list"_s;
    const QString inainte = Raport_Test::valoare(Conexiune_Firma, baze).toText();
    const QString cheiStraine = Raport_Test::valoare(Conexiune_Firma, u"PRAGMA foreign_keys"_s).toText();
    Frm_Cautare_Selectie* f = deschide();
    f->Txt_SQL->setPlainText(script);
    f->CmdRunSQL->click();
    QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Nu este permis sa rulati comanda :"_s + cuvant});
    // The insert goes through, so the connection is not left read-only.
    QVERIFY(Raport_Test::executa(Conexiune_Firma, u"INSERT INTO Test_Tabel (A) VALUES ('nou')"_s));
    QCOMPARE(randuri(u"Test_Tabel"_s), 4);
    // The same number of databases, so nothing was attached or detached.
    QCOMPARE(Raport_Test::valoare(Conexiune_Firma, baze).toText(), inainte);
    QCOMPARE(Raport_Test::valoare(Conexiune_Firma, u"PRAGMA foreign_keys"_s).toText(), cheiStraine);
}

// A saved script comes back as it was typed, in the next window; the list of
// the open window stays as it was.
void TestCautareSelectie::salvareSiIncarcare()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Cautare_Selectie* f = deschide();
    const QString text = u"SELECT Tara_COD FROM Firme WHERE Nume_Firma <> 'O''Neil'"_s;
    f->Txt_SQL->setPlainText(text);
    // Cancelled: nothing stored, nothing said.
    f->CmdSaveScript->click();
    QCOMPARE(Raport_Test::valoare(Conexiune_Comun, u"SELECT COUNT(*) FROM Scripts"_s).toInt(), 0);
    // The only call was the input box; no message followed the cancel.
    QCOMPARE(ui::testing::calls().size(), 1);
    QCOMPARE(ui::testing::calls().at(0).kind, ui::DialogKind::Input);
    QCOMPARE(ui::testing::calls().at(0).text, u"Introduceti numele scriptului care se salva"_s);

    // Queues the name that the next input box returns.
    ui::testing::pushInput(u"Firme fara O'Neil"_s);
    f->CmdSaveScript->click();
    QVERIFY(Arbore_Test::mesaje().isEmpty());
    QCOMPARE(Raport_Test::valoare(Conexiune_Comun, u"SELECT Script_Name FROM Scripts"_s).toText(),
             u"Firme fara O'Neil"_s);
    // The open window's list is not refreshed by the save.
    QCOMPARE(f->CmbScriptName->count(), 0);

    // Unloading and opening again lists the saved script.
    QVERIFY(ui::Forms::unload(u"Frm_Cautare_Selectie"_s));
    f = deschide();
    QCOMPARE(f->CmbScriptName->count(), 1);
    // Choosing it loads its text with the quotes as typed, not doubled.
    f->CmbScriptName->setCurrentIndex(0);
    QCOMPARE(f->Txt_SQL->toPlainText(), text);
}

void TestCautareSelectie::alegereaAltuiTabel()
{
    Pe_Tabel p;
    QVERIFY(p.ok);
    Frm_Cautare_Selectie* f = p.f;
    QVERIFY(scrie(f, u"A"_s, 7, u"-1"_s));
    f->Txt_SQL->setPlainText(u"SELECT A FROM Test_Tabel"_s);
    f->CmdRunSQL->click();
    QVERIFY(!f->GridRezultat->isHidden());
    // Choosing another table hides and closes the result, keeps the SQL text and refills the
    // fields grid with that table's columns.
    QVERIFY(alege(f, u"Intrastat"_s));
    QVERIFY(f->GridRezultat->isHidden());
    QVERIFY(!f->Rezultat().isOpen());
    QCOMPARE(f->Txt_SQL->toPlainText(), u"SELECT A FROM Test_Tabel"_s);
    QCOMPARE(randCamp(f, u"A"_s), -1);
    QVERIFY(randCamp(f, u"Cod_NC"_s) >= 0);
    // The ticks of the other table are gone with it.
    QVERIFY(alege(f, u"Test_Tabel"_s));
    QVERIFY(!f->GridCampuri->cellValue(randCamp(f, u"A"_s), 7).toBool());
}

// At most 65535 rows go to Excel; 65536 are refused.
void TestCautareSelectie::exportExcel()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Cautare_Selectie* f = deschide();
    // A recursive query that yields exactly n rows, 1 to n, without needing a table of that size.
    const auto ruleaza = [f](int n) {
        f->Txt_SQL->setPlainText(
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "_s +
            QString::number(n) + u") SELECT i FROM n"_s);
        f->CmdRunSQL->click();
    };
    f->CmdExcel->click(); // nothing run yet: nothing happens
    QVERIFY(Raport_Test::exportate().isEmpty());
    // One row over the limit.
    ruleaza(65536);
    QCOMPARE(f->Rezultat().recordCount(), 65536);
    f->CmdExcel->click();
    QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Prea multe inregistrari, nu se poate exporta"_s});
    // This message has no icon and no title.
    QCOMPARE(ui::testing::messages().at(0).icon, ui::Icon::None);
    QCOMPARE(ui::testing::messages().at(0).title, std::optional<QString>());
    QVERIFY(Raport_Test::exportate().isEmpty());
    // At the limit: exported.
    ruleaza(65535);
    f->CmdExcel->click();
    QCOMPARE(Raport_Test::exportate().size(), 1);
    // Exporting leaves the result open and the grid full.
    QVERIFY(f->Rezultat().isOpen());
    QCOMPARE(f->GridRezultat->dataRowCount(), 65535);
}

QTEST_MAIN(TestCautareSelectie)
#include "tst_cautare_selectie.moc"
