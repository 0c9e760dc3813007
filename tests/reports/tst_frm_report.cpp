// The report window on a copy of the seeded program folder: the declaration
// report 10001 of the shipped definition file, the refusals of a missing row,
// file or query, sub-reports, the caption, the header fields, the exports to
// HTML and PDF with their file names and the viewer, Excel, zoom, printing,
// and the window opened from the declaration window's print button.

#include "Deschizator_Test.h"
#include "Raport_Test.h"
#include "common/Pdf_Test.h"
#include "declaration/Frm_INTRASTAT.h"
#include "platform/report/Html_Test.h"
#include "platform/report/preview.h"
#include "platform/sys/clock.h"
#include "platform/ui/imprimanta.h"
#include "reports/Frm_Report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// One definition file with three reports. Principal is sorted by Cod, prints Rep_ID in its header
// and Cod per detail row, and has hidden fields SubA (detail) and SubB (footer) where sub-reports
// can go. Detalii_A and Detalii_B each print one templated field per row, filled from the row's
// Denumire or Cod.
const QString kTest =
    u"<?xml version=\"1.0\"?>\n<Reports>\n"
    u"<Report Name=\"Principal\" PageSize=\"9\" Orientation=\"1\">\n"
    u"<Sort><Column Name=\"Cod\"/></Sort>\n"
    u"<Section Name=\"Header\" Height=\"300\"><Field Name=\"Rep_ID\" Left=\"0\" Top=\"0\" "
    u"Width=\"2000\" Height=\"300\"/></Section>\n"
    u"<Section Name=\"Detail\" Height=\"300\">"
    u"<Field Name=\"Cod\" Source=\"Cod\" Left=\"0\" Top=\"0\" Width=\"2000\" Height=\"300\"/>"
    u"<Field Name=\"SubA\" Left=\"500\" Top=\"0\" Width=\"100\" Height=\"300\" Visible=\"0\"/>"
    u"</Section>\n"
    u"<Section Name=\"Footer\" Height=\"300\"><Field Name=\"SubB\" Left=\"0\" Top=\"0\" "
    u"Width=\"100\" Height=\"300\" Visible=\"0\"/></Section>\n"
    u"</Report>\n"
    u"<Report Name=\"Detalii_A\"><Section Name=\"Detail\" Height=\"250\">"
    u"<Field Template=\"A:{Denumire}\" Left=\"0\" Top=\"0\" Width=\"4000\" Height=\"250\"/>"
    u"</Section></Report>\n"
    u"<Report Name=\"Detalii_B\"><Section Name=\"Detail\" Height=\"250\">"
    u"<Field Template=\"B:{Cod}\" Left=\"0\" Top=\"0\" Width=\"4000\" Height=\"250\"/>"
    u"</Section></Report>\n"
    u"</Reports>\n"_s;

// Three countries, so Principal has three detail rows.
const QString kSqlTari = u"SELECT Tara_COD AS Cod, Tara_DESC AS Denumire FROM Tari "
                         u"WHERE Tara_COD IN ('RO', 'DE', 'FR')"_s;

bool scrie(const QString& cale, const QString& text)
{
    // The parent folders are made first, since the test writes into folders that may not exist
    // yet.
    QDir().mkpath(QFileInfo(cale).absolutePath());
    QFile f(cale);
    // False also when the text is empty, because write must return more than zero bytes.
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}

QString citeste(const QString& cale)
{
    QFile f(cale);
    // An empty string when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A Return_Report row of the common database.
bool randRaport(qint32 numar, const QString& fisier, const QString& nume, bool comun, const QString& sql,
                bool subrapoarte = false, const QString& captiune = u"Test"_s)
{
    // Yes/no flags are written as -1 and 0, and text goes through db::quoted. Page size 9 and
    // orientation 1 are the same in every row.
    return Raport_Test::executa(
        Conexiune_Comun,
        u"INSERT INTO Return_Report (REP_ID, XML_DEF, XML_FILE, REP_NAME, ComunDataBase, SQL_STR, "
        u"Exista_SUB_Reports, PageSize, PageOrientation, ReportCaption) VALUES ("_s +
            QString::number(numar) + u", 1, "_s + db::quoted(fisier) + u", "_s + db::quoted(nume) + u", "_s +
            (comun ? u"-1"_s : u"0"_s) + u", "_s + db::quoted(sql) + u", "_s +
            (subrapoarte ? u"-1"_s : u"0"_s) + u", 9, 1, "_s + db::quoted(captiune) + u")"_s);
}

bool randSub(qint32 numar, int ordine, const QString& nume, const QString& sectiune, const QString& camp,
             const QString& legatura)
{
    // One sub-report row: its order, the report to print, the section and field to print it in,
    // and the link text.
    return Raport_Test::executa(Conexiune_Comun,
                                u"INSERT INTO Return_Report_SUB (REP_ID, SUB_ORDER, REP_NAME, SUB_LOCATIE, "
                                u"SUB_NAME, Link_TEXT) VALUES ("_s +
                                    QString::number(numar) + u", "_s + QString::number(ordine) + u", "_s +
                                    db::quoted(nume) + u", "_s + db::quoted(sectiune) + u", "_s +
                                    db::quoted(camp) + u", "_s + db::quoted(legatura) + u")"_s);
}

Frm_Report* deschide(qint32 numar, const QString& mod = u"0"_s, const QVariantList& parametri = {})
{
    // The window takes its report number, mode and parameters from these globals, so they are set
    // before it is loaded.
    Numar_Raport = numar;
    Mod_Raport = mod;
    Parametri_Raport = parametri;
    auto* f = ui::Forms::load<Frm_Report>(u"Frm_Report"_s);
    if (f)
        ui::Forms::show(u"Frm_Report"_s);
    return f;
}

// By conditieDeclaratie, the first four are type, fiscal code, year and month.
const QVariantList kMartie{u"O"_s, u"RO123"_s, u"2015"_s, u"3"_s, u"N"_s};

QAction* comanda(QWidget* f, const QString& nume)
{
    // Found by object name; the tests trigger the action directly.
    return f->findChild<QAction*>(nume);
}

} // namespace

