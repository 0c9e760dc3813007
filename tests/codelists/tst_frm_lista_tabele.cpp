// The code-list window offscreen, opened by the main menu's code-list
// commands on the common database of the seeded program folder: the count
// in the caption, the columns, one list at a time, the Excel copy, the
// screen adjustment and a list query that cannot be opened.
#include "Liste_Test.h"
#include "Locale_C.h"
#include "codelists/Frm_Lista_tabele.h"
#include "common/BUTOANE.h"
#include "platform/excel/reader.h"
#include "platform/excel/xlsx_read.h"
#include "platform/grid/grid.h"
#include "platform/ui/twips.h"
#include "shell/Meniu_Comenzi.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The one code-list window, fetched by its form name; each test checks the pointer before using
// it, and the failed-list test expects the form to be gone altogether.
Frm_Lista_tabele* lista()
{
    return ui::Forms::get<Frm_Lista_tabele>(u"Frm_Lista_tabele"_s);
}

// Counts rows straight from the common database, so the expected totals follow the seeded data
// rather than fixed numbers; the table name is pasted into the SQL, so only known table names are
// passed.
int numar(const QString& tabela)
{
    return Liste_Test::valoare(Conexiune_Comun, u"SELECT COUNT(*) FROM "_s + tabela).toInt();
}

// Caption suffix for a count: 250 gives "  Total Inregistrari :  250", which the tests put after a
// list title such as "TARI -".
QString total(int n)
{
    return u"  Total Inregistrari :  "_s + QString::number(n);
}

} // namespace

class TestFrmListaTabele : public QObject
{
    Q_OBJECT
private slots:
    void countriesWithTheirTotal();
    void anotherListReplacesTheShownOne();
    void excelCopyNamesTheQueryFields();
    void excelCopySameUnderEveryLocale();
    void tallerScreenGrowsTheGrid();
    void listThatCannotBeOpened();
    void typingJumpsAndClosingForgets();
};

void TestFrmListaTabele::countriesWithTheirTotal()
{
    Liste_Test t;
    VERIFICA_LISTE(t);
    QVERIFY(Liste_Test::ferestreDeschise());
    Meniu_Lista_Cod(Lista_Cod::Tari);
    Frm_Lista_tabele* f = lista();
    QVERIFY(f && f->isVisible());
    QVERIFY(ui::Forms::isLoaded(u"Frm_INTRASTAT"_s)); // a code list closes no window

    // The seeded country list holds more than 200 rows, and the grid shows every one of them.
    const int n = numar(u"Tari"_s);
    QVERIFY(n > 200);
    QCOMPARE(f->ListaDate->dataRowCount(), n);
    QVERIFY(Liste_Test::activeaza(f));
    QCOMPARE(f->windowTitle(), u"TARI -"_s + total(n));
    // A second activation must leave the same caption, so the total is rebuilt each time and never
    // appended twice.
    QVERIFY(Liste_Test::activeaza(f));
    QCOMPARE(f->windowTitle(), u"TARI -"_s + total(n));

    QCOMPARE(f->ListaDate->column(0).caption, u"COD"_s);
    QCOMPARE(f->ListaDate->column(0).widthTwips, 1500);
    QCOMPARE(f->ListaDate->column(1).caption, u"DESCRIERE TARA"_s);
    // The description column takes what the code column and a 600-twip allowance leave of the
    // grid: 11655 - 1500 - 600 = 9555 twips.
    QCOMPARE(f->ListaDate->column(1).widthTwips, 11655 - 1500 - 600);
    QVERIFY(!f->ListaDate->allowUpdate() && !f->ListaDate->allowAddNew() && !f->ListaDate->allowDelete());

    // The print-out: the wider margins of the code lists.
    bool vazut = false;
    QPair<int, int> margini;
    // The hook runs when the print preview opens, sets vazut and records the preview's margins, so
    // the click below can be checked without a printer.
    Liste_Test::laPrevizualizare(this, &vazut,
                                 [&](grid::PrintPreview& p) { margini = Liste_Test::margini(p); });
    f->CmdPrint->click();
    QVERIFY(vazut);
    QCOMPARE(margini, (QPair<int, int>(1000, 567)));
    QVERIFY(Arbore_Test::mesaje().isEmpty());
}

