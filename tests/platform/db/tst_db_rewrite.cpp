// The Jet SQL rewrite: each rule on its own text, then the rewritten texts
// run on a small database and give Jet's results; the rounding of every
// connection, by itself, through SQL ROUND and into a currency column, and
// against the exact decimal; amounts read as users write them.

#include "fixture.h"
#include "platform/db/rewrite.h"
#include "platform/sys/clock.h"

#include <random>
#include <tuple>

using namespace Qt::StringLiterals;

// Every slot shares the database built in initTestCase and the clock it sets. rewrite checks
// db::rewriteJet's text alone. results and topGivesAtMostNRows run rewritten statements through
// m_cn. The rounding slots call db::roundHalfEven directly, through ROUND and through a Currency
// field. readsAmountsAsWritten calls db::readAmount with no database at all.
class TestDbRewrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rewrite_data();
    void rewrite();
    void results_data();
    void results();
    void topGivesAtMostNRows();
    void splitKeepsTriggersWhole();
    void roundsHalvesToEvenOnly_data();
    void roundsHalvesToEvenOnly();
    void roundsAsTheExactDecimal_data();
    void roundsAsTheExactDecimal();
    void readsAmountsAsWritten_data();
    void readsAmountsAsWritten();

private:
    // Declared before m_cn, so it is destroyed after it: the connection closes before the
    // temporary folder and the r.mdb inside it are removed.
    QTemporaryDir m_dir;
    // Open from initTestCase to the end of the run. results, topGivesAtMostNRows and
    // roundsHalvesToEvenOnly query it, so a failure to open it shows up in every one of them.
    db::Connection m_cn;
};

void TestDbRewrite::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The data is chosen for the results rows. COLLATE NOCASE lets 'ro' find 'RO'. Cumparare's V
    // is a whole double, for CStr and LEFT. Leasing's V is 1204.5, a half for ROUND, and its D has
    // a time, for DATEPART and Year/Month/Day. Retur's Nulls feed DATEPART of Null. Y holds -1 for
    // true. Tari's Def is Null, for Nz, ISNULL and '+ keeps Null'.
    m_cn = dbtest::makeDatabase(m_dir, u"r.mdb"_s, uR"(
CREATE TABLE Tranzactii (TR1_COD TEXT(1) COLLATE NOCASE, TR2_COD TEXT(1) COLLATE NOCASE,
                         TR_DESC TEXT(100) COLLATE NOCASE, V DOUBLE, D DATETIME, Y YESNO DEFAULT 0);
INSERT INTO Tranzactii VALUES ('1','1','Cumparare',84713000.0,'2026-01-02',-1);
INSERT INTO Tranzactii VALUES ('1','2','Leasing',1204.5,'2026-03-04 10:30:00',0);
INSERT INTO Tranzactii VALUES ('2','1','Retur',NULL,NULL,0);
CREATE TABLE Tari (Cod TEXT(2) COLLATE NOCASE PRIMARY KEY, Def TEXT(10) COLLATE NOCASE);
INSERT INTO Tari VALUES ('RO', NULL);
)"_s);
    QVERIFY(m_cn.isOpen());
    // Date() and Now() read sys::Clock, so fixing it here lets their rows expect one exact moment.
    // cleanupTestCase resets it.
    sys::Clock::set(QDateTime(QDate(2026, 12, 9), QTime(14, 5, 6)));
}

void TestDbRewrite::cleanupTestCase()
{
    sys::Clock::reset();
}

