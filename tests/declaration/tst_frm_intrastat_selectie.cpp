// The declaration chooser on the standard company: its period combo and file
// list, opening a period or one workbook in the declaration window with the
// exact filter and caption, the refusals, and the deletion of one file.

#include "Declaratie_Test.h"
#include "declaration/Frm_INTRASTAT.h"
#include "declaration/Frm_Intrastat_Selectie.h"
#include "platform/grid/grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Loads the chooser through the form registry and shows it only when the load returned a form; on
// failure it returns null, which every test checks with QVERIFY before going on.
Frm_Intrastat_Selectie* deschide()
{
    auto* f = ui::Forms::load<Frm_Intrastat_Selectie>(u"Frm_Intrastat_Selectie"_s);
    if (f)
        ui::Forms::show(u"Frm_Intrastat_Selectie"_s);
    return f;
}

// Finds the file list by its object name. The helpers below use the result without a null check,
// so they rely on the chooser having this child.
grid::ListGrid* lista(QWidget* f)
{
    return f->findChild<grid::ListGrid*>(u"ListaIntrastat"_s);
}

// The list row of a file, user and period; -1 when not listed.
int randFisier(QWidget* f, const QString& fisier, const QString& tip, int luna,
               const QString& utilizator = u"ion"_s)
{
    // The column indexes are looked up by field name once, so the row scan below compares by field
    // and does not depend on the order of the columns.
    grid::ListGrid* l = lista(f);
    const int cFisier = l->columnForField(u"SourceFile"_s);
    const int cTip = l->columnForField(u"TIP"_s);
    const int cLuna = l->columnForField(u"Luna"_s);
    const int cUser = l->columnForField(u"UserName"_s);
    // The first row matching file, type, month and user wins; the year is not compared. For
    // example "ian.xlsx", type O, month 1 is listed once for "ana" and once for "ion", and the
    // user picks between them.
    for (int r = 0; r < l->dataRowCount(); ++r)
        if (l->cellValue(r, cFisier).toText() == fisier && l->cellValue(r, cTip).toText() == tip &&
            l->cellValue(r, cLuna).toInt() == luna && l->cellValue(r, cUser).toText() == utilizator)
            return r;
    return -1;
}

// The three boxes are set with setText, not with key presses, so the values reach the chooser as
// they are, including blanks and spaces.
void scrie(QWidget* f, const QString& tip, const QString& anul, const QString& luna)
{
    f->findChild<QLineEdit*>(u"TXT_Tip"_s)->setText(tip);
    f->findChild<QLineEdit*>(u"TXT_Anul"_s)->setText(anul);
    f->findChild<QLineEdit*>(u"TXT_Luna"_s)->setText(luna);
}

// The condition is pasted into the SQL text as written, so callers pass ready SQL; "1=1" counts
// every line of the company.
int linii(const QString& conditie)
{
    return Declaratie_Test::valoare(u"SELECT COUNT(*) FROM Intrastat WHERE "_s + conditie).toInt();
}

} // namespace