void TestFrmListaTabele::anotherListReplacesTheShownOne()
{
    Liste_Test t;
    VERIFICA_LISTE(t);
    Meniu_Lista_Cod(Lista_Cod::Tari);
    QVERIFY(Liste_Test::activeaza(lista()));
    // Opening another list while one is shown reuses the window; the last check of this test finds
    // exactly one Frm_Lista_tabele open after three menu commands.
    Meniu_Lista_Cod(Lista_Cod::Tari_UE);
    Frm_Lista_tabele* f = lista();
    QVERIFY(f);
    QCOMPARE(f->ListaDate->columnCount(), 3);
    QCOMPARE(f->ListaDate->column(1).caption, u"DESCRIERE TARA"_s);
    QCOMPARE(f->ListaDate->column(1).widthTwips, 3500);
    QCOMPARE(f->ListaDate->column(2).caption, u"Data Aderarii"_s);
    // Ordered by accession date first.
    QCOMPARE(f->ListaDate->cellValue(0, 0).toText(), u"BE"_s);
    // The last row is XI, so the accession-date order decides the ends of the list.
    QCOMPARE(f->ListaDate->cellValue(f->ListaDate->dataRowCount() - 1, 0).toText(), u"XI"_s);

    Meniu_Lista_Cod(Lista_Cod::Monezi);
    f = lista();
    QVERIFY(Liste_Test::activeaza(f));
    // The caption follows the newly shown table, with its own title and count.
    QCOMPARE(f->windowTitle(), u"MONEZI -"_s + total(numar(u"Monezi"_s)));
    QCOMPARE(f->ListaDate->columnCount(), 2);
    QCOMPARE(f->ListaDate->column(1).caption, u"DESCRIERE "_s);
    QCOMPARE(f->ListaDate->dataRowCount(), numar(u"Monezi"_s));
    QCOMPARE(ui::Forms::openNames().filter(u"Frm_Lista_tabele"_s, Qt::CaseInsensitive).size(), 1);
}

void TestFrmListaTabele::excelCopyNamesTheQueryFields()
{
    Liste_Test t;
    VERIFICA_LISTE(t);
    Meniu_Lista_Cod(Lista_Cod::Tari_UE);
    Frm_Lista_tabele* f = lista();
    QVERIFY(f);
    // A current row is set before the copy so the window's own position can be checked to survive
    // it.
    f->ListaDate->setCurrentCell(5, 1);
    f->Cmd_Excel->click();
    QVERIFY(!t.exportat().isEmpty());
    auto carte = excel::readWorkbook(t.exportat());
    QVERIFY2(carte, qPrintable(carte.error().text()));
    const excel::Sheet& foaie = carte->sheets.first();
    // The sheet's header holds the query's field names, not the grid's captions such as "DESCRIERE
    // TARA".
    QCOMPARE(foaie.fields, (QStringList{u"COD_TARA"_s, u"Tara_DESC"_s, u"DATA_ADERARII"_s}));
    QCOMPARE(foaie.rowCount(), numar(u"UE_Tari"_s));
    QCOMPARE(foaie.cell(0, 0).toText(), u"BE"_s);
    // The window keeps its own rows and place.
    QVERIFY(f->Lista().isOpen());
    QCOMPARE(f->ListaDate->row(), 5);
}

// "Transfera EXCEL" on a Romanian desktop (the C library's locale
// ro_RO.UTF-8) wrote the workbook's column widths and page margins with
// decimal commas; it is now the same, part for part, as under C.
void TestFrmListaTabele::excelCopySameUnderEveryLocale()
{
    Liste_Test t;
    VERIFICA_LISTE(t);
    // A fixed clock keeps anything time-dependent the same in the two writes that are compared
    // part for part below.
    sys::Clock::set(QDateTime(QDate(2026, 3, 31), QTime(10, 30)));
    Meniu_Lista_Cod(Lista_Cod::Tari_UE);
    Frm_Lista_tabele* f = lista();
    QVERIFY(f);
    // Sub_Locale runs the copy under each locale and returns both sets of parts; when it yields
    // nothing the test ends with no checks.
    const auto scrise = Sub_Locale([&] {
        f->Cmd_Excel->click();
        return xlsxtest::readParts(t.exportat());
    });
    if (!scrise)
        return;
    QVERIFY(scrise->first.contains(u"xl/worksheets/sheet1.xml"_s));
    // An empty first difference means every part written under ro_RO matches the one written under
    // C.
    QCOMPARE(xlsxtest::firstDifference(scrise->first, scrise->second), QString());
    QCOMPARE(xlsxtest::commaNumbers(scrise->second), QStringList());
    auto carte = excel::readWorkbook(t.exportat());
    QVERIFY2(carte, qPrintable(carte.error().text()));
    QCOMPARE(carte->sheets.first().rowCount(), numar(u"UE_Tari"_s));
    const QDate aderare =
        Liste_Test::valoare(Conexiune_Comun, u"SELECT DATA_ADERARII FROM UE_Tari WHERE COD_TARA='BE'"_s)
            .toDateTime()
            .date();
    QVERIFY(aderare.isValid());
    QCOMPARE(carte->sheets.first().cell(0, 0).toText(), u"BE"_s);
    // The accession date is read back as a date and matched to the database, not to its text form.
    QCOMPARE(carte->sheets.first().cell(0, 2).toDateTime().date(), aderare);
}