// Each row pairs a Jet statement with the text rewriteJet must give. rewrite compares both after
// simplified(), so only differences in runs of blanks are forgiven; a changed token, quote or
// operator still fails.
void TestDbRewrite::rewrite_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");

    // TOP n moves to a LIMIT n at the end of the statement; the other clauses keep their places.
    QTest::newRow("TOP") << u"SELECT TOP 2 * FROM [Sheet1$]"_s << u"SELECT * FROM [Sheet1$] LIMIT 2"_s;
    QTest::newRow("DISTINCT TOP") << u"SELECT DISTINCT TOP 1 a FROM t ORDER BY a"_s
                                  << u"SELECT DISTINCT a FROM t ORDER BY a LIMIT 1"_s;
    // The LIMIT goes inside the parentheses of the subquery that held the TOP, not at the end of
    // the outer statement.
    QTest::newRow("TOP in a subquery")
        << u"SELECT * FROM (SELECT TOP 3 a FROM t) x"_s << u"SELECT * FROM (SELECT a FROM t LIMIT 3) x"_s;
    // The LIMIT is placed before a closing semicolon, not after it.
    QTest::newRow("TOP before ;") << u"SELECT TOP 1 * FROM t;"_s << u"SELECT * FROM t LIMIT 1;"_s;
    // A blank between the name and its parenthesis still marks a call, while LEFT followed by JOIN
    // is a join and stays as written.
    QTest::newRow("LEFT RIGHT ISNULL")
        << u"SELECT LEFT(a,2), RIGHT (b, 3), ISNULL(c) FROM t LEFT JOIN u ON 1"_s
        << u"SELECT JET_LEFT(a,2), JET_RIGHT (b, 3), JET_ISNULL(c) FROM t LEFT JOIN u ON 1"_s;
    // Text inside quotes and inside brackets is never rewritten, even when it reads like a call.
    QTest::newRow("literals and names untouched")
        << u"SELECT 'LEFT(x) + 1', [ISNULL(x)] FROM t"_s << u"SELECT 'LEFT(x) + 1', [ISNULL(x)] FROM t"_s;
    // A + beside a text literal becomes ||. Here both are beside '.', which is spaced differently
    // on each side to show that blanks don't matter.
    QTest::newRow("+ next to a text joins") << u"SELECT TR1_COD + '.'+ TR2_COD, TR_DESC FROM Tranzactii"_s
                                            << u"SELECT TR1_COD || '.'|| TR2_COD, TR_DESC FROM Tranzactii"_s;
    // With no text operand on either side, + stays an addition.
    QTest::newRow("+ of numbers adds") << u"SELECT a + 1, b+c FROM t"_s << u"SELECT a + 1, b+c FROM t"_s;
    // The result of LEFT counts as text, so the + after the call joins.
    QTest::newRow("+ after a text function joins")
        << u"SELECT LEFT(a,1) + b FROM t"_s << u"SELECT JET_LEFT(a,1) || b FROM t"_s;
    QTest::newRow("&") << u"SELECT a & b FROM t"_s << u"SELECT a || b FROM t"_s;
    // Double-quoted text becomes a single-quoted literal, so the database can't take "RO" for a
    // column name.
    QTest::newRow("double-quoted text") << uR"(SELECT IIF(ISNULL([c]),"RO" ,[c]) FROM t)"_s
                                        << uR"(SELECT IIF(JET_ISNULL([c]),'RO' ,[c]) FROM t)"_s;
    // Inside the double quotes, "" stands for one double quote. In the single-quoted result it is
    // a plain character, while the apostrophe is doubled.
    QTest::newRow("double-quoted text with quotes")
        << uR"(SELECT "it's ""x""" FROM t)"_s << uR"(SELECT 'it''s "x"' FROM t)"_s;
    // #month/day/year# literals, with / or -, become ISO date text that the stored dates compare
    // with.
    QTest::newRow("date mm/dd/yyyy") << u"WHERE d = #12/31/2026#"_s << u"WHERE d = '2026-12-31'"_s;
    QTest::newRow("date mm-dd-yyyy") << u"WHERE d < #12-31-2026#"_s << u"WHERE d < '2026-12-31'"_s;
    QTest::newRow("date with time") << u"WHERE d = #1/2/2026 13:05:00#"_s
                                    << u"WHERE d = '2026-01-02 13:05:00'"_s;
    // The Jet boolean words become -1 and 0, the values the YESNO column stores.
    QTest::newRow("True False Yes No") << u"WHERE a = True AND b = False AND c = Yes AND d = No"_s
                                       << u"WHERE a = -1 AND b = 0 AND c = -1 AND d = 0"_s;
    // A bare interval such as yyyy is quoted, so it reaches JET_DATEPART as text and not as a
    // column name.
    QTest::newRow("DATEPART bare interval")
        << u"SELECT DATEPART(yyyy, x) FROM t"_s << u"SELECT JET_DATEPART('yyyy', x) FROM t"_s;
    QTest::newRow("DATEPART quoted interval")
        << uR"(SELECT DATEPART("m", x) FROM t)"_s << u"SELECT JET_DATEPART('m', x) FROM t"_s;
    // A qualified select item gets an alias of its bare name, so ORDER BY [REP_ID] can find it;
    // the item that already has an alias is left alone.
    QTest::newRow("qualified item named for ORDER BY")
        << u"SELECT Reports.REP_ID, S.X AS Y FROM Reports INNER JOIN S ON Reports.REP_ID = S.REP_ID ORDER BY [REP_ID]"_s
        << u"SELECT Reports.REP_ID AS [REP_ID], S.X AS Y FROM Reports INNER JOIN S ON Reports.REP_ID = S.REP_ID ORDER BY [REP_ID]"_s;
    // A -- comment runs to the end of its line, so the TOP and the double quotes in it are left as
    // they are.
    QTest::newRow("comments untouched")
        << u"SELECT a -- TOP 1 \"x\"\nFROM t"_s << u"SELECT a -- TOP 1 \"x\"\nFROM t"_s;
}

void TestDbRewrite::rewrite()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    // simplified() on both sides makes the comparison ignore runs of blanks, including the newline
    // in the comment row.
    QCOMPARE(db::rewriteJet(jet).simplified(), sqlite.simplified());
}