class TestFrmReport : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void declaratiaTiparita();
    void doarLiniileDeclaratiei_data();
    void doarLiniileDeclaratiei();
    void modAltulNuAtingeBazele();
    void numarFaraRand();
    void fisierDefinitie_data();
    void fisierDefinitie();
    void subrapoarte();
    void subrapoarteOprite();
    void titluCuDocument();
    void antetFirmaImplicita();
    void exporturi_data();
    void exporturi();
    void exportFaraVizualizator();
    void exportNedeschis_data();
    void exportNedeschis();
    void exportEsuatNuIntreaba();
    void numeFisierExport_data();
    void numeFisierExport();
    void formatSecunde_data();
    void formatSecunde();
    void conditieDeclaratie_data();
    void conditieDeclaratie();
    void zoom();
    void excel();
    void descarcare();
    void dinFereastraDeclaratiei();
    void escInchide();
};

void TestFrmReport::cleanup()
{
    // Runs after each test, so a clock or a queued printer set by one test does not reach the
    // next.
    sys::Clock::reset();
    ui::testing::clearPrinters();
}

// The declaration of March 2015, dispatches: the seeded definition with the
// working company in its header, printed through the printer dialog.
void TestFrmReport::declaratiaTiparita()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    QVERIFY(f);
    QVERIFY(Arbore_Test::mesaje().isEmpty());
    QVERIFY(f->windowState() & Qt::WindowMaximized);
    // The fifteen lines of the March 2015 dispatches.
    QCOMPARE(f->Raport.Date.recordCount(), 15);
    f->Raport.Date.moveFirst();
    // The caption, then the first row's document number and date, joined as " : " and " / ".
    QCOMPARE(f->windowTitle(), u"Declaratie Intrastat : "_s +
                                   f->Raport.Date.value(u"Document_Numar"_s).toText() + u" / "_s +
                                   f->Raport.Date.value(u"Document_Data"_s).toText());
    QVERIFY(f->windowTitle().contains(u" : F10"_s));
    // Seconds as Format_Secunde writes them: any digits, a point, at most two decimals.
    QVERIFY2(QRegularExpression(u"^Raport generat in: \\d*\\.\\d{0,2} secunde$"_s)
                 .match(f->Report->navBarText())
                 .hasMatch(),
             qPrintable(f->Report->navBarText()));
    // Opens at page width.
    QCOMPARE(f->Report->zoomMode(), int(report::Preview::PageWidth));
    QCOMPARE(f->Report->navBar(), 3);
    QVERIFY(f->Report->pageCount() >= 1);

    const QString pdf = t.cale(u"tiparit.pdf"_s);
    // The seam answers the printer dialog by printing to this PDF.
    ui::testing::pushPrinter(pdf);
    comanda(f, u"Print"_s)->trigger();
    QCOMPARE(ui::testing::printerDialogs(), 1);
    const int pagini = pdf::pagini(pdf);
    // The printed pages match the preview.
    QCOMPARE(pagini, f->Report->pageCount());
    const QString prima = pdf::text(pdf, 1);
    for (const QString& s :
         {u"FIRMA TEST SRL"_s, u"Adresa: Str. Lunga 1"_s, u"Brasov - 500001"_s, u"Cod TVA: RO123"_s,
          u"Nr.Reg.Com: J08/1/2000"_s, u"Telefon: 0268111222"_s, u"10001"_s, u"ion / birou1"_s,
          u"DECLARATIE INTRASTAT"_s, u"EXPEDIERI"_s, u"Luna 3 / Anul 2015"_s, u"declarant: RO123"_s,
          u"VELMORANT SRL Telefon : 0700000000"_s, u"Pagina 1 din "_s})
        QVERIFY2(prima.simplified().contains(s), qPrintable(s + u"\n"_s + prima));
    const QString ultima = pdf::text(pdf, pagini).simplified();
    QVERIFY2(ultima.contains(u"TOTAL DECLARATIE"_s), qPrintable(ultima));
    QVERIFY(ultima.contains(u"Intocmit: ion"_s));
    QVERIFY(ultima.contains(u"Numar linii: 15"_s));
    // The total of the fiscal values of the fifteen lines.
    const double total =
        Raport_Test::valoare(Conexiune_Firma, u"SELECT SUM(Val_Fiscala) FROM Intrastat WHERE TIP='O' AND "
                                              u"Cod_Fiscal='RO123' AND Anul=2015 AND Luna=3"_s)
            .toDouble();
    // The total is written with the default locale and two decimals.
    QVERIFY2(ultima.contains(QLocale().toString(total, 'f', 2)), qPrintable(ultima));
}

