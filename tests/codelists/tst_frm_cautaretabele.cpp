// The pick-list offscreen, opened through its entry point by a real calling
// grid on a common and a tariff database built by the repository's scripts:
// positioning on the typed prefix, choosing (once, by every road), the
// header click, the column search, the type-ahead and the add mode.
#include "calling_grid.h"
#include "codelists/FRM_cautare.h"
#include "codelists/Frm_CautareTabele.h"
#include "common/BUTOANE.h"
#include "fixture.h"
#include "platform/ui/forms.h"
#include "platform/ui/mesaj.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;

// Each test fills the request global through cerere, shows the pick-list through cuLista or loads
// it directly, then checks what the calling grid recorded. The cells it wrote are in `scrise`, in
// write order, and the focus it got back is in `focus`. init builds fresh databases for every test
// and cleanup tears them down, so no test sees another's rows or request.
class TestFrmCautareTabele : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole run: it turns on the ui testing hooks, whose captured messages the
    // tests count, and registers the search windows that Forms looks up by name.
    void initTestCase();
    void init();
    void cleanup();
    void opensOnTheTypedPrefix_data();
    void opensOnTheTypedPrefix();
    void choosingWritesThePairsOnce_data();
    void choosingWritesThePairsOnce();
    void pairCountOutsideOneToEightWritesNothing_data();
    void pairCountOutsideOneToEightWritesNothing();
    void emptyListOrNoCurrentRowWritesNothing();
    void headerClickSortsByItsColumnAlone_data();
    void headerClickSortsByItsColumnAlone();
    void headerClickKeepsTheRow_data();
    void headerClickKeepsTheRow();
    void typeAheadMovesTheList();
    void cancelLeavesTheCallingRow_data();
    void cancelLeavesTheCallingRow();
    void columnSearchNarrowsWhatIsChosen();
    void addModeInsertsAndThenChooses();
    void addRefusedByTheListKeepsTheWindow_data();
    void addRefusedByTheListKeepsTheWindow();
    void descriptionTakesTheRestOfTheGrid();

private:
    // The request as the declaration grid's cell button fills it.
    void cerere(const QString& sql, bool peTarif, const QList<QPair<int, int>>& perechi,
                const QString& tastat = QString());
    // Opens the pick-list through its entry point and runs the action while
    // it is shown; the action must close it.
    void cuLista(const std::function<void(Frm_CautareTabele&)>& actiune);
    // A single key press on the widget; the Shift+Enter and keypad Enter rows of
    // choosingWritesThePairsOnce pass their modifier here.
    static void apasa(QWidget* w, Qt::Key tasta, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(w, tasta, mod);
    }
    static void dubluClic(Frm_CautareTabele& lista, int rand);
    // Types a cell of the new-row line and confirms it with Enter.
    static void tasteaza(Frm_CautareTabele& lista, const QString& text);

    // Owns the temporary folder that holds both databases. cleanup resets it last, after the
    // common connection is closed.
    std::unique_ptr<fixture::Folder> m_folder;
    // The calling grid whose address goes into every request. It records the destination columns
    // written, in order, in `scrise`, and the focus it was given in `focus`.
    std::unique_ptr<GrilaApelant> m_apelant;
};

namespace {

// The countries list, ordered by code: column 0 is the code and column 1 the description. The
// header-click test expects the request to keep this text without its ORDER BY.
const QString kTari = u"SELECT [Tara_COD] ,[Tara_DESC] FROM [Tari] ORDER BY [Tara_COD]"_s;
// Source and destination column pairs in the order they are written: code 0 into 5, column 2 into
// 13, description 1 into 6, and column 3 into 31. The tests expect `scrise` to be {5, 13, 6, 31},
// which is this order.
const QList<QPair<int, int>> kPerechiHs8{{0, 5}, {2, 13}, {1, 6}, {3, 31}};

// The pick-list as registered under its form name. cuLista checks the result for null and for
// visibility before running an action on it.
Frm_CautareTabele* lista()
{
    return ui::Forms::get<Frm_CautareTabele>(u"Frm_CautareTabele"_s);
}

// A negative row() means no current row and yields an empty string, so rows that expect no current
// row compare against QString().
QString codCurent(Frm_CautareTabele& l)
{
    const int r = l.GridCautare->row();
    return r < 0 ? QString() : l.GridCautare->cellValue(r, 0).toText();
}

// The steps of a row's actions: each "<name>" whole, each other character
// alone (a key typed).
QStringList pasi(const QString& actiuni)
{
    // Splits a row's action string into steps. For example, "01<antet1>9" gives "0", "1",
    // "<antet1>" and "9".
    QStringList rezultat;
    for (qsizetype i = 0; i < actiuni.size(); ++i) {
        // A '<' with no later '>' gives -1 here, so that '<' is taken alone as a typed key.
        const qsizetype sfarsit = actiuni[i] == u'<' ? actiuni.indexOf(u'>', i) : -1;
        const qsizetype lungime = sfarsit < 0 ? 1 : sfarsit - i + 1;
        rezultat << actiuni.mid(i, lungime);
        // The loop's own ++i supplies the last step, so only lungime - 1 is added here.
        i += lungime - 1;
    }
    return rezultat;
}

} // namespace