class TestFrmIntrastatSelectie : public QObject
{
    Q_OBJECT

private slots:
    // Periods newest first, "I" before "O"; a period chosen fills the boxes.
    void perioade()
    {
        // Each test builds its own Declaratie_Test, so every test starts from the company its
        // fixture prepares.
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        // A filter left over from elsewhere: the check after opening proves that the chooser
        // empties it when it opens.
        Filtru_Intrastat = u" WHERE X"_s;
        Frm_Intrastat_Selectie* f = deschide();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), u"Intrastat Selectie"_s);
        QCOMPARE(Filtru_Intrastat, QString());
        auto* combo = f->findChild<QComboBox*>(u"Combo_Anul"_s);
        QStringList itemi;
        for (int i = 0; i < combo->count(); ++i)
            itemi << combo->itemText(i);
        // Newest year first, then the month descending; in the same period "I" comes before "O",
        // as in 2015-12 and 2015-3.
        QCOMPARE(itemi, (QStringList{u"O - 2016 - 1"_s, u"I - 2015 - 12"_s, u"O - 2015 - 12"_s,
                                     u"O - 2015 - 4"_s, u"I - 2015 - 3"_s, u"O - 2015 - 3"_s}));
        // Index 5 is "O - 2015 - 3". The click handler is called directly after the index is set,
        // and it splits the item into type O, year 2015 and month 3.
        combo->setCurrentIndex(5);
        f->Combo_Anul_Click();
        QCOMPARE(f->findChild<QLineEdit*>(u"TXT_Tip"_s)->text(), u"O"_s);
        QCOMPARE(f->findChild<QLineEdit*>(u"TXT_Anul"_s)->text(), u"2015"_s);
        QCOMPARE(f->findChild<QLineEdit*>(u"TXT_Luna"_s)->text(), u"3"_s);
    }

    // The list: one row per file, period, user and import; its look.
    void listaFisierelor()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_Intrastat_Selectie* f = deschide();
        QVERIFY(f);
        grid::ListGrid* l = lista(f);
        // One list row for each entry of the standard files.
        QCOMPARE(l->dataRowCount(), Fisiere_Standard().size());
        QVERIFY(randFisier(f, u"ian.xlsx"_s, u"O"_s, 1, u"ana"_s) >= 0);
        QVERIFY(randFisier(f, u"ian.xlsx"_s, u"O"_s, 1, u"ion"_s) >= 0);
        const QList<QPair<QString, QString>> titluri{{u"TIP"_s, u"TIP"_s},
                                                     {u"SourceFile"_s, u"Nume fisier Excel"_s},
                                                     {u"NrInreg"_s, u"Numar Inreg"_s},
                                                     {u"Data_Preluare"_s, u"Data Preluare"_s}};
        for (const auto& [camp, titlu] : titluri)
            QCOMPARE(l->column(l->columnForField(camp)).caption, titlu);
        QCOMPARE(l->column(l->columnForField(u"SourceFile"_s)).widthTwips, 1800);
        QVERIFY(l->isColumnHidden(l->columnForField(u"Cod_Fiscal"_s)));
        // The last column is the delete button. Its field is spelled "STREGE" while its cells show
        // "STERGE", and its caption is empty.
        const grid::Column& sterge = l->column(l->columnCount() - 1);
        QCOMPARE(sterge.dataField, u"STREGE"_s);
        QVERIFY(sterge.textButton);
        QVERIFY(sterge.bold);
        QCOMPARE(sterge.caption, QString());
        QCOMPARE(l->cellText(0, l->columnCount() - 1), u"STERGE"_s);
        // The list itself is read-only; deleting goes only through the button column.
        QVERIFY(!l->allowUpdate() && !l->allowAddNew() && !l->allowDelete());
    }

    // A period opens the declaration window on its exact filter and caption;
    // the chooser closes.
    void deschidePerioada()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_Intrastat_Selectie* f = deschide();
        QVERIFY(f);
        // The type is typed as lowercase "o" and the filter holds 'O', so the type is upper-cased.
        // The fiscal code RO123 is never typed; it comes from the company.
        scrie(f, u"o"_s, u"2015"_s, u"3"_s);
        f->findChild<QPushButton*>(u"Cmd_Open_Date"_s)->click();
        QCOMPARE(Filtru_Intrastat,
                 u" WHERE [TIP]='O' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3"_s);
        // Opening a period unloads the chooser.
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Intrastat_Selectie"_s));
        auto* declaratie = ui::Forms::get<Frm_INTRASTAT>(u"Frm_INTRASTAT"_s);
        QVERIFY(declaratie);
        // The window must be active before its caption is read. The count 15 is the period O,
        // 2015, 3 across all its files: 12 lines in a.xlsx plus 3 in O'Neil.xlsx.
        QVERIFY(QTest::qWaitForWindowActive(declaratie));
        QCOMPARE(declaratie->windowTitle(), u"INTRASTAT -  ANUL: 2015   LUNA: 3  INREGISTRARI : 15"_s);
    }

    // Blank or unsafe boxes are refused with a message; the chooser stays.
    void refuzuri_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("anul");
        QTest::addColumn<QString>("luna");
        QTest::addColumn<QString>("mesaj");
        // A month of one space counts as blank.
        QTest::newRow("blank month") << u"O"_s << u"2015"_s << u" "_s
                                     << u"LUNA  -  Obligatoriu de completat !"_s;
        // With every box blank only the year is said, and a blank type is said once the year is
        // given. So the year is checked before the type, and only the first failing box gets a
        // message.
        QTest::newRow("blank year") << QString() << QString() << QString()
                                    << u"ANUL  -  Obligatoriu de completat !"_s;
        QTest::newRow("blank type") << QString() << u"2015"_s << u"3"_s
                                    << u"TIP  -  Obligatoriu de completat !"_s;
        // Text after the number is refused by the check for a whole number from 1 to 12, before
        // any filter is built.
        QTest::newRow("SQL in the month") << u"O"_s << u"2015"_s << u"3 OR 1=1"_s
                                          << u"LUNA  -  Trebuie sa fie un numar intreg intre 1 si 12 !"_s;
    }
    void refuzuri()
    {
        QFETCH(QString, tip);
        QFETCH(QString, anul);
        QFETCH(QString, luna);
        QFETCH(QString, mesaj);
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_Intrastat_Selectie* f = deschide();
        QVERIFY(f);
        scrie(f, tip, anul, luna);
        f->findChild<QPushButton*>(u"Cmd_Open_Date"_s)->click();
        QCOMPARE(Arbore_Test::mesaje(), QStringList{mesaj});
        QCOMPARE(ui::testing::messages().at(0).title, std::optional<QString>(u"EROARE"_s));
        QCOMPARE(ui::testing::messages().at(0).icon, ui::Icon::Critical);
        QVERIFY(ui::Forms::isLoaded(u"Frm_Intrastat_Selectie"_s));
        QVERIFY(!ui::Forms::isLoaded(u"Frm_INTRASTAT"_s));
        // A refusal leaves the shared filter empty and opens no declaration window.
        QCOMPARE(Filtru_Intrastat, QString());
    }

    // One workbook: by its button or a double click; its own fiscal code.
    void deschideFisier_data()
    {
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<bool>("dublu");
        QTest::addColumn<int>("nr");
        // a.xlsx has 12 lines in that period and O'Neil.xlsx has 3. The second row also tests a
        // quote in the file name.
        QTest::newRow("button") << u"a.xlsx"_s << false << 12;
        QTest::newRow("double click, quote in the name") << u"O'Neil.xlsx"_s << true << 3;
    }
    void deschideFisier()
    {
        QFETCH(QString, fisier);
        QFETCH(bool, dublu);
        QFETCH(int, nr);
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_Intrastat_Selectie* f = deschide();
        QVERIFY(f);
        const int r = randFisier(f, fisier, u"O"_s, 3);
        QVERIFY(r >= 0);
        // The current cell picks the row the open acts on; column 3 only places the cursor.
        lista(f)->setCurrentCell(r, 3);
        if (dublu)
            emit lista(f)->dblClick();
        else
            f->findChild<QPushButton*>(u"Cmd_Open_File"_s)->click();
        // The expected filter doubles each quote, so O'Neil.xlsx becomes 'O''Neil.xlsx'. Unlike
        // the period filter, its column names are not bracketed and it ends with Tip='O'.
        QCOMPARE(Filtru_Intrastat, u" WHERE SourceFile='"_s + QString(fisier).replace(u"'"_s, u"''"_s) +
                                       u"' AND Cod_Fiscal='RO123' AND Anul=2015 AND Luna=3 AND Tip='O'"_s);
        auto* declaratie = ui::Forms::get<Frm_INTRASTAT>(u"Frm_INTRASTAT"_s);
        QVERIFY(declaratie);
        QVERIFY(QTest::qWaitForWindowActive(declaratie));
        QCOMPARE(declaratie->windowTitle(), u"INTRASTAT -  ANUL: 2015   LUNA: 3   FISIER: "_s + fisier +
                                                u"  INREGISTRARI : "_s + QString::number(nr));
        QCOMPARE(declaratie->GridIntrastat->dataRowCount(), nr);
        QVERIFY(Arbore_Test::mesaje().isEmpty());
    }

    // The delete asks with the row's count; Yes removes exactly those lines
    // (the file of another month, type or import stays), the row leaves the
    // list, the combo stays; No changes nothing, and Enter answers No.
    void sterge_data()
    {
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QString>("utilizator");
        QTest::addColumn<int>("luna");
        QTest::addColumn<bool>("da");
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("enter"); // answered by Enter, else by the button of da
        QTest::newRow("yes") << u"a.xlsx"_s << u"ion"_s << 3 << true << 12 << false;
        QTest::newRow("no") << u"a.xlsx"_s << u"ion"_s << 3 << false << 12 << false;
        QTest::newRow("Enter: no") << u"a.xlsx"_s << u"ion"_s << 3 << false << 12 << true;
        // ian.xlsx imported by "ana" in January holds 2 lines; only that import's lines should go.
        QTest::newRow("imported twice") << u"ian.xlsx"_s << u"ana"_s << 1 << true << 2 << false;
        QTest::newRow("quote in the name") << u"O'Neil.xlsx"_s << u"ion"_s << 3 << true << 3 << false;
    }
    void sterge()
    {
        QFETCH(QString, fisier);
        QFETCH(QString, utilizator);
        QFETCH(int, luna);
        QFETCH(bool, da);
        QFETCH(int, nr);
        QFETCH(bool, enter);
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_Intrastat_Selectie* f = deschide();
        QVERIFY(f);
        // Totals before the click, so that a Yes is proven to remove exactly nr lines and one list
        // row.
        const int inainte = linii(u"1=1"_s);
        const int randuri = lista(f)->dataRowCount();
        const int r = randFisier(f, fisier, u"O"_s, luna, utilizator);
        QVERIFY(r >= 0);
        lista(f)->setCurrentCell(r, 0);
        // The "Enter: no" row expects nothing deleted, so No must be the default button of the
        // question.
        if (enter)
            ui::testing::pushDefaultButton();
        else
            ui::testing::pushAnswer(da ? ui::Answer::Yes : ui::Answer::No);
        // The button handler is called directly with the last column, which is the delete button.
        f->ListaIntrastat_ButtonClick(lista(f)->columnCount() - 1);
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).text, u"Stergeti toate cele "_s + QString::number(nr) +
                                   u" inregistrari aferente fisierului preluat ?"_s);
        QCOMPARE(m.at(0).title, std::optional<QString>(u"RASPUNDETI"_s));
        QCOMPARE(m.at(0).buttons, ui::Buttons::YesNo);
        QCOMPARE(m.at(0).icon, ui::Icon::Question);
        QCOMPARE(linii(u"1=1"_s), inainte - (da ? nr : 0));
        QCOMPARE(lista(f)->dataRowCount(), randuri - (da ? 1 : 0));
        QCOMPARE(randFisier(f, fisier, u"O"_s, luna, utilizator) >= 0, !da);
        // The combo keeps its 6 periods after a delete, since other files still fill every period.
        QCOMPARE(f->findChild<QComboBox*>(u"Combo_Anul"_s)->count(), 6);
        // The same name in another month and type is kept.
        QCOMPARE(linii(u"SourceFile='a.xlsx' AND (Luna=4 OR TIP='I')"_s), 6);
    }

    // A button of another column, or an empty list, does nothing.
    void nimicDeFacut()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        // The table is emptied first, so the delete button and the file button act on an empty
        // list.
        QVERIFY(Conexiune_Firma.execute(u"DELETE FROM Intrastat"_s));
        Frm_Intrastat_Selectie* f = deschide();
        QVERIFY(f);
        f->ListaIntrastat_ButtonClick(lista(f)->columnCount() - 1);
        f->findChild<QPushButton*>(u"Cmd_Open_File"_s)->click();
        QVERIFY(ui::testing::messages().isEmpty());
        QVERIFY(ui::Forms::isLoaded(u"Frm_Intrastat_Selectie"_s));
        // The company is filled again before the chooser is unloaded and loaded anew, so the new
        // list reads rows again.
        QVERIFY(!Populeaza_Firma_Standard(Conexiune_Firma));
        QVERIFY(ui::Forms::unload(u"Frm_Intrastat_Selectie"_s));
        f = deschide();
        lista(f)->setCurrentCell(0, 0);
        // Column 0 is not the delete column, so clicking it asks nothing and deletes nothing.
        f->ListaIntrastat_ButtonClick(0);
        QVERIFY(ui::testing::messages().isEmpty());
    }
};

QTEST_MAIN(TestFrmIntrastatSelectie)
#include "tst_frm_intrastat_selectie.moc"
