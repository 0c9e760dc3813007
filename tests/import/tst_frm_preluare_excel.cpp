// The import window: what it proposes when it opens and when a template is
// chosen, the sheet list of a chosen workbook, a whole import by its button
// with the status line and the buttons after it, and the hand-over to the
// declaration window.

#include "Mediu_Preluare.h"
#include "import/Frm_Preluare_Excel.h"
#include "import/Preluare_Fisiere.h"
#include "platform/grid/dropdown.h"
#include "platform/ui/fereastra_stub.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using preluare_test::Mediu;

namespace {

// Registers the import window by name and stubs the declaration window. The stub's lambda captures
// nothing and reads the global Filtru_Intrastat each time it runs, not when it is registered. So
// importAndView sees the filter the import left behind.
Frm_Preluare_Excel* deschide()
{
    ui::Forms::registerWindow(u"Frm_Preluare_Excel"_s, [] { return new Frm_Preluare_Excel; });
    ui::FereastraStub::registerStub(u"Frm_INTRASTAT"_s, u"Frm_INTRASTAT"_s, [] {
        return QVariantMap{{u"Filtru_Intrastat"_s, Filtru_Intrastat}};
    });
    // Forgets earlier stub openings, so deschideri() in importAndView counts only the opening made
    // by this test's CmdExit click.
    ui::FereastraStub::clearDeschideri();
    ui::Forms::show(u"Frm_Preluare_Excel"_s);
    return ui::Forms::get<Frm_Preluare_Excel>(u"Frm_Preluare_Excel"_s);
}

// Puts a template name in the box, then delivers a focus-out event straight to it, as leaving the
// box would. sendEvent runs synchronously and needs no active window, so the checks right after
// see what the window proposed for that template.
void alegeMacheta(Frm_Preluare_Excel* f, const QString& nume)
{
    f->Combo_NumeMacheta->setEditText(nume);
    QFocusEvent iesire(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f->Combo_NumeMacheta, &iesire);
}

} // namespace

class TestFrmPreluareExcel : public QObject
{
    Q_OBJECT

private slots:
    // Drops every registered and open form after each test, so each deschide builds a fresh window
    // with nothing carried over.
    void cleanup() { ui::Forms::resetForTests(); }