void TestFrmCautareTabele::initTestCase()
{
    ui::testing::setEnabled(true);
    Inregistreaza_Ferestre_Cautare();
}

void TestFrmCautareTabele::init()
{
    // Clears the captured messages and the forms left from the last test before any global is
    // reset.
    ui::testing::clear();
    Reseteaza_Globale_Cautare();
    // A default-constructed request, so no column pair, SQL or result text leaks in from the test
    // before.
    Parametri_Cautare_Tabele = Cerere_Cautare_Tabele();
    m_folder = std::make_unique<fixture::Folder>();
    const QString comun = m_folder->base() + u"Comun.mdb"_s;
    const QString cn = m_folder->cn(u"CN.mdb"_s);
    QVERIFY(fixture::makeDatabase(comun, fixture::comunScripts()));
    // Three HS8 rows whose order by code (01012100, 01012910, 02011000) differs from their order
    // by description, which the sort tests rely on.
    QVERIFY(fixture::makeDatabase(
        cn, fixture::tarifScripts(),
        fixture::hs8(u"01012100"_s, u"0000"_s, u"Cai reproducatori de rasa pura"_s, u"p/st"_s) +
            fixture::hs8(u"01012910"_s, u"0000"_s, u"Cai pentru sacrificare"_s, u"p/st"_s) +
            fixture::hs8(u"02011000"_s, u"0000"_s, u"Carcase de bovine"_s, QString())));
    // The check expects open to give a false result when it succeeds.
    QVERIFY(!Conexiune_Comun.open(comun));
    QVERIFY(!Conexiune_CN.open(cn));
    // Shown before any list opens, because the list writes into this grid and hands focus back to
    // it.
    m_apelant = std::make_unique<GrilaApelant>();
    m_apelant->resize(900, 200);
    m_apelant->show();
}

void TestFrmCautareTabele::cleanup()
{
    // Forms are unloaded before the calling grid is destroyed, because the request still holds a
    // raw pointer to that grid.
    ui::Forms::unloadAllForTests();
    m_apelant.reset();
    Reseteaza_Globale_Cautare();
    Reseteaza_Globale_Tarif();
    Conexiune_Comun.close();
    m_folder.reset();
}

void TestFrmCautareTabele::cerere(const QString& sql, bool peTarif, const QList<QPair<int, int>>& perechi,
                                  const QString& tastat)
{
    // Fills the request as the declaration grid's button does. The pair arrays are 1-based and
    // index 0 is left alone. kPerechiHs8, for example, gives NrColoane 4, sources 0,2,1,3 at
    // indices 1..4 and destinations 5,13,6,31.
    Cerere_Cautare_Tabele& c = Parametri_Cautare_Tabele;
    c.Cautare_SQL = sql;
    c.Cautare_PeTarif = peTarif;
    c.Cautare_PeFirma = false;
    c.Cautare_Suprascrie = true;
    c.Cautare_ValoareTastata = tastat;
    c.Cautare_GridApelant = m_apelant.get();
    // The count is the full list size even above 8, while the loop stores at most 8 pairs.
    // pairCountOutsideOneToEightWritesNothing overwrites this count after the call.
    c.Cautare_NrColoane = std::uint8_t(perechi.size());
    for (int k = 0; k < perechi.size() && k < 8; ++k) {
        c.Cautare_ColoaneSursa[k + 1] = perechi[k].first;
        c.Cautare_ColoaneDestinatie[k + 1] = perechi[k].second;
    }
}

void TestFrmCautareTabele::cuLista(const std::function<void(Frm_CautareTabele&)>& actiune)
{
    bool ramasDeschisa = false;
    // The zero-delay timer fires only once Arata_Lista_Selectie is running its event loop with the
    // window shown. The action therefore acts on a live list.
    QTimer::singleShot(0, this, [&] {
        // A failed check, or an action that leaves the window open, must not hang the test.
        const auto inchide = qScopeGuard([&] {
            if (ui::Forms::isLoaded(u"Frm_CautareTabele"_s)) {
                ramasDeschisa = true;
                ui::Forms::unloadAllForTests();
            }
        });
        Frm_CautareTabele* l = lista();
        QVERIFY(l && l->isVisible());
        actiune(*l);
    });
    // The checks after this call need it to have returned, which means the action closed the list.
    Arata_Lista_Selectie();
    QVERIFY2(!ramasDeschisa, "the pick-list was left open");
    QVERIFY(!ui::Forms::isLoaded(u"Frm_CautareTabele"_s));
    // Each closing path must leave the type-ahead prefix empty for the next list.
    QCOMPARE(Prefix_Cautare, QString());
}