// dbtest::scalar gives the first value of the first row as text. The rows expect "<null>" for a
// Null, and an empty text for an empty string such as LEFT 0.
void TestDbRewrite::results_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("value");

    QTest::newRow("+ joins texts")
        << u"SELECT TR1_COD + '.'+ TR2_COD FROM Tranzactii WHERE TR_DESC = 'Cumparare'"_s << u"1.1"_s;
    // The cross join pairs each Tranzactii row with the one Tari row, whose Def is Null. A + with
    // Null gives Null, as Jet's + does, not the joined rest.
    QTest::newRow("+ keeps Null") << u"SELECT TR1_COD + '.' + Def FROM Tranzactii, Tari"_s << u"<null>"_s;
    // Matched by the NOCASE collation of Tari.Cod, not by any change to the literal.
    QTest::newRow("'ro' finds 'RO'") << u"SELECT Cod FROM Tari WHERE Cod = 'ro'"_s << u"RO"_s;
    // Tari has a column named Cod, yet "Cod" comes back as text, because the rewrite made it a
    // single-quoted literal.
    QTest::newRow("double-quoted text named as a column stays text")
        << uR"(SELECT IIF(ISNULL(Def),"Cod",Def) FROM Tari WHERE Cod = 'RO')"_s << u"Cod"_s;
    QTest::newRow("ISNULL is -1") << u"SELECT ISNULL(Def) FROM Tari"_s << u"-1"_s;
    QTest::newRow("ISNULL is 0") << u"SELECT ISNULL(Cod) FROM Tari"_s << u"0"_s;
    // ROUND with no decimals rounds halves to even: 1204.5 goes down to 1204, while 1205.5 goes up
    // to 1206.
    QTest::newRow("ROUND half to even down") << u"SELECT ROUND(1204.5)"_s << u"1204"_s;
    QTest::newRow("ROUND half to even up") << u"SELECT ROUND(1205.5)"_s << u"1206"_s;
    QTest::newRow("ROUND negative half") << u"SELECT ROUND(-2.5)"_s << u"-2"_s;
    // 2.345 is taken as a half at two decimals; the even neighbour of 4 is 4 itself, so it gives
    // 2.34.
    QTest::newRow("ROUND decimals") << u"SELECT ROUND(2.345, 2)"_s << u"2.34"_s;
    QTest::newRow("round in lower case") << u"SELECT round(0.125, 2)"_s << u"0.12"_s;
    QTest::newRow("ROUND of a column")
        << u"SELECT ROUND(V) FROM Tranzactii WHERE TR2_COD = '2'"_s << u"1204"_s;
    // A whole double prints without a decimal part: 84713000.0 gives "84713000".
    QTest::newRow("CStr of a whole double")
        << u"SELECT CStr(V) FROM Tranzactii WHERE TR_DESC = 'Cumparare'"_s << u"84713000"_s;
    // The number becomes the text "84713000" before it is cut, so four characters give "8471".
    QTest::newRow("LEFT of a number")
        << u"SELECT LEFT(V, 4) FROM Tranzactii WHERE TR_DESC = 'Cumparare'"_s << u"8471"_s;
    // Characters, not bytes, on either side of the byte count.
    QTest::newRow("LEFT of a text shorter in bytes") << u"SELECT LEFT('ăb', 3)"_s << u"ăb"_s;
    // 'ășț' is three characters in six UTF-8 bytes; a count of 4 lies between the two, so whole
    // characters are kept and nothing is cut.
    QTest::newRow("LEFT of a text longer in bytes") << u"SELECT LEFT('ășț', 4)"_s << u"ășț"_s;
    QTest::newRow("LEFT cuts characters") << u"SELECT LEFT('ășțî', 3)"_s << u"ășț"_s;
    // A count of 0 gives an empty text, not Null, so the expected value is an empty QString.
    QTest::newRow("LEFT 0") << u"SELECT LEFT('ab', 0)"_s << QString();
    QTest::newRow("RIGHT") << u"SELECT RIGHT('abcdef', 2)"_s << u"ef"_s;
    // Only Cumparare's D was stored as a date alone; Leasing's carries a time, so the literal
    // matches one row.
    QTest::newRow("date literal") << u"SELECT COUNT(*) FROM Tranzactii WHERE D = #01/02/2026#"_s << u"1"_s;
    QTest::newRow("True") << u"SELECT COUNT(*) FROM Tranzactii WHERE Y = True"_s << u"1"_s;
    QTest::newRow("DATEPART yyyy") << u"SELECT DATEPART(yyyy, D) FROM Tranzactii WHERE TR2_COD = '2'"_s
                                   << u"2026"_s;
    QTest::newRow("DATEPART m") << uR"(SELECT DATEPART("m", D) FROM Tranzactii WHERE TR2_COD = '2')"_s
                                << u"3"_s;
    QTest::newRow("DATEPART mm") << u"SELECT DATEPART(mm, D) FROM Tranzactii WHERE TR2_COD = '2'"_s << u"3"_s;
    // The Retur row has a Null D, and DATEPART passes the Null through.
    QTest::newRow("DATEPART of Null")
        << u"SELECT DATEPART(yyyy, D) FROM Tranzactii WHERE TR1_COD = '2'"_s << u"<null>"_s;
    QTest::newRow("Year Month Day") << u"SELECT Year(D) * 10000 + Month(D) * 100 + Day(D) FROM Tranzactii "
                                       u"WHERE TR2_COD = '2'"_s
                                    << u"20260304"_s;
    // The expected value is the moment fixed in initTestCase; Date() drops the time, Now() keeps
    // it.
    QTest::newRow("Date() reads the clock") << u"SELECT Date()"_s << u"2026-12-09"_s;
    QTest::newRow("Now() reads the clock") << u"SELECT Now()"_s << u"2026-12-09 14:05:06"_s;
    QTest::newRow("Nz") << u"SELECT Nz(Def, 'x') FROM Tari"_s << u"x"_s;
    QTest::newRow("IIf") << u"SELECT IIf(1 = 2, 'a', 'b')"_s << u"b"_s;
    QTest::newRow("Len") << u"SELECT Len('abc')"_s << u"3"_s;
    QTest::newRow("Mid") << u"SELECT Mid('abcdef', 2, 3)"_s << u"bcd"_s;
    QTest::newRow("Mid to the end") << u"SELECT Mid('abcdef', 4)"_s << u"def"_s;
    // The search ignores case and counts from 1: 'b' first matches the 'b' at position 3, before
    // the 'B' at 4.
    QTest::newRow("InStr ignores case") << u"SELECT InStr('aXbB', 'b')"_s << u"3"_s;
    QTest::newRow("InStr from a start") << u"SELECT InStr(4, 'abcabc', 'a')"_s << u"4"_s;
    QTest::newRow("Trim") << u"SELECT '[' + Trim('  a ') + ']'"_s << u"[a]"_s;
    QTest::newRow("UCase of diacritics") << u"SELECT UCase('ăîșț')"_s << u"ĂÎȘȚ"_s;
    QTest::newRow("LCase") << u"SELECT LCase('AbC')"_s << u"abc"_s;
    QTest::newRow("Val") << u"SELECT Val(' 12.5abc')"_s << u"12.5"_s;
    QTest::newRow("Val of no number") << u"SELECT Val('abc')"_s << u"0"_s;
    // CLng rounds halves to even like ROUND, so 2.5 gives 2.
    QTest::newRow("CLng rounds half to even") << u"SELECT CLng(2.5)"_s << u"2"_s;
    QTest::newRow("CDbl") << u"SELECT CDbl('1.25')"_s << u"1.25"_s;
    // Int floors and Fix truncates toward zero, so they part on negatives: -2.5 gives -3 and -2.
    QTest::newRow("Int") << u"SELECT Int(-2.5)"_s << u"-3"_s;
    QTest::newRow("Fix") << u"SELECT Fix(-2.5)"_s << u"-2"_s;
    QTest::newRow("Abs") << u"SELECT Abs(-3)"_s << u"3"_s;
    QTest::newRow("Space") << u"SELECT '[' + Space(2) + ']'"_s << u"[  ]"_s;
    QTest::newRow("Replace") << u"SELECT Replace('a.b.c', '.', '')"_s << u"abc"_s;
    QTest::newRow("Format number") << u"SELECT Format(1234.5, '#,##0.00')"_s << u"1,234.50"_s;
    QTest::newRow("Format zeros") << u"SELECT Format(7, '00')"_s << u"07"_s;
    // .49 is below the half, so the format rounds down even at nine whole digits.
    QTest::newRow("Format of an amount near a half")
        << u"SELECT Format(987654321.49, '#,##0')"_s << u"987,654,321"_s;
    // The double nearest 2.675 lies just below it, yet Format reads the value as the decimal typed
    // and gives 2.68.
    QTest::newRow("Format of a half binary holds below it") << u"SELECT Format(2.675, '0.00')"_s << u"2.68"_s;
    QTest::newRow("Format date") << u"SELECT Format(#03/04/2026#, 'dd.mm.yyyy')"_s << u"04.03.2026"_s;
}