// The report prints the lines of the declaration handed over, and no other
// declaration's, whatever the data query holds.
void TestFrmReport::doarLiniileDeclaratiei_data()
{
    QTest::addColumn<QVariantList>("parametri");
    QTest::addColumn<int>("linii");
    QTest::addColumn<QString>("flux");
    QTest::newRow("dispatches March") << kMartie << 15 << u"EXPEDIERI"_s;
    // Arrivals of the same month: four lines, titled SOSIRI.
    QTest::newRow("arrivals March") << QVariantList{u"I"_s, u"RO123"_s, u"2015"_s, u"3"_s, u"C"_s} << 4
                                    << u"SOSIRI"_s;
    QTest::newRow("January 2016") << QVariantList{u"O"_s, u"RO123"_s, u"2016"_s, u"1"_s, u"N"_s} << 5
                                  << u"EXPEDIERI"_s;
    QTest::newRow("another company") << QVariantList{u"O"_s, u"RO999"_s, u"2015"_s, u"3"_s, u"N"_s} << 2
                                     << u"EXPEDIERI"_s;
    // Empty parameters give the condition WHERE 0 = 1, so no line prints and there is no flow
    // title.
    QTest::newRow("empty window") << QVariantList{QString(), u"RO123"_s, QString(), QString(), u"N"_s} << 0
                                  << QString();
}

void TestFrmReport::doarLiniileDeclaratiei()
{
    QFETCH(QVariantList, parametri);
    QFETCH(int, linii);
    QFETCH(QString, flux);
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Report* f = deschide(10001, u"0"_s, parametri);
    QVERIFY(f);
    QCOMPARE(f->Raport.Date.recordCount(), linii);
    const QString html = t.cale(u"d.htm"_s);
    // renderToFile returns false on success.
    QVERIFY(!f->Raport.SursaReport.renderToFile(html, report::FileFormat::Html));
    const QStringList texte = html::texte(citeste(html));
    if (!flux.isEmpty())
        QVERIFY(texte.contains(flux));
    // The line count is printed among the report's texts.
    QVERIFY(texte.contains(QString::number(linii)));
}

void TestFrmReport::modAltulNuAtingeBazele()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    // Both connections closed: mode "1" must open the window without touching them.
    Conexiune_Comun.close();
    Conexiune_Firma.close();
    Frm_Report* f = deschide(10001, u"1"_s, kMartie);
    QVERIFY(f);
    QVERIFY(Arbore_Test::mesaje().isEmpty());
    QVERIFY(f->windowState() & Qt::WindowMaximized);
    QCOMPARE(f->windowTitle(), u"Tipariri"_s);
    QCOMPARE(f->Report->pageCount(), 0);
    QVERIFY(f->Report->navBarText().isEmpty());
    // Excel has no data to send here, so nothing is exported and nothing is said.
    comanda(f, u"Excel"_s)->trigger();
    QVERIFY(Raport_Test::exportate().isEmpty());
    QVERIFY(Arbore_Test::mesaje().isEmpty());
}

void TestFrmReport::numarFaraRand()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Report* f = deschide(999, u"0"_s, kMartie);
    QVERIFY(f);
    const QList<ui::testing::Call> m = ui::testing::messages();
    QCOMPARE(m.size(), 1);
    // The message ends in a space.
    QCOMPARE(m.at(0).text, u"Eroare la determinare numar Report "_s);
    QCOMPARE(m.at(0).title, std::optional<QString>(u"EROARE TIPARIRE"_s));
    QCOMPARE(m.at(0).icon, ui::Icon::Critical);
    QCOMPARE(f->windowTitle(), u"Tipariri"_s);
    QCOMPARE(f->Report->pageCount(), 0);
    // Unlike a definition that fails to load, this case still shows the time on the bar.
    QVERIFY(f->Report->navBarText().startsWith(u"Raport generat in: "_s));
}

// Where the definition comes from, and what the window says when it cannot
// be loaded: it opens with an empty preview either way.
void TestFrmReport::fisierDefinitie_data()
{
    QTest::addColumn<QString>("fisier");  // XML_FILE; "<root>" stands for the tree's folder
    QTest::addColumn<QString>("scrisLa"); // where the test writes the definition ("" nowhere)
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mesaj"); // "" when the report shows
    QTest::addColumn<QString>("titlu");
    QTest::newRow("name in ReportDefinition") << u"Test.xml"_s << u"System/ReportDefinition/Test.xml"_s
                                              << u"Principal"_s << kSqlTari << QString() << QString();
    QTest::newRow("full path") << u"<root>/Alte/Test.xml"_s << u"Alte/Test.xml"_s << u"Principal"_s
                               << kSqlTari << QString() << QString();
    // Only a name is given and it is found nowhere; the message names the ReportDefinition path.
    QTest::newRow("missing in both places")
        << u"Lipsa.xml"_s << QString() << u"Principal"_s << kSqlTari
        << u"NU EXISTA FISIERUL : <root>/System/ReportDefinition/Lipsa.xml"_s << u"EROARE MAJORA"_s;
    QTest::newRow("no such report in the file")
        << u"Test.xml"_s << u"System/ReportDefinition/Test.xml"_s << u"Absent"_s << kSqlTari
        << u"EROARE : The report \"Absent\" is not in <root>/System/ReportDefinition/Test.xml"_s
        << u"EROARE TIPARIRE"_s;
    // The database's own text follows "EROARE : ", so only the prefix is compared.
    QTest::newRow("query that fails")
        << u"Test.xml"_s << u"System/ReportDefinition/Test.xml"_s << u"Principal"_s
        << u"SELECT * FROM Nu_Exista"_s << u"EROARE : "_s << u"EROARE TIPARIRE"_s;
}