void TestFrmCautareTabele::dubluClic(Frm_CautareTabele& l, int rand)
{
    // As the mouse gives it: a click, then the second press of a double-click.
    const QRect r = l.GridCautare->visualRect(l.GridCautare->model()->index(rand, 0));
    // The single click comes first because a real double-click sends a press before the double
    // press. A choice made on the double press alone would not match real use.
    QTest::mouseClick(l.GridCautare->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(l.GridCautare->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

void TestFrmCautareTabele::tasteaza(Frm_CautareTabele& l, const QString& text)
{
    // F2 opens the cell editor. The last visible QLineEdit child is taken as the open editor.
    QTest::keyClick(l.GridCautare, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : l.GridCautare->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Flushes the events and the deferred deletes so the closed editor is gone. Otherwise the next
    // call could find the old editor instead of the new one.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFrmCautareTabele::opensOnTheTypedPrefix_data()
{
    QTest::addColumn<QString>("tastat");
    QTest::addColumn<QString>("cod");
    QTest::newRow("a prefix") << u"RO"_s << u"RO"_s;
    // Matching ignores case and follows code order: "r" lands on RE, the first code beginning with
    // R.
    QTest::newRow("case ignored") << u"r"_s << u"RE"_s;
    QTest::newRow("empty: the first row") << QString() << u"AD"_s;
    QTest::newRow("a blank: the first row") << u" "_s << u"AD"_s;
    QTest::newRow("no match: no current row") << u"ZZZ"_s << QString();
    // The apostrophe must not break opening. The test also expects no message to be shown.
    QTest::newRow("an apostrophe opens all the same") << u"D'"_s << QString();
}

void TestFrmCautareTabele::opensOnTheTypedPrefix()
{
    QFETCH(QString, tastat);
    QFETCH(QString, cod);
    cerere(kTari, false, {{0, 7}}, tastat);
    // Loaded directly rather than through cuLista, so the window stays loaded until cleanup
    // unloads it.
    auto* l = ui::Forms::load<Frm_CautareTabele>(u"Frm_CautareTabele"_s);
    QVERIFY(l);
    QCOMPARE(l->windowTitle(), u"Selectie / Cautare"_s);
    // The common scripts fill over 200 countries; the exact number is not pinned.
    QVERIFY(l->GridCautare->dataRowCount() > 200);
    QCOMPARE(codCurent(*l), cod);
    QVERIFY(l->CmdAdd->isVisibleTo(l));
    // Outside add mode the grid takes no edits.
    QVERIFY(!l->GridCautare->allowUpdate());
    QCOMPARE(ui::testing::messages().size(), 0);
}

void TestFrmCautareTabele::choosingWritesThePairsOnce_data()
{
    QTest::addColumn<QString>("cum");
    QTest::addColumn<int>("focus");
    // The focus column counts how often the calling grid got focus back: once for each key or
    // double-click choice, and never for the close box.
    QTest::newRow("Enter") << u"enter"_s << 1;
    QTest::newRow("Shift+Enter") << u"shift enter"_s << 1;
    QTest::newRow("Enter of the keypad") << u"keypad enter"_s << 1;
    QTest::newRow("double-click") << u"double click"_s << 1;
    QTest::newRow("close box") << u"close"_s << 0;
}

void TestFrmCautareTabele::choosingWritesThePairsOnce()
{
    QFETCH(QString, cum);
    QFETCH(int, focus);
    // The typed "0101291" is a prefix of 01012910 only, so the list opens on the second row.
    cerere(u"SELECT * FROM HS8"_s, true, kPerechiHs8, u"0101291"_s);
    cuLista([&](Frm_CautareTabele& l) {
        QCOMPARE(codCurent(l), u"01012910"_s);
        if (cum == u"enter")
            apasa(l.GridCautare, Qt::Key_Return);
        else if (cum == u"shift enter")
            apasa(l.GridCautare, Qt::Key_Return, Qt::ShiftModifier);
        else if (cum == u"keypad enter")
            apasa(l.GridCautare, Qt::Key_Enter, Qt::KeypadModifier);
        else if (cum == u"double click")
            dubluClic(l, 1);
        else
            l.close();
    });
    // All four pairs are written in pair order, whichever way the choice was made.
    QCOMPARE(m_apelant->scrise, (QList<int>{5, 13, 6, 31}));
    QCOMPARE(m_apelant->cell(5), db::Variant(u"01012910"_s));
    QCOMPARE(m_apelant->cell(6), db::Variant(u"Cai pentru sacrificare"_s));
    QCOMPARE(m_apelant->cell(13), db::Variant(u"p/st"_s));
    // Source column 3 of this row arrives in cell 31 as -1.
    QCOMPARE(m_apelant->cell(31).toInt(), -1);
    // The result text is "VALOARE GASITA: " followed by the code, " : " and the description.
    QCOMPARE(Parametri_Cautare_Tabele.Cautare_Rezultat,
             u"VALOARE GASITA: 01012910 : Cai pentru sacrificare"_s);
    QCOMPARE(m_apelant->focus, focus);
}

void TestFrmCautareTabele::pairCountOutsideOneToEightWritesNothing_data()
{
    QTest::addColumn<int>("n");
    // The two values just outside the allowed range of 1 to 8.
    QTest::newRow("0") << 0;
    QTest::newRow("9") << 9;
}

void TestFrmCautareTabele::pairCountOutsideOneToEightWritesNothing()
{
    QFETCH(int, n);
    cerere(kTari, false, {{0, 7}}, u"RO"_s);
    Parametri_Cautare_Tabele.Cautare_NrColoane = std::uint8_t(n);
    cuLista([](Frm_CautareTabele& l) { apasa(l.GridCautare, Qt::Key_Return); });
    QVERIFY(m_apelant->scrise.isEmpty());
    // Enter still sets the result text, though no cell is written.
    QVERIFY(Parametri_Cautare_Tabele.Cautare_Rezultat.startsWith(u"VALOARE GASITA: RO : Rom"_s));
}

void TestFrmCautareTabele::emptyListOrNoCurrentRowWritesNothing()
{
    // A sentinel result: if it is still unchanged, nothing was chosen.
    Parametri_Cautare_Tabele.Cautare_Rezultat = u"neschimbat"_s;
    // No country has code XX, so the list opens empty.
    cerere(u"SELECT [Tara_COD] ,[Tara_DESC] FROM [Tari] WHERE [Tara_COD] = 'XX'"_s, false, {{0, 7}});
    cuLista([](Frm_CautareTabele& l) { apasa(l.GridCautare, Qt::Key_Return); });
    QVERIFY(m_apelant->scrise.isEmpty());
    QCOMPARE(Parametri_Cautare_Tabele.Cautare_Rezultat, u"neschimbat"_s);

    // A typed value no code begins with: closing writes nothing, a double-click chooses.
    cerere(kTari, false, {{0, 7}}, u"ZZZ"_s);
    cuLista([](Frm_CautareTabele& l) { l.close(); });
    QVERIFY(m_apelant->scrise.isEmpty());
    QCOMPARE(Parametri_Cautare_Tabele.Cautare_Rezultat, u"neschimbat"_s);
    // With no current row, a double-click still chooses its own row. Row 2 in code order is AF in
    // the fixture.
    cuLista([&](Frm_CautareTabele& l) {
        QCOMPARE(codCurent(l), QString());
        dubluClic(l, 2);
    });
    QCOMPARE(m_apelant->scrise, QList<int>{7});
    QCOMPARE(m_apelant->cell(7), db::Variant(u"AF"_s));
}

void TestFrmCautareTabele::headerClickSortsByItsColumnAlone_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("peTarif");
    QTest::addColumn<QString>("sursa1");
    QTest::addColumn<QString>("primul1");
    // sqlRamas is the request SQL after each click, and sursa0 and sursa1 are the list's source
    // after clicking headers 0 and 1.
    QTest::addColumn<QString>("sqlRamas");
    QTest::addColumn<QString>("sursa0");

    QTest::newRow("countries, ORDER BY cut and kept cut")
        << kTari << false << u"SELECT [Tara_COD] ,[Tara_DESC] FROM [Tari] ORDER BY [Tara_DESC]"_s << u"AF"_s
        << u"SELECT [Tara_COD] ,[Tara_DESC] FROM [Tari]"_s
        << u"SELECT [Tara_COD] ,[Tara_DESC] FROM [Tari] ORDER BY [Tara_COD]"_s;
    // Read from the tariff database sorted by description, the first row is 01012910 ("Cai
    // pentru...").
    QTest::newRow("tariff, read again from the tariff database")
        << u"SELECT * FROM HS8"_s << true << u"SELECT * FROM HS8 ORDER BY [DESCRIERE]"_s << u"01012910"_s
        << u"SELECT * FROM HS8"_s << u"SELECT * FROM HS8 ORDER BY [HS8_COD]"_s;
}

void TestFrmCautareTabele::headerClickSortsByItsColumnAlone()
{
    QFETCH(QString, sql);
    QFETCH(bool, peTarif);
    QFETCH(QString, sursa1);
    QFETCH(QString, primul1);
    QFETCH(QString, sqlRamas);
    QFETCH(QString, sursa0);
    cerere(sql, peTarif, {{0, 7}});
    cuLista([&](Frm_CautareTabele& l) {
        QHeaderView* antet = l.GridCautare->horizontalHeader();
        const auto clic = [&](int coloana) {
            QTest::mouseClick(antet->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(antet->sectionViewportPosition(coloana) + 5, antet->height() / 2));
        };
        clic(1);
        QCOMPARE(l.Lista().source(), sursa1);
        // The first click stores the request's SQL without its ORDER BY, and the second click
        // leaves it so. Each sort adds only its own column's ORDER BY to the source.
        QCOMPARE(Parametri_Cautare_Tabele.Cautare_SQL, sqlRamas);
        QCOMPARE(l.GridCautare->cellValue(0, 0).toText(), primul1);
        clic(0);
        QCOMPARE(l.Lista().source(), sursa0);
        QCOMPARE(Parametri_Cautare_Tabele.Cautare_SQL, sqlRamas);
        l.close();
    });
    // Neither database's sort raises a message.
    QCOMPARE(ui::testing::messages().size(), 0);
}

// A sort is no choice: after a header click the list stands on the row it
// stood on (on none where it stood on none), so the close box returns what it
// would have returned before; the arrows, a search that finds and the column
// search still move it. A search being typed goes on across the sort from the
// rows it had: a miss goes back where it began.
void TestFrmCautareTabele::headerClickKeepsTheRow_data()
{
    QTest::addColumn<QString>("tastat"); // the calling cell's value
    // "<antet1>" a click on the header of column 1, "<sus>" and "<jos>" the
    // arrows, "<cautare>" the column search for "Carcase" in the descriptions,
    // other characters typed into the list; then the close box.
    QTest::addColumn<QString>("actiuni");
    QTest::addColumn<QString>("cod"); // the code written into the calling row (none: nothing)
    // By code: 01012100, 01012910, 02011000; by description: 01012910
    // ("Cai pentru..."), 01012100 ("Cai reproducatori..."), 02011000 ("Carcase...").
    QTest::newRow("on the typed code") << u"0201"_s << u"<antet1>"_s << u"02011000"_s;
    QTest::newRow("sorted twice") << u"0201"_s << u"<antet1><antet0>"_s << u"02011000"_s;
    QTest::newRow("on no row: none after") << u"9"_s << u"<antet1>"_s << QString();
    QTest::newRow("a row chosen with the arrows") << QString() << u"<jos><jos><antet1>"_s << u"02011000"_s;
    // After the sort by description, 02011000 is last. Up then gives 01012100 ("Cai
    // reproducatori...").
    QTest::newRow("the arrows after the sort") << u"0201"_s << u"<antet1><sus>"_s << u"01012100"_s;
    QTest::newRow("a search that found, then the sort") << QString() << u"0201<antet1>"_s << u"02011000"_s;
    // "01" finds 01012100; after the sort, "019" misses and the list returns to 02011000, where
    // the search began.
    QTest::newRow("a search that missed after the sort goes back where it began")
        << u"0201"_s << u"01<antet1>9"_s << u"02011000"_s;
    // The list opens on 01012910 and "02" moves it to 02011000. After the sort, "029" misses and
    // the list returns to 01012910, the row from before the search even though its position
    // changed.
    QTest::newRow("begun on a row that moved") << u"0101291"_s << u"02<antet1>9"_s << u"01012910"_s;
    QTest::newRow("narrowed by the column search, then the whole list sorted")
        << QString() << u"<cautare><antet1>"_s << u"02011000"_s;
}

void TestFrmCautareTabele::headerClickKeepsTheRow()
{
    QFETCH(QString, tastat);
    QFETCH(QString, actiuni);
    QFETCH(QString, cod);
    cerere(u"SELECT * FROM HS8"_s, true, kPerechiHs8, tastat);
    cuLista([&](Frm_CautareTabele& l) {
        QHeaderView* antet = l.GridCautare->horizontalHeader();
        for (const QString& pas : pasi(actiuni)) {
            if (pas == u"<antet0>" || pas == u"<antet1>") {
                // In "<antet0>" and "<antet1>" the digit sits at index 6, after "<antet".
                const int coloana = pas.at(6).digitValue();
                QTest::mouseClick(antet->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(antet->sectionViewportPosition(coloana) + 5, antet->height() / 2));
            } else if (pas == u"<jos>") {
                apasa(l.GridCautare, Qt::Key_Down);
            } else if (pas == u"<sus>") {
                apasa(l.GridCautare, Qt::Key_Up);
            } else if (pas == u"<cautare>") {
                // Column 1 is current, so the column search looks in the descriptions.
                l.GridCautare->setCurrentCell(0, 1);
                // Queued before the click so it runs inside the search window's own loop started
                // by CmdCautare. The guard unloads that window even if a check fails.
                QTimer::singleShot(0, &l, [] {
                    const auto inchide = qScopeGuard([] { ui::Forms::unload(u"FRM_cautare"_s); });
                    auto* cautare = ui::Forms::get<FRM_cautare>(u"FRM_cautare"_s);
                    QVERIFY(cautare && cautare->isVisible());
                    cautare->StringDeCautat->setText(u"Carcase"_s);
                    cautare->CmdCautare->click();
                });
                l.CmdCautare->click();
                // Only the "Carcase..." row is left.
                QCOMPARE(l.GridCautare->dataRowCount(), 1);
            } else {
                QTest::keyClicks(l.GridCautare, pas);
            }
        }
        // After every step, all three rows are back. A header click after the column search shows
        // the whole list again.
        QCOMPARE(l.GridCautare->dataRowCount(), 3);
        QCOMPARE(codCurent(l), cod);
        l.close();
    });
    // Without a code, the close box must write nothing, and the test ends here.
    if (cod.isEmpty()) {
        QVERIFY(m_apelant->scrise.isEmpty());
        return;
    }
    QCOMPARE(m_apelant->scrise, (QList<int>{5, 13, 6, 31}));
    QCOMPARE(m_apelant->cell(5), db::Variant(cod));
    QCOMPARE(ui::testing::messages().size(), 0);
}

void TestFrmCautareTabele::typeAheadMovesTheList()
{
    cerere(kTari, false, {{0, 7}});
    cuLista([](Frm_CautareTabele& l) {
        // With no typed value this is the first row by code.
        const QString inceput = codCurent(l);
        QTest::keyClicks(l.GridCautare, u"RO"_s);
        QCOMPARE(codCurent(l), u"RO"_s);
        QCOMPARE(Prefix_Cautare, u"RO"_s);
        QCOMPARE(l.Label2->text(), u"In curs de cautare : RO"_s);
        QTest::keyClicks(l.GridCautare, u"X"_s);
        QCOMPARE(Prefix_Cautare, u"ROX"_s);
        // A miss names the whole prefix and puts the list back on the row it stood on when the
        // search began.
        QCOMPARE(l.Label2->text(), u"In curs de cautare : NU GASESC : ROX"_s);
        QCOMPARE(codCurent(l), inceput); // back where the search began
        // The keys after a miss go on it: "F" searches nothing of its own.
        QTest::keyClicks(l.GridCautare, u"F"_s);
        QCOMPARE(l.Label2->text(), u"In curs de cautare : NU GASESC : ROXF"_s);
        QCOMPARE(codCurent(l), inceput);
        // One Backspace after a miss empties the whole prefix, not just its last character.
        QTest::keyClick(l.GridCautare, Qt::Key_Backspace);
        QCOMPARE(l.Label2->text(), u"In curs de cautare : "_s);
        QCOMPARE(codCurent(l), inceput);
        // A fresh prefix finds again after the cleared miss.
        QTest::keyClicks(l.GridCautare, u"FR"_s);
        apasa(l.GridCautare, Qt::Key_Return); // Enter still chooses
    });
    QCOMPARE(m_apelant->cell(7), db::Variant(u"FR"_s));
}

// Leaving the list without a choice: Esc (from the grid or a button, after
// moving, after a search that found nothing), or the close box while the
// list stands on the line's own code. The calling row keeps every cell and
// the result text stays; moving to another row, the close box chooses it.
void TestFrmCautareTabele::cancelLeavesTheCallingRow_data()
{
    QTest::addColumn<QString>("actiuni"); // keys typed in the grid; "<esc>", "<down>", "<buton>", "<inchide>"
    QTest::addColumn<bool>("scrie");
    QTest::newRow("Esc") << u"<esc>"_s << false;
    QTest::newRow("Esc after moving") << u"<down><esc>"_s << false;
    QTest::newRow("digits that find nothing, then Esc") << u"999<esc>"_s << false;
    QTest::newRow("digits that find nothing, then the close box") << u"999<inchide>"_s << false;
    // "0201" finds 02011000, then "9" misses and returns to the calling code, so the close box
    // stands on the line's own code and writes nothing.
    QTest::newRow("digits that find another code, then nothing, then the close box")
        << u"02019<inchide>"_s << false;
    QTest::newRow("a miss, then another code's digits, then the close box") << u"020190201<inchide>"_s << false;
    QTest::newRow("the close box on the line's own code") << u"<inchide>"_s << false;
    QTest::newRow("Esc with the focus on a button") << u"<buton><esc>"_s << false;
    // Down from 01012910 lands on 02011000, a different row, so the close box chooses it.
    QTest::newRow("the close box after moving") << u"<down><inchide>"_s << true;
    QTest::newRow("the close box after a search that found") << u"0201<inchide>"_s << true;
}

void TestFrmCautareTabele::cancelLeavesTheCallingRow()
{
    QFETCH(QString, actiuni);
    QFETCH(bool, scrie);
    // The calling line holds its code, its description of the workbook and its unit.
    QList<db::Variant> rand(32);
    rand[0] = db::Variant(u"I"_s);
    rand[5] = db::Variant(u"01012910"_s);
    rand[6] = db::Variant(u"cai, din registru"_s);
    rand[13] = db::Variant(u"p/st"_s);
    m_apelant->randuri->clear();
    m_apelant->randuri->appendRow(rand);
    // The calling cell is the code column of this single row.
    m_apelant->setCurrentCell(0, 5);
    Parametri_Cautare_Tabele.Cautare_Rezultat = u"neschimbat"_s;
    cerere(u"SELECT * FROM HS8"_s, true, kPerechiHs8, u"01012910"_s);
    QString eticheta;
    cuLista([&](Frm_CautareTabele& l) {
        QCOMPARE(codCurent(l), u"01012910"_s);
        // The widget keys go to. After "<buton>", every later key is sent to the search button
        // instead of the grid.
        QWidget* tinta = l.GridCautare;
        for (const QString& pas : pasi(actiuni)) {
            if (pas == u"<esc>")
                apasa(tinta, Qt::Key_Escape);
            else if (pas == u"<down>")
                apasa(tinta, Qt::Key_Down);
            else if (pas == u"<buton>")
                (tinta = l.CmdCautare)->setFocus();
            else if (pas == u"<inchide>")
                l.close();
            else
                QTest::keyClicks(tinta, pas);
            // The label is read only while the list is loaded, because a step may have closed it.
            if (ui::Forms::isLoaded(u"Frm_CautareTabele"_s))
                eticheta = l.Label2->text();
        }
    });
    // Only the close-box rows leave the calling grid without focus; Esc hands focus back once.
    QCOMPARE(m_apelant->focus, actiuni.endsWith(u"<inchide>"_s) ? 0 : 1);
    // The digits after a miss go on its prefix.
    if (actiuni.startsWith(u"999"_s))
        QCOMPARE(eticheta, u"In curs de cautare : NU GASESC : 999"_s);
    // The writing rows both end on 02011000: the arrow moves there from 01012910, and the search
    // "0201" finds it.
    if (scrie) {
        QCOMPARE(m_apelant->scrise, (QList<int>{5, 13, 6, 31}));
        QCOMPARE(m_apelant->cell(5), db::Variant(u"02011000"_s));
        return;
    }
    QCOMPARE(m_apelant->scrise, QList<int>());
    // The calling row must not be marked as changed, since no cell was rewritten.
    QVERIFY(!m_apelant->rowDataChanged());
    QCOMPARE(m_apelant->cell(5), db::Variant(u"01012910"_s));
    QCOMPARE(m_apelant->cell(6), db::Variant(u"cai, din registru"_s));
    QCOMPARE(m_apelant->cell(13), db::Variant(u"p/st"_s));
    // The close box names the line's own code; Esc says nothing new.
    QCOMPARE(Parametri_Cautare_Tabele.Cautare_Rezultat,
             actiuni.endsWith(u"<inchide>"_s) ? u"VALOARE GASITA: 01012910 : Cai pentru sacrificare"_s
                                              : u"neschimbat"_s);
    QCOMPARE(ui::testing::messages().size(), 0);
}

void TestFrmCautareTabele::columnSearchNarrowsWhatIsChosen()
{
    cerere(kTari, false, {{0, 7}});
    cuLista([](Frm_CautareTabele& l) {
        const int toate = l.GridCautare->dataRowCount();
        // Column 1 is current, so the search window's title names [Tara_DESC].
        l.GridCautare->setCurrentCell(0, 1);
        QString titlu;
        // Runs inside the loop of the modal search window opened by the click below. The guard
        // unloads that window even when a check fails.
        QTimer::singleShot(0, &l, [&titlu] {
            const auto inchide = qScopeGuard([] { ui::Forms::unload(u"FRM_cautare"_s); });
            auto* cautare = ui::Forms::get<FRM_cautare>(u"FRM_cautare"_s);
            QVERIFY(cautare && cautare->isVisible());
            titlu = cautare->windowTitle();
            cautare->StringDeCautat->setText(u"Rom"_s);
            cautare->CmdCautare->click();
            // A search that finds unloads its own window.
            QVERIFY(!ui::Forms::isLoaded(u"FRM_cautare"_s));
        });
        l.CmdCautare->click();
        QCOMPARE(titlu, u"Caut in coloana: [Tara_DESC]"_s);
        // The filter globals receive the list's SQL, the common-database flag and lock and cursor
        // types of 3.
        QCOMPARE(Filtrare_SQL, kTari);
        QVERIFY(Filtrare_PeComun);
        QCOMPARE(Filtrare_LockType, 3);
        QCOMPARE(Filtrare_CursorType, 3);
        QCOMPARE(l.GridCautare->dataRowCount(), 1);
        // The grid shows the narrowed rows, while the window's own list keeps all of them.
        QCOMPARE(l.Lista().rowCount(), toate); // the window's own list is as it was
        apasa(l.GridCautare, Qt::Key_Return);
    });
    QCOMPARE(m_apelant->cell(7), db::Variant(u"RO"_s));
    QCOMPARE(Parametri_Cautare_Tabele.Cautare_Rezultat, u"VALOARE GASITA: RO : România"_s);
    // The pick-list leaves the narrowed rows to the next search.
    QVERIFY(RS_Filtrare.isOpen());
}

void TestFrmCautareTabele::addModeInsertsAndThenChooses()
{
    // Two pairs, code into 8 and description into 20, so a choice after the add writes both cells
    // of the new row.
    cerere(kTari, false, {{0, 8}, {1, 20}});
    cuLista([](Frm_CautareTabele& l) {
        const int randuri = l.GridCautare->dataRowCount();
        l.CmdAdd->click();
        QVERIFY(l.Mod_Adaugare());
        // The new-row line's index equals the old row count, one past the last data row.
        QCOMPARE(l.GridCautare->row(), randuri); // the new-row line
        // Neither Enter nor a double-click chooses while adding.
        apasa(l.GridCautare, Qt::Key_Return);
        dubluClic(l, 0);
        QCoreApplication::processEvents();
        QVERIFY(l.isVisible());
        // Column 0 is made current so the first typed cell is the code.
        l.GridCautare->setCurrentCell(randuri, 0);
        // After the first cell the row is still being added; only Enter on the last cell writes
        // it.
        tasteaza(l, u"XQ"_s);
        QVERIFY(l.Mod_Adaugare());
        tasteaza(l, u"Tara noua"_s); // Enter on the last cell writes the row
        QVERIFY(!l.Mod_Adaugare());
        QCOMPARE(l.GridCautare->dataRowCount(), randuri + 1);
        // Once the row is written, adding is switched off again, so the grid no longer offers a
        // new line.
        QVERIFY(!l.GridCautare->allowAddNew());
        QCOMPARE(codCurent(l), u"XQ"_s);
        apasa(l.GridCautare, Qt::Key_Return);
    });
    QCOMPARE(m_apelant->cell(8), db::Variant(u"XQ"_s));
    QCOMPARE(m_apelant->cell(20), db::Variant(u"Tara noua"_s));
    QCOMPARE(Parametri_Cautare_Tabele.Cautare_Rezultat, u"VALOARE GASITA: XQ : Tara noua"_s);
    // The new row must reach the common database itself, not just the grid.
    auto rs = Conexiune_Comun.openRecordset(u"SELECT Tara_DESC FROM Tari WHERE Tara_COD = 'XQ'"_s);
    QVERIFY(rs);
    QCOMPARE(rs->value(0), db::Variant(u"Tara noua"_s));
    QCOMPARE(ui::testing::messages().size(), 0);
}

void TestFrmCautareTabele::addRefusedByTheListKeepsTheWindow_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("peTarif");
    QTest::addColumn<QString>("cod");
    QTest::addColumn<QString>("mesaj");
    // The tariff list refuses the add as soon as CmdAdd is clicked, so nothing is typed for this
    // row.
    QTest::newRow("a view takes no row")
        << u"SELECT * FROM HS8"_s << true << QString()
        << u"Descriere Eroare: Aceasta lista nu poate fi modificata"_s;
    // RO exists, so the row is refused when it is written and a critical message is shown.
    QTest::newRow("a code the table has")
        << kTari << false << u"RO"_s << u"Descriere Eroare: Exista deja o inregistrare"_s;
}

void TestFrmCautareTabele::addRefusedByTheListKeepsTheWindow()
{
    QFETCH(QString, sql);
    QFETCH(bool, peTarif);
    QFETCH(QString, cod);
    QFETCH(QString, mesaj);
    cerere(sql, peTarif, {{0, 7}});
    cuLista([&](Frm_CautareTabele& l) {
        const int randuri = l.GridCautare->dataRowCount();
        l.CmdAdd->click();
        // Only the duplicate row types a code and a description.
        if (!cod.isEmpty()) {
            tasteaza(l, cod);
            tasteaza(l, u"Alta"_s);
            QCoreApplication::processEvents(); // the add mode ends after the grid's write
        }
        const auto m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        // The message text is shown if the check fails.
        QVERIFY2(m[0].text.startsWith(mesaj), qPrintable(m[0].text));
        QCOMPARE(m[0].icon, ui::Icon::Critical);
        QVERIFY(!l.Mod_Adaugare());
        QVERIFY(!l.GridCautare->allowAddNew());
        QCOMPARE(l.GridCautare->dataRowCount(), randuri);
        QVERIFY(l.isVisible());
        l.close();
    });
    // RO's description is read in both rows, so neither may overwrite the existing country.
    auto rs = Conexiune_Comun.openRecordset(u"SELECT Tara_DESC FROM Tari WHERE Tara_COD = 'RO'"_s);
    QVERIFY(rs);
    QCOMPARE(rs->value(0), db::Variant(u"România"_s));
}

// The class is declared in this .cpp, so its moc output is included right after.
QTEST_MAIN(TestFrmCautareTabele)
#include "tst_frm_cautaretabele.moc"

// The list's last column, its description, takes what the code leaves of a
// grid as wide as the screen allows; a caller's wider column is kept.
void TestFrmCautareTabele::descriptionTakesTheRestOfTheGrid()
{
    // Widens the screen allowance by 3000 twips. The guard restores 0 on any exit, including a
    // failed check.
    Delta_Latime = 3000;
    const auto inapoi = qScopeGuard([] { Delta_Latime = 0; });
    cerere(kTari, false, {{0, 7}}, u"RO"_s);
    cuLista([](Frm_CautareTabele& l) {
        grid::Grid& g = *l.GridCautare;
        QCOMPARE(g.column(0).widthTwips, 1440);
        // Column 1 takes what column 0 leaves: 9495 + 3000 - 1440 - 600 = 10455 twips.
        QCOMPARE(g.column(1).widthTwips, 9495 + 3000 - 1440 - 600);
        // The columns fit in the viewport, so no horizontal scroll is needed.
        QVERIFY(g.horizontalHeader()->length() <= g.viewport()->width());
        ui::Forms::unload(&l);
    });
    // Already wider: as the caller made it.
    int latime = 0;
    // The callback receives the grid before it is shown and widens column 1. The timer reads the
    // width once the list is up, then unloads it.
    Arata_Lista_Selectie([&latime](grid::Grid& g) {
        g.column(1).widthTwips = 20000;
        g.refreshColumns();
        QTimer::singleShot(0, &g, [&latime, &g] {
            latime = g.column(1).widthTwips;
            ui::Forms::unload(u"Frm_CautareTabele"_s);
        });
    });
    QCOMPARE(latime, 20000);
    // The tariff's four columns: the description, which wraps, takes the
    // rest, not the unit flag after it.
    cerere(u"SELECT * FROM HS8"_s, true, kPerechiHs8);
    QList<int> latimi;
    Arata_Lista_Selectie([&latimi](grid::Grid& g) {
        g.column(1).widthTwips = 6500;
        g.column(1).wrap = true;
        g.refreshColumns();
        QTimer::singleShot(0, &g, [&latimi, &g] {
            for (int c = 0; c < g.columnCount(); ++c)
                latimi << g.column(c).widthTwips;
            ui::Forms::unload(u"Frm_CautareTabele"_s);
        });
    });
    // Column 1, set to 6500 by the caller, is narrower than the rest, so it grows to 9495 + 3000 -
    // 4320 - 600 = 7575. The three other columns stay at 1440.
    QCOMPARE(latimi, (QList<int>{1440, 9495 + 3000 - 3 * 1440 - 600, 1440, 1440}));
}
