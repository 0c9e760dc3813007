// The grid's core half: the formatter, twips and colours, the layout file and
// the model, without a screen.
#include "platform/db/db.h"
#include "platform/grid/format.h"
#include "platform/grid/layout.h"
#include "platform/grid/model.h"
#include "platform/grid/units.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using db::Variant;

// A value as a test-table column.
struct Val
{
    // Qt's metatype system needs a default-constructible, copyable type before it can be a QTest
    // column, so Val wraps a Variant rather than using it directly.
    Val() = default;
    // Not explicit on purpose: the data rows write Variant(...) where a Val is expected, as in the
    // QList<Val>{Variant(5.0), ...} brace lists.
    Val(const Variant& x) : v(x) {}
    Variant v;
};
// These two registrations let QTest::addColumn<Val> and addColumn<QList<Val>> create the columns
// and let QFETCH read them back.
Q_DECLARE_METATYPE(Val)
Q_DECLARE_METATYPE(QList<Val>)

class TestGridCore : public QObject
{
    Q_OBJECT
private slots:
    // Each _data slot fills the table that QTest then runs its namesake over, once per newRow,
    // with QFETCH reading that row's columns by name.
    void formatsInTheLocale_data();
    void formatsInTheLocale();
    void readsTypedText_data();
    void readsTypedText();
    void readsColumnKeptWhole_data();
    void readsColumnKeptWhole();
    void widestTextOfEachField_data();
    void widestTextOfEachField();
    void twipsAndColours();
    void layoutFileKeepsNamedLayouts();
    void layoutFileDamagedOrMissing();
    void modelPassesTheTester();
    void modelHoldsTheRowUnderEdit();
    void modelReportsARefusedWrite();
};

// Each row gives a locale, a value, a display format and the exact text formatValue must return;
// an empty expected text means nothing is shown.
void TestGridCore::formatsInTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Val>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    // One value across several formats: 1234567.891 gives 1.234.567,89 at two decimals, 1.234.568
    // whole because .891 rounds up, and 1.234.567,8910 at four, padded with a zero.
    const Variant big(1234567.891);
    QTest::newRow("ro 2 decimals") << QStringLiteral("ro_RO") << Val(big) << QStringLiteral("##,##0.00")
                                   << QStringLiteral("1.234.567,89");
    QTest::newRow("ro whole") << QStringLiteral("ro_RO") << Val(big) << QStringLiteral("##,##0")
                              << QStringLiteral("1.234.568");
    QTest::newRow("ro 4 decimals") << QStringLiteral("ro_RO") << Val(big) << QStringLiteral("##,##0.0000")
                                   << QStringLiteral("1.234.567,8910");
    QTest::newRow("en 2 decimals") << QStringLiteral("en_US") << Val(big) << QStringLiteral("##,##0.00")
                                   << QStringLiteral("1,234,567.89");
    QTest::newRow("integer") << QStringLiteral("ro_RO") << Val(Variant(1500)) << QStringLiteral("##,##0.00")
                             << QStringLiteral("1.500,00");
    QTest::newRow("negative") << QStringLiteral("en_US") << Val(Variant(-2.5)) << QStringLiteral("##,##0.00")
                              << QStringLiteral("-2.50");
    QTest::newRow("number text") << QStringLiteral("en_US") << Val(Variant(QStringLiteral("12.5")))
                                 << QStringLiteral("##,##0.00") << QStringLiteral("12.50");
    QTest::newRow("other text") << QStringLiteral("ro_RO") << Val(Variant(QStringLiteral("abc")))
                                << QStringLiteral("##,##0.00") << QStringLiteral("abc");
    QTest::newRow("null") << QStringLiteral("ro_RO") << Val(Variant::null()) << QStringLiteral("##,##0.00")
                          << QString();
    // With an empty format the value keeps its own digits in the locale's decimal mark: 0.5 shows
    // as 0,5, 84713000.0 shows without decimals or grouping, and a code text keeps its leading
    // zero.
    QTest::newRow("no format double")
        << QStringLiteral("ro_RO") << Val(Variant(0.5)) << QStringLiteral("") << QStringLiteral("0,5");
    QTest::newRow("no format whole") << QStringLiteral("ro_RO") << Val(Variant(84713000.0))
                                     << QStringLiteral("") << QStringLiteral("84713000");
    QTest::newRow("code text") << QStringLiteral("ro_RO") << Val(Variant(QStringLiteral("01012100")))
                               << QStringLiteral("") << QStringLiteral("01012100");
    // Rounded at the shown decimals as the amounts are stored: half to even.
    QTest::newRow("whole lei, half to even") << QStringLiteral("ro_RO") << Val(Variant(1382175472.5))
                                             << QStringLiteral("##,##0") << QStringLiteral("1.382.175.472");
    // Half to even in both directions: ...472.5 stays 472 because 2 is even, ...473.5 goes up to
    // 474, and -2.5 gives -2.
    QTest::newRow("whole lei, half to even up") << QStringLiteral("ro_RO") << Val(Variant(1382175473.5))
                                                << QStringLiteral("##,##0") << QStringLiteral("1.382.175.474");
    QTest::newRow("whole lei, negative half") << QStringLiteral("en_US") << Val(Variant(-2.5))
                                              << QStringLiteral("##,##0") << QStringLiteral("-2");
    // Only an exact half goes to even; .500003 lies past it, so 1244096322.500003 rounds up to
    // ...323.
    QTest::newRow("whole lei, millionths past a half")
        << QStringLiteral("ro_RO") << Val(Variant(1244096322.500003)) << QStringLiteral("##,##0")
        << QStringLiteral("1.244.096.323");
    // As a binary double 2.675 lies just below 2.675, yet 2,68 is expected, so rounding follows
    // the decimal as typed; 0.125 is an exact half and goes to the even 0,12.
    QTest::newRow("2 decimals, half typed") << QStringLiteral("ro_RO") << Val(Variant(2.675))
                                            << QStringLiteral("##,##0.00") << QStringLiteral("2,68");
    QTest::newRow("2 decimals, half to even") << QStringLiteral("ro_RO") << Val(Variant(0.125))
                                              << QStringLiteral("##,##0.00") << QStringLiteral("0,12");
}