    // The period proposed is the month before the clock's date. 10 January 2027 gives year 2026
    // and month 12. 31 March 2026 gives 2026 and 2. The month has no leading zero.
    void opening_data()
    {
        QTest::addColumn<QDate>("azi");
        QTest::addColumn<QString>("anul");
        QTest::addColumn<QString>("luna");
        QTest::newRow("January") << QDate(2027, 1, 10) << u"2026"_s << u"12"_s;
        QTest::newRow("March") << QDate(2026, 3, 31) << u"2026"_s << u"2"_s;
    }
    // Each test builds its own Mediu and checks gata() before anything else. machetaLivrare adds
    // the "Livrari" template, so the template list counts it with the demonstration one.
    void opening()
    {
        QFETCH(QDate, azi);
        QFETCH(QString, anul);
        QFETCH(QString, luna);
        Mediu m;
        QVERIFY(m.gata());
        QVERIFY(m.machetaLivrare());
        // The clock is set before the window opens because year and month are proposed at opening.
        // A later change would not show.
        sys::Clock::set(QDateTime(azi, QTime(8, 0)));
        Frm_Preluare_Excel* f = deschide();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), u"Preluare date din Excel"_s);
        QVERIFY(f->windowState() & Qt::WindowMaximized);
        QCOMPARE(f->TXT_Anul->text(), anul);
        QCOMPARE(f->TXT_Luna->text(), luna);
        QCOMPARE(f->TXT_CodFiscal->text(), u"RO0000001"_s);
        QCOMPARE(f->Combo_Tip->count(), 2);
        // Two flows are offered but none is chosen. -1 is Qt's index for no current item. The box
        // is not editable, so no other text can be typed.
        QCOMPARE(f->Combo_Tip->currentIndex(), -1);
        QVERIFY(!f->Combo_Tip->isEditable());
        QCOMPARE(f->Txt_ExcelFile->text(), QString());
        QCOMPARE(f->Txt_SheetName->currentText(), u"Sheet1"_s);
        QCOMPARE(f->Combo_NumeMacheta->count(), 2); // with the demonstration's own
        // Before an import only the read button shows. CmdExit appears only after an import that
        // ends well, as importAndView and failedCommit check.
        QVERIFY(f->CmdReadFile->isVisible());
        QVERIFY(!f->CmdExit->isVisible());
    }

    // Enter moves on as Tab does and is not typed, from the text boxes and
    // the editable lists alike.
    void enterMovesOn()
    {
        // Covers the year, month and file boxes and the template box's line edit.
        Mediu m;
        QVERIFY(m.gata());
        Frm_Preluare_Excel* f = deschide();
        QVERIFY(f);
        // Keyboard focus moves only in the active window, so the test waits for it before pressing
        // keys.
        QVERIFY(QTest::qWaitForWindowActive(f));
        // For each box, Tab is pressed first to learn where the focus goes. Return from the same
        // box must reach that same widget and leave the text as it was.
        for (QWidget* caseta : std::initializer_list<QWidget*>{f->TXT_Anul, f->TXT_Luna, f->Txt_ExcelFile,
                                                               f->Combo_NumeMacheta->lineEdit()}) {
            caseta->setFocus();
            QTest::keyClick(caseta, Qt::Key_Tab);
            QWidget* urmatorul = QApplication::focusWidget();
            // Tab has just moved the focus away, so it is put back before Return is pressed.
            caseta->setFocus();
            // The "text" property reads QLineEdit::text for plain boxes and for the combo's line
            // edit alike.
            const QString text = caseta->property("text").toString();
            QTest::keyClick(caseta, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), urmatorul);
            QCOMPARE(caseta->property("text").toString(), text);
        }
    }

    // The flow proposed follows the template's stored TIP: "ACHIZITIE" gives the arrivals flow
    // (I), anything else the dispatch one (O). The small-letter row expects O, so the match is
    // case-sensitive. A blank stored location gives the home folder and a blank sheet gives
    // "Sheet1". Set ones are proposed as stored.
    void templateChoice_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("locatie");
        QTest::addColumn<QString>("foaie");
        QTest::addColumn<QString>("felAsteptat");
        QTest::addColumn<QString>("caleAsteptata");
        QTest::addColumn<QString>("foaieAsteptata");
        // The proposed path is a folder, so it ends in a slash for the file name to follow.
        const QString acasa = QDir::homePath() + u'/';
        QTest::newRow("arrivals") << u"ACHIZITIE"_s << u"/date/"_s << u"Foaie"_s
                                  << u"I - Pentru achizitii (INTRARI)"_s << u"/date/"_s << u"Foaie"_s;
        QTest::newRow("arrivals in small letters")
            << u"achizitie"_s << QString() << QString() << u"O - Pentru livrari (IESIRI)"_s << acasa
            << u"Sheet1"_s;
        QTest::newRow("dispatches") << u"LIVRARE"_s << QString() << QString()
                                    << u"O - Pentru livrari (IESIRI)"_s << acasa << u"Sheet1"_s;
    }
    void templateChoice()
    {
        QFETCH(QString, tip);
        QFETCH(QString, locatie);
        QFETCH(QString, foaie);
        QFETCH(QString, felAsteptat);
        QFETCH(QString, caleAsteptata);
        QFETCH(QString, foaieAsteptata);
        Mediu m;
        QVERIFY(m.gata());
        // The template has one described column. The two last arguments fill the template's stored
        // location and sheet, which are blank in two rows.
        QVERIFY(m.macheta(u"Macheta"_s, tip, {{u"Cod_NC"_s, 1, {}, {}}}, locatie, foaie));
        Frm_Preluare_Excel* f = deschide();
        alegeMacheta(f, u"Macheta"_s);
        QCOMPARE(f->Combo_Tip->currentText(), felAsteptat);
        QCOMPARE(f->Txt_ExcelFile->text(), caleAsteptata);
        QCOMPARE(f->Txt_SheetName->currentText(), foaieAsteptata);
    }

    // The demonstration template proposes the Exemple/ folder of the program
    // folder it runs from (here a fresh copy), not the one the build made.
    void demonstrationFollowsProgramFolder()
    {
        Mediu m;
        QVERIFY(m.gata());
        Frm_Preluare_Excel* f = deschide();
        alegeMacheta(f, u"Exemplu Livrari"_s);
        // radacina() is the fresh program folder of this Mediu. The path proposed ends in
        // "/Exemple/", and the sample workbook must exist there.
        QCOMPARE(f->Txt_ExcelFile->text(), m.radacina() + u"/Exemple/"_s);
        QVERIFY(QFile::exists(f->Txt_ExcelFile->text() + u"Exemplu_Livrari.xlsx"_s));
        QCOMPARE(f->Combo_Tip->currentText(), u"O - Pentru livrari (IESIRI)"_s);
    }

    // Browsing lists the workbook's sheets and keeps the sheet name typed.
    void browse()
    {
        Mediu m;
        QVERIFY(m.gata());
        Frm_Preluare_Excel* f = deschide();
        // preluare.xls holds two sheets, the first named "Sheet1", as the checks below expect.
        const QString xls = preluare_test::fixtura(u"preluare.xls"_s);
        // A sheet name is typed before browsing to show that refreshing the sheet list does not
        // overwrite it.
        f->Txt_SheetName->setEditText(u"Date"_s);
        // Queues the file name the next open-file dialog returns. Only one is queued, so the
        // second click finds none and acts as a cancel.
        ui::testing::pushFileName(xls);
        QTest::mouseClick(f->CmdBrowse, Qt::LeftButton);
        QCOMPARE(f->Txt_ExcelFile->text(), xls);
        QCOMPARE(f->Txt_SheetName->count(), 2);
        QCOMPARE(f->Txt_SheetName->itemText(0), u"Sheet1"_s);
        QCOMPARE(f->Txt_SheetName->currentText(), u"Date"_s);
        // The last recorded dialog call carries the filter it was opened with. It must be the
        // shared Excel filter.
        const ui::testing::Call dialog = ui::testing::calls().last();
        QCOMPARE(dialog.filter, Filtru_Fisiere_Excel());
        // Cancelled: nothing changes.
        QTest::mouseClick(f->CmdBrowse, Qt::LeftButton);
        QCOMPARE(f->Txt_ExcelFile->text(), xls);
        QVERIFY(ui::testing::messages().isEmpty());
    }

    // Every sheet is listed, one far wider than a table may be too, and the
    // first is no "Sheet1".
    void browseListsEverySheet()
    {
        Mediu m;
        QVERIFY(m.gata());
        Frm_Preluare_Excel* f = deschide();
        const QString cale = m.cale(u"livrari.xlsx"_s);
        // Writes a workbook whose sheets are "Livrari martie" and "Note". The test expects exactly
        // these two to be listed, in workbook order.
        QVERIFY(preluare_test::scrieXlsx(cale, {{u"Cod"_s}, {u"84713000"_s}}, u"Livrari martie"_s, {u"Note"_s},
                                         u"Verificat"_s, 2999));
        ui::testing::pushFileName(cale);
        QTest::mouseClick(f->CmdBrowse, Qt::LeftButton);
        QCOMPARE(ui::testing::messages().size(), 0);
        QCOMPARE(f->Txt_SheetName->count(), 2);
        QCOMPARE(f->Txt_SheetName->itemText(0), u"Livrari martie"_s);
        QCOMPARE(f->Txt_SheetName->itemText(1), u"Note"_s);
        // No sheet called "Sheet1" exists here, yet the name stays. Filling the list never
        // replaces the typed sheet name.
        QCOMPARE(f->Txt_SheetName->currentText(), u"Sheet1"_s);
    }

    // A workbook that cannot be read is said when it is chosen, with the
    // import's message, in a message box and in the message area; the list
    // stays empty and the sheet name typed stays.
    void browseUnreadable()
    {
        Mediu m;
        QVERIFY(m.gata());
        Frm_Preluare_Excel* f = deschide();
        const QString cale = m.cale(u"stricat.xlsx"_s);
        QFile fisier(cale);
        QVERIFY(fisier.open(QIODevice::WriteOnly));
        // 5000 bytes of one letter form no workbook of either format, so reading fails at once.
        fisier.write(QByteArray(5000, 'q'));
        fisier.close();
        f->Txt_SheetName->setEditText(u"Date"_s);
        ui::testing::pushFileName(cale);
        QTest::mouseClick(f->CmdBrowse, Qt::LeftButton);
        const QString motiv = u"Fisierul Excel NU poate fi citit, verificati macheta de preluare\r\n"
                              u"Fisierul nu este un fisier excel (.xls sau .xlsx)."_s;
        QCOMPARE(ui::testing::messages().size(), 1);
        QCOMPARE(ui::testing::messages().at(0).text, motiv);
        QCOMPARE(ui::testing::messages().at(0).icon, ui::Icon::Critical);
        // The message area holds "\n" line ends where the box had "\r\n", so the expected text is
        // converted before the comparison. The area is expected to end with "EROARE - " and the
        // reason.
        QVERIFY2(f->TxtMesaj->toPlainText().endsWith(QString(u"EROARE - "_s + motiv).replace(u"\r\n"_s, u"\n"_s)),
                 qPrintable(f->TxtMesaj->toPlainText()));
        // The old list is emptied (count 0) even though the typed text is kept.
        QCOMPARE(f->Txt_SheetName->count(), 0);
        QCOMPARE(f->Txt_SheetName->currentText(), u"Date"_s);
    }

    // A whole import by the button, then the declaration window on its rows.
    void importAndView()
    {
        Mediu m;
        QVERIFY(m.gata());
        QVERIFY(m.machetaLivrare());
        QTemporaryDir dir;
        // An apostrophe in the folder name forces the filter built after the import to double it,
        // as the check on Filtru_Intrastat shows.
        QVERIFY(QDir().mkpath(dir.filePath(u"D'Arc"_s)));
        const QString cale = dir.filePath(u"D'Arc/book.xls"_s);
        QVERIFY(QFile::copy(preluare_test::fixtura(u"preluare.xls"_s), cale));
        Frm_Preluare_Excel* f = deschide();
        alegeMacheta(f, u"Livrari"_s);
        f->TXT_Anul->setText(u"2026"_s);
        f->TXT_Luna->setText(u"3"_s);
        f->Txt_ExcelFile->setText(cale);
        // The whole import runs during this click. Nothing waits afterwards, and every check below
        // reads its finished state.
        QTest::mouseClick(f->CmdReadFile, Qt::LeftButton);

        // The status line reports read, saved, refused and skipped counts. For preluare.xls all
        // three rows are saved, with nothing refused or skipped.
        QCOMPARE(f->LblBar->text(),
                 u"Au fost preluate : 3 inregistrari din totalul de : 3\nSalvate complet : 3"
                 u"   Cu valori refuzate : 0   Randuri goale sarite : 0"_s);
        // "255, 0, 0" is red in the label's style sheet.
        QVERIFY(f->LblBar->styleSheet().contains(u"255, 0, 0"_s));
        QCOMPARE(f->InstallBar1->value(), 100);
        const QString mesaj = f->TxtMesaj->toPlainText();
        QVERIFY2(mesaj.endsWith(u"TOTAL INREGISTRARI CITITE: 3\nSE RETIN DATELE - Inregistrarea : 3\n\n"
                                u"OPERATIE TERMINATA . . ."_s),
                 qPrintable(mesaj));
        // The end of the import is reported once, "Preluare Terminata". The first message box is
        // an information one.
        QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Preluare Terminata"_s});
        QCOMPARE(ui::testing::messages().at(0).icon, ui::Icon::Information);
        QVERIFY(!f->CmdReadFile->isVisible());
        QVERIFY(f->CmdExit->isVisible());
        // numarRanduri counts the Intrastat rows; the three read rows were committed.
        QCOMPARE(Mediu::numarRanduri(), 3);

        // CmdExit opens the declaration window through the stub and closes this one, as the checks
        // below show.
        QTest::mouseClick(f->CmdExit, Qt::LeftButton);
        const auto& d = ui::FereastraStub::deschideri();
        QCOMPARE(d.size(), 1);
        // Expected filter: the full path in quotes with each ' doubled, so ".../D'Arc/book.xls"
        // becomes ".../D''Arc/book.xls". It is followed by fiscal code, year, month and the flow's
        // letter 'O'.
        QCOMPARE(d.at(0).values.value(u"Filtru_Intrastat"_s).toString(),
                 u" WHERE SourceFile_FullPath='"_s + QString(cale).replace(u"'"_s, u"''"_s) +
                     u"' AND Cod_Fiscal='RO0000001' AND Anul=2026 AND Luna=3 AND Tip='O'"_s);
        // The title has two spaces after the dash and three between the fields, exactly as
        // compared.
        QCOMPARE(ui::Forms::get(u"Frm_INTRASTAT"_s)->windowTitle(),
                 u"INTRASTAT -  ANUL: 2026   LUNA: 3   FISIER: "_s + cale);
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Preluare_Excel"_s));
        // The filter selects exactly the imported rows.
        QCOMPARE(Mediu::valoare(u"SELECT COUNT(*) FROM Intrastat"_s + Filtru_Intrastat).toInt(), 3);
    }

    // Rows the database refuses to commit at the end: a failure, nothing
    // imported, the window ready for another try.
    void failedCommit()
    {
        Mediu m;
        QVERIFY(m.gata());
        QVERIFY(m.machetaLivrare());
        // Every line inserted leaves a row that breaks a foreign key checked at the commit.
        for (const QString& sql :
             {u"CREATE TABLE Parinte (Id INTEGER PRIMARY KEY)"_s,
              u"CREATE TABLE Copil (Id INTEGER REFERENCES Parinte (Id) DEFERRABLE INITIALLY DEFERRED)"_s,
              u"CREATE TRIGGER Amana AFTER INSERT ON Intrastat BEGIN INSERT INTO Copil VALUES (7); END"_s})
            QVERIFY2(Conexiune_Firma.execute(sql), qPrintable(sql));
        Frm_Preluare_Excel* f = deschide();
        alegeMacheta(f, u"Livrari"_s);
        f->TXT_Anul->setText(u"2026"_s);
        f->TXT_Luna->setText(u"3"_s);
        f->Txt_ExcelFile->setText(preluare_test::fixtura(u"preluare.xls"_s));
        QTest::mouseClick(f->CmdReadFile, Qt::LeftButton);

        const QList<ui::testing::Call> mesaje = ui::testing::messages();
        QCOMPARE(mesaje.size(), 1);
        QVERIFY2(mesaje.at(0).text.startsWith(u"DATELE NU AU PUTUT FI SALVATE\r\n"_s),
                 qPrintable(mesaje.at(0).text));
        QCOMPARE(mesaje.at(0).icon, ui::Icon::Critical);
        QVERIFY(f->TxtMesaj->toPlainText().contains(u"\nEROARE - DATELE NU AU PUTUT FI SALVATE\n"_s));
        // A failed commit adds the error line but never the end-of-operation text.
        QVERIFY(!f->TxtMesaj->toPlainText().contains(u"OPERATIE TERMINATA"_s));
        // The status line stays empty after a failed commit.
        QCOMPARE(f->LblBar->text(), QString());
        QVERIFY(f->CmdReadFile->isVisible());
        QVERIFY(f->CmdReadFile->isEnabled());
        QVERIFY(!f->CmdExit->isVisible());
        // The failed commit leaves no transaction open. Both the Intrastat rows and the Copil rows
        // the trigger made are gone.
        QVERIFY(!Conexiune_Firma.inTransaction());
        QCOMPARE(Mediu::numarRanduri(), 0);
        QCOMPARE(Mediu::valoare(u"SELECT COUNT(*) FROM Copil"_s).toInt(), 0);

        // Once the cause is gone, the same window imports.
        QVERIFY(Conexiune_Firma.execute(u"DROP TRIGGER Amana"_s));
        // Forgets the failure's messages so the checks below see only the retry's.
        ui::testing::clear();
        QTest::mouseClick(f->CmdReadFile, Qt::LeftButton);
        // Reuses the same window without reopening it. The second click imports the three rows
        // once the trigger is dropped.
        QCOMPARE(Arbore_Test::mesaje(), QStringList{u"Preluare Terminata"_s});
        QCOMPARE(Mediu::numarRanduri(), 3);
    }

    // An import that ends early leaves the window ready for another try.
    void endsEarly()
    {
        Mediu m;
        QVERIFY(m.gata());
        Frm_Preluare_Excel* f = deschide();
        // Nothing is filled in, so the import stops at its checks.
        QTest::mouseClick(f->CmdReadFile, Qt::LeftButton);
        const QString o = u"  -  Obligatoriu de completat !"_s;
        // All three required fields are named, one message each, in this order: file, template,
        // flow.
        QCOMPARE(Arbore_Test::mesaje(),
                 (QStringList{u"Nume fisier"_s + o, u"Nume Macheta"_s + o, u"Tip Operatiune"_s + o}));
        QVERIFY(f->CmdReadFile->isVisible());
        QVERIFY(f->CmdReadFile->isEnabled());
        QVERIFY(!f->CmdExit->isVisible());
    }
};

// Builds a QApplication and runs every private slot as a test, with the _data slots feeding their
// rows.
QTEST_MAIN(TestFrmPreluareExcel)
#include "tst_frm_preluare_excel.moc"
