/*
 * Qt Test suite that drives the company form `Frm_Creare_Firma` and the functions behind it, for
 * both a new company and the working company's data. Each test builds its own `Arbore_Test` tree
 * and checks it with `VERIFICA_ARBORE`. It then fills the form or a `Date_Firma_Formular` and
 * checks four results: the message calls `ui::testing` records, the `Firme` rows in the tree's
 * `Comun.mdb`, the files in the database folder, and the `FirmaCurenta_` globals. The helpers
 * below open the form through the `Firma_Noua` global and read the register. `init` and `cleanup`
 * bracket every test so window registration and the clock do not leak between tests.
 */
#include "Arbore_Test.h"
#include "common/Setari_Regionale.h"
#include "platform/sys/clock.h"
#include "shell/Creare_Firma.h"
#include "shell/Frm_Creare_Firma.h"
#include "shell/Frm_Meniu_Principal.h"
#include "shell/Pornire.h"
#include "shell/Selectie_Firma.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Sets `Firma_Noua` before `show`, so the window opens in the mode asked for (true for a new
// company, false for the working company's data). Returns the loaded instance, which callers check
// with `QVERIFY` before use.
Frm_Creare_Firma* deschideFereastra(bool nou)
{
    Firma_Noua = nou;
    ui::Forms::show(u"Frm_Creare_Firma"_s);
    return ui::Forms::get<Frm_Creare_Firma>(u"Frm_Creare_Firma"_s);
}

// Returns column 0 of the first row as a 64-bit number. Returns -1 when the recordset cannot be
// opened or has no row, so for a `COUNT(*)` query -1 can only mean the query failed.
qint64 numar(db::Connection c, const QString& sql, const QVector<db::Variant>& valori = {})
{
    const auto rs = c.openRecordset(sql, valori);
    return rs && !rs->eof() ? rs->value(0).toInt64() : -1;
}

// Looks up the register row by fiscal code through a bound parameter, so codes with quotes or
// signs need no escaping. Falls back to a default-constructed `Recordset` when the query cannot be
// opened; callers test `eof()` on the result.
db::Recordset rand(const Arbore_Test& a, const QString& cod)
{
    db::Connection c = a.deschide(u"System/DataBase/Comun.mdb"_s);
    auto rs = c.openRecordset(u"SELECT * FROM Firme WHERE Cod_Fiscal=?"_s, {db::Variant(cod)});
    return rs ? *rs : db::Recordset();
}

// Row count of `Firme`; tests take it before and after an action to prove no row was added.
qint64 randuriFirme(const Arbore_Test& a)
{
    return numar(a.deschide(u"System/DataBase/Comun.mdb"_s), u"SELECT COUNT(*) FROM Firme"_s);
}

} // namespace