void TestGridCore::formatsInTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(Val, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    // The format is passed here as its text; readsTypedText passes an already parsed NumberFormat
    // to formatValue instead.
    QCOMPARE(grid::formatValue(value.v, format, QLocale(locale)), shown);
}

// Each row gives typed text, the field's type code, its display format and the value parseEditText
// must return; the codes are the ones threeFields gives its fields.
void TestGridCore::readsTypedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("format"); // the column's display format
    QTest::addColumn<Val>("value");
    const QString whole = QStringLiteral("##,##0");
    const QString decimals = QStringLiteral("##,##0.00");
    // Emptied text reads as null under either type code, while a lone blank is kept as text.
    QTest::newRow("emptied cell") << QStringLiteral("") << 202 << QString() << Val(Variant::null());
    QTest::newRow("emptied number") << QStringLiteral("") << 5 << QString() << Val(Variant::null());
    QTest::newRow("blank kept in text") << QStringLiteral(" ") << 202 << QString()
                                        << Val(Variant(QStringLiteral(" ")));
    QTest::newRow("comma decimal") << QStringLiteral("12,5") << 5 << QString() << Val(Variant(12.5));
    QTest::newRow("point decimal") << QStringLiteral("12.5") << 5 << QString() << Val(Variant(12.5));
    QTest::newRow("whole") << QStringLiteral("7") << 3 << QString() << Val(Variant(7));
    QTest::newRow("not a number stays text")
        << QStringLiteral("abc") << 5 << QString() << Val(Variant(QStringLiteral("abc")));
    QTest::newRow("code stays text") << QStringLiteral("0101") << 202 << QString()
                                     << Val(Variant(QStringLiteral("0101")));
    // The forms the grid shows, and those the import reads.
    QTest::newRow("thousands grouped, as shown") << QStringLiteral("10.000.000") << 5 << whole
                                                 << Val(Variant(10000000.0));
    QTest::newRow("grouped with decimals, as shown") << QStringLiteral("1.234,50") << 5 << decimals
                                                     << Val(Variant(1234.5));
    QTest::newRow("blank groups") << QStringLiteral("7 500,00") << 5 << decimals << Val(Variant(7500.0));
    QTest::newRow("plain comma") << QStringLiteral("1234,5") << 5 << whole << Val(Variant(1234.5));
    QTest::newRow("plain dot") << QStringLiteral("48.5") << 5 << decimals << Val(Variant(48.5));
    QTest::newRow("negative grouped") << QStringLiteral("-1.382.175.472,5") << 5 << whole
                                      << Val(Variant(-1382175472.5));
    QTest::newRow("whole amount shown grouped") << QStringLiteral("1.234") << 5 << whole
                                                << Val(Variant(1234.0));
    QTest::newRow("lone dot where decimals show") << QStringLiteral("1.234") << 5 << decimals
                                                  << Val(Variant(1.234));
    QTest::newRow("grouped into a whole field") << QStringLiteral("1.234") << 3 << whole << Val(Variant(1234));
    // Text in no number form, a second comma or an exponent, is returned unchanged as text, not as
    // a failure.
    QTest::newRow("no form of a number") << QStringLiteral("12,3,4") << 5 << decimals
                                         << Val(Variant(QStringLiteral("12,3,4")));
    QTest::newRow("exponent") << QStringLiteral("1e5") << 5 << decimals << Val(Variant(QStringLiteral("1e5")));
}