void TestFrmReport::fisierDefinitie()
{
    QFETCH(QString, fisier);
    QFETCH(QString, scrisLa);
    QFETCH(QString, nume);
    QFETCH(QString, sql);
    QFETCH(QString, mesaj);
    QFETCH(QString, titlu);
    Raport_Test t;
    VERIFICA_RAPORT(t);
    const QString radacina = t.arbore().radacina();
    if (!scrisLa.isEmpty())
        QVERIFY(scrie(t.cale(scrisLa), kTest));
    // replace changes the fetched copy in place, so the row gets the real folder.
    QVERIFY(randRaport(20001, fisier.replace(u"<root>"_s, radacina), nume, true, sql));
    Frm_Report* f = deschide(20001);
    QVERIFY(f);
    const QList<ui::testing::Call> m = ui::testing::messages();
    if (mesaj.isEmpty()) {
        QVERIFY(m.isEmpty());
        QCOMPARE(f->Raport.SursaReport.name(), u"Principal"_s);
        QCOMPARE(f->Report->pageCount(), 1);
        QCOMPARE(f->windowTitle(), u"Test"_s); // the query has no document columns
        return;
    }
    QCOMPARE(m.size(), 1);
    // The message is checked by prefix, after the same <root> substitution.
    QVERIFY2(m.at(0).text.startsWith(mesaj.replace(u"<root>"_s, radacina)), qPrintable(m.at(0).text));
    QCOMPARE(m.at(0).title, std::optional<QString>(titlu));
    QCOMPARE(m.at(0).icon, ui::Icon::Critical);
    QCOMPARE(f->Report->pageCount(), 0);
    // Unlike a missing report number, a failed load leaves the bar empty.
    QVERIFY(f->Report->navBarText().isEmpty());
}

// Two sub-report rows: members 0 and 1 print, in the rows' order, under the
// fields they name; member 2 stays unused.
void TestFrmReport::subrapoarte()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(scrie(t.cale(u"System/ReportDefinition/Test.xml"_s), kTest));
    QVERIFY(randRaport(20001, u"Test.xml"_s, u"Principal"_s, true, kSqlTari, true));
    // The order-2 row is inserted first, to show that loading orders by SUB_ORDER rather than by
    // insertion.
    QVERIFY(randSub(20001, 2, u"Detalii_B"_s, u"Footer"_s, u"SubB"_s, QString()));
    QVERIFY(randSub(20001, 1, u"Detalii_A"_s, u"Detail"_s, u"SubA"_s, u"Cod=Cod"_s));
    Frm_Report* f = deschide(20001);
    QVERIFY(f);
    QVERIFY(Arbore_Test::mesaje().isEmpty());
    QCOMPARE(f->Raport.SUB_SursaReport[0].name(), u"Detalii_A"_s);
    QCOMPARE(f->Raport.SUB_SursaReport[1].name(), u"Detalii_B"_s);
    // The third slot is left unloaded.
    QVERIFY(!f->Raport.SUB_SursaReport[2].isLoaded());
    const report::Field* a = f->Raport.SursaReport.field(u"Detail"_s, u"SubA"_s);
    // SubA is bound to the first sub-report, made visible although the definition hides it, and
    // given the link text.
    QCOMPARE(a->subreport, &f->Raport.SUB_SursaReport[0]);
    QVERIFY(a->visible);
    QCOMPARE(a->text, u"Cod=Cod"_s);
    const QString html = t.cale(u"sub.htm"_s);
    QVERIFY(!f->Raport.SursaReport.renderToFile(html, report::FileFormat::Html));
    // Expected: the header's 20001; for each country in Cod order, its code and the Detalii_A line
    // of that code alone, through the Cod=Cod link; then in the footer Detalii_B with no link,
    // printing all three codes.
    QCOMPARE(html::texte(citeste(html)),
             (QStringList{u"20001"_s, u"DE"_s, u"A:Germania"_s, u"FR"_s, u"A:Franța"_s, u"RO"_s,
                          u"A:România"_s, u"B:DE"_s, u"B:FR"_s, u"B:RO"_s}));
}

// Without the flag the sub-report rows are never read, even when they could
// not be loaded.
void TestFrmReport::subrapoarteOprite()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(scrie(t.cale(u"System/ReportDefinition/Test.xml"_s), kTest));
    QVERIFY(randRaport(20001, u"Test.xml"_s, u"Principal"_s, true, kSqlTari, false));
    // The row names a report that does not exist.
    QVERIFY(randSub(20001, 1, u"Nu_Exista"_s, u"Detail"_s, u"Nu_Exista"_s, QString()));
    Frm_Report* f = deschide(20001);
    QVERIFY(Arbore_Test::mesaje().isEmpty());
    QVERIFY(!f->Raport.SUB_SursaReport[0].isLoaded());
    QCOMPARE(f->Report->pageCount(), 1);

    // With the flag, the same row is refused with its reason.
    QVERIFY(Raport_Test::executa(Conexiune_Comun, u"UPDATE Return_Report SET Exista_SUB_Reports = -1"_s));
    QVERIFY(ui::Forms::unload(u"Frm_Report"_s));
    // Cleared so only the reopening's message is counted.
    ui::testing::clear();
    f = deschide(20001);
    const QList<ui::testing::Call> m = ui::testing::messages();
    QCOMPARE(m.size(), 1);
    // The message quotes the missing report's name.
    QVERIFY2(m.at(0).text.contains(u"\"Nu_Exista\""_s), qPrintable(m.at(0).text));
    QCOMPARE(f->Report->pageCount(), 0);
}