class TestCreareFirma : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function, so each test starts with the startup windows
    // registered and `ui::Forms::show` can open them by name.
    void init() { Inregistreaza_Ferestre_Pornire(); }
    // Runs after every test, undoing the fixed time that `creare` sets so later tests see the
    // normal clock.
    void cleanup() { sys::Clock::reset(); }

    // Rows pair a typed fiscal code with the file name proposed for it; signs and blanks are
    // dropped and everything else is kept in order.
    void numeImplicit_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("nume");
        QTest::newRow("blanks, dots, slash") << u"RO 12.345/6"_s << u"RO123456"_s;
        QTest::newRow("all fourteen") << u"a.b,c!d@e%f$g/h\\i+j-k*l&m;n:o"_s << u"abcdefghijklmno"_s;
        QTest::newRow("plain") << u"RO0000002"_s << u"RO0000002"_s;
    }
    void numeImplicit()
    {
        QFETCH(QString, cod);
        QFETCH(QString, nume);
        QCOMPARE(Nume_Baza_Date_Implicit(cod), nume);
    }

    // Accepted names here use only ASCII letters, digits, underscore and dash. A slash, `..`, a
    // quote, a blank or an accented letter such as `ş` is refused.
    void numeAcceptat_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<bool>("acceptat");
        QTest::newRow("letters and digits") << u"RO123456"_s << true;
        QTest::newRow("underscore and dash") << u"Firma_2-b"_s << true;
        QTest::newRow("slash") << u"a/b"_s << false;
        QTest::newRow("parent folder") << u".."_s << false;
        QTest::newRow("quote") << u"x'y"_s << false;
        QTest::newRow("blank") << u"a b"_s << false;
        QTest::newRow("diacritic") << u"Braşov"_s << false;
    }
    void numeAcceptat()
    {
        QFETCH(QString, nume);
        QFETCH(bool, acceptat);
        QCOMPARE(Nume_Baza_Date_Acceptat(nume), acceptat);
    }

    // Whole new-company path through the window: a code with signs is refused, the same code
    // without them succeeds, and the result is checked in the file, the row, the globals and the
    // company chooser.
    void creare()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // Fixes the clock so the stored creation date can be compared exactly.
        sys::Clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        Frm_Creare_Firma* f = deschideFereastra(true);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), u"Creare Firma Noua"_s);
        // New-company mode shows the create button and hides the save button used for editing.
        QVERIFY(!f->CmdCreazaFirma->isHidden());
        QVERIFY(f->CmdRetine->isHidden());
        f->Firma_CF->setText(u"RO 12.345/6"_s);
        // Runs the code box's validation by hand, which fills `NumeBazaDeDate` with the proposal
        // `numeImplicit` checks (`RO 12.345/6` gives `RO123456`).
        f->Firma_CF_Validate();
        QCOMPARE(f->NumeBazaDeDate->text(), u"RO123456"_s);
        f->Firma_Nume->setText(u"Noua SRL"_s);
        // 120 characters typed; the row keeps only the first 100, as the check on `Functie_1`
        // further down shows.
        f->Functie_1->setText(QString(120, u'F'));
        f->Check_ValStatistica->setChecked(true);
        // That code cannot be the file's VAT number: refused, the window
        // keeps what was typed.
        f->CmdCreazaFirma->click();
        // The first click must fail on the fiscal code alone, leaving the window loaded, no file
        // made and no row under the typed code.
        QCOMPARE(Arbore_Test::mesaje(),
                 QStringList{u"CODUL FISCAL : RO 12.345/6 NU POATE FI DECLARAT\r\n"
                             "Codul fiscal are numai cifre, cel mult 10, precedate sau nu de RO."_s});
        QVERIFY(ui::Forms::isLoaded(u"Frm_Creare_Firma"_s));
        QVERIFY(!QFile::exists(a.folderBazaDate() + u"RO123456.mdb"_s));
        QVERIFY(rand(a, u"RO 12.345/6"_s).eof());
        // Clears the recorded messages so the count below covers only the second click.
        ui::testing::clear();
        f->Firma_CF->setText(u"RO123456"_s);
        // The code is now plain digits after RO, so this click creates the company and closes the
        // window.
        f->CmdCreazaFirma->click();

        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].text, u"FIRMA A FOST CREATA"_s);
        QCOMPARE(m[0].icon, ui::Icon::Information);
        QCOMPARE(m[0].title, std::optional<QString>(u"MESAJ"_s));
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Creare_Firma"_s));

        const QString fisier = a.folderBazaDate() + u"RO123456.mdb"_s;
        QVERIFY(QFile::exists(fisier));
        // The new database is a byte-for-byte copy of the `goala.mdb` template in the same folder.
        QFile sablon(a.folderBazaDate() + u"goala.mdb"_s), copie(fisier);
        QVERIFY(sablon.open(QIODevice::ReadOnly) && copie.open(QIODevice::ReadOnly));
        QCOMPARE(copie.readAll(), sablon.readAll());

        const db::Recordset r = rand(a, u"RO123456"_s);
        QVERIFY(!r.eof());
        QCOMPARE(r.value(u"DataBaseFile"_s).toText(), u"RO123456.mdb"_s);
        QCOMPARE(r.value(u"Nume_Firma"_s).toText(), u"Noua SRL"_s);
        // A new company is written with `MultiFirma` 0 and an empty address, since that box was
        // left blank.
        QCOMPARE(r.value(u"MultiFirma"_s).toInt(), 0);
        QCOMPARE(r.value(u"Functie_1"_s).toText(), QString(100, u'F'));
        QCOMPARE(r.value(u"Adresa_Firma"_s).toText(), QString());
        QVERIFY(r.value(u"ValoareStatistica"_s).toBool());
        // Day, month and year joined by the locale's date separator, which is
        // a sign even under the C locale (never "05 03 2024").
        const QString sep = Separator_Data();
        QCOMPARE(r.value(u"CreataLaData"_s).toText(), u"05"_s + sep + u"03"_s + sep + u"2024"_s);
        QVERIFY(!sep.at(0).isSpace());
        // The new company is not the working company.
        QCOMPARE(FirmaCurenta_CodFiscal, QString());

        // ... and the chooser opens it.
        QCOMPARE(Deschide_Firma(u"Noua SRL"_s, u"RO123456.mdb"_s, u"RO123456"_s),
                 Rezultat_Selectie::Deschisa);
        QCOMPARE(FirmaCurenta_Nume, u"Noua SRL"_s);
    }

    // Esc is tried in both modes: new company and the working company's data.
    void escInchide_data()
    {
        QTest::addColumn<bool>("nou");
        QTest::newRow("Creare Firma Noua") << true;
        QTest::newRow("Date Firma") << false;
    }
    // Esc leaves the form as its close box does: the window goes, with what
    // was typed, and nothing is written (no company, no file, the working
    // company's row as it was).
    void escInchide()
    {
        QFETCH(bool, nou);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // Opens the demonstration company so the edit mode has a row to show and the test can
        // prove that row is untouched afterwards.
        QCOMPARE(Deschide_Firma(u"FIRMA DEMONSTRATIVA SRL"_s, u"RO0000001.mdb"_s, u"RO0000001"_s),
                 Rezultat_Selectie::Deschisa);
        const qint64 firme = randuriFirme(a);
        Frm_Creare_Firma* f = deschideFereastra(nou);
        QVERIFY(f);
        // Key clicks need the window active so focus and the Esc shortcut reach it.
        QVERIFY(QTest::qWaitForWindowActive(f));
        if (nou) {
            QTest::keyClicks(f->Firma_CF, u"RO7654321"_s);
            // Tab leaves the code box so its validation runs as it would for a user, before Esc is
            // pressed elsewhere.
            QTest::keyClick(f->Firma_CF, Qt::Key_Tab);
        }
        f->Firma_Nume->setFocus();
        // Selecting all first makes the typed name replace the stored one in edit mode rather than
        // append to it.
        f->Firma_Nume->selectAll();
        QTest::keyClicks(f->Firma_Nume, u"Scrisa SRL"_s);
        QTest::keyClick(f->Firma_Nume, Qt::Key_Escape);
        // Delivers pending `DeferredDelete` events, so any deletion the close posted has happened
        // before `isLoaded` is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Creare_Firma"_s));
        QCOMPARE(Arbore_Test::mesaje(), QStringList());
        QCOMPARE(randuriFirme(a), firme);
        QVERIFY(!QFile::exists(a.folderBazaDate() + u"RO7654321.mdb"_s));
        QCOMPARE(rand(a, u"RO0000001"_s).value(u"Nume_Firma"_s).toText(), u"FIRMA DEMONSTRATIVA SRL"_s);
        QCOMPARE(FirmaCurenta_Nume, u"FIRMA DEMONSTRATIVA SRL"_s);
    }

    // Enter moves from box to box in the order of the form, as Tab does: it
    // is not typed, presses no button and leaves the fiscal code as it
    // leaves it (proposing the file name).
    void enterTreceLaUrmatoareaCaseta()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        Frm_Creare_Firma* f = deschideFereastra(true);
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->Firma_CF->setFocus();
        QTest::keyClicks(f->Firma_CF, u"RO0000002"_s);
        QStringList drum;
        // 19 presses, Return on even steps and Enter on odd ones, so both keys are covered. Each
        // step records the focused widget; the list ends on the create button, which the presses
        // must not click (no row for RO0000002).
        for (int i = 0; i < 19; ++i) {
            QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Enter : Qt::Key_Return);
            drum << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(drum, (QStringList{u"Firma_Nume"_s, u"Firma_Adresa"_s, u"Firma_Judet"_s, u"Firma_Oras"_s,
                                    u"Firma_CodPostal"_s, u"Firma_Tara"_s, u"Firma_Telefon"_s, u"Firma_Fax"_s,
                                    u"Firma_PersoanaContact"_s, u"Firma_RegComert"_s, u"Firma_Banca"_s,
                                    u"Firma_ContBancar"_s, u"Firma_Email"_s, u"Firma_Observatii"_s,
                                    u"Persoana_Intrastat"_s, u"Functie_1"_s, u"Check_ValStatistica"_s,
                                    u"NumeBazaDeDate"_s, u"CmdCreazaFirma"_s}));
        QCOMPARE(f->Firma_CF->text(), u"RO0000002"_s);
        QCOMPARE(f->NumeBazaDeDate->text(), u"RO0000002"_s);
        // Enter passing over the check box must not toggle it.
        QVERIFY(!f->Check_ValStatistica->isChecked());
        QCOMPARE(Arbore_Test::mesaje(), QStringList());
        QVERIFY(rand(a, u"RO0000002"_s).eof());
    }

    // A database name already in the box is not overwritten when the code is validated: `RO77`
    // would otherwise propose `RO77`.
    void numeTastatNuSeInlocuieste()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        Frm_Creare_Firma* f = deschideFereastra(true);
        f->NumeBazaDeDate->setText(u"Alta"_s);
        f->Firma_CF->setText(u"RO77"_s);
        f->Firma_CF_Validate();
        QCOMPARE(f->NumeBazaDeDate->text(), u"Alta"_s);
    }

    // With every box empty, one click reports all three required fields in this order: database
    // name, company name, fiscal code. It adds no row and keeps the window open.
    void campuriGoale()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        const qint64 inainte = randuriFirme(a);
        Frm_Creare_Firma* f = deschideFereastra(true);
        f->CmdCreazaFirma->click();
        QCOMPARE(Arbore_Test::mesaje(), (QStringList{u"Nume Baza De Date  -  Obligatoriu de completat !"_s,
                                                     u"Nume Firma  -  Obligatoriu de completat !"_s,
                                                     u"Cod Fiscal  -  Obligatoriu de completat !"_s}));
        QCOMPARE(randuriFirme(a), inainte);
        QVERIFY(ui::Forms::isLoaded(u"Frm_Creare_Firma"_s));
    }

    // Each row is a code and file name that `Creeaza_Firma` must refuse, with the start of the
    // single critical message expected.
    void refuzuri_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QString>("inceput"); // of the one message
        // The duplicate check ignores case: `ro0000001` collides with the demonstration company's
        // `RO0000001`.
        QTest::newRow("duplicate code, other case")
            << u"ro0000001"_s << u"Nou1"_s << u"Exista deja firma cu codul fiscal : ro0000001"_s;
        QTest::newRow("file outside the folder") << u"RO55"_s << u"../../x"_s << u"Numele fisierului"_s;
        QTest::newRow("quote in the name") << u"RO56"_s << u"x'y"_s << u"Numele fisierului"_s;
        // `RO0000001` is the demonstration company's own file, so the name is refused though it is
        // otherwise valid.
        QTest::newRow("a registered company's file") << u"RO57"_s << u"RO0000001"_s << u"Fisierul :"_s;
        QTest::newRow("code with blanks and signs")
            << u"RO 12.345/6"_s << u"RO123456"_s << u"CODUL FISCAL : RO 12.345/6 NU POATE FI DECLARAT"_s;
        // Eleven digits exceed the 10 the code rule allows; the next row fails on its letters and
        // quote.
        QTest::newRow("eleven digits") << u"RO12345678901"_s << u"RO59"_s << u"CODUL FISCAL : "_s;
        QTest::newRow("letter and quote") << u"012'; DP--"_s << u"RO59"_s << u"CODUL FISCAL : "_s;
    }
    void refuzuri()
    {
        QFETCH(QString, cod);
        QFETCH(QString, fisier);
        QFETCH(QString, inceput);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        const qint64 inainte = randuriFirme(a);
        // Snapshot of the demonstration company's file, to prove no refusal writes to it, not even
        // the row that names that very file.
        QFile demo(a.folderBazaDate() + u"RO0000001.mdb"_s);
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const QByteArray continut = demo.readAll();
        demo.close();

        Date_Firma_Formular d;
        d.codFiscal = cod;
        d.nume = u"Ceva"_s;
        d.numeBazaDeDate = fisier;
        // Calls the creation function directly with the form's data struct, without the window.
        QVERIFY(!Creeaza_Firma(d));
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].text.startsWith(inceput), qPrintable(m[0].text));
        QCOMPARE(m[0].icon, ui::Icon::Critical);
        QCOMPARE(randuriFirme(a), inainte);
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QCOMPARE(demo.readAll(), continut);
        // No file is left under the chosen name, except for the row whose name is the
        // demonstration file, which existed before.
        QVERIFY(!QFile::exists(a.folderBazaDate() + fisier + u".mdb"_s) || fisier == u"RO0000001"_s);
    }

    // A company whose file `Cale_Firma` points at is refused as a target even when the register no
    // longer names that file.
    void fisierulFirmeiDeschise()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // An open working company whose file the register no longer names.
        QVERIFY(QFile::copy(a.folderBazaDate() + u"goala.mdb"_s, a.folderBazaDate() + u"Deschisa.mdb"_s));
        // Sets the working company's path to the copied file without opening it through the
        // chooser.
        Cale_Firma = a.folderBazaDate() + u"Deschisa.mdb"_s;
        Date_Firma_Formular d;
        d.codFiscal = u"RO58"_s;
        d.nume = u"Ceva"_s;
        d.numeBazaDeDate = u"Deschisa"_s;
        QVERIFY(!Creeaza_Firma(d));
        QCOMPARE(ui::testing::messages().size(), 1);
        QVERIFY(ui::testing::messages().first().text.startsWith(u"Fisierul :"_s + Cale_Firma));
        // The refusal also adds no row for the new code.
        QCOMPARE(rand(a, u"RO58"_s).eof(), true);
    }

    // The file of the name chosen is there already: Yes makes the database
    // anew over it, No (and Enter) leaves it and makes no company.
    void fisierExistent_data()
    {
        // When `enter` is true the queued reply is the dialog's default button; otherwise it is
        // the button given in `raspuns`.
        QTest::addColumn<bool>("enter"); // answered by Enter, else by the button of raspuns
        QTest::addColumn<int>("raspuns");
        QTest::addColumn<bool>("creata");
        QTest::newRow("No") << false << int(ui::Answer::No) << false;
        QTest::newRow("Enter: No") << true << int(ui::Answer::No) << false;
        QTest::newRow("Yes") << false << int(ui::Answer::Yes) << true;
    }
    void fisierExistent()
    {
        QFETCH(bool, enter);
        QFETCH(int, raspuns);
        QFETCH(bool, creata);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // Writes a few known bytes so the test can tell afterwards whether the file was replaced.
        const QString tinta = a.folderBazaDate() + u"Orfan.mdb"_s;
        {
            QFile f(tinta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("orfan");
        }
        if (enter)
            ui::testing::pushDefaultButton();
        else
            ui::testing::pushAnswer(static_cast<ui::Answer>(raspuns));
        Date_Firma_Formular d;
        d.codFiscal = u"RO60"_s;
        d.nume = u"Orfan"_s;
        d.numeBazaDeDate = u"Orfan"_s;
        // The function's result tracks the answer: true only when Yes lets it overwrite.
        QCOMPARE(Creeaza_Firma(d), creata);
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m[0].text, u"Fisierul :"_s + tinta +
                                u" EXISTA DEJA. RESCRIETI SI PIERDETI DATELE AFERENTE ?\r\nRASPUNDETI"_s);
        QCOMPARE(m[0].icon, ui::Icon::Question);
        QCOMPARE(m[0].buttons, ui::Buttons::YesNo);
        QCOMPARE(m[0].title, std::nullopt);
        // For the Enter row the recorded answer is No, which shows No is the question's default
        // button.
        QCOMPARE(m[0].answer, static_cast<ui::Answer>(raspuns));
        QCOMPARE(rand(a, u"RO60"_s).eof(), !creata);
        QFile f(tinta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old bytes survive exactly when no company was made.
        QCOMPARE(f.readAll() == "orfan", !creata);
    }

    // Without the `goala.mdb` template nothing can be copied: creation fails with a plain message
    // (no icon) and leaves no file and no row.
    void sablonLipsa()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        QVERIFY(QFile::remove(a.folderBazaDate() + u"goala.mdb"_s));
        Date_Firma_Formular d;
        d.codFiscal = u"RO61"_s;
        d.nume = u"Fara sablon"_s;
        d.numeBazaDeDate = u"RO61"_s;
        QVERIFY(!Creeaza_Firma(d));
        QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Fisierul :"_s + a.folderBazaDate() +
                                                    u"goala.mdb NU EXISTA.\r\nEROARE MAJORA"_s});
        QCOMPARE(ui::testing::messages().first().icon, ui::Icon::None);
        QVERIFY(!QFile::exists(a.folderBazaDate() + u"RO61.mdb"_s));
        QVERIFY(rand(a, u"RO61"_s).eof());
    }

    // Edit mode on the working company: fields load from its row, OK writes them back and
    // refreshes the `FirmaCurenta_` globals.
    void editare()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        QCOMPARE(Deschide_Firma(u"FIRMA DEMONSTRATIVA SRL"_s, u"RO0000001.mdb"_s, u"RO0000001"_s),
                 Rezultat_Selectie::Deschisa);
        auto* principala = ui::Forms::load<Frm_Meniu_Principal>(u"Frm_Meniu_Principal"_s);
        // Gives the main menu label a known text; the check at the end shows saving does not
        // rewrite it.
        principala->Label2->setText(u"Firma selectata: "_s + FirmaCurenta_Nume);

        Frm_Creare_Firma* f = deschideFereastra(false);
        // Edit mode hides the create button and the database-name box and shows the save button.
        QVERIFY(f->CmdCreazaFirma->isHidden());
        QVERIFY(f->NumeBazaDeDate->isHidden());
        QVERIFY(!f->CmdRetine->isHidden());
        QCOMPARE(f->Firma_CF->text(), u"RO0000001"_s);
        QVERIFY(f->Firma_CF->isReadOnly());
        // The fiscal code is shown but locked: read-only and disabled, so the row's key cannot
        // change.
        QVERIFY(!f->Firma_CF->isEnabled());
        QCOMPARE(f->Persoana_Intrastat->text(), u"Ion Popescu"_s);

        f->Firma_Nume->setText(u"Nume Nou SRL"_s);
        // An apostrophe must reach the row unchanged.
        f->Firma_Banca->setText(u"Banca O'Neil"_s);
        QCOMPARE(f->Firma_Adresa->text(), u"Str. Republicii nr. 12"_s);
        f->Firma_Adresa->clear(); // a box emptied: its default again
        f->Check_ValStatistica->setChecked(true);
        f->CmdRetine->click();
        QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Actualizare Terminata"_s});
        QCOMPARE(ui::testing::messages().first().icon, ui::Icon::Information);
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Creare_Firma"_s));

        const db::Recordset r = rand(a, u"RO0000001"_s);
        QCOMPARE(r.value(u"Nume_Firma"_s).toText(), u"Nume Nou SRL"_s);
        QCOMPARE(r.value(u"Bank_Firma"_s).toText(), u"Banca O'Neil"_s);
        QCOMPARE(r.value(u"DataBaseFile"_s).toText(), u"RO0000001.mdb"_s);
        // The emptied address is stored empty in the row, while the `FirmaCurenta_Adresa` global
        // takes `x`.
        QCOMPARE(r.value(u"Adresa_Firma"_s).toText(), QString());
        QCOMPARE(FirmaCurenta_Nume, u"Nume Nou SRL"_s);
        QCOMPARE(FirmaCurenta_Banca, u"Banca O'Neil"_s);
        QCOMPARE(FirmaCurenta_Adresa, u"x"_s);
        QVERIFY(FirmaCurenta_ValoareStatistica);
        QCOMPARE(FirmaCurenta_CodFiscal, u"RO0000001"_s);
        QCOMPARE(principala->Label2->text(), u"Firma selectata: FIRMA DEMONSTRATIVA SRL"_s);
    }

    // Without the working company's row the window would offer empty boxes
    // that OK writes over it: it closes on the error instead.
    void editareFaraRand_data()
    {
        // The window must fail the same way whether the register cannot be opened or the company's
        // row is gone.
        QTest::addColumn<bool>("registruLipsa");
        QTest::newRow("register cannot be opened") << true;
        QTest::newRow("row removed by another user") << false;
    }
    void editareFaraRand()
    {
        QFETCH(bool, registruLipsa);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        QCOMPARE(Deschide_Firma(u"FIRMA DEMONSTRATIVA SRL"_s, u"RO0000001.mdb"_s, u"RO0000001"_s),
                 Rezultat_Selectie::Deschisa);
        if (registruLipsa) {
            // Closes the open register connection and points `Cale_Comun` at a file that does not
            // exist, so reading the row fails.
            Conexiune_Comun.close();
            Cale_Comun = a.folderBazaDate() + u"Lipsa.mdb"_s;
        } else {
            QVERIFY(a.deschide(u"System/DataBase/Comun.mdb"_s)
                        .execute(u"DELETE FROM Firme WHERE Cod_Fiscal='RO0000001'"_s));
        }
        ui::testing::clear();
        Firma_Noua = false;
        ui::Forms::show(u"Frm_Creare_Firma"_s);
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        // Exactly one message, starting with `Eroare: `, then the window is not loaded and the
        // working company is unchanged.
        QVERIFY2(m[0].text.startsWith(u"Eroare: "_s), qPrintable(m[0].text));
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Creare_Firma"_s));
        QCOMPARE(FirmaCurenta_Nume, u"FIRMA DEMONSTRATIVA SRL"_s);
    }

    // The register keeps 100 characters of the Intrastat person, the box
    // takes 30: a longer stored name shows whole and OK writes it back whole.
    void persoanaIntrastatLunga()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        QCOMPARE(Deschide_Firma(u"FIRMA DEMONSTRATIVA SRL"_s, u"RO0000001.mdb"_s, u"RO0000001"_s),
                 Rezultat_Selectie::Deschisa);
        const QString lunga = u"Maria-Magdalena Ionescu-Dumitrescu Popovici"_s; // 43
        QVERIFY(a.deschide(u"System/DataBase/Comun.mdb"_s)
                    .execute(u"UPDATE Firme SET Persoana_Intrastat=? WHERE Cod_Fiscal='RO0000001'"_s,
                             {db::Variant(lunga)}));
        Frm_Creare_Firma* f = deschideFereastra(false);
        QCOMPARE(f->Persoana_Intrastat->text(), lunga);
        f->CmdRetine->click();
        QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Actualizare Terminata"_s});
        QCOMPARE(rand(a, u"RO0000001"_s).value(u"Persoana_Intrastat"_s).toText(), lunga);
        QCOMPARE(FirmaCurenta_PersoanaIntrastat, lunga);
        // A new company's box still takes 30.
        ui::Forms::unloadAllForTests();
        QCOMPARE(deschideFereastra(true)->Persoana_Intrastat->maxLength(), 30);
    }

    // A save that the database rejects must change neither the row nor the globals. This holds
    // even for the valid new name sent alongside the bad field.
    void editareEsuata()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        QCOMPARE(Deschide_Firma(u"FIRMA DEMONSTRATIVA SRL"_s, u"RO0000001.mdb"_s, u"RO0000001"_s),
                 Rezultat_Selectie::Deschisa);
        // Starts from the working company's current data so only the two changed fields differ.
        Date_Firma_Formular d = *Citeste_Firma_Curenta();
        d.nume = u"Alt nume"_s;
        d.judet = QString(80, u'J'); // wider than the column
        QVERIFY(!Salveaza_Firma_Curenta(d));
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        // What failed and why, with no error number.
        const QString motiv =
            u"The text is longer than the field's 50 characters (field Judet_Firma, value '"_s;
        // The message is `Eroare: ` plus the database's reason, naming the field and quoting the
        // whole value.
        QCOMPARE(m[0].text, u"Eroare: "_s + motiv + d.judet + u"')"_s);
        QCOMPARE(FirmaCurenta_Nume, u"FIRMA DEMONSTRATIVA SRL"_s);
        QCOMPARE(rand(a, u"RO0000001"_s).value(u"Nume_Firma"_s).toText(), u"FIRMA DEMONSTRATIVA SRL"_s);
        // The window's own box keeps to the column's width.
        Frm_Creare_Firma* f = deschideFereastra(false);
        // In edit mode the county box is capped at 50, the column's width, so the window itself
        // cannot send the 80 characters used above.
        QCOMPARE(f->Firma_Judet->maxLength(), 50);
    }
};

// Creates the application object and runs each private slot as a test. Because the `Q_OBJECT`
// class is declared in this `.cpp`, the generated `.moc` include below is needed.
QTEST_MAIN(TestCreareFirma)
#include "tst_creare_firma.moc"
