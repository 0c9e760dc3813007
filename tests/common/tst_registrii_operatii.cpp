// The settings store on both back ends: the registry files and the settings
// database, behind the same procedures.

#include "Locale_C.h"
#include "common/Globale.h"
#include "common/RegistriiOperatii_Setari.h"
#include "platform/db/db.h"
#include "platform/registry/registry.h"
#include "platform/ui/mesaj.h"
#include "setari_instalare.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every test works under the local-machine root, whose handle 0x80000002 (see returnHkey_data) the
// settings database stores as the signed 32-bit number -2147483646.
const reg::HKEY HKLM = reg::HKEY_LOCAL_MACHINE;

// The rows of one query on the settings database, as "a|b|c" texts.
QStringList randuri(const QString& mdb, const QString& sql)
{
    QStringList out;
    db::Connection cn;
    // When the database cannot be opened, the result is a single "EROARE " row carrying the error
    // text, so a QCOMPARE against the expected rows fails and prints the cause instead of an empty
    // list.
    if (const db::Error e = cn.open(mdb)) {
        out << u"EROARE "_s + e.text();
        return out;
    }
    db::Result<db::Recordset> rs = cn.openRecordset(sql);
    if (!rs.ok()) {
        out << u"EROARE "_s + rs.error().text();
        return out;
    }
    db::Recordset& r = rs.value();
    // Walks from the current row to eof; each row's fields are rendered with toText and joined
    // with '|', e.g. root -2147483646, value 12648447, type N give "-2147483646|12648447|N".
    while (!r.eof()) {
        QStringList campuri;
        for (int i = 0; i < r.fieldCount(); ++i)
            campuri << r.value(i).toText();
        out << campuri.join(u'|');
        r.moveNext();
    }
    return out;
}

// Renders a value as its kind and its text, so one comparison checks both the type and the
// content: no value gives "Empty", an Int -5 gives "Int -5", an empty text gives "Text " with its
// trailing blank, any other kind "other " and its text.
QString fel(const db::Variant& v)
{
    switch (v.kind()) {
    case db::Variant::Kind::Empty:
        return u"Empty"_s;
    case db::Variant::Kind::Int:
        return u"Int "_s + v.toText();
    case db::Variant::Kind::Text:
        return u"Text "_s + v.asText();
    default:
        return u"other "_s + v.toText();
    }
}

} // namespace

// Every test prepares m_inst on one back end before any store call; cleanup then checks the key
// handles and clears the read-only variable.
class TestRegistriiOperatii : public QObject
{
    Q_OBJECT

private:
    // Prepares the store for one test: pregateste(true) selects the registry files and
    // pregateste(false) the settings database, as the rows of roundTrip show, and regMdb gives the
    // database's path for direct queries.
    Instalare_Setari m_inst;

private slots:
    void cleanup()
    {
        // Runs after each test function and data row: every registry key opened during the test
        // must have been closed, so a store call or test that leaves a handle open fails here.
        QCOMPARE(reg::openKeyCount(), 0);
        // scrieRegistruWindows sets this variable to refuse writes to a root; unsetting it keeps
        // the refusal from reaching the tests after it.
        qunsetenv("QUORVEL_REGISTRY_READONLY");
    }