void TestGridCore::readsTypedText()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, format);
    QFETCH(Val, value);
    const QLocale ro(QStringLiteral("ro_RO"));
    const grid::NumberFormat shown = grid::NumberFormat::parse(format);
    // Romanian, so the comma is the decimal mark and the dot the group mark.
    QCOMPARE(grid::parseEditText(text, type, ro, shown), value.v);
    // What a number cell shows reads back as the same value.
    if (value.v.kind() == Variant::Kind::Double && shown.valid)
        QCOMPARE(grid::parseEditText(grid::formatValue(value.v, shown, ro), type, ro, shown).toDouble(),
                 db::roundHalfEven(value.v.toDouble(), shown.decimals));
}

// A column the window keeps whole reads a lone group mark before three
// digits as thousands whatever decimals it shows, as a column shown whole
// does; zeros before the mark are no group, and a column kept as typed keeps
// the mark as its decimal one.
void TestGridCore::readsColumnKeptWhole_data()
{
    // Each row gives text, a format, whether the column is kept whole, and the double expected.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("keptWhole");
    QTest::addColumn<double>("value");
    const QString whole = QStringLiteral("##,##0");
    const QString decimals = QStringLiteral("##,##0.00");
    // Kept whole, "1.234" reads as 1234 even under a two-decimal format, and several dot groups
    // read as thousands too.
    QTest::newRow("kept whole, decimals shown") << QStringLiteral("1.234") << decimals << true << 1234.0;
    QTest::newRow("kept whole, two groups") << QStringLiteral("12.345.678") << decimals << true << 12345678.0;
    QTest::newRow("kept whole, as shown") << QStringLiteral("1.234,00") << decimals << true << 1234.0;
    // The comma stays the decimal mark in a kept-whole column, so "1,234" is 1.234; a dot before
    // one digit, as in 48.5, is decimal.
    QTest::newRow("kept whole, decimal comma") << QStringLiteral("1,234") << decimals << true << 1.234;
    QTest::newRow("kept whole, a dot before one digit") << QStringLiteral("48.5") << decimals << true << 48.5;
    // Zeros before the dot make it no group mark, so 0.500 and 000.001 stay fractions whether the
    // column is kept whole or shown whole.
    QTest::newRow("kept whole, zero before the dot") << QStringLiteral("0.500") << decimals << true << 0.5;
    QTest::newRow("shown whole, zero before the dot") << QStringLiteral("0.500") << whole << false << 0.5;
    QTest::newRow("shown whole, zeros before the dot") << QStringLiteral("000.001") << whole << false << 0.001;
    // Not kept whole and shown with decimals, the lone dot is decimal and 1.234 stays 1.234.
    QTest::newRow("kept as typed") << QStringLiteral("1.234") << decimals << false << 1.234;
}