void TestFrmReport::titluCuDocument()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    QVERIFY(scrie(t.cale(u"System/ReportDefinition/Test.xml"_s), kTest));
    // #02/01/2026# is read as month/day, giving 2026-02-01 in the caption.
    QVERIFY(randRaport(20002, u"Test.xml"_s, u"Principal"_s, true,
                       u"SELECT 17 AS Document_Numar, #02/01/2026# AS Document_Data, 'RO' AS Cod"_s, false,
                       u"Document"_s));
    Frm_Report* f = deschide(20002);
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), u"Document : 17 / "_s + f->Raport.Date.value(u"Document_Data"_s).toText());
    QVERIFY(f->windowTitle().startsWith(u"Document : 17 / 2026-02-01"_s));

    // An empty data record set leaves the caption as the row gives it.
    QVERIFY(randRaport(
        20003, u"Test.xml"_s, u"Principal"_s, true,
        u"SELECT Tara_COD AS Cod, Tara_COD AS Document_Numar, Tara_DESC AS Document_Data FROM Tari "
        u"WHERE Tara_COD = 'XX'"_s,
        false, u"Gol"_s));
    QVERIFY(ui::Forms::unload(u"Frm_Report"_s));
    f = deschide(20003);
    QCOMPARE(f->windowTitle(), u"Gol"_s);
    QVERIFY(Arbore_Test::mesaje().isEmpty());
}

void TestFrmReport::antetFirmaImplicita()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    // Setting the company and user globals lets the header texts be traced exactly.
    FirmaCurenta_Nume = u"FIRMA"_s;
    for (QString* v : {&FirmaCurenta_Adresa, &FirmaCurenta_Oras, &FirmaCurenta_CodPostal,
                       &FirmaCurenta_CodFiscal, &FirmaCurenta_RegCom, &FirmaCurenta_Tel})
        *v = u"x"_s;
    Utilizator_Windows = u"N/A"_s;
    Nume_Calculator = u"?"_s;
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    QVERIFY(f);
    report::Report& r = f->Raport.SursaReport;
    // The lines are joined by \r\n: name, address, city - postal code, VAT code, trade register,
    // telephone.
    QCOMPARE(r.field(u"Header"_s, u"Antet"_s)->text,
             u"FIRMA\r\nAdresa: x\r\nx - x\r\nCod TVA: x\r\nNr.Reg.Com: x\r\nTelefon: x"_s);
    // The user and the computer, joined by " / ".
    QCOMPARE(r.field(u"Header"_s, u"USER"_s)->text, u"N/A / ?"_s);
    QCOMPARE(r.field(u"Header"_s, u"Rep_ID"_s)->text, u"10001"_s);
    QCOMPARE(r.field(u"Footer"_s, u"UserName"_s)->text, u"N/A"_s);
    // A fixed text of the page footer, with two spaces before "Telefon".
    QCOMPARE(r.field(u"Page Footer"_s, u"Producator"_s)->text, u"VELMORANT SRL  Telefon : 0700000000"_s);
}

void TestFrmReport::exporturi_data()
{
    QTest::addColumn<QString>("meniu");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("extensie");
    QTest::addColumn<QString>("timp");
    // HTML files take the extension .Htm and PDF files .pdf.
    QTest::newRow("HTML") << u"ExportaHTML"_s << u"Rapoarte/HTML/"_s << u".Htm"_s
                          << u"HTML - Raport generat in: "_s;
    QTest::newRow("PDF") << u"ExportaPDF"_s << u"Rapoarte/PDF/"_s << u".pdf"_s
                         << u"PDF - Raport generat in: "_s;
}