void TestDbRewrite::results()
{
    QFETCH(QString, sql);
    QFETCH(QString, value);
    QCOMPARE(dbtest::scalar(m_cn, sql), value);
}

// The table holds three rows, so getting two shows that TOP limits the set and isn't ignored.
void TestDbRewrite::topGivesAtMostNRows()
{
    auto rs = m_cn.openRecordset(u"SELECT TOP 2 * FROM Tranzactii ORDER BY TR1_COD, TR2_COD"_s);
    QVERIFY2(rs, qPrintable(rs.error().text()));
    QCOMPARE(rs->recordCount(), 2);
}

// The ';' inside the quotes doesn't split. The trigger keeps the semicolons after its UPDATE and
// its DELETE until its own END. The comment line stays with the statement that follows it.
void TestDbRewrite::splitKeepsTriggersWhole()
{
    const QStringList parts =
        db::splitStatements(u"DELETE FROM a WHERE x = ';'; CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE a "
                            u"SET y = CASE WHEN 1 THEN 2 "
                            u"END; DELETE FROM b; END;\n-- done\n INSERT INTO a VALUES (?1)"_s);
    // Three pieces: the first DELETE, the whole trigger, and the comment with the INSERT.
    QCOMPARE(parts.size(), 3);
    QVERIFY(parts[1].startsWith(u"CREATE TRIGGER"_s));
    // The piece ends at END, so the separating semicolon is not part of it.
    QVERIFY(parts[1].endsWith(u"END"_s));
    QCOMPARE(parts[2].trimmed(), u"-- done\n INSERT INTO a VALUES (?1)"_s);
}