void TestGridCore::readsColumnKeptWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(bool, keptWhole);
    QFETCH(double, value);
    const QLocale ro(QStringLiteral("ro_RO"));
    // The fifth argument is the kept-whole flag; the type code stays 5 so each row reads as the
    // same number field.
    QCOMPARE(grid::parseEditText(text, 5, ro, grid::NumberFormat::parse(format), keptWhole), Variant(value));
}

// The widest text of a field over the rows, as its cells show it: of its
// smallest and its largest number, the longer; nothing for what is no number,
// nor for a field without a display format. A row written after widens it
// where its own text is longer, without the other rows read again.
void TestGridCore::widestTextOfEachField_data()
{
    // Each row gives a locale, a format, the field's rows, the widest text expected, one row
    // written afterwards, and the text expected after widening by it.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<Val>>("values");
    QTest::addColumn<QString>("widest");
    QTest::addColumn<Val>("written"); // the value of a row written after
    QTest::addColumn<QString>("widened");
    const QString lei = QStringLiteral("##,##0");
    const QString two = QStringLiteral("##,##0.00");
    const QString en = QStringLiteral("en_US");
    const Val none(Variant::null());
    // The largest value wins: 2999999999.51 rounds to 3,000,000,000, and the row of 12 written
    // later is shorter, so nothing widens.
    QTest::newRow("lei in the billions")
        << en << lei << QList<Val>{Variant(987654321.49), Variant(2999999999.51), Variant(10000000.5)}
        << QStringLiteral("3,000,000,000") << Val(Variant(12.0)) << QStringLiteral("3,000,000,000");
    // The written -1e12 has the same digits as 1e12 plus a minus sign, so it widens the text.
    QTest::newRow("lei from 10^12") << en << lei
                                    << QList<Val>{Variant(5.0), Variant(1e12), Variant(999999999999.0)}
                                    << QStringLiteral("1,000,000,000,000") << Val(Variant(-1e12))
                                    << QStringLiteral("-1,000,000,000,000");
    QTest::newRow("whole numbers") << en << lei << QList<Val>{Variant(7), Variant(std::int64_t(123456789012))}
                                   << QStringLiteral("123,456,789,012") << none
                                   << QStringLiteral("123,456,789,012");
    QTest::newRow("mass in millions")
        << en << two << QList<Val>{Variant(1.25), Variant(8765432.1), Variant(-12.0)}
        << QStringLiteral("8,765,432.10") << Val(Variant(98765432.25)) << QStringLiteral("98,765,432.25");
    // The negative value is longer by its sign, so a positive value with the same digits written
    // later leaves it unchanged.
    QTest::newRow("negative the widest")
        << en << two << QList<Val>{Variant(8765432.1), Variant(-98765432.0)}
        << QStringLiteral("-98,765,432.00") << Val(Variant(98765432.0)) << QStringLiteral("-98,765,432.00");
    // 999999.999 rounds up to 1,000,000.00, a digit and a group wider than its integer part.
    QTest::newRow("rounded up a digit")
        << en << two << QList<Val>{Variant(12.0), Variant(999999.999)} << QStringLiteral("1,000,000.00")
        << none << QStringLiteral("1,000,000.00");
    QTest::newRow("rate at four decimals")
        << en << QStringLiteral("##,##0.0000") << QList<Val>{Variant(4.9765), Variant(12345.67891)}
        << QStringLiteral("12,345.6789") << Val(Variant(4.97)) << QStringLiteral("12,345.6789");
    // A number held as text counts as a number, both when measured and when written later, and is
    // shown with Romanian marks.
    QTest::newRow("Romanian separators")
        << QStringLiteral("ro_RO") << two << QList<Val>{Variant(1234567.891), Variant(0.5)}
        << QStringLiteral("1.234.567,89") << Val(Variant(QStringLiteral("12345678.5")))
        << QStringLiteral("12.345.678,50");
    QTest::newRow("number text") << en << two
                                 << QList<Val>{Variant(QStringLiteral("12345678.5")), Variant(3.0)}
                                 << QStringLiteral("12,345,678.50") << none
                                 << QStringLiteral("12,345,678.50");
    // A text that is no number widens nothing, however long it is.
    QTest::newRow("zero alone") << en << two << QList<Val>{Variant(0.0)} << QStringLiteral("0.00")
                                << Val(Variant(QStringLiteral("a long text"))) << QStringLiteral("0.00");
    // Null and non-number text give no widest text, but a number written later still gives one;
    // the same holds with no rows at all.
    QTest::newRow("blank and other text")
        << en << two << QList<Val>{Variant::null(), Variant(QStringLiteral("abcdefghijklmnop"))} << QString()
        << Val(Variant(2.5)) << QStringLiteral("2.50");
    QTest::newRow("no rows") << en << two << QList<Val>{} << QString() << Val(Variant(-7))
                             << QStringLiteral("-7.00");
    // Without a display format the field is never measured, even when a number is written later.
    QTest::newRow("no display format") << en << QString() << QList<Val>{Variant(123456789.0)} << QString()
                                       << Val(Variant(123456789012.0)) << QString();
}