void TestFrmListaTabele::tallerScreenGrowsTheGrid()
{
    Liste_Test t;
    VERIFICA_LISTE(t);
    // The screen deltas add to the form's design sizes: the grid becomes 7215 + 1500 = 8715 twips
    // high and 11655 + 3000 = 14655 twips wide.
    Delta_Inaltime = 1500;
    Delta_Latime = 3000;
    Meniu_Lista_Cod(Lista_Cod::Mod_Transport);
    Frm_Lista_tabele* f = lista();
    QVERIFY(f);
    QCOMPARE(f->ListaDate->height(), ui::twipsToPixelsY(7215 + 1500));
    QCOMPARE(f->ListaDate->width(), ui::twipsToPixelsX(11655 + 3000));
    QCOMPARE(f->Cmd_Excel->y(), ui::twipsToPixelsY(7860 + 1500));
    // The description takes the rest of the wider grid, wrapping its text.
    QCOMPARE(f->ListaDate->column(1).widthTwips, 11655 + 3000 - 1500 - 600);
    QVERIFY(f->ListaDate->column(1).wrap);
    QVERIFY(!f->ListaDate->column(0).wrap);
    QCOMPARE(f->CmdPrint->y(), f->Cmd_Excel->y());
    // The grown grid must still end above the buttons, which moved down by the same delta.
    QVERIFY(f->ListaDate->geometry().bottom() < f->Cmd_Excel->y());
}

void TestFrmListaTabele::listThatCannotBeOpened()
{
    Liste_Test t;
    VERIFICA_LISTE(t);
    // A list shown before is replaced by nothing rather than by an empty list.
    QVERIFY(Liste_Test::ferestreDeschise());
    Meniu_Lista_Cod(Lista_Cod::Tari);
    QVERIFY(lista());
    // Dropping the view makes the Tari_UE query fail to open.
    QVERIFY(Conexiune_Comun.execute(u"DROP VIEW UE_Tari"_s));
    Meniu_Lista_Cod(Lista_Cod::Tari_UE);
    // The window holding the countries is unloaded rather than left showing the previous list or
    // an empty one.
    QVERIFY(!ui::Forms::isLoaded(u"Frm_Lista_tabele"_s));
    const auto m = ui::testing::messages();
    QCOMPARE(m.size(), 1);
    QVERIFY(m[0].text.startsWith(u"EROARE : "_s));
    QCOMPARE(m[0].title, std::optional<QString>(u"EROARE"_s));
    QVERIFY(ui::Forms::isLoaded(u"Frm_INTRASTAT"_s)); // the other windows stay
}

void TestFrmListaTabele::typingJumpsAndClosingForgets()
{
    Liste_Test t;
    VERIFICA_LISTE(t);
    Meniu_Lista_Cod(Lista_Cod::Tari);
    Frm_Lista_tabele* f = lista();
    QVERIFY(f);
    f->ListaDate->setCurrentCell(0, 0);
    // Typing searches the code column by prefix: "ro" lands on the row whose code is RO.
    QTest::keyClicks(f->ListaDate, u"ro"_s);
    QCOMPARE(f->ListaDate->cellValue(f->ListaDate->row(), 0).toText(), u"RO"_s);
    QCOMPARE(f->Label2->text(), u"In curs de cautare : ro"_s);
    QVERIFY(ui::Forms::unload(f));
    // Unloading the window clears the global search prefix, so the next list starts without a
    // search.
    QCOMPARE(Prefix_Cautare, QString());
}

QTEST_MAIN(TestFrmListaTabele)
#include "tst_frm_lista_tabele.moc"