// Only a value on a half goes to the even neighbour, at every magnitude of
// the amounts: a value near a half (987,654,321.49) rounds to the nearer
// one, and a half that binary cannot hold (2.675, stored just below it) is
// still the half an accountant typed.
void TestDbRewrite::roundsHalvesToEvenOnly_data()
{
    QTest::addColumn<QString>("valoare");
    QTest::addColumn<int>("zecimale");
    QTest::addColumn<QString>("rotunjit");
    const auto caz = [](const char* valoare, int zecimale, const char* rotunjit) {
        QTest::addRow("%s at %d", valoare, zecimale)
            << QString::fromLatin1(valoare) << zecimale << QString::fromLatin1(rotunjit);
    };
    // Whole lei and kilograms, from 10 million to 3 billion and beyond.
    caz("987654321.49", 0, "987654321");
    caz("987654321.51", 0, "987654322");
    caz("-987654321.49", 0, "-987654321");
    caz("123456789.5", 0, "123456790");
    // 2500000000.5 is an exact half, and the even neighbour of ...0 is ...0, so it stays.
    caz("2500000000.5", 0, "2500000000");
    caz("2999999999.49", 0, "2999999999");
    caz("2999999999.51", 0, "3000000000");
    caz("10000000.49", 0, "10000000");
    caz("10000000.5", 0, "10000000");
    caz("10000001.5", 0, "10000002");
    caz("123456789012.45", 0, "123456789012");
    // 99999999999999.5 is still held exactly by a double, and the even neighbour is 1e14.
    caz("99999999999999.5", 0, "100000000000000");
    caz("1105.5", 0, "1106");
    caz("1104.5", 0, "1104");
    caz("0.5", 0, "0");
    caz("1.5", 0, "2");
    caz("-2.5", 0, "-2");
    // Just below and just above a half, with no exact half, go to the nearer neighbour.
    caz("0.49999999999999", 0, "0");
    caz("1234.50000000001", 0, "1235");
    // A few millionths off a half at a billion lei and more, as currency
    // values by their rates and formula cells give them: no half.
    caz("1244096322.500003", 0, "1244096323");
    caz("1298829805.499999", 0, "1298829805");
    caz("1000000000.500002", 0, "1000000001");
    caz("1000000001.499998", 0, "1000000001");
    caz("2999999998.500002", 0, "2999999999");
    caz("2999999999.499998", 0, "2999999999");
    // An exact half at a billion lei, next to the near-halves above: it alone goes to the even
    // neighbour.
    caz("1382175472.5", 0, "1382175472");
    // Two decimals: halves that binary holds just below or above them.
    caz("2.675", 2, "2.68");
    caz("1234567890.125", 2, "1234567890.12");
    caz("1234567890.125003", 2, "1234567890.13");
    // 1.005 is taken as a half at two decimals; the even neighbour of 0 is 0, so 1.00, printed as
    // 1.
    caz("1.005", 2, "1");
    caz("1.015", 2, "1.02");
    caz("2.345", 2, "2.34");
    caz("0.125", 2, "0.12");
    caz("0.135", 2, "0.14");
    caz("9876543.215", 2, "9876543.22");
    // .225 and .215 both end at .22: 2 is even, so one half rounds down and the other up.
    caz("9876543.225", 2, "9876543.22");
    caz("9876543.2149", 2, "9876543.21");
    caz("9876543.2151", 2, "9876543.22");
    caz("987654321.005", 2, "987654321");
    caz("987654321.0049", 2, "987654321");
    caz("987654321.0051", 2, "987654321.01");
    // Four decimals, as the currency values and the rates.
    caz("4.98765", 4, "4.9876");
    caz("4.98775", 4, "4.9878");
    caz("4.97655", 4, "4.9766");
    caz("123456789.12345", 4, "123456789.1234");
    caz("123456789.12355", 4, "123456789.1236");
    caz("123456789.123449", 4, "123456789.1234");
    caz("123456789.123451", 4, "123456789.1235");
    caz("2500000000.00005", 4, "2500000000");
    caz("2500000000.00015", 4, "2500000000.0002");
    caz("0.00005", 4, "0");
    caz("0.00015", 4, "0.0002");
    // Tens and hundreds.
    caz("1250", -2, "1200");
    caz("1350", -2, "1400");
    caz("1249.99", -2, "1200");
}