    void returnHkey_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<uint>("handle");
        // Each full root-key name maps to its fixed handle value, the seven roots numbered
        // 0x80000000 to 0x80000006 in order.
        QTest::newRow("classes") << u"HKEY_CLASSES_ROOT"_s << 0x80000000u;
        QTest::newRow("user") << u"HKEY_CURRENT_USER"_s << 0x80000001u;
        QTest::newRow("machine") << u"HKEY_LOCAL_MACHINE"_s << 0x80000002u;
        QTest::newRow("users") << u"HKEY_USERS"_s << 0x80000003u;
        QTest::newRow("performance") << u"HKEY_PERFORMANCE_DATA"_s << 0x80000004u;
        QTest::newRow("config") << u"HKEY_CURRENT_CONFIG"_s << 0x80000005u;
        QTest::newRow("dyn") << u"HKEY_DYN_DATA"_s << 0x80000006u;
        // The lookup matches only the exact spelling: lower case or a leading blank give 0, as an
        // empty name does.
        QTest::newRow("lower case") << u"hkey_local_machine"_s << 0u;
        QTest::newRow("blank around") << u" HKEY_LOCAL_MACHINE"_s << 0u;
        QTest::newRow("empty") << QString() << 0u;
    }
    void returnHkey()
    {
        QFETCH(QString, nume);
        QFETCH(uint, handle);
        // The handle is cast to uint so it compares as an unsigned number with the column value.
        QCOMPARE(uint(Return_HKEY(nume)), handle);
    }

    // Written one way, read back another, on each back end.
    void roundTrip_data()
    {
        QTest::addColumn<bool>("registru");
        QTest::addColumn<QString>("cheieScrisa");
        QTest::addColumn<QString>("cheieCitita");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("asteptat");

        const QString k = u"Software\\VELMORANT\\Quorvel\\Setari\\Culori"_s;
        // Each case is added twice, registry first, then the database; the expected text differs
        // only where the back ends do: a type 4 number reads back as Int from the registry but
        // Text from the database, and a missing value or key reads as Empty from the registry but
        // as an empty Text from the database.
        for (const bool r : {true, false}) {
            const QString b = r ? u"registry: "_s : u"database: "_s;
            QTest::newRow(qPrintable(b + u"text"_s))
                << r << k << k << u"Nume"_s << u"VELMORANT"_s << 1 << u"Text VELMORANT"_s;
            QTest::newRow(qPrintable(b + u"number"_s)) << r << k << k << u"Meniu_Color"_s << u"12648447"_s
                                                       << 4 << (r ? u"Int 12648447"_s : u"Text 12648447"_s);
            // Type 0 means nothing is written; roundTrip then looks up a name that was never set.
            QTest::newRow(qPrintable(b + u"missing value"_s))
                << r << k << k << QString() << QString() << 0 << (r ? u"Empty"_s : u"Text "_s);
            // Written under k but read under a key never created, which Exista_Cheie must report
            // as absent.
            QTest::newRow(qPrintable(b + u"missing key"_s)) << r << k << u"Software\\Nowhere"_s << u"Nume"_s
                                                            << u"x"_s << 1 << (r ? u"Empty"_s : u"Text "_s);
            // Written in one case and read in another, key and value name alike: both back ends
            // match them without case.
            QTest::newRow(qPrintable(b + u"key and name without case"_s))
                << r << u"Software\\VELMORANT\\Quorvel"_s << u"SOFTWARE\\velmorant\\QUORVEL"_s << u"AppPath"_s
                << u"/opt/q"_s << 1 << u"Text /opt/q"_s;
            // Apostrophes in the key, the name and the value must go through either back end
            // unchanged.
            QTest::newRow(qPrintable(b + u"quotes everywhere"_s))
                << r << u"Software\\O'Neil"_s << u"software\\o'neil"_s << u"it's"_s << u"/home/o'neil/q"_s
                << 1 << u"Text /home/o'neil/q"_s;
            // An empty text written as type 1 reads back as an empty Text on both back ends, not
            // as Empty.
            QTest::newRow(qPrintable(b + u"empty text"_s))
                << r << k << k << u"Gol"_s << QString() << 1 << u"Text "_s;
        }
    }
    void roundTrip()
    {
        QFETCH(bool, registru);
        QFETCH(QString, cheieScrisa);
        QFETCH(QString, cheieCitita);
        QFETCH(QString, nume);
        QFETCH(QString, valoare);
        QFETCH(int, tip);
        QFETCH(QString, asteptat);
        // The back end must be ready before any store call; registru chooses which one.
        QVERIFY(m_inst.pregateste(registru));

        // Creeaza_Cheie returns 0 on success; creating the written key first makes the read key
        // exist in every row but the "Nowhere" one.
        QCOMPARE(Creeaza_Cheie(cheieScrisa, HKLM), 0);
        // The expectation follows from the key's text: only the "Nowhere" key is absent.
        QCOMPARE(Exista_Cheie(HKLM, cheieCitita), !cheieCitita.contains(u"Nowhere"_s));
        db::Error e;
        // Rows with type 0 write nothing, so their read looks for a value that does not exist.
        if (tip != 0) {
            Seteaza_Valoare(HKLM, cheieScrisa, nume,
                            tip == 4 ? db::Variant(valoare.toInt()) : db::Variant(valoare), tip, &e);
            QVERIFY2(!e, qPrintable(e.text()));
        }
        // The name is read in upper case to prove value names match without case.
        const QString lookup = tip == 0 ? u"NuExista"_s : nume;
        QCOMPARE(fel(Citeste_Valoare(HKLM, cheieCitita, lookup.toUpper(), &e)), asteptat);
        QVERIFY2(!e, qPrintable(e.text()));
        // Neither writing nor reading may show a message box when the error goes to e.
        QVERIFY(ui::testing::messages().isEmpty());
    }

    // The type letter stays as first written; the value follows the last
    // write; no key row is needed or made. The same rows under the C
    // library's locales C and ro_RO.UTF-8 (a Romanian desktop).
    void databaseRows_data()
    {
        // The same rows under both C library locales, so the stored number cannot depend on the
        // decimal or grouping conventions of the locale.
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("ro_RO.UTF-8") << QByteArray("ro_RO.UTF-8");
    }
    void databaseRows()
    {
        QFETCH(QByteArray, locale);
        const Locale_C localeC(locale.constData());
        VERIFICA_LOCALE(localeC);
        // Database back end only: the rows are read back with SQL from regMdb.
        QVERIFY(m_inst.pregateste(false));
        const QString k = u"Software\\VELMORANT\\Quorvel\\Setari\\Culori"_s;
        Seteaza_Valoare(HKLM, k, u"Meniu_Color"_s, 12648447, 4);
        const QString sql =
            u"SELECT WIN_HKEY_Name, Value, ValueType FROM RegTable_Value WHERE String='Meniu_Color'"_s;
        // One value row: root -2147483646, the number as its digits, type letter N for the type 4
        // written.
        QCOMPARE(randuri(m_inst.regMdb(), sql), QStringList{u"-2147483646|12648447|N"_s});
        // Writing a value made no row in the key table.
        QCOMPARE(randuri(m_inst.regMdb(), u"SELECT * FROM RegTable"_s), QStringList());
        // Key in upper case, name in lower case, type 1 text: the same row is updated rather than
        // a second one added, so the value becomes 255 while the type letter stays N.
        Seteaza_Valoare(HKLM, k.toUpper(), u"meniu_color"_s, u"255"_s, 1);
        QCOMPARE(randuri(m_inst.regMdb(), sql), QStringList{u"-2147483646|255|N"_s});

        // Creeaza_Cheie is called three times, the last in lower case: each returns 0 and the key
        // table ends with a single row, spelled as first created.
        QCOMPARE(Creeaza_Cheie(k, HKLM), 0);
        QCOMPARE(Creeaza_Cheie(k, HKLM), 0);
        QCOMPARE(Creeaza_Cheie(k.toLower(), HKLM), 0);
        QCOMPARE(randuri(m_inst.regMdb(), u"SELECT WIN_HKEY_Name, HKEY_Name FROM RegTable"_s),
                 QStringList{u"-2147483646|"_s + k});
        QVERIFY(!Exista_Cheie(HKLM, u"Software\\VELMORANT\\Quorvel\\Setari"_s)); // no parent rows
        QVERIFY(ui::testing::messages().isEmpty());
    }

    // Start-up's record of the chosen back end finds the seeded row however
    // the key is spelled.
    void drepturiRowIgnoresCase_data()
    {
        // The seeded row's spelling; the second row uses the mixed-case spelling instead.
        QTest::addColumn<QString>("cheie");
        QTest::newRow("as seeded") << u"SOFTWARE\\VELMORANT\\Quorvel"_s;
        QTest::newRow("as the defaults spell it") << u"Software\\VELMORANT\\Quorvel"_s;
    }
    void drepturiRowIgnoresCase()
    {
        QFETCH(QString, cheie);
        QVERIFY(m_inst.pregateste(false));
        db::Connection cn;
        QVERIFY(!cn.open(m_inst.regMdb()));
        // The UPDATE must touch exactly one row for either spelling, so the database compares
        // HKEY_Name without case and finds the single seeded row.
        const db::Result<qint64> n =
            cn.execute(u"UPDATE [RegTable_Value] SET [Value]='1' WHERE [WIN_HKEY_Name]="_s +
                       u"-2147483646 AND [HKEY_Name]='"_s + cheie + u"' AND [String]='Drepturi'"_s);
        QVERIFY2(n.ok(), qPrintable(n.error().text()));
        QCOMPARE(n.value(), 1);
        cn.close();
        // Read through the store with the name in upper case, the updated value comes back as the
        // text "1".
        QCOMPARE(fel(Citeste_Valoare(HKLM, cheie, u"DREPTURI"_s)), u"Text 1"_s);
    }

    // The start-up write test.
    void scrieRegistruWindows_data()
    {
        QTest::addColumn<bool>("refuzat");
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<bool>("scris");
        const QString cv = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s;
        // An existing key with writes allowed is the only row where the value gets written.
        QTest::newRow("allowed") << false << cv << true;
        QTest::newRow("refused") << true << cv << false;
        QTest::newRow("missing key") << false << u"SOFTWARE\\Nowhere"_s << false;
    }
    void scrieRegistruWindows()
    {
        QFETCH(bool, refuzat);
        QFETCH(QString, cheie);
        QFETCH(bool, scris);
        QVERIFY(m_inst.pregateste(false)); // whatever the back end, it writes to the registry
        // Naming the root in the read-only variable makes the store refuse writes under it.
        if (refuzat)
            qputenv("QUORVEL_REGISTRY_READONLY", "HKEY_LOCAL_MACHINE");
        // The result tells whether the value was written; a refused write or missing key shows no
        // message box either.
        QCOMPARE(Scrie_Registru_Windows(HKLM, cheie, u"Can_Be_Deleted"_s, u"No Value"_s, 1), scris);
        QVERIFY(ui::testing::messages().isEmpty());
        Drepturi_HKLM = true;
        // The value reads back only where the write succeeded; otherwise the name is absent and
        // reads as Empty.
        QCOMPARE(fel(Citeste_Valoare(HKLM, cheie, u"Can_Be_Deleted"_s)),
                 scris ? u"Text No Value"_s : u"Empty"_s);
        // Neither another type nor a value that is no number is written.
        QVERIFY(!Scrie_Registru_Windows(HKLM, cheie, u"x"_s, u"1"_s, 2));
        // Type 4 with digits is accepted elsewhere, but text that is no number is refused.
        QVERIFY(!Scrie_Registru_Windows(HKLM, cheie, u"y"_s, u"abc"_s, 4));
    }

    void openKeyReads()
    {
        // Registry back end only: the open-key calls work on raw key handles.
        QVERIFY(m_inst.pregateste(true));
        const QString k = u"Software\\VELMORANT\\Quorvel"_s;
        QCOMPARE(Creeaza_Cheie(k, HKLM), 0);
        reg::HKEY h = 0;
        // The handle opened here must be closed at the end, or cleanup's open-key count is not 0.
        QCOMPARE(reg::openKey(HKLM, k, reg::KEY_ALL_SPECIFIC, &h), reg::ERROR_SUCCESS);
        QCOMPARE(Scrie_Valoare_Cheie_Deschisa(h, u"abc"_s, 1, u"abc"_s), 0L);
        QCOMPARE(Scrie_Valoare_Cheie_Deschisa(h, u"n"_s, 4, -5), 0L);
        // Writes a value of the registry file format's hex(2) expandable-text type, which the
        // open-key reader does not accept.
        QCOMPARE(reg::setRawValue(h, u"e"_s, u"hex(2):25,00,00,00"_s), reg::ERROR_SUCCESS);
        std::uint32_t tip = 0, marime = 0;
        QCOMPARE(reg::queryValue(h, u"abc"_s, &tip, &marime), reg::ERROR_SUCCESS);
        QCOMPARE(marime, 4u); // three letters and the NUL
        // A value set beforehand shows whether a read that fails leaves it untouched.
        db::Variant v = u"before"_s;
        QCOMPARE(Citeste_Valoare_Cheie_Deschisa(h, u"abc"_s, v), 0L);
        QCOMPARE(fel(v), u"Text abc"_s);
        QCOMPARE(Citeste_Valoare_Cheie_Deschisa(h, u"n"_s, v), 0L);
        QCOMPARE(fel(v), u"Int -5"_s);
        v = u"kept"_s;
        // The expandable-text value returns -1 and leaves the variable as it was.
        QCOMPARE(Citeste_Valoare_Cheie_Deschisa(h, u"e"_s, v), -1L);
        QCOMPARE(fel(v), u"Text kept"_s);
        // A name that is not there returns ERROR_FILE_NOT_FOUND and also leaves the variable
        // unchanged.
        QCOMPARE(Citeste_Valoare_Cheie_Deschisa(h, u"none"_s, v), reg::ERROR_FILE_NOT_FOUND);
        QCOMPARE(fel(v), u"Text kept"_s);
        reg::closeKey(h);
        // Expandable text reads as Empty through the store.
        QCOMPARE(fel(Citeste_Valoare(HKLM, k, u"e"_s)), u"Empty"_s);
    }

    // A missing settings database is an error for the caller, never a new file.
    void missingDatabase()
    {
        QVERIFY(m_inst.pregateste(false));
        // The database is prepared and then its file deleted, so every call below must meet a
        // missing database.
        QVERIFY(QFile::remove(m_inst.regMdb()));
        db::Error e;
        // Exista_Cheie answers false and sets the error in e instead of showing it.
        QVERIFY(!Exista_Cheie(HKLM, u"Software"_s, &e));
        QVERIFY(e.isError());
        // Creeaza_Cheie reports the failure by a nonzero return.
        QVERIFY(Creeaza_Cheie(u"Software"_s, HKLM) != 0);
        e = db::Error();
        Citeste_Valoare(HKLM, u"Software"_s, u"x"_s, &e);
        QVERIFY(e.isError());
        // None of the calls above recreated the database file.
        QVERIFY(!QFile::exists(m_inst.regMdb()));
        QVERIFY(ui::testing::messages().isEmpty());
        // Without a place to hand it, the error is shown.
        Seteaza_Valoare(HKLM, u"Software"_s, u"x"_s, u"1"_s, 1);
        // Exactly one box is shown, for the single call given no error to fill.
        QCOMPARE(ui::testing::messages().size(), 1);
        QVERIFY(ui::testing::messages().at(0).text.startsWith(u"EROARE : "_s));
    }

    // Settings read from their files, under the C library's locales C and
    // ro_RO.UTF-8 (a Romanian desktop) alike.
    void conversions_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("byte");
        // Eleven rows under each of the two locales, named with the locale so both sets stay
        // distinct.
        for (const QByteArray& l : {QByteArray("C"), QByteArray("ro_RO.UTF-8")}) {
            const char* s = l.constData();
            // An empty value converts to 0 for both the long and the byte.
            QTest::addRow("empty value, %s", s) << l << QString() << true << u"0"_s << u"0"_s;
            // An empty text, unlike an empty value, converts to neither.
            QTest::addRow("empty text, %s", s) << l << QString() << false << u"-"_s << u"-"_s;
            // 14737632 fits a long but is over 255, so there is no byte.
            QTest::addRow("digits, %s", s) << l << u"14737632"_s << false << u"14737632"_s << u"-"_s;
            // Blanks around the digits are ignored.
            QTest::addRow("blanks, %s", s) << l << u" 4 "_s << false << u"4"_s << u"4"_s;
            // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
            QTest::addRow("half down to even, %s", s) << l << u"2.5"_s << false << u"2"_s << u"2"_s;
            QTest::addRow("half up to even, %s", s) << l << u"3.5"_s << false << u"4"_s << u"4"_s;
            // 255.4 rounds down to 255, still a byte; 256 is one past it.
            QTest::addRow("byte top, %s", s) << l << u"255.4"_s << false << u"255"_s << u"255"_s;
            QTest::addRow("byte over, %s", s) << l << u"256"_s << false << u"256"_s << u"-"_s;
            QTest::addRow("negative, %s", s) << l << u"-1"_s << false << u"-1"_s << u"-"_s;
            QTest::addRow("letters, %s", s) << l << u"abc"_s << false << u"-"_s << u"-"_s;
            // 2147483648 is 2^31, one past the largest qint32, so there is no long.
            QTest::addRow("long over, %s", s) << l << u"2147483648"_s << false << u"-"_s << u"-"_s;
        }
    }
    void conversions()
    {
        QFETCH(QByteArray, locale);
        const Locale_C localeC(locale.constData());
        VERIFICA_LOCALE(localeC);
        QFETCH(QString, text);
        QFETCH(bool, empty);
        QFETCH(QString, lng);
        QFETCH(QString, byte);
        // The empty flag chooses an empty value rather than a value holding a null text, since the
        // two convert differently.
        const db::Variant v = empty ? db::Variant() : db::Variant(text);
        const std::optional<qint32> l = Valoare_La_Long(v);
        const std::optional<quint8> b = Valoare_La_Byte(v);
        QCOMPARE(l ? QString::number(*l) : u"-"_s, lng);
        QCOMPARE(b ? QString::number(*b) : u"-"_s, byte);
        // A null value gives no long, where an empty one gives 0.
        QVERIFY(!Valoare_La_Long(db::Variant::null()));
    }
};

QTEST_GUILESS_MAIN(TestRegistriiOperatii)
#include "tst_registrii_operatii.moc"