void TestGridCore::widestTextOfEachField()
{
    QFETCH(QString, locale);
    QFETCH(QString, format);
    QFETCH(QList<Val>, values);
    QFETCH(QString, widest);
    QFETCH(Val, written);
    QFETCH(QString, widened);
    // The field measured between two that are not: a long text without a
    // format, and a number whose format is not given.
    db::Recordset rows = db::Recordset::createInMemory();
    QVERIFY(!rows.appendField(QStringLiteral("Text"), db::Type::VarWChar));
    QVERIFY(!rows.appendField(QStringLiteral("Value"), db::Type::Variant));
    QVERIFY(!rows.appendField(QStringLiteral("Other"), db::Type::Double));
    QVERIFY(!rows.open());
    // Each call returns something false on success, so the || chain stops at the first failure and
    // returns it; QVERIFY(!add(...)) therefore checks that every step went through.
    const auto add = [&](const Variant& v) {
        return rows.addNew() || rows.setValue(0, Variant(QStringLiteral("a long text of no number"))) ||
               rows.setValue(1, v) || rows.setValue(2, Variant(-123456789012.0)) || rows.update();
    };
    for (const Val& v : std::as_const(values))
        QVERIFY(!add(v.v));
    // Only two formats are given, the default one for Text and the parsed one for Value, so Other
    // is never measured and the results have one entry per format.
    const QList<grid::NumberFormat> formats{grid::NumberFormat(), grid::NumberFormat::parse(format)};
    const QStringList texts = grid::widestNumberTexts(rows, formats, QLocale(locale));
    QCOMPARE(texts, (QStringList{QString(), widest}));
    QVERIFY(!add(written.v));
    // Only the row just added, rowCount() - 1, is passed, and the earlier texts are widened from
    // it without the other rows being read again.
    QCOMPARE(grid::widenNumberTexts(texts, rows, rows.rowCount() - 1, formats, QLocale(locale)),
             (QStringList{QString(), widened}));
    // A closed record set has nothing to show, nor to widen by.
    QCOMPARE(grid::widestNumberTexts(db::Recordset(), formats, QLocale(locale)),
             (QStringList{QString(), QString()}));
    QCOMPARE(grid::widenNumberTexts(texts, db::Recordset(), 0, formats, QLocale(locale)), texts);
}