// The same value is rounded three ways: by db::roundHalfEven, by SQL ROUND with bound parameters,
// and, at four decimals, by checkFieldValue into a Currency field. Each must give the expected
// double to the last bit.
void TestDbRewrite::roundsHalvesToEvenOnly()
{
    QFETCH(QString, valoare);
    QFETCH(int, zecimale);
    QFETCH(QString, rotunjit);
    const double x = valoare.toDouble();
    const double asteptat = rotunjit.toDouble();
    // QCOMPARE compares doubles fuzzily, so both sides are printed to 17 significant digits,
    // enough to tell any two doubles apart.
    const auto exact = [](double d) { return QByteArray::number(d, 'g', 17); };
    QCOMPARE(exact(db::roundHalfEven(x, zecimale)), exact(asteptat));

    // The value is bound, not written into the SQL, so the double reaches ROUND untouched by any
    // conversion to text.
    auto s = db::Statement::prepare(m_cn, u"SELECT ROUND(?1, ?2)"_s);
    QVERIFY2(s, qPrintable(s.error().text()));
    // bind returns an error that is false on success, hence the negation.
    QVERIFY(!s->bind(1, db::Variant(x)));
    QVERIFY(!s->bind(2, db::Variant(std::int64_t(zecimale))));
    // step gives a Result holding true when a row is there; both must hold before column(0) is
    // read.
    const db::Result<bool> rand = s->step();
    QVERIFY(rand && *rand);
    QCOMPARE(exact(s->column(0).toDouble()), exact(asteptat));

    // Only four-decimal rows go through the Currency field, where checkFieldValue must round the
    // way ROUND does.
    if (zecimale == 4) {
        db::Field valuta;
        valuta.name = u"Valoare_Valuta"_s;
        valuta.type = db::Type::Currency;
        const db::Result<db::Variant> v = db::checkFieldValue(valuta, db::Variant(x));
        QVERIFY(v);
        QCOMPARE(exact(v->toDouble()), exact(asteptat));
    }
}