// The export is named after the document in the caption, offered to the
// viewer, and replaces the file of an earlier export of the same report.
void TestFrmReport::exporturi()
{
    QFETCH(QString, meniu);
    QFETCH(QString, folder);
    QFETCH(QString, extensie);
    QFETCH(QString, timp);
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Cale_IExplore = u"/usr/bin/browser"_s;
    Exista_IExplore = true;
    // The viewer path contains a space, and the check below expects the file as a single argument.
    Cale_AcroRd32 = u"/usr/bin/cititor pdf"_s;
    Exista_AcroRd32 = true;
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    QVERIFY(f);
    // Sets the caption that the file name is built from: "12/A-7 / 31.01.2026" gives
    // 12_A7_31_01_2026.
    f->setWindowTitle(u"Declaratie Intrastat : 12/A-7 / 31.01.2026"_s);
    const QString cale = Folder_Sistem + folder + u"12_A7_31_01_2026"_s + extensie;
    // An old file already at that path, to show that the export overwrites it.
    QVERIFY(scrie(cale, u"vechi"_s));

    // Yes to the question whether to open the file.
    ui::testing::pushAnswer(ui::Answer::Yes);
    comanda(f, meniu)->trigger();
    // The wait cursor is gone again.
    QVERIFY(!QApplication::overrideCursor());
    const QList<ui::testing::Call> m = ui::testing::messages();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).text, u"A FOST GENERAT FISIERUL: \r\n"_s + cale + u"\r\nDESCHID FISIERUL ?"_s);
    QCOMPARE(m.at(0).title, std::optional<QString>(u"MESAJ"_s));
    QCOMPARE(m.at(0).icon, ui::Icon::None);
    QCOMPARE(m.at(0).buttons, ui::Buttons::YesNoCancel);
    QCOMPARE(Raport_Test::pornite().size(), 1);
    // A PDF goes to the PDF viewer, anything else to the browser.
    QCOMPARE(Raport_Test::pornite().at(0).program, extensie == u".pdf"_s ? Cale_AcroRd32 : Cale_IExplore);
    QCOMPARE(Raport_Test::pornite().at(0).argumente, QStringList{cale});
    QVERIFY2(f->Report->navBarText().startsWith(timp), qPrintable(f->Report->navBarText()));
    // The earlier file is replaced by the report.
    if (extensie == u".pdf"_s)
        QVERIFY(pdf::text(cale, 1).contains(u"DECLARATIE INTRASTAT"_s));
    else
        QVERIFY(citeste(cale).contains(u"DECLARATIE INTRASTAT"_s));

    // No: nothing is opened.
    ui::testing::pushAnswer(ui::Answer::No);
    // Answered No: a second question is asked but nothing new is started.
    comanda(f, meniu)->trigger();
    QCOMPARE(Raport_Test::pornite().size(), 1);
    QCOMPARE(ui::testing::messages().size(), 2);
}

void TestFrmReport::exportFaraVizualizator()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    // A viewer that is missing.
    Cale_AcroRd32 = u"/nu/exista"_s;
    Exista_AcroRd32 = false;
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    ui::testing::pushAnswer(ui::Answer::Yes);
    comanda(f, u"ExportaPDF"_s)->trigger();
    // The file was made, and no viewer can show it: said, with its path.
    const QList<ui::testing::Call> mesaje = ui::testing::messages();
    // The question, then the failure.
    QCOMPARE(mesaje.size(), 2);
    const QString text = mesaje.at(1).text;
    QVERIFY2(text.contains(u"Fisierul nu a putut fi deschis"_s) && text.contains(u"/nu/exista"_s), qPrintable(text));
    // The path is the message's second line.
    const QString cale = text.section(u"\r\n"_s, 1, 1);
    QVERIFY2(cale.endsWith(u".pdf"_s, Qt::CaseInsensitive) && QFile::exists(cale), qPrintable(text));
    QCOMPARE(mesaje.at(1).icon, ui::Icon::Exclamation);
    QVERIFY(Raport_Test::pornite().isEmpty());
}

void TestFrmReport::exportNedeschis_data()
{
    exporturi_data();
}

// "Da" to "DESCHID FISIERUL ?" where nothing can open the file (the opener
// finds no program for it): when the opener answers, the box every opening
// uses names the file's full path and why, without an error number.
void TestFrmReport::exportNedeschis()
{
    QFETCH(QString, meniu);
    QFETCH(QString, folder);
    QFETCH(QString, extensie);
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Seteaza_Pornire_Vizualizator({}); // the viewer itself, its answer awaited
    const Deschizator_Test deschizator(t.cale(u"bin"_s), 3);
    QVERIFY(deschizator.ok());
    Cale_IExplore = deschizator.cale();
    Exista_IExplore = true;
    Cale_AcroRd32 = deschizator.cale();
    Exista_AcroRd32 = true;
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    QVERIFY(f);
    f->setWindowTitle(u"Declaratie Intrastat : 12/A-7 / 31.01.2026"_s);
    const QString cale = Folder_Sistem + folder + u"12_A7_31_01_2026"_s + extensie;

    ui::testing::pushAnswer(ui::Answer::Yes);
    comanda(f, meniu)->trigger();
    // The opener answers later, so the test waits for the second message.
    QTRY_COMPARE(ui::testing::messages().size(), 2);
    // The opener got only the exported path.
    QCOMPARE(deschizator.fisiere(), QStringList{cale});
    const QList<ui::testing::Call> m = ui::testing::messages();
    QCOMPARE(m.at(1).text, u"Fisierul nu a putut fi deschis:\r\n"_s + cale +
                               u"\r\nNu este instalat niciun program care sa deschida acest fel de fisier "
                               u"(xdg-open, codul 3)."_s);
    QCOMPARE(m.at(1).icon, ui::Icon::Exclamation);
    QCOMPARE(m.at(1).title, std::nullopt);
    // The exported file is kept.
    QVERIFY(QFile::exists(cale));
    QVERIFY(!QApplication::overrideCursor());
}