void TestGridCore::twipsAndColours()
{
    // At 96 dpi an inch is 1440 twips and 96 pixels: 15 twips is one pixel, 6500 is 433.33 and
    // gives 433, and at 144 dpi 1440 twips gives 144 pixels.
    QCOMPARE(grid::twipsToPixels(1440), 96);
    QCOMPARE(grid::twipsToPixels(15), 1);
    QCOMPARE(grid::twipsToPixels(6500), 433);
    QCOMPARE(grid::pixelsToTwips(96), 1440);
    QCOMPARE(grid::twipsToPixels(1440, 144.0), 144);
    // The low byte is red and the high byte blue: 0xFF0000 is blue and 0xFFFFC0 is red C0 with
    // green and blue FF; toVbColor packs them back, so (0x12, 0x34, 0x56) gives 0x563412.
    QCOMPARE(grid::fromVbColor(0xFF0000), QColor(0, 0, 255));
    QCOMPARE(grid::fromVbColor(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(grid::fromVbColor(0xFFFFC0), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(grid::toVbColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

void TestGridCore::layoutFileKeepsNamedLayouts()
{
    QTemporaryDir dir;
    // The file lives in a temporary folder that is removed with dir at the end of the test.
    const QString path = dir.filePath(QStringLiteral("Frm_X_Grid.grx"));
    grid::Layout a;
    // Each column is given by field name, a number, its width in twips and a flag, in that order;
    // the later line reads the width back as widthTwips.
    a.columns = {{QStringLiteral("Cod"), 1, 1500, true}, {QStringLiteral("Descriere"), 0, 6500, false}};
    grid::Layout b;
    b.columns = {{QStringLiteral("Cod"), 0, 900, true}};
    QVERIFY(grid::saveLayout(path, QStringLiteral("Intrastat"), a));
    QVERIFY(grid::saveLayout(path, QStringLiteral("Alta"), b));
    // The lookup ignores case: the layout saved as "Intrastat" is found as "intrastat".
    QCOMPARE(grid::loadLayout(path, QStringLiteral("intrastat")), std::optional<grid::Layout>(a));
    QCOMPARE(grid::loadLayout(path, QStringLiteral("Alta")), std::optional<grid::Layout>(b));
    // Saving a name again replaces only that layout.
    a.columns[0].widthTwips = 2000;
    // Saving the same name again rewrites only that entry; the other layout in the file must
    // compare equal as before.
    QVERIFY(grid::saveLayout(path, QStringLiteral("Intrastat"), a));
    QCOMPARE(grid::loadLayout(path, QStringLiteral("Intrastat"))->columns[0].widthTwips, 2000);
    QCOMPARE(grid::loadLayout(path, QStringLiteral("Alta")), std::optional<grid::Layout>(b));
}

void TestGridCore::layoutFileDamagedOrMissing()
{
    QTemporaryDir dir;
    QString error;
    // A missing file gives an empty optional and fills error.
    QVERIFY(!grid::loadLayout(dir.filePath(QStringLiteral("none.grx")), QStringLiteral("X"), &error));
    const QString bad = dir.filePath(QStringLiteral("bad.grx"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // XML cut off inside an attribute, so the file cannot be parsed.
    f.write("<GridLayouts><Layout name=\"X\"><Column field=");
    f.close();
    QVERIFY(!grid::loadLayout(bad, QStringLiteral("X"), &error));
    // The error message names the damaged file.
    QVERIFY(error.contains(bad));
    // A damaged file is replaced by a good one on the next save.
    QVERIFY(grid::saveLayout(bad, QStringLiteral("X"), grid::Layout{{{QStringLiteral("A"), 0, 100, true}}}));
    QVERIFY(grid::loadLayout(bad, QStringLiteral("X")));
    // An unwritable place is reported, not a crash.
    QVERIFY(
        !grid::saveLayout(dir.filePath(QStringLiteral("no/folder/x.grx")), QStringLiteral("X"), {}, &error));
}

namespace {

// A source of three fields, each a name and type code, and five rows: C0 to C4, i * 1.5 and i. It
// is parented to the given object so it is deleted along with it.
grid::MemorySource* threeFields(QObject* parent)
{
    auto* s = new grid::MemorySource(
        {{QStringLiteral("Cod"), 202}, {QStringLiteral("Valoare"), 5}, {QStringLiteral("Nr"), 3}}, parent);
    for (int i = 0; i < 5; ++i)
        s->appendRow({Variant(QStringLiteral("C%1").arg(i)), Variant(i * 1.5), Variant(i)});
    return s;
}

} // namespace

void TestGridCore::modelPassesTheTester()
{
    grid::GridModel model;
    // The tester checks the model's signals and invariants on every change that follows and fails
    // the test through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto* s = threeFields(&model);
    model.setSource(s);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 3);
    // The number format is set on the column itself, then refreshColumns is called to apply it.
    model.column(1).numberFormat = QStringLiteral("##,##0.00");
    model.refreshColumns();
    // Allowing new rows adds one empty line after the five rows, at index 5.
    model.setAllowAddNew(true);
    QCOMPARE(model.rowCount(), 6);
    QVERIFY(model.isNewRowLine(5));
    // A row appended to the source appears in the model: 6 source rows plus the new-row line gives
    // 7.
    s->appendRow({Variant(QStringLiteral("N")), Variant(1.0), Variant(1)});
    QCOMPARE(model.rowCount(), 7);
    // Writing into the new-row line at index 6 and committing it adds a seventh row to the source,
    // and a fresh new-row line brings the model to 8.
    QVERIFY(model.setData(model.index(6, 0), QStringLiteral("NOU")));
    QVERIFY(!model.commitRow().isError());
    QCOMPARE(s->rowCount(), 7);
    QCOMPARE(model.rowCount(), 8);
    // Deleting row 0 brings the model back to 7 rows.
    QVERIFY(!model.deleteRow(0).isError());
    QCOMPARE(model.rowCount(), 7);
    model.setAllowAddNew(false);
    // Replacing the source's fields changes the model's columns to match.
    s->setFields({{QStringLiteral("Alt"), 202}});
    QCOMPARE(model.columnCount(), 1);
    // With no source left the model shows no rows.
    model.setSource(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void TestGridCore::modelHoldsTheRowUnderEdit()
{
    grid::GridModel model;
    auto* s = threeFields(&model);
    model.setSource(s);
    // A pending value is shown by cell() but is written to the source only on commitRow.
    model.setPending(2, 0, Variant(QStringLiteral("NOU")));
    QCOMPARE(model.cell(2, 0), Variant(QStringLiteral("NOU")));
    QCOMPARE(s->value(2, 0), Variant(QStringLiteral("C2"))); // not written yet
    // Another row cannot take values while this one is unsaved.
    model.setPending(3, 0, Variant(QStringLiteral("X")));
    QCOMPARE(model.cell(3, 0), Variant(QStringLiteral("C3")));
    // discardRow drops the pending values, so the cell shows the source again and the row counts
    // as unchanged.
    model.discardRow();
    QCOMPARE(model.cell(2, 0), Variant(QStringLiteral("C2")));
    QVERIFY(!model.rowChanged());
    // Null can be set pending and committed, clearing the source value.
    model.setPending(1, 1, Variant::null());
    QVERIFY(!model.commitRow().isError());
    QVERIFY(s->value(1, 1).isNull());
}

void TestGridCore::modelReportsARefusedWrite()
{
    grid::GridModel model;
    auto* s = threeFields(&model);
    model.setSource(s);
    // While the source is read-only, cells lose the editable flag.
    s->setReadOnly(true);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    s->setReadOnly(false);
    // The value is set while the source is still writable; making it read-only afterwards makes
    // commitRow refuse the write, which comes back as error number 7.
    model.setPending(0, 0, Variant(QStringLiteral("X")));
    s->setReadOnly(true);
    const grid::WriteError e = model.commitRow();
    QCOMPARE(e.number, 7);
    // The values stay unsaved for the user to correct.
    QVERIFY(model.rowChanged());
    QCOMPARE(model.cell(0, 0), Variant(QStringLiteral("X")));
}

// No QApplication and no widgets, only a core application, since these tests need no screen.
QTEST_GUILESS_MAIN(TestGridCore)
#include "tst_grid_core.moc"
