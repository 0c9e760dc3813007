// The declaration window on the standard company: the grid's columns and
// their locking by the declaration's type, the caption with its count, the
// footers, the declarant's boxes and the defaults file, the grid layout, the
// county and city lists, the tariff on activation, print, Excel and Refresh.

#include "Declaratie_Test.h"
#include "Locale_C.h"
#include "codelists/ConexiuneTarif.h"
#include "common/Inchide_Formuri.h"
#include "common/Transfera_Excel.h"
#include "declaration/Frm_INTRASTAT.h"
#include "declaration/Linii_Intrastat.h"
#include "platform/excel/xlsx_read.h"
#include "platform/grid/grid.h"
#include "platform/grid/units.h"
#include "platform/sys/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

const QString filtruO = u" WHERE [TIP]='O' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3"_s;
const QString titluO = u"INTRASTAT -  ANUL: 2015   LUNA: 3"_s;

QString text(QWidget* f, const QString& nume)
{
    if (auto* t = f->findChild<QLineEdit*>(nume))
        return t->text();
    if (auto* c = f->findChild<QComboBox*>(nume))
        return c->currentText();
    return u"<"_s + nume + u" missing>"_s;
}

QLineEdit* caseta(QWidget* f, const QString& nume)
{
    return f->findChild<QLineEdit*>(nume);
}