// A file that cannot be written is reported as such: no offer to open a file
// that was never written.
void TestFrmReport::exportEsuatNuIntreaba()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    // With its folder gone the export cannot write, since it does not make the folder again.
    QVERIFY(QDir(Folder_Sistem + u"Rapoarte/HTML"_s).removeRecursively());
    comanda(f, u"ExportaHTML"_s)->trigger();
    const QList<ui::testing::Call> m = ui::testing::messages();
    QCOMPARE(m.size(), 1);
    // Why, and which file; no error number.
    QCOMPARE(m.at(0).text, u"EROARE : Path/File access error: "_s + Folder_Sistem +
                               u"Rapoarte/HTML/F1000_20150330.Htm (No such file or directory)"_s);
    QCOMPARE(m.at(0).icon, ui::Icon::None);
    QCOMPARE(m.at(0).title, std::optional<QString>());
    // Nothing was started.
    QVERIFY(Raport_Test::pornite().isEmpty());
    // The bar keeps the report's own time: no file was made.
    QVERIFY2(f->Report->navBarText().startsWith(u"Raport generat in: "_s),
             qPrintable(f->Report->navBarText()));
}

void TestFrmReport::numeFisierExport_data()
{
    QTest::addColumn<QString>("titlu");
    QTest::addColumn<QString>("captiune");
    QTest::addColumn<QString>("nume");
    // The part after " : " is kept; "/", " / " and "." each become "_", and "-" is dropped (12/A-7
    // gave 12_A7).
    QTest::newRow("number and date") << u"Declaratie Intrastat : 12/A / 31.01.2026"_s
                                     << u"Declaratie Intrastat"_s << u"12_A_31_01_2026"_s;
    QTest::newRow("no colon") << u"Declaratie Intrastat"_s << u"Declaratie Intrastat"_s
                              << u"eclaratieIntrastat"_s;
    // Nothing follows the colon, so the date given to the function is used, day first: 09_12_2026.
    QTest::newRow("blank after the colon")
        << u"Declaratie:"_s << u"Declaratie:"_s << u"Declaratie_09_12_2026"_s;
    // An empty number and date leave only the separator.
    QTest::newRow("empty number and date")
        << u"Declaratie Intrastat :  / "_s << u"Declaratie Intrastat"_s << u"_"_s;
    // "-", "+", "," and the other signs are dropped; "\" and " / " become "_".
    QTest::newRow("signs and slashes") << u"R : A-1+2\\B / 1,5!@%$*&;"_s << u"R"_s << u"A12_B_15"_s;
}

void TestFrmReport::numeFisierExport()
{
    QFETCH(QString, titlu);
    QFETCH(QString, captiune);
    QFETCH(QString, nume);
    QCOMPARE(Nume_Fisier_Export(titlu, captiune, QDate(2026, 12, 9)), nume);
}

void TestFrmReport::formatSecunde_data()
{
    QTest::addColumn<double>("secunde");
    QTest::addColumn<QString>("text");
    // No leading zero, the point is always written, and trailing zeros go: 0.5 gives ".5", 2 gives
    // "2.", and 0 gives ".".
    QTest::newRow("half") << 0.5 << u".5"_s;
    QTest::newRow("whole") << 2.0 << u"2."_s;
    QTest::newRow("zero") << 0.0 << u"."_s;
    QTest::newRow("two decimals") << 1.234 << u"1.23"_s;
    // Rounded to two decimals: 12.346 gives 12.35.
    QTest::newRow("rounded") << 12.346 << u"12.35"_s;
}

void TestFrmReport::formatSecunde()
{
    QFETCH(double, secunde);
    QFETCH(QString, text);
    QCOMPARE(Format_Secunde(secunde), text);
}

void TestFrmReport::conditieDeclaratie_data()
{
    QTest::addColumn<QVariantList>("parametri");
    QTest::addColumn<QString>("conditie");
    QTest::newRow("key") << kMartie
                         << u" WHERE [TIP]='O' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3"_s;
    // The quote is doubled, and numbers given as ints work as well as text.
    QTest::newRow("quote") << QVariantList{u"I"_s, u"RO'1"_s, 2016, 12}
                           << u" WHERE [TIP]='I' AND [Cod_Fiscal]='RO''1' AND [Anul]=2016 AND [Luna]=12"_s;
    // A year that is not a number gives a condition matching nothing, instead of going into the
    // SQL.
    QTest::newRow("year not a number")
        << QVariantList{u"O"_s, u"RO1"_s, u"2015 OR 1=1"_s, u"3"_s} << u" WHERE 0 = 1"_s;
    QTest::newRow("empty boxes") << QVariantList{QString(), QString(), QString(), QString(), u"N"_s}
                                 << u" WHERE 0 = 1"_s;
    // No parameters give no condition at all.
    QTest::newRow("nothing handed over") << QVariantList{} << QString();
}

void TestFrmReport::conditieDeclaratie()
{
    QFETCH(QVariantList, parametri);
    QFETCH(QString, conditie);
    QCOMPARE(Conditie_Raport_Declaratie(parametri), conditie);
}

