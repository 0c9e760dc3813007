#include "Locale_C.h"
#include "platform/excel/writer.h"
#include "platform/excel/xlsx_read.h"
#include "platform/sys/clock.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdio>

class TestExcelWriter : public QObject
{
    Q_OBJECT
private slots:
    void typedCellsUnderHeader();
    void failedWriteLeavesNothing();
    void replacesAnExistingFileWhole();
    void sameWorkbookUnderEveryLocale();
};

namespace {

excel::RowReader rowsOf(QList<QList<db::Variant>> rows)
{
    auto data = std::make_shared<QList<QList<db::Variant>>>(std::move(rows));
    auto next = std::make_shared<int>(0);
    return [data, next](QList<db::Variant>& row) {
        if (*next >= data->size())
            return false;
        row = data->at((*next)++);
        return true;
    };
}

} // namespace

void TestExcelWriter::typedCellsUnderHeader()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    const auto e = excel::writeWorkbook(
        path, QStringLiteral("Sheet1"),
        {QStringLiteral("Cod"), QStringLiteral("Valoare"), QStringLiteral("Data")},
        rowsOf({{db::Variant(QStringLiteral("0101")), db::Variant(12.5), db::Variant(QDate(2026, 3, 1))},
                {db::Variant::null(), db::Variant(7), db::Variant(QStringLiteral("D'Arc & <x>"))}}));
    QVERIFY2(!e.isError(), qPrintable(e.description));
    const auto s = xlsxtest::readFirstSheet(path);
    QVERIFY(s.ok);
    QCOMPARE(s.at(QStringLiteral("A1")), QStringLiteral("s:Cod"));
    QCOMPARE(s.at(QStringLiteral("B1")), QStringLiteral("s:Valoare"));
    QCOMPARE(s.at(QStringLiteral("C1")), QStringLiteral("s:Data"));
    // The code stays text (a leading zero is kept), numbers are numbers.
    QCOMPARE(s.at(QStringLiteral("A2")), QStringLiteral("s:0101"));
    QCOMPARE(s.at(QStringLiteral("B2")), QStringLiteral("n:12.5"));
    // A date is a date cell: a serial number (1 March 2026 is day 46082).
    QCOMPARE(s.at(QStringLiteral("C2")), QStringLiteral("n:46082"));
    QVERIFY(!s.cells.contains(QStringLiteral("A3"))); // Null: blank
    QCOMPARE(s.at(QStringLiteral("B3")), QStringLiteral("n:7"));
    QCOMPARE(s.at(QStringLiteral("C3")), QStringLiteral("s:D'Arc & <x>"));
    QCOMPARE(s.rows, 3);
    // Nothing but the workbook is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.xlsx")});
}

void TestExcelWriter::failedWriteLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/out.xlsx"));
    const auto e = excel::writeWorkbook(path, QString(), {QStringLiteral("A")}, rowsOf({}));
    QVERIFY(e.isError());
    QVERIFY(e.description.contains(path));
    QVERIFY(!QFile::exists(path));
}

void TestExcelWriter::replacesAnExistingFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    QVERIFY(!excel::writeWorkbook(path, QString(), {QStringLiteral("Nou")}, rowsOf({})).isError());
    const auto s = xlsxtest::readFirstSheet(path);
    QVERIFY(s.ok);
    QCOMPARE(s.at(QStringLiteral("A1")), QStringLiteral("s:Nou"));
    QCOMPARE(s.rows, 1);
}

// libxlsxwriter writes numbers with the C library's printf: on a Romanian
// desktop (the C library's locale ro_RO.UTF-8, as the application object
// sets it) "Cantitate" 10.5 was written <v>10,5</v>, read as 10, and the
// widths and margins width="10,5" left="0,7". Every part is now the same
// byte for byte as under C, and the caller's locale is left as it was.
void TestExcelWriter::sameWorkbookUnderEveryLocale()
{
    QTemporaryDir dir;
    sys::Clock::set(QDateTime(QDate(2026, 3, 31), QTime(10, 30)));
    const auto reset = qScopeGuard([] { sys::Clock::reset(); });
    QString printed;
    const auto written = Sub_Locale([&] {
        const QString path = dir.filePath(QStringLiteral("out.xlsx"));
        const auto e = excel::writeWorkbook(
            path, QStringLiteral("Sheet1"),
            {QStringLiteral("Cantitate"), QStringLiteral("Curs_Schimb"), QStringLiteral("Net"),
             QStringLiteral("Data")},
            rowsOf({{db::Variant(10.5), db::Variant(4.9765), db::Variant(1234567),
                     db::Variant(QDate(2026, 3, 1))},
                    {db::Variant(2.25), db::Variant(-0.5), db::Variant(12.345678901234567),
                     db::Variant(QDateTime(QDate(2026, 3, 2), QTime(8, 15, 30)))}}));
        std::array<char, 16> text{};
        std::snprintf(text.data(), text.size(), "%g", 10.5);
        printed = QString::fromLatin1(text.data());
        return e.isError() ? QMap<QString, QByteArray>() : xlsxtest::readParts(path);
    });
    if (!written)
        return;
    const auto& [underC, underRomanian] = *written;
    // The Romanian locale was really in force, and the writer left it so.
    QCOMPARE(printed, QStringLiteral("10,5"));
    QVERIFY(underC.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    QCOMPARE(xlsxtest::firstDifference(underC, underRomanian), QString());
    QCOMPARE(xlsxtest::commaNumbers(underRomanian), QStringList());

    const auto s = xlsxtest::readFirstSheet(dir.filePath(QStringLiteral("out.xlsx")));
    QVERIFY(s.ok);
    QCOMPARE(s.at(QStringLiteral("A2")), QStringLiteral("n:10.5"));
    QCOMPARE(s.at(QStringLiteral("B2")), QStringLiteral("n:4.9765"));
    QCOMPARE(s.at(QStringLiteral("C2")), QStringLiteral("n:1234567"));
    QCOMPARE(s.at(QStringLiteral("A3")), QStringLiteral("n:2.25"));
    QCOMPARE(s.at(QStringLiteral("B3")), QStringLiteral("n:-0.5"));
    QCOMPARE(s.at(QStringLiteral("C3")), QStringLiteral("n:12.34567890123457"));
    QCOMPARE(s.at(QStringLiteral("D3")), QStringLiteral("n:46083.34409722222"));
}

QTEST_GUILESS_MAIN(TestExcelWriter)
#include "tst_writer.moc"