namespace {

// Gives 10 to the n by repeated multiplication; n of 0 or less gives 1. The callers here pass at
// most 15.
std::int64_t zeceLa(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The decimal m / 10^k as text: "-12.345".
QString textZecimal(std::int64_t m, int k)
{
    // The digits of |m| are padded with zeros to k+1, so there is always one digit before the
    // point. For example m=5, k=3 gives "0005" and then "0.005"; m=-12345, k=3 gives "-12.345";
    // k=0 gives no point.
    const QString cifre = QString::number(m < 0 ? -m : m).rightJustified(k + 1, u'0');
    return (m < 0 ? u"-"_s : QString()) + cifre.left(cifre.size() - k) + (k > 0 ? u"."_s + cifre.right(k) : QString());
}

// m / 10^k to `zecimale` decimals, half to even, exactly: the text of the result.
QString rotunjitExact(__int128 m, int k, int zecimale)
{
    // With no more decimals than asked for, nothing is rounded and the text is returned as it
    // stands.
    if (k <= zecimale)
        return textZecimal(std::int64_t(m), k);
    // p is one unit of the last kept decimal, counted in m's units. Working on |m| makes halves of
    // negatives round the same way, and the sign comes back at the end.
    const __int128 p = zeceLa(k - zecimale);
    const bool negativ = m < 0;
    const __int128 a = negativ ? -m : m;
    __int128 q = a / p;
    const __int128 rest = a % p;
    // A remainder over half of p rounds up; exactly half rounds up only when q is odd. For example
    // m=2675, k=3, two decimals: p=10, q=267, rest=5, 2·5=10 and 267 is odd, so q=268, giving
    // "2.68".
    if (2 * rest > p || (2 * rest == p && q % 2 == 1))
        ++q;
    return textZecimal(std::int64_t(negativ ? -q : q), zecimale);
}

} // namespace

// Against the exact decimal, on many values: amounts typed with up to 15
// digits at every size up to 3 billion (and beyond), and currency values by
// rates of 4 decimals, in whole lei: any, on a half, and a few millionths
// off one. Products under two millionths of a leu off a half are left out:
// the error of a double there is no longer smaller than what they differ by.
void TestDbRewrite::roundsAsTheExactDecimal_data()
{
    QTest::addColumn<int>("fel"); // 0 typed, 1 products, 2 products on a half, 3 products near one
    QTest::addColumn<int>("zecimale");
    QTest::newRow("typed, whole lei") << 0 << 0;
    QTest::newRow("typed, 2 decimals") << 0 << 2;
    QTest::newRow("typed, 4 decimals") << 0 << 4;
    QTest::newRow("currency value by rate") << 1 << 0;
    QTest::newRow("currency value by rate, on a half") << 2 << 0;
    QTest::newRow("currency value by rate, millionths off a half") << 3 << 0;
}

void TestDbRewrite::roundsAsTheExactDecimal()
{
    QFETCH(int, fel);
    QFETCH(int, zecimale);
    // The seed depends only on the row, so each row draws the same values on every run and a
    // failure repeats.
    std::mt19937_64 aleator(20260331 + fel * 10 + zecimale);
    // A draw in [de, pana], both ends included.
    const auto intre = [&](std::int64_t de, std::int64_t pana) {
        return de + std::int64_t(aleator() % std::uint64_t(pana - de + 1));
    };
    int verificate = 0;
    // Draws that hit a case skipped by continue are not counted; the check at the end makes sure
    // enough were.
    for (int i = 0; i < 100000; ++i) {
        __int128 exact = 0;
        int k = 0;
        double x = 0;
        if (fel == 0) {
            // Up to 15 digits, of which up to 6 decimals; most at the halves
            // and just beside them.
            k = int(intre(zecimale + 1, 6));
            const std::int64_t unitate = zeceLa(k - zecimale);
            // The magnitude has between k+1 and 15 digits, so there is always a whole part.
            std::int64_t m = intre(1, zeceLa(int(intre(k + 1, 15))) - 1);
            switch (i % 3) {
            case 0:
                // Replaces the digits below the kept ones with exactly a half. For example, with
                // unitate 10, m=12347 becomes 12345, that is 12.345.
                m = m - m % unitate + unitate / 2; // a half
                break;
            case 1:
                m = m - m % unitate + unitate / 2 + (i % 2 ? 1 : -1); // beside one
                break;
            default:
                break;
            }
            // One draw in seven is negative, so halves below zero are checked too.
            if (i % 7 == 0)
                m = -m;
            exact = m;
            // exact keeps the integer at scale k, while x is parsed from its decimal text, as a
            // typed amount would be.
            x = textZecimal(m, k).toDouble();
        } else {
            // A currency value of 4 decimals by a rate of 4 decimals, to 3
            // billion lei; the product in hundred-millionths of a leu.
            const std::int64_t modul = 100000000;
            const std::int64_t curs = intre(5000, 60000);
            // The bound keeps valuta·curs at or under 3e17 hundred-millionths, that is 3e9 lei.
            std::int64_t valuta = intre(1, std::int64_t(3e17 / double(curs)));
            if (fel >= 2) {
                // The value whose product with the rate ends in the fraction
                // aimed at: valuta x curs = tinta modulo 1e8.
                const std::int64_t tinta =
                    modul / 2 + (fel == 2 ? 0 : (i % 2 ? 1 : -1) * intre(200, 600));
                // Extended Euclid: at the end a is gcd(curs, 1e8) and u satisfies curs·u ≡ a
                // modulo 1e8.
                std::int64_t a = curs, b = modul, u = 1, v = 0;
                while (b != 0) {
                    const std::int64_t q = a / b;
                    std::tie(a, b) = std::pair(b, a - q * b);
                    std::tie(u, v) = std::pair(v, u - q * v);
                }
                // curs·valuta ≡ tinta modulo 1e8 has a solution only when the gcd divides tinta;
                // otherwise the draw is skipped.
                if (tinta % a != 0)
                    continue;
                // The solutions repeat every pas = 1e8/gcd.
                const std::int64_t pas = modul / a;
                // The smallest non-negative solution: (tinta/a)·u, with u brought into [0, pas).
                // __int128 holds the product before it is reduced.
                const __int128 prima = (__int128(tinta / a) * ((u % pas + pas) % pas)) % pas;
                // The solution is moved back near the drawn valuta by adding whole multiples of
                // pas, which keeps the product's fraction at tinta.
                valuta = std::int64_t(prima + __int128(pas) * (valuta / pas));
                if (valuta == 0)
                    continue;
            }
            // The exact product in hundred-millionths of a leu, so it is rounded at k=8.
            exact = __int128(valuta) * curs;
            k = 8;
            const __int128 distanta = (exact % modul) - modul / 2;
            if (distanta != 0 && distanta > -200 && distanta < 200)
                continue; // under two millionths of a leu from a half
            // Reaching this point with the wrong fraction would mean the construction above
            // failed, and the row stops.
            if ((fel == 2 && distanta != 0) || (fel == 3 && (distanta == 0 || distanta < -600 || distanta > 600)))
                QFAIL("not the fraction aimed at");
            // The double is computed as the product of the two parsed values, carrying the binary
            // error a real calculation would, while exact stays exact.
            x = textZecimal(valuta, 4).toDouble() * textZecimal(curs, 4).toDouble();
        }
        const QString asteptat = rotunjitExact(exact, k, zecimale);
        const double r = db::roundHalfEven(x, zecimale);
        if (r != asteptat.toDouble())
            QFAIL(qPrintable(u"%1 at %2 decimals gives %3, not %4"_s.arg(QString::number(x, 'g', 17))
                                 .arg(zecimale)
                                 .arg(QString::number(r, 'g', 17), asteptat)));
        ++verificate;
    }
    // More than half the 100,000 draws must have been checked, so a row can't pass by skipping
    // nearly all of them.
    QVERIFY(verificate > 50000);
}

// An amount as users write it; a grid showing whole amounts grouped by a
// mark reads a lone one before three digits as that grouping.
void TestDbRewrite::readsAmountsAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grupIntreg"); // the wholeGroup mark, "" none
    QTest::addColumn<bool>("numar");
    QTest::addColumn<double>("valoare");
    // da adds a row that must read as the number v; nu adds one that must read as nothing. An
    // empty grup means no grouping mark, passed on as a null QChar.
    const auto da = [](const char* nume, const QString& t, double v, const QString& grup = QString()) {
        QTest::newRow(nume) << t << grup << true << v;
    };
    const auto nu = [](const char* nume, const QString& t) {
        QTest::newRow(nume) << t << QString() << false << 0.0;
    };
    da("whole", u"1234"_s, 1234);
    da("lone comma", u"1234,5"_s, 1234.5);
    // With no grouping mark given, a lone comma is decimal even before exactly three digits, so
    // 1,234 is 1.234.
    da("lone comma before three digits", u"1,234"_s, 1.234);
    da("lone dot", u"1.234"_s, 1.234);
    da("dots group, comma decimal", u"1.234,56"_s, 1234.56);
    da("commas group, dot decimal", u"1,234.56"_s, 1234.56);
    da("several dots", u"1.234.567"_s, 1234567);
    da("several commas", u"1,234,567"_s, 1234567);
    da("blank groups", u"1 234,56"_s, 1234.56);
    da("no-break space groups", u"1\u00A0234,56"_s, 1234.56);
    da("narrow no-break space groups", u"12\u202F345\u202F678"_s, 12345678);
    da("apostrophes group", u"1'234'567.5"_s, 1234567.5);
    da("typographic apostrophe", u"1\u2019234,5"_s, 1234.5);
    da("blanks and a dot", u"1 234.5"_s, 1234.5);
    da("negative", u"-0,5"_s, -0.5);
    da("negative grouped", u"-1.234,5"_s, -1234.5);
    da("plus sign", u"+12,5"_s, 12.5);
    da("blanks around", u"  \u00A01 234,5 \t"_s, 1234.5);
    da("leading decimal mark", u",75"_s, 0.75);
    da("trailing decimal mark", u"12,"_s, 12);
    da("zeros first", u"007"_s, 7);
    nu("empty", QString());
    nu("blanks only", u"  "_s);
    nu("sign only", u"-"_s);
    nu("mark only", u","_s);
    nu("commas of one and two digits", u"12,3,4"_s);
    // A group of two digits between marks is no grouping, and the text is refused rather than read
    // some other way.
    nu("group of two", u"1.23.456"_s);
    nu("first group of four", u"1234.567.890"_s);
    // With no grouping mark given, a first group that is only zeros can't begin a grouping, so the
    // text is refused.
    nu("a first group of zeros", u"0.500.000"_s);
    nu("blanks after a zero", u"0 500"_s);
    nu("two decimal commas", u"1.234,5,6"_s);
    nu("dot after the decimal comma", u"1,5.3,2"_s);
    nu("blank in the decimals", u"1,234 5"_s);
    nu("blank and dot both grouping", u"1 234.567.890"_s);
    nu("blank and apostrophe", u"1 234'567"_s);
    nu("two blanks", u"1  234"_s);
    nu("blank after the sign", u"- 5"_s);
    nu("sign after", u"5-"_s);
    nu("exponent", u"1e5"_s);
    nu("currency", u"12 lei"_s);
    nu("letters", u"abc"_s);
    nu("parentheses", u"(5)"_s);
    nu("infinity", u"inf"_s);
    // A 1 followed by 400 zeros is beyond any double, and it is refused rather than read as
    // infinity.
    nu("too large", u"1"_s + QString(400, u'0'));
    // The whole amounts a grid shows grouped, typed back as shown.
    da("dot grouping thousands shown", u"1.234"_s, 1234, u"."_s);
    da("dot grouping, negative", u"-12.345"_s, -12345, u"."_s);
    da("comma grouping thousands shown", u"123,456"_s, 123456, u","_s);
    // The mark given is '.', so a lone comma is still the decimal mark.
    da("dot shown, comma decimal", u"1,234"_s, 1.234, u"."_s);
    da("dot shown, four decimals", u"1.2345"_s, 1.2345, u"."_s);
    // A first group of four digits can't be a thousands group, so the dot is decimal even with '.'
    // given.
    da("dot shown, a first group of four", u"1234.567"_s, 1234.567, u"."_s);
    da("dot shown, one decimal", u"48.5"_s, 48.5, u"."_s);
    da("dot shown, both marks", u"1.234,5"_s, 1234.5, u"."_s);
    // The given mark is a no-break space, so the dot has no grouping meaning and is decimal.
    da("blank shown", u"1.234"_s, 1.234, u"\u00A0"_s);
    // Zeros are no thousands group: half a unit, not five hundred.
    da("dot shown, a zero before three digits", u"0.500"_s, 0.5, u"."_s);
    da("dot shown, zeros before three digits", u"000.001"_s, 0.001, u"."_s);
    da("dot shown, a negative zero group", u"-0.500"_s, -0.5, u"."_s);
}

void TestDbRewrite::readsAmountsAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, grupIntreg);
    QFETCH(bool, numar);
    QFETCH(double, valoare);
    // An empty grupIntreg becomes a null QChar, which tells readAmount that no grouping mark is
    // known.
    const std::optional<double> d = db::readAmount(text, grupIntreg.isEmpty() ? QChar() : grupIntreg.at(0));
    QCOMPARE(d.has_value(), numar);
    // The value is read only when one is expected, since dereferencing an empty optional is
    // undefined.
    if (numar)
        QCOMPARE(*d, valoare);
}

QTEST_GUILESS_MAIN(TestDbRewrite)
#include "tst_db_rewrite.moc"