void TestFrmReport::zoom()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    QVERIFY(f);
    const struct
    {
        const char16_t* comanda;
        int mod;
        double procent; // 0: set by the mode
    } pasi[] = {
        {u"ThumbnailPage", report::Preview::AllPages, 0}, {u"Zoom_100", report::Preview::Percent, 100},
        {u"WholePage", report::Preview::WholePage, 0},    {u"Zoom_25", report::Preview::Percent, 25},
        {u"TwoPage", report::Preview::TwoPages, 0},       {u"Zoom_150", report::Preview::Percent, 150},
        {u"PageWith", report::Preview::PageWidth, 0},     {u"Zoom_75", report::Preview::Percent, 75},
        {u"Zoom_50", report::Preview::Percent, 50}};
    // The steps alternate between a mode and a percentage, so each one changes what the one before
    // it set.
    for (const auto& p : pasi) {
        comanda(f, QString::fromUtf16(p.comanda))->trigger();
        QCOMPARE(f->Report->zoomMode(), p.mod);
        if (p.procent > 0)
            QCOMPARE(f->Report->zoom(), p.procent);
    }
    // The menu's own texts.
    QCOMPARE(comanda(f, u"ThumbnailPage"_s)->text(), u"Toate Paginile"_s);
    QCOMPARE(f->findChild<QMenu*>(u"Zoom"_s)->title(), u"Marire-Micsorare"_s);
}

// Excel gets a copy of the data; the window keeps its own rows open.
void TestFrmReport::excel()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    QVERIFY(f);
    comanda(f, u"Excel"_s)->trigger();
    // One file per trigger.
    QCOMPARE(Raport_Test::exportate().size(), 1);
    QVERIFY(QFile::exists(Raport_Test::exportate().at(0)));
    // The window's own rows remain open, with all fifteen lines.
    QVERIFY(f->Raport.Date.isOpen());
    QCOMPARE(f->Raport.Date.recordCount(), 15);
    comanda(f, u"Excel"_s)->trigger();
    QCOMPARE(Raport_Test::exportate().size(), 2);
}

void TestFrmReport::descarcare()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Frm_Report* f = deschide(10001, u"0"_s, kMartie);
    QVERIFY(f);
    // The copy shares the window's data, so closing it on unload shows here.
    db::Recordset date = f->Raport.Date;
    QVERIFY(ui::Forms::unload(u"Frm_Report"_s));
    QVERIFY(!date.isOpen());
    QCOMPARE(f->Report->pageCount(), 0);
}

// The declaration window's print button opens the report of its declaration,
// modal; the pointer is back to normal once the report is shown.
void TestFrmReport::dinFereastraDeclaratiei()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    // Arrivals of March 2015: four lines.
    Filtru_Intrastat = u" WHERE [TIP]='I' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3"_s;
    auto* d = ui::Forms::load<Frm_INTRASTAT>(u"Frm_INTRASTAT"_s);
    QVERIFY(d);
    ui::Forms::show(u"Frm_INTRASTAT"_s);
    int linii = -1;
    bool modal = false;
    QString titlu;
    Qt::CursorShape cursor = Qt::WaitCursor;
    // Runs inside the report's modal loop, since the click below blocks until the report closes.
    QTimer::singleShot(0, [&] {
        auto* r = ui::Forms::get<Frm_Report>(u"Frm_Report"_s);
        if (!r)
            return;
        linii = r->Raport.Date.recordCount();
        modal = r->isModal() || r->windowModality() != Qt::NonModal;
        titlu = r->windowTitle();
        // Form_Activate is called by hand to run the step that puts the pointer back after the
        // report shows.
        QApplication::setActiveWindow(r);
        r->Form_Activate();
        cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        // Unloading ends the modal loop, so the click returns.
        ui::Forms::unload(r);
    });
    d->findChild<QPushButton*>(u"Cmd_Print"_s)->click();
    QCOMPARE(linii, 4);
    QVERIFY(modal);
    QVERIFY(titlu.startsWith(u"Declaratie Intrastat : "_s));
    QCOMPARE(cursor, Qt::ArrowCursor);
    QVERIFY(!QApplication::overrideCursor());
}

// Esc leaves the report as its close box does: its data closed, and the
// declaration window, which waited, goes on.
void TestFrmReport::escInchide()
{
    Raport_Test t;
    VERIFICA_RAPORT(t);
    Filtru_Intrastat = u" WHERE [TIP]='I' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3"_s;
    auto* d = ui::Forms::load<Frm_INTRASTAT>(u"Frm_INTRASTAT"_s);
    QVERIFY(d);
    ui::Forms::show(u"Frm_INTRASTAT"_s);
    // Waiting until the window is active makes the keys and focus below go to real windows.
    QVERIFY(QTest::qWaitForWindowActive(d));
    db::Recordset date;
    bool inchisa = false;
    QTimer::singleShot(0, [&] {
        auto* r = ui::Forms::get<Frm_Report>(u"Frm_Report"_s);
        // If the report never became active it is left alone; the unload line below is then not
        // reached.
        if (!r || !QTest::qWaitForWindowActive(r))
            return;
        // A copy of the data, to check after the window has closed.
        date = r->Raport.Date;
        // Escape goes to the widget with focus, or to the window when none has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : r, Qt::Key_Escape);
        // Escape must have unloaded the form already.
        inchisa = !ui::Forms::isLoaded(u"Frm_Report"_s);
        ui::Forms::unload(r); // never left waiting
    });
    // Blocks until the report closes.
    QTest::mouseClick(d->findChild<QPushButton*>(u"Cmd_Print"_s), Qt::LeftButton);
    QVERIFY(inchisa);
    QVERIFY(!date.isOpen());
    QVERIFY(ui::Forms::isLoaded(u"Frm_INTRASTAT"_s));
    QVERIFY(Arbore_Test::mesaje().isEmpty());
}

QTEST_MAIN(TestFrmReport)
#include "tst_frm_report.moc"