QString citeste(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

Frm_INTRASTAT* deschidePerioada(const QString& tip, int anul, int luna)
{
    return Declaratie_Test::deschide<Frm_INTRASTAT>(
        u" WHERE [TIP]='"_s + tip + u"' AND [Cod_Fiscal]='RO123' AND [Anul]="_s + QString::number(anul) +
            u" AND [Luna]="_s + QString::number(luna),
        Titlu_Intrastat(QString::number(anul), QString::number(luna)));
}

// One column of one line as the company database holds it.
db::Variant inBaza(qint64 id, const QString& camp)
{
    return Declaratie_Test::valoare(u"SELECT "_s + camp + u" FROM Intrastat WHERE Record_ID="_s +
                                    QString::number(id));
}

// The declaration window is closed as the user closes it.
void inchide()
{
    QVERIFY(ui::Forms::unload(u"Frm_INTRASTAT"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFrmIntrastat : public QObject
{
    Q_OBJECT

private slots:
    // Captions, widths, alignment, formats and hidden columns of the grid.
    void coloane()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        grid::Grid* g = f->GridIntrastat;
        QCOMPARE(g->columnCount(), 32);
        const QStringList titluri{QString(),
                                  QString(),
                                  QString(),
                                  QString(),
                                  u"Poz"_s,
                                  u"Cod NC"_s,
                                  u"Descriere cod NC"_s,
                                  u"Tara Orig"_s,
                                  u"Tara Exp"_s,
                                  u"Tara Dest"_s,
                                  u"Valoare Fiscala"_s,
                                  u"Valoare Statistica"_s,
                                  u"Net [Kg]"_s,
                                  u"UM Supl"_s,
                                  u"Cantitate Supl"_s,
                                  u"Nat Tranz"_s,
                                  u"Cond livrare"_s,
                                  u"Mod transp"_s,
                                  u"Document Numar"_s,
                                  u"Document Data"_s,
                                  u"Descriere bunuri"_s,
                                  u"Cantitate"_s,
                                  u"UM"_s,
                                  u"Valoare Valuta"_s,
                                  u"Moneda"_s,
                                  u"Curs schimb"_s,
                                  u"VAT ID"_s,
                                  u"Fisier Excel"_s,
                                  u"Data preluare"_s,
                                  u"Utilizator"_s,
                                  QString(),
                                  QString()};
        const QList<int> latimi{0,    0,    0,   0,    700,  1200, 2500, 600,  600,  600,  1400,
                                1400, 1000, 800, 1100, 800,  900,  800,  1000, 1000, 1600, 1000,
                                600,  1000, 800, 800,  1200, 1400, 1000, 1000, 0,    0};
        const QColor legenda(128, 255, 128);
        const QColor albastru(0, 0, 255);
        for (int i = 0; i < 32; ++i) {
            const grid::Column& c = g->column(i);
            QCOMPARE(c.caption, titluri.at(i));
            const bool vizibila = latimi.at(i) > 0;
            QCOMPARE(c.visible, vizibila);
            QCOMPARE(g->isColumnHidden(i), !vizibila);
            if (vizibila) {
                QCOMPARE(c.widthTwips, latimi.at(i));
                QCOMPARE(c.foreColor, albastru);
            } else {
                QVERIFY(c.locked);
            }
        }
        for (int i : {4, 27, 28, 29}) {
            QVERIFY(g->column(i).locked);
            QCOMPARE(g->column(i).backColor, legenda);
        }
        for (int i : {5, 7, 13, 15, 16, 17})
            QVERIFY(g->column(i).button);
        QCOMPARE(g->column(10).numberFormat, u"##,##0"_s);
        QCOMPARE(g->column(12).numberFormat, u"##,##0.00"_s);
        QCOMPARE(g->column(25).numberFormat, u"##,##0.0000"_s);
        QCOMPARE(g->column(24).alignment, Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(g->column(10).alignment, Qt::Alignment(Qt::AlignRight));
        QCOMPARE(g->headingLines(), 2);
        QVERIFY(g->horizontalHeader()->font().bold());
        QCOMPARE(g->headingBackColour(), QColor(255, 223, 192));
        QVERIFY(g->footersVisible());
        QVERIFY(g->footerBold());
        QCOMPARE(g->footerTextColour(), albastru);
        QCOMPARE(g->footerBackColour(), QColor(Qt::white));
        QCOMPARE(g->footerAlignment(), Qt::Alignment(Qt::AlignRight));
        QVERIFY(g->allowAddNew() && g->allowDelete() && g->allowUpdate());
        auto* legendaEticheta = f->findChild<QLabel*>(u"Label21"_s);
        QCOMPARE(legendaEticheta->text(), u"Coloanele care au acesta culoare ca fundal NU sunt editabile"_s);
        QCOMPARE(legendaEticheta->palette().color(QPalette::Window), legenda);
        auto* tab = f->findChild<QTabWidget*>(u"TabIntrastat"_s);
        QCOMPARE(tab->count(), 5);
        QCOMPARE(tab->tabText(2), u"Modificari - Ajustari "_s);
        QCOMPARE(tab->tabToolTip(3), u"Se genereaza fisierul care trebuie transmis la Bucuresti"_s);
        for (const QString& nume :
             {u"CmbColoanaUpdate"_s, u"CmbColoanaWhere"_s, u"CmbSemn"_s, u"CmdExecuteUpdate"_s,
              u"CmdFilter"_s, u"Command1"_s, u"Lbl_Inreg"_s, u"Cmd_Verifica"_s, u"Cmd_Fisier"_s,
              u"TXT_File_XML"_s, u"Lbl_Mesaj"_s, u"Label3"_s})
            QVERIFY2(f->findChild<QWidget*>(nume), qPrintable(nume));
    }

    // The country of Romania is locked in the legend colour, by the type of
    // the shown line, even though the look was set before the key was bound.
    void taraDupaTip_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("exp");  // column 8 locked
        QTest::addColumn<bool>("dest"); // column 9 locked
        QTest::newRow("dispatches") << u"O"_s << true << false;
        QTest::newRow("arrivals") << u"I"_s << false << true;
        QTest::newRow("other") << u"X"_s << false << false;
    }
    void taraDupaTip()
    {
        QFETCH(QString, tip);
        QFETCH(bool, exp);
        QFETCH(bool, dest);
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Linie_Intrastat x;
        x.tip = u"X"_s;
        QVERIFY(!Adauga_Linii(Conexiune_Firma, {x}));
        Frm_INTRASTAT* f = deschidePerioada(tip, 2015, 3);
        QVERIFY(f);
        QCOMPARE(f->TXT_Tip->text(), tip);
        const QColor legenda(128, 255, 128);
        const grid::Column& c8 = f->GridIntrastat->column(8);
        const grid::Column& c9 = f->GridIntrastat->column(9);
        QCOMPARE(c8.locked, exp);
        QCOMPARE(c8.button, !exp);
        QCOMPARE(c8.backColor == legenda, exp);
        QCOMPARE(c9.locked, dest);
        QCOMPARE(c9.button, !dest);
        QCOMPARE(c9.backColor == legenda, dest);
    }

    // The caption carries one count, however often the window is activated;
    // the key boxes show the current line, the footers the sums.
    void titluCheieSiSubsoluri()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        for (int i = 0; i < 5; ++i)
            f->Form_Activate();
        QCOMPARE(f->windowTitle(), u"INTRASTAT -  ANUL: 2015   LUNA: 3  INREGISTRARI : 15"_s);
        QCOMPARE(f->TXT_Tip->text(), u"O"_s);
        QCOMPARE(f->TXT_Anul->text(), u"2015"_s);
        QCOMPARE(f->TXT_Luna->text(), u"3"_s);
        QCOMPARE(f->TXT_CodFiscal->text(), u"RO123"_s);
        QVERIFY(!f->TXT_CodFiscal->isEnabled());
        // 12 lines of 1000 + 10 i and 3 more: 12 * 1000 + 660 + 3030.
        QCOMPARE(f->GridIntrastat->column(10).footerText, u"15,690"_s);
        QCOMPARE(f->GridIntrastat->column(11).footerText, u"15,690"_s);
        // Net: 12 * 10 + 66 + 33, no decimals.
        QCOMPARE(f->GridIntrastat->column(12).footerText, u"219"_s);
        QVERIFY(f->GridIntrastat->column(13).footerText.isEmpty());
        QCOMPARE(text(f, u"TXT_File_XML"_s), Folder_Salvare_XML + u"0000000123_D_20153.xml"_s);
    }

    // Large sums are shown exactly; an emptied selection shows 0.
    void subsoluriMariSiGoale()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Linie_Intrastat l;
        l.luna = 7;
        l.valFiscala = 123456789.0;
        l.valStat = 123456789.0;
        QVERIFY(!Adauga_Linii(Conexiune_Firma, {l}));
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 7);
        QVERIFY(f);
        QCOMPARE(f->GridIntrastat->column(10).footerText, u"123,456,789"_s);
        QVERIFY(Conexiune_Firma.execute(u"DELETE FROM Intrastat WHERE Luna=7"_s));
        f->CmdRefresh_Click();
        QCOMPARE(f->GridIntrastat->column(10).footerText, u"0"_s);
        QCOMPARE(f->GridIntrastat->column(12).footerText, u"0"_s);
        QCOMPARE(f->windowTitle(), u"INTRASTAT -  ANUL:    LUNA:   INREGISTRARI : 0"_s);
        QCOMPARE(f->TXT_Tip->text(), QString());
    }

    // A selection without lines: empty key boxes, a count of 0.
    void selectieGoala()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 9);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), u"INTRASTAT -  ANUL: 2015   LUNA: 9  INREGISTRARI : 0"_s);
        QCOMPARE(f->TXT_Anul->text(), QString());
        QCOMPARE(f->GridIntrastat->column(11).footerText, u"0"_s);
    }

    // A selection the database cannot read is reported; the window stays, empty.
    void selectieRefuzata()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = Declaratie_Test::deschide<Frm_INTRASTAT>(u" WHERE [Nu_Exista]=1"_s, titluO);
        QVERIFY(f);
        const QList<ui::testing::Call> m = ui::testing::messages();
        QVERIFY(!m.isEmpty());
        QVERIFY(m.first().text.startsWith(u"EROARE : "_s));
        QCOMPARE(m.first().title, std::optional<QString>(u"EROARE"_s));
        QCOMPARE(f->GridIntrastat->dataRowCount(), 0);
        QCOMPARE(f->GridIntrastat->columnCount(), 0);
        QVERIFY(f->windowTitle().endsWith(u"  INREGISTRARI : 0"_s));
    }

    // The declarant's boxes always show the working company; the defaults
    // file keeps the 20 marked controls, line breaks as "|", CR LF ended;
    // the representative's boxes come back only while "Declarant Tert" is
    // ticked, the county code either way; a line for another control changes
    // nothing and is dropped at the next close.
    void valoriImplicite()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        QCOMPARE(text(f, u"TXT_Nume_Pers"_s), u"Ion "_s);
        QCOMPARE(text(f, u"TXT_Nume_Prenume"_s), u" Popescu"_s);
        QCOMPARE(text(f, u"TXT_PozitieCompanie"_s), u"Director"_s);
        QCOMPARE(text(f, u"TXT_NumeCompanie"_s), u"FIRMA TEST SRL"_s);
        caseta(f, u"TXT_Tel"_s)->setText(u"0299"_s);
        caseta(f, u"TXT_Strada_Dec"_s)->setText(u"a\r\nb"_s);
        caseta(f, u"TXT_CUI_Dec"_s)->setText(u"RO777"_s);
        caseta(f, u"TXT_Judet_Dec"_s)->setText(u"40"_s);
        auto* judet = f->findChild<grid::ListCombo*>(u"TDBCombo1"_s);
        judet->setCurrentIndex(judet->rowOfBoundValue(u"40"_s));
        const QString numeJudet = judet->currentText();
        QVERIFY(!numeJudet.isEmpty());
        f->findChild<QCheckBox*>(u"Check_Dec_Tert"_s)->setChecked(true);
        inchide();
        QCOMPARE(Filtru_Intrastat, QString());
        const QString cale = d.arbore().cale(u"System/Default/Frm_INTRASTAT.txt"_s);
        QString continut = citeste(cale);
        QStringList linii = continut.split(u"\r\n"_s);
        QCOMPARE(linii.takeLast(), QString()); // the last line is ended too
        QCOMPARE(linii.size(), 20);
        QVERIFY(!continut.contains(u'\n') || continut.count(u'\n') == continut.count(u"\r\n"_s));
        QCOMPARE(linii.first(), u"TXT_PozitieCompanie=Director"_s);
        QVERIFY(linii.contains(u"TXT_Tel=0299"_s));
        QVERIFY(linii.contains(u"TXT_Strada_Dec=a|b"_s));
        QVERIFY(linii.contains(u"Check_Dec_Tert=1"_s));
        QCOMPARE(linii.last(), u"TDBCombo2="_s);

        // A hand-added line for a control without Tag 1.
        QFile fisier(cale);
        QVERIFY(fisier.open(QIODevice::Append));
        fisier.write("Combo_Tip=C-Corectie\r\nGridIntrastat=x\r\n");
        fisier.close();
        f = deschidePerioada(u"O"_s, 2015, 3);
        QCOMPARE(text(f, u"TXT_Strada_Dec"_s), u"a|b"_s);
        QCOMPARE(text(f, u"TXT_CUI_Dec"_s), u"RO777"_s);
        QCOMPARE(text(f, u"TDBCombo1"_s), numeJudet);
        QCOMPARE(f->findChild<grid::ListCombo*>(u"TDBCombo1"_s)->boundText(), u"40"_s);
        QCOMPARE(text(f, u"TXT_Tel"_s), u"0211"_s); // the company's
        QCOMPARE(text(f, u"Combo_Tip"_s), u"N-Noua"_s);
        f->findChild<QCheckBox*>(u"Check_Dec_Tert"_s)->setChecked(false);
        inchide();
        continut = citeste(cale);
        QVERIFY(!continut.contains(u"Combo_Tip"_s));
        QCOMPARE(continut.count(u"\r\n"_s), 20);

        f = deschidePerioada(u"O"_s, 2015, 3);
        QCOMPARE(text(f, u"TXT_Strada_Dec"_s), QString());
        QCOMPARE(text(f, u"TXT_CUI_Dec"_s), QString());
        QCOMPARE(text(f, u"TDBCombo1"_s), QString());
        QCOMPARE(text(f, u"TXT_Judet_Dec"_s), u"40"_s);
    }

    // Without its folders the window closes and keeps nothing.
    void faraFoldere()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        QVERIFY(QDir(d.arbore().cale(u"System/Default"_s)).removeRecursively());
        QVERIFY(QDir(d.arbore().cale(u"System/Layout"_s)).removeRecursively());
        QVERIFY(deschidePerioada(u"O"_s, 2015, 3));
        inchide();
        QVERIFY(!QFile::exists(d.arbore().cale(u"System/Default/Frm_INTRASTAT.txt"_s)));
        QVERIFY(Arbore_Test::mesaje().isEmpty());
    }

    // The layout keeps order, widths and visibility, never the locking: a
    // layout saved on dispatches leaves the arrivals' own columns.
    void layoutGrila()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        QHeaderView* h = f->GridIntrastat->horizontalHeader();
        h->moveSection(h->visualIndex(6), h->visualIndex(5));
        f->GridIntrastat->setColumnWidth(20, f->GridIntrastat->columnPixels(3000));
        inchide();
        QVERIFY(QFile::exists(d.arbore().cale(u"System/Layout/Frm_INTRASTAT_GridIntrastat.grx"_s)));
        f = deschidePerioada(u"I"_s, 2015, 3);
        QVERIFY(f);
        h = f->GridIntrastat->horizontalHeader();
        QVERIFY(h->visualIndex(6) < h->visualIndex(5));
        QCOMPARE(f->GridIntrastat->columnWidth(20), f->GridIntrastat->columnPixels(3000));
        QVERIFY(f->GridIntrastat->column(8).button);
        QVERIFY(!f->GridIntrastat->column(8).locked);
        QVERIFY(f->GridIntrastat->column(9).locked);
        QCOMPARE(f->GridIntrastat->column(5).caption, u"Cod NC"_s);
    }

    // The window's state files, its boxes' defaults and its grid's layout,
    // written on a Romanian desktop (the C library's locale ro_RO.UTF-8) are
    // those written under C, byte for byte.
    void stareaSubOriceLocale()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        const QStringList fisiere{d.arbore().cale(u"System/Default/Frm_INTRASTAT.txt"_s),
                                  d.arbore().cale(u"System/Layout/Frm_INTRASTAT_GridIntrastat.grx"_s)};
        const auto scrise = Sub_Locale([&] {
            for (const QString& fisier : fisiere)
                QFile::remove(fisier);
            if (Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3)) {
                caseta(f, u"TXT_Tel"_s)->setText(u"0299"_s);
                f->GridIntrastat->setColumnWidth(20, f->GridIntrastat->columnPixels(3000));
                inchide();
            }
            return QStringList{citeste(fisiere.at(0)), citeste(fisiere.at(1))};
        });
        if (!scrise)
            return;
        QVERIFY(scrise->first.at(0).contains(u"TXT_Tel=0299"_s));
        QVERIFY(!scrise->first.at(1).isEmpty());
        QCOMPARE(scrise->second, scrise->first);
    }

    // The window's load closes the tariff; activation opens the period's.
    void tarifLaActivare()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        QVERIFY(Deschide_Conexiune_Tarif(3, 2026));
        Filtru_Intrastat = filtruO;
        auto* f = ui::Forms::load<Frm_INTRASTAT>(u"Frm_INTRASTAT"_s);
        QVERIFY(f);
        QVERIFY(!Conexiune_CN.isOpen());
        f->setWindowTitle(titluO);
        ui::Forms::show(u"Frm_INTRASTAT"_s);
        QVERIFY(QTest::qWaitForWindowActive(f));
        QVERIFY(Conexiune_CN.isOpen());
        QVERIFY(Conexiune_CN.path().endsWith(u"CN/CN2026.mdb"_s));
        QVERIFY(f->windowTitle().endsWith(u"  INREGISTRARI : 15"_s));
    }

    // A county chosen by name keeps its code; entering the city list then
    // lists only that county's units; leaving it keeps the unit's SIRUTA code,
    // and the representative's address in the file carries both codes.
    void judeteSiOrase()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        f->findChild<QTabWidget*>(u"TabIntrastat"_s)->setCurrentIndex(1);
        f->findChild<QCheckBox*>(u"Check_Dec_Tert"_s)->setChecked(true);
        auto* judet = f->findChild<grid::ListCombo*>(u"TDBCombo1"_s);
        auto* oras = f->findChild<grid::ListCombo*>(u"TDBCombo2"_s);
        QCOMPARE(judet->count(), 42);
        QCOMPARE(oras->count(), 3181);
        judet->setFocus();
        const int cluj = judet->rowOfListText(u"Cluj"_s);
        QVERIFY(cluj >= 0);
        judet->setCurrentIndex(cluj);
        oras->setFocus();
        QCOMPARE(text(f, u"TXT_Judet_Dec"_s), u"12"_s);
        // The municipalities, towns and communes of Cluj, by name.
        QCOMPARE(oras->count(), 81);
        QCOMPARE(oras->rowOfListText(u"Municipiul Cluj-Napoca"_s), -1);
        QCOMPARE(oras->rowOfListText(u"Alba Iulia"_s), -1);
        const int clujNapoca = oras->rowOfListText(u"Cluj-Napoca"_s);
        QVERIFY(clujNapoca >= 0);
        oras->setCurrentIndex(clujNapoca);
        caseta(f, u"TXT_CUI_Dec"_s)->setFocus();
        QCOMPARE(text(f, u"TXT_Oras_Dec"_s), u"54975"_s);

        caseta(f, u"TXT_Nume_Dec"_s)->setText(u"CONTABIL SRL"_s);
        f->findChild<QPushButton*>(u"Cmd_Fisier"_s)->click();
        const QString xml = citeste(Folder_Sistem + u"IntrastatSave/0000000123_D_20153.xml"_s);
        QVERIFY(xml.contains(u"<LocalityCode>54975</LocalityCode>"_s));
        QVERIFY(xml.contains(u"<CountyCode>12</CountyCode>"_s));
    }

    // Print hands the key and the first letter of the declaration's kind to
    // the report window, shown modal.
    void tipareste()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        f->findChild<QComboBox*>(u"Combo_Tip"_s)->setCurrentIndex(1);
        f->findChild<QPushButton*>(u"Cmd_Print"_s)->click();
        const auto& deschideri = ui::FereastraStub::deschideri();
        QCOMPARE(deschideri.size(), 1);
        QCOMPARE(deschideri.at(0).name, u"Frm_Report"_s);
        QVERIFY(deschideri.at(0).modal);
        QCOMPARE(deschideri.at(0).values.value(u"Numar_Raport"_s).toInt(), 10001);
        QCOMPARE(deschideri.at(0).values.value(u"Mod_Raport"_s).toString(), u"0"_s);
        QCOMPARE(deschideri.at(0).values.value(u"Parametri_Raport"_s).toStringList(),
                 (QStringList{u"O"_s, u"RO123"_s, u"2015"_s, u"3"_s, u"C"_s}));
        QVERIFY(!QApplication::overrideCursor());
    }

    // Excel gets a copy of the shown lines; the grid keeps its own.
    void excel()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        QString deschis;
        Seteaza_Deschidere_Export([&](const QString& cale) {
            deschis = cale;
            return std::nullopt;
        });
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        f->GridIntrastat->setCurrentCell(5, 5);
        f->findChild<QPushButton*>(u"Cmd_Excel"_s)->click();
        Seteaza_Deschidere_Export({});
        QVERIFY(!deschis.isEmpty());
        QVERIFY(QFile::exists(deschis));
        QVERIFY(f->Linii().isOpen());
        QCOMPARE(f->Linii().recordCount(), 15);
        QCOMPARE(f->GridIntrastat->row(), 5);
        QFile::remove(deschis);
    }

    // On a Romanian desktop (the C library's locale ro_RO.UTF-8, as the
    // application object sets it) the workbook of "Excel" carried
    // "Cantitate" 10.5 as <v>10,5</v> and a rate 4.9765 as <v>4,9765</v>,
    // which a spreadsheet reads as 10 and 4, and its widths and margins with
    // commas: it is now the same, part for part, as under C.
    void excelSubOriceLocale()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        sys::Clock::set(QDateTime(QDate(2026, 3, 31), QTime(10, 30)));
        const auto ceas = qScopeGuard([] { sys::Clock::reset(); });
        const QString linii = u" WHERE TIP='O' AND Cod_Fiscal='RO123' AND Anul=2015 AND Luna=3"_s;
        QCOMPARE(Conexiune_Firma.execute(u"UPDATE Intrastat SET Cantitate=2.25, Curs_Schimb=4.9765"_s + linii)
                     .valueOr(0),
                 15);
        QCOMPARE(Conexiune_Firma
                     .execute(u"UPDATE Intrastat SET Cantitate=10.5 WHERE Record_ID="
                              u"(SELECT MIN(Record_ID) FROM Intrastat"_s +
                              linii + u')')
                     .valueOr(0),
                 1);
        QString deschis;
        Seteaza_Deschidere_Export([&](const QString& cale) {
            deschis = cale;
            return std::nullopt;
        });
        const auto exportul = qScopeGuard([] { Seteaza_Deschidere_Export({}); });
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        const auto scrise = Sub_Locale([&] {
            deschis.clear();
            f->findChild<QPushButton*>(u"Cmd_Excel"_s)->click();
            return xlsxtest::readParts(deschis);
        });
        if (!scrise)
            return;
        QVERIFY(scrise->first.contains(u"xl/worksheets/sheet1.xml"_s));
        QCOMPARE(xlsxtest::firstDifference(scrise->first, scrise->second), QString());
        QCOMPARE(xlsxtest::commaNumbers(scrise->second), QStringList());

        // Every line's quantity and rate read back as they are held.
        const xlsxtest::Sheet foaie = xlsxtest::readFirstSheet(deschis);
        QCOMPARE(foaie.rows, 16);
        QCOMPARE(foaie.at(u"V1"_s), u"s:Cantitate"_s);
        QCOMPARE(foaie.at(u"Z1"_s), u"s:Curs_Schimb"_s);
        QStringList cantitati;
        for (int rand = 2; rand <= foaie.rows; ++rand) {
            cantitati << foaie.at(u"V"_s + QString::number(rand));
            QCOMPARE(foaie.at(u"Z"_s + QString::number(rand)), u"n:4.9765"_s);
        }
        QCOMPARE(cantitati.count(u"n:10.5"_s), 1);
        QCOMPARE(cantitati.count(u"n:2.25"_s), 14);
    }

    // Refresh after a sort or a narrower view: every line of the filter, by
    // Record_ID, with totals and caption.
    void refresh()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = Declaratie_Test::deschide<Frm_INTRASTAT>(
            u" WHERE SourceFile='a.xlsx' AND Cod_Fiscal='RO123' AND Anul=2015 AND Luna=3 AND Tip='O'"_s,
            Titlu_Intrastat(u"2015"_s, u"3"_s, u"a.xlsx"_s));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(),
                 u"INTRASTAT -  ANUL: 2015   LUNA: 3   FISIER: a.xlsx  INREGISTRARI : 12"_s);
        QVERIFY(!f->Deschide_Grila(Sursa_Grila(f->Interogare_Grila, Filtru_Intrastat, u" AND [Net] > 15"_s)));
        QCOMPARE(f->GridIntrastat->dataRowCount(), 6);
        QVERIFY(!const_cast<db::Recordset&>(f->Linii()).setSort(u"Net DESC"_s));
        f->findChild<QPushButton*>(u"CmdRefresh"_s)->click();
        QCOMPARE(f->GridIntrastat->dataRowCount(), 12);
        qint64 anterior = 0;
        const int id = f->GridIntrastat->columnForField(u"Record_ID"_s);
        for (int r = 0; r < 12; ++r) {
            QVERIFY(f->GridIntrastat->cellValue(r, id).toInt64() > anterior);
            anterior = f->GridIntrastat->cellValue(r, id).toInt64();
        }
        QCOMPARE(f->windowTitle(), u"INTRASTAT -  ANUL: 2015   LUNA: 3  INREGISTRARI : 12"_s);
        QCOMPARE(f->GridIntrastat->column(4).caption, u"Poz"_s);
        QCOMPARE(f->GridIntrastat->column(10).footerText, u"12,660"_s);
    }

    // Emptied supplementary unit and quantity are stored as Null.
    void golireUnitateSuplimentara()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        f->GridIntrastat->setCurrentCell(1, 13);
        const qint64 id = f->GridIntrastat->cellValue(1, 4).toInt64();
        QVERIFY(f->GridIntrastat->editCell(13, QString()));
        QVERIFY(f->GridIntrastat->editCell(14, QString()));
        QVERIFY(f->GridIntrastat->update());
        QVERIFY(Declaratie_Test::valoare(u"SELECT Cod_UMS IS NULL AND Val_UMS IS NULL FROM Intrastat WHERE "
                                         u"Record_ID="_s +
                                         QString::number(id))
                    .toBool());
    }

    // The statistical-value box follows the company and drives its button.
    void valoareStatistica_data()
    {
        QTest::addColumn<bool>("firma");
        QTest::newRow("declares it") << true;
        QTest::newRow("does not") << false;
    }
    void valoareStatistica()
    {
        QFETCH(bool, firma);
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        FirmaCurenta_ValoareStatistica = firma;
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        auto* bifa = f->findChild<QCheckBox*>(u"Check_ValStatistica"_s);
        auto* ajustare = f->findChild<QPushButton*>(u"CmdRecalcValStat"_s);
        QCOMPARE(bifa->isChecked(), firma);
        QCOMPARE(ajustare->isEnabled(), firma);
        bifa->click();
        QCOMPARE(ajustare->isEnabled(), !firma);
    }

    // "Verifica Date" verifies the whole month of the key, whatever the grid
    // shows, and reloads the grid with the flags; "Generare Fisier Intrastat
    // (XML)" names the line the verification refuses and asks: No writes no
    // file, Yes writes the month's file from the window's boxes and says it
    // holds a line with problems.
    void verificareSiFisier()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        // One line of the month with a code the tariff does not know.
        QVERIFY(Conexiune_Firma.execute(
            u"UPDATE Intrastat SET Cod_NC='00000001' WHERE Record_ID=(SELECT MIN(Record_ID) FROM Intrastat "
            "WHERE TIP='O' AND Anul=2015 AND Luna=3 AND SourceFile='O''Neil.xlsx')"_s));
        Frm_INTRASTAT* f = Declaratie_Test::deschide<Frm_INTRASTAT>(
            u" WHERE [SourceFile]='a.xlsx' AND [Cod_Fiscal]='RO123' AND [Anul]=2015 AND [Luna]=3 AND [TIP]='O'"_s,
            Titlu_Intrastat(u"2015"_s, u"3"_s, u"a.xlsx"_s));
        QVERIFY(f);
        QVERIFY(Conexiune_CN.isOpen());
        ui::testing::clear();

        f->findChild<QPushButton*>(u"Cmd_Verifica"_s)->click();
        const QList<ui::testing::Call> mesaje = ui::testing::messages();
        QVERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.first().text, u"SE ACTUALIZEAZA UM SUPLIMENTARE (doar daca este cazul)"_s);
        const QString jurnal = Folder_Sistem + u"Verificare/RO123_O_3_2015.txt"_s;
        QVERIFY(citeste(jurnal).contains(u"Pozitia: "_s));
        QVERIFY(ui::Forms::isLoaded(u"Frm_Intrastat_Probleme"_s));
        // The flag is on the line of the other file, outside the grid's filter.
        QCOMPARE(Declaratie_Test::valoare(u"SELECT COUNT(*) FROM Intrastat WHERE Probleme<>0 AND "
                                          "SourceFile='O''Neil.xlsx' AND Cod_NC='00000001'"_s)
                     .toInt64(),
                 1);
        // The grid was reloaded on the window's own lines.
        QCOMPARE(f->GridIntrastat->dataRowCount(), 12);
        QVERIFY(f->findChild<QPushButton*>(u"Cmd_Verifica"_s)->isEnabled());

        const qint64 lipsa =
            Declaratie_Test::valoare(u"SELECT Record_ID FROM Intrastat WHERE Cod_NC='00000001'"_s).toInt64();
        const QString fisier = Folder_Sistem + u"IntrastatSave/0000000123_D_20153.xml"_s;
        const QString problema =
            u"Pozitia: "_s + QString::number(lipsa) + u" - Cod_NC = 00000001 ===> NU EXISTA"_s;
        ui::testing::clear();
        ui::testing::pushAnswer(ui::Answer::No);
        f->findChild<QPushButton*>(u"Cmd_Fisier"_s)->click();
        QCOMPARE(ui::testing::messages().size(), 1);
        const ui::testing::Call intrebare = ui::testing::messages().first();
        QVERIFY2(intrebare.text.startsWith(u"LA VERIFICARE, DECLARATIA ARE 1 LINIE CU PROBLEME (DIN "_s),
                 qPrintable(intrebare.text));
        QVERIFY2(intrebare.text.contains(u"\r\n"_s + problema + u"\r\n"_s), qPrintable(intrebare.text));
        QVERIFY(intrebare.text.endsWith(u"Generati totusi fisierul ?"_s));
        QCOMPARE(intrebare.buttons, ui::Buttons::YesNo);
        QVERIFY(!QFile::exists(fisier));

        ui::testing::clear();
        ui::testing::pushAnswer(ui::Answer::Yes);
        caseta(f, u"TXT_NumeCompanie"_s)->setText(u"A&B <SRL>"_s);
        f->findChild<QPushButton*>(u"Cmd_Fisier"_s)->click();
        QCOMPARE(ui::testing::messages().first().text, intrebare.text);
        const QString xml = citeste(fisier);
        QVERIFY(xml.contains(u"<InsNewDispatch "_s));
        QVERIFY(xml.contains(u"<FirmName>A-B -SRL-</FirmName>"_s));
        // Both files of the month are declared, not only the grid's.
        QVERIFY(xml.contains(u"<Cn8Code>00000001</Cn8Code>"_s));
        QCOMPARE(text(f, u"TXT_NumeCompanie"_s), u"A-B -SRL-"_s);
        QCOMPARE(
            ui::testing::messages().last().text,
            u"A fost generat fisierul \r\n"_s + fisier +
                u"\r\n\r\nFISIERUL CUPRINDE 1 LINIE CU PROBLEME LA VERIFICARE (vezi \"Verifica Date\")"_s);
        QCOMPARE(ui::testing::messages().last().icon, ui::Icon::Exclamation);
        // The flags are the verification's, as it left them.
        QCOMPARE(Declaratie_Test::valoare(
                     u"SELECT COUNT(*) FROM Intrastat WHERE Probleme<>0 AND Cod_NC='00000001'"_s)
                     .toInt64(),
                 1);
    }

    // A declaration of another fiscal code than the working company's (the
    // import lets one in after its question) is neither verified nor written:
    // both commands would read the working company's lines. Each says which
    // two codes differ; no "NU SUNT PROBLEME", no file.
    void declaratieAltCodFiscal()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = Declaratie_Test::deschide<Frm_INTRASTAT>(
            u" WHERE [TIP]='O' AND [Cod_Fiscal]='RO999' AND [Anul]=2015 AND [Luna]=3"_s,
            Titlu_Intrastat(u"2015"_s, u"3"_s));
        QVERIFY(f);
        QCOMPARE(text(f, u"TXT_CodFiscal"_s), u"RO999"_s);
        const QString diferite =
            u"Declaratia afisata este a codului fiscal RO999, iar firma de lucru are codul fiscal RO123."_s;
        ui::testing::clear();
        f->findChild<QPushButton*>(u"Cmd_Verifica"_s)->click();
        QCOMPARE(Arbore_Test::mesaje(), QStringList{u"VERIFICAREA NU A FOST FACUTA\r\n"_s + diferite});
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Intrastat_Probleme"_s));

        ui::testing::clear();
        f->findChild<QPushButton*>(u"Cmd_Fisier"_s)->click();
        QCOMPARE(Arbore_Test::mesaje(),
                 QStringList{u"FISIERUL DECLARATIEI NU A FOST GENERAT\r\n"_s + diferite});
        QCOMPARE(QDir(Folder_Sistem + u"IntrastatSave"_s).entryList(QDir::Files), QStringList());
    }

    // A line being edited is written before "Verifica Date" or "Generare
    // Fisier Intrastat (XML)" reads the month from the database; a line the
    // window refuses to write stops the command before it starts.
    void linieInEditareScrisaIntai_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<int>("coloana");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<bool>("scrisa");
        QTest::addColumn<bool>("cuMesaj"); // the command itself says something
        const QString text = u"SCRISA INTAI"_s;
        QTest::newRow("verification, line written") << u"Cmd_Verifica"_s << 20 << text << true << true;
        QTest::newRow("file, line written") << u"Cmd_Fisier"_s << 20 << text << true << true;
        QTest::newRow("refresh, line written") << u"CmdRefresh"_s << 20 << text << true << false;
        QTest::newRow("Excel, line written") << u"Cmd_Excel"_s << 20 << text << true << false;
        QTest::newRow("print, line written") << u"Cmd_Print"_s << 20 << text << true << false;
        for (const QString& buton :
             {u"Cmd_Verifica"_s, u"Cmd_Fisier"_s, u"CmdRefresh"_s, u"Cmd_Excel"_s, u"Cmd_Print"_s})
            QTest::addRow("%s, line refused", qPrintable(buton)) << buton << 10 << QString() << false << true;
    }
    void linieInEditareScrisaIntai()
    {
        QFETCH(QString, buton);
        QFETCH(int, coloana);
        QFETCH(QString, valoare);
        QFETCH(bool, scrisa);
        QFETCH(bool, cuMesaj);
        QString exportat;
        Seteaza_Deschidere_Export([&](const QString& cale) {
            exportat = cale;
            return std::nullopt;
        });
        const auto faraExport = qScopeGuard([&] {
            Seteaza_Deschidere_Export({});
            if (!exportat.isEmpty())
                QFile::remove(exportat);
        });
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        grid::Grid* g = f->GridIntrastat;
        g->setCurrentCell(1, coloana);
        const qint64 id = g->cellValue(1, 4).toInt64();
        const QString camp = g->column(coloana).dataField;
        const db::Variant inainte = inBaza(id, camp);
        QVERIFY(g->editCell(coloana, valoare));
        QVERIFY(g->rowDataChanged());
        ui::testing::clear();

        f->findChild<QPushButton*>(buton)->click();
        const QList<ui::testing::Call> mesaje = ui::testing::messages();
        QCOMPARE(!mesaje.isEmpty(), cuMesaj);
        if (scrisa) {
            QCOMPARE(inBaza(id, camp).toText(), valoare);
            QVERIFY(!g->rowDataChanged());
            QCOMPARE(g->cellValue(1, coloana).toText(), valoare);
        } else {
            QVERIFY(!inainte.isMissing());
            QCOMPARE(inBaza(id, camp).toText(), inainte.toText());
            QCOMPARE(mesaje.size(), 1);
            QCOMPARE(mesaje.first().text, u"Valoare Fiscala  -  Obligatoriu de completat !"_s);
            QVERIFY(g->rowDataChanged());
        }
    }

    // Closing the window over an amount the cell refuses says why, as the
    // cell does, and in words only: no error number above them. The window
    // stays with the text to mend, and nothing is written.
    void inchidereSumaRefuzata()
    {
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        grid::Grid* g = f->GridIntrastat;
        const qint64 id = g->cellValue(1, 4).toInt64();
        const QString inainte = inBaza(id, u"Net"_s).toText();
        g->setCurrentCell(1, 12);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, u"abc"_s);
        ui::testing::clear();
        f->close();
        QVERIFY(ui::Forms::isLoaded(u"Frm_INTRASTAT"_s));
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().text, u"Descriere Eroare: Valoarea introdusa nu este un numar\r\n"
                                 u"Net [Kg] : \"abc\" - scrieti numarul ca 1,234,567.00 sau 1234567"_s);
        QCOMPARE(m.first().title, std::optional<QString>(u"EROARE"_s));
        QCOMPARE(inBaza(id, u"Net"_s).toText(), inainte);
    }

    // Closing the window while a line is being edited writes the line first,
    // however it is closed: its close box, or the group closing of a menu
    // command, a company change and the end of the program. A line the rules
    // refuse keeps the window open with the rule's message and the line as
    // typed; the closing reports it.
    void inchidereScrieLinia_data()
    {
        QTest::addColumn<bool>("grup"); // closed with the other windows, else by its close box
        QTest::addColumn<int>("coloana");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<bool>("scrisa");
        QTest::addColumn<bool>("editorDeschis"); // typed into the cell, not confirmed
        const QString text = u"SCRISA LA INCHIDERE"_s;
        QTest::newRow("close box, line written") << false << 20 << text << true << false;
        QTest::newRow("close box, cell still being typed") << false << 20 << text << true << true;
        QTest::newRow("with the others, line written") << true << 20 << text << true << false;
        QTest::newRow("close box, line refused") << false << 10 << QString() << false << false;
        QTest::newRow("with the others, line refused") << true << 10 << QString() << false << false;
    }
    void inchidereScrieLinia()
    {
        QFETCH(bool, grup);
        QFETCH(int, coloana);
        QFETCH(QString, valoare);
        QFETCH(bool, scrisa);
        QFETCH(bool, editorDeschis);
        Declaratie_Test d;
        VERIFICA_DECLARATIA(d);
        Frm_INTRASTAT* f = deschidePerioada(u"O"_s, 2015, 3);
        QVERIFY(f);
        grid::Grid* g = f->GridIntrastat;
        const qint64 id = g->cellValue(1, 4).toInt64();
        const QString camp = g->column(coloana).dataField;
        const QString inainte = inBaza(id, camp).toText();
        g->setCurrentCell(1, coloana);
        if (editorDeschis) {
            g->setFocus();
            QTest::keyClick(g, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, valoare);
            QVERIFY(g->isEditing());
        } else {
            QVERIFY(g->editCell(coloana, valoare));
        }
        ui::testing::clear();

        bool inchisa = false;
        if (grup) {
            inchisa = Inchide_Formuri_Exceptand(u"Frm_Meniu_Principal"_s, u"d"_s);
        } else {
            f->close();
            inchisa = !ui::Forms::isLoaded(u"Frm_INTRASTAT"_s);
        }
        QCOMPARE(inchisa, scrisa);
        QCOMPARE(ui::Forms::isLoaded(u"Frm_INTRASTAT"_s), !scrisa);
        QCOMPARE(inBaza(id, camp).toText(), scrisa ? valoare : inainte);
        if (scrisa) {
            QVERIFY(ui::testing::messages().isEmpty());
            QCOMPARE(Filtru_Intrastat, QString());
            return;
        }
        QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Valoare Fiscala  -  Obligatoriu de completat !"_s});
        QVERIFY(f->isVisible());
        QVERIFY(g->rowDataChanged());
        QCOMPARE(g->row(), 1);
        // Fixed, the line is written by the next closing.
        QVERIFY(g->editCell(coloana, u"777"_s));
        inchide();
        QCOMPARE(inBaza(id, camp).toDouble(), 777.0);
    }
};

QTEST_MAIN(TestFrmIntrastat)
#include "tst_frm_intrastat.moc"
