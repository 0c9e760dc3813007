/*
 * Tests the start-up path: the single-instance lock held through lock files in the home's cache
 * folder and in a per-user folder under the temporary directory, the refusal of a second copy, the
 * choice of whether anyone sees the screen, the terminal text printed when no display can be used,
 * and what Main leaves behind. Each test builds a fresh tree with Arbore_Test. init registers the
 * start-up windows before each test, and cleanup releases the instance lock after it. Some tests
 * start the built program as a child process to check its real exit code and standard error.
 * Others call Main directly: it returns std::nullopt where start-up leaves a window open and 1
 * where it refuses to start.
 */
#include "Arbore_Test.h"
#include "platform/sys/file_lock.h"
#include "platform/sys/system.h"
#include "platform/ui/twips.h"
#include "shell/Frm_Selectie_Firma.h"
#include "shell/Pornire.h"
#include "shell/Pornire_Pasi.h"

#include <QComboBox>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QPushButton>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString valoareDrepturi(const Arbore_Test& a)
{
    db::Connection reg = a.deschide(u"System/Registry/reg.mdb"_s);
    const auto rs = reg.openRecordset(u"SELECT [Value] FROM [RegTable_Value] WHERE [String]='Drepturi'"_s);
    if (!rs || rs->eof())
        return u"<none>"_s;
    return rs->value(0).toText();
}

// Returns the first column of the first row as a 64-bit number. It returns -1 when the query fails
// or yields no row, so a count check such as ">= 5" also fails on a broken query.
qint64 numar(db::Connection c, const QString& sql)
{
    const auto rs = c.openRecordset(sql);
    return rs && !rs->eof() ? rs->value(0).toInt64() : -1;
}

} // namespace

class TestPornire : public QObject
{
    Q_OBJECT
private slots:
    // Registering the start-up windows before every test lets Main and Forms::load find them,
    // whatever an earlier test registered.
    void init() { Inregistreaza_Ferestre_Pornire(); }
    // Releasing the lock after every test, including one that failed midway, keeps the next test's
    // Main or Blocheaza_Instanta_Unica from seeing a second copy.
    void cleanup() { Elibereaza_Instanta_Unica(); }

    void aDouaCopie_data()
    {
        // vazut forces the answer to whether someone sees the screen, which chooses between a
        // message box and terminal output.
        QTest::addColumn<bool>("vazut");
        QTest::newRow("on a desktop") << true;
        QTest::newRow("where nobody sees the screen") << false;
    }

    // On a desktop a second copy says so in a box and ends; where nobody
    // could press the box's OK it ends at once (what it says goes to the
    // terminal). Either way a refused start, with a failure, and it writes
    // nothing.
    void aDouaCopie()
    {
        QFETCH(bool, vazut);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // The scope guard puts back std::nullopt even when a check fails, so later tests use the
        // program's own detection again.
        testing::Seteaza_Ecran_Vazut(vazut);
        const auto inapoi = qScopeGuard([] { testing::Seteaza_Ecran_Vazut(std::nullopt); });
        // Holding the first lock path through a separate QLockFile makes Main meet what looks like
        // another running copy.
        QLockFile alta(Cale_Blocare_Instanta());
        // A zero timeout makes tryLock answer at once. The tree is fresh, so the lock must be free
        // here.
        QVERIFY(alta.tryLock(0));

        QCOMPARE(Main(), std::optional<int>(1));
        const QList<ui::testing::Call> m = ui::testing::messages();
        if (vazut) {
            QCOMPARE(m.size(), 1);
            QCOMPARE(m[0].text, u"Aplicatia ruleaza deja !"_s);
            QCOMPARE(m[0].icon, ui::Icon::Critical);
            // A std::nullopt title means the box is shown with no title of its own.
            QCOMPARE(m[0].title, std::nullopt);
        } else {
            QVERIFY(m.isEmpty());
        }
        QVERIFY(ui::Forms::openNames().isEmpty());
        // The fresh tree holds "0", and a successful start writes "1" (see
        // pornireCuRegistruScriibil). An unchanged "0" shows that the refused start wrote nothing.
        QCOMPARE(valoareDrepturi(a), u"0"_s); // nothing written
        // The lock was taken by this test process, so the copy reported as running is this
        // process's own id.
        QCOMPARE(Proces_Alta_Copie(), QCoreApplication::applicationPid());
        // The text names the user, or an empty name where sys::userName has none, and the process
        // that holds the lock.
        QVERIFY(Text_Ruleaza_Deja().contains(
            u"Quorvel ruleaza deja pentru utilizatorul %1 (procesul %2)"_s.arg(
                sys::userName().value_or(QString()), QString::number(QCoreApplication::applicationPid()))));
    }

    void aDouaPornireInAcelasiProces()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // A second call from the same process gets Luata again, not Alta_Copie.
        QCOMPARE(Blocheaza_Instanta_Unica(), Blocare_Instanta::Luata);
        QCOMPARE(Blocheaza_Instanta_Unica(), Blocare_Instanta::Luata); // the locks are this copy's own
        // While held, every lock path refuses a separate QLockFile, even one in the same process.
        for (const QString& cale : Cai_Blocare_Instanta()) {
            QLockFile alta(cale);
            QVERIFY2(!alta.tryLock(0), qPrintable(cale));
        }
        // The updater sees the running program through its executable.
        QVERIFY(sys::isExecutableRunning(QCoreApplication::applicationFilePath()));
        // After release, every path can be taken again, and the executable no longer counts as
        // running.
        Elibereaza_Instanta_Unica();
        for (const QString& cale : Cai_Blocare_Instanta()) {
            QLockFile alta(cale);
            QVERIFY2(alta.tryLock(0), qPrintable(cale));
        }
        QVERIFY(!sys::isExecutableRunning(QCoreApplication::applicationFilePath()));
    }

    // The lock files lie where every copy of the user meets them, whatever
    // its runtime folder: with one, with another, or with none.
    void aceleasiBlocariInOriceMediu()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // The expected order is the home cache first, then the temporary folder named by the
        // effective user id. Cale_Blocare_Instanta returns the first entry.
        const QStringList cai{
            QDir::homePath() + u"/.cache/Quorvel.lock"_s,
            QDir::tempPath() + u"/Quorvel-"_s + QString::number(::geteuid()) + u"/Quorvel.lock"_s};
        QCOMPARE(Cai_Blocare_Instanta(), cai);
        QCOMPARE(Cale_Blocare_Instanta(), cai.first());
        // Removing XDG_RUNTIME_DIR and then pointing it elsewhere leaves both paths unchanged.
        // douaProcese checks the same with two real processes.
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(Cai_Blocare_Instanta(), cai);
        QVERIFY(QDir().mkpath(a.cale(u"alt-runtime"_s)));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(a.cale(u"alt-runtime"_s)));
        QCOMPARE(Cai_Blocare_Instanta(), cai);
        // Taking the lock creates a file at each of the two paths, not just the first.
        QCOMPARE(Blocheaza_Instanta_Unica(), Blocare_Instanta::Luata);
        for (const QString& cale : cai)
            QVERIFY(QFile::exists(cale));
    }

    void locuriNepotrivite_data()
    {
        QTest::addColumn<bool>("acasa");   // the home's cache folder is the user's own
        QTest::addColumn<bool>("temporar"); // the name in the temporary folder is the user's own
        QTest::newRow("another user holds the name in the temporary folder") << true << false;
        QTest::newRow("no cache folder in the home") << false << true;
        QTest::newRow("neither") << false << false;
    }

    // A place that is not the user's alone is left out; the other still
    // meets every copy. Where there is none, the program says so instead of
    // running unguarded, or of saying that it runs already.
    void locuriNepotrivite()
    {
        QFETCH(bool, acasa);
        QFETCH(bool, temporar);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        testing::Seteaza_Ecran_Vazut(true);
        // This is the same per-user folder name that Cai_Blocare_Instanta builds under the
        // temporary directory.
        const QString folder = QDir::tempPath() + u"/Quorvel-"_s + QString::number(::geteuid());
        QVERIFY(QDir().mkpath(folder));
        // 0x7777 gives read, write and execute to owner, group and others, so the folder is no
        // longer the user's alone.
        if (!temporar) // a folder anyone may write into
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        // HOME is saved so the guard can put it back after the test points it into the tree.
        const QByteArray home = qgetenv("HOME");
        QVERIFY(QDir().mkpath(a.cale(u"acasa"_s)));
        if (!acasa) // the cache is no folder there
            QVERIFY(QFile(a.cale(u"acasa/.cache"_s)).open(QIODevice::WriteOnly));
        qputenv("HOME", QFile::encodeName(a.cale(u"acasa"_s)));
        // The guard restores HOME, sets the folder back to owner-only 0x7700 and clears the screen
        // override, even on the early return or a failed check.
        const auto inapoi = qScopeGuard([&] {
            qputenv("HOME", home);
            QFile::setPermissions(folder, QFileDevice::Permissions(0x7700));
            testing::Seteaza_Ecran_Vazut(std::nullopt);
        });
        QStringList cai;
        if (acasa)
            cai << a.cale(u"acasa/.cache/Quorvel.lock"_s);
        if (temporar)
            cai << folder + u"/Quorvel.lock"_s;
        // Only places that belong to the user alone are listed, still in home-then-temporary
        // order.
        QCOMPARE(Cai_Blocare_Instanta(), cai);
        // QStringList::value(0) yields an empty string on an empty list, so with no usable place
        // no lock path is expected.
        QCOMPARE(Cale_Blocare_Instanta(), cai.value(0));
        if (cai.isEmpty()) {
            // With no place, the lock reports Fara_Loc. Main then refuses with 1 and shows one box
            // naming both rejected places, instead of the "already running" text.
            QCOMPARE(Blocheaza_Instanta_Unica(), Blocare_Instanta::Fara_Loc);
            QCOMPARE(Main(), std::optional<int>(1));
            const QList<ui::testing::Call> m = ui::testing::messages();
            QCOMPARE(m.size(), 1);
            QCOMPARE(m[0].text, Text_Fara_Loc_Blocare());
            QVERIFY(m[0].text.contains(a.cale(u"acasa/.cache"_s)));
            QVERIFY(m[0].text.contains(folder));
            // The refused start left the seeded setting untouched.
            QCOMPARE(valoareDrepturi(a), u"0"_s);
            return;
        }
        // With at least one usable place the lock is taken, and a separate QLockFile on the first
        // place is refused.
        QCOMPARE(Blocheaza_Instanta_Unica(), Blocare_Instanta::Luata);
        QLockFile alta(cai.first());
        QVERIFY(!alta.tryLock(0));
        Elibereaza_Instanta_Unica();
        // Once this test holds the first place itself, the program's next attempt must report
        // Alta_Copie.
        QVERIFY(alta.tryLock(0));
        // A second copy meets it there.
        QCOMPARE(Blocheaza_Instanta_Unica(), Blocare_Instanta::Alta_Copie);
    }

    // A copy that died left its lock in a cache folder that can no longer be
    // written (a home made read-only): the lock cannot be taken over there,
    // and it is no running copy. The place is left out; the temporary
    // folder's still meets every copy.
    void blocareMoartaDeNesters()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        const QByteArray home = qgetenv("HOME");
        const QString cache = a.cale(u"acasa/.cache"_s);
        QVERIFY(QDir().mkpath(cache));
        qputenv("HOME", QFile::encodeName(a.cale(u"acasa"_s)));
        // Starting a process that ends at once yields a process id that no longer runs.
        QProcess mort;
        mort.start(u"true"_s, QStringList());
        QVERIFY(mort.waitForStarted());
        const qint64 pid = mort.processId();
        QVERIFY(mort.waitForFinished());
        QFile blocare(cache + u"/Quorvel.lock"_s);
        QVERIFY(blocare.open(QIODevice::WriteOnly));
        // The file gets the three lines QLockFile reads back (process id, application name, host
        // name), so it reads as a stale lock left on this host.
        blocare.write(QString(QString::number(pid) + u'\n' + QCoreApplication::applicationName() + u'\n' +
                              QSysInfo::machineHostName() + u'\n')
                          .toUtf8());
        blocare.close();
        // With only owner read and execute, the folder can be entered but not written, so the
        // stale file can be neither removed nor replaced.
        QVERIFY(QFile::setPermissions(cache, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (::geteuid() == 0) // root writes anywhere but where the folder is made immutable
            QProcess::execute(u"chattr"_s, {u"+i"_s, cache});
        // The guard undoes the immutable flag and permissions before restoring HOME, so the tree
        // can be deleted afterwards.
        const auto inapoi = qScopeGuard([&] {
            if (::geteuid() == 0)
                QProcess::execute(u"chattr"_s, {u"-i"_s, cache});
            QFile::setPermissions(cache, QFileDevice::Permissions(0x7700));
            qputenv("HOME", home);
        });
        // This probe checks that writing really fails. If it still succeeds, the test is skipped
        // instead of passing without testing anything.
        if (QFile(cache + u"/proba"_s).open(QIODevice::WriteOnly))
            QSKIP("the cache folder cannot be made unwritable here (chattr refused)");
        // Despite the stale lock, the start is Luata: the home place is left out and the temporary
        // folder's lock is held.
        QCOMPARE(Blocheaza_Instanta_Unica(), Blocare_Instanta::Luata);
        const QString temporar =
            QDir::tempPath() + u"/Quorvel-"_s + QString::number(::geteuid()) + u"/Quorvel.lock"_s;
        QLockFile alta(temporar);
        QVERIFY(!alta.tryLock(0));
    }

    void ecranNevazut_data()
    {
        QTest::addColumn<QString>("platforma");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("virtuala"); // what scripts/run.sh sets under Xvfb
        QTest::addColumn<bool>("nevazut");
        // The rows show which display variable counts for each platform. The default platform uses
        // either one. offscreen and minimal, with or without options, always count as unseen.
        // QUORVEL_VIRTUAL_DISPLAY set to "1" marks even a named X11 display as unseen. linuxfb
        // counts as seen without either variable.
        QTest::newRow("X11 with its display") << u"xcb"_s << u":0"_s << QString() << QString() << false;
        QTest::newRow("X11 without a display") << u"xcb"_s << QString() << u"wayland-0"_s << QString() << true;
        QTest::newRow("Wayland with its display") << u"wayland"_s << QString() << u"wayland-0"_s << QString() << false;
        QTest::newRow("Wayland without a display") << u"wayland"_s << u":0"_s << QString() << QString() << true;
        QTest::newRow("the default, an X11 display") << QString() << u":0"_s << QString() << QString() << false;
        QTest::newRow("the default, a Wayland display") << QString() << QString() << u"wayland-0"_s << QString() << false;
        QTest::newRow("the default, no display") << QString() << QString() << QString() << QString() << true;
        QTest::newRow("offscreen") << u"offscreen"_s << u":0"_s << QString() << QString() << true;
        QTest::newRow("offscreen with options") << u"offscreen:configfile=/x/e.json"_s << u":0"_s << QString() << QString() << true;
        QTest::newRow("minimal") << u"minimal"_s << u":0"_s << QString() << QString() << true;
        QTest::newRow("run.sh's virtual display") << u"xcb"_s << u":99"_s << QString() << u"1"_s << true;
        QTest::newRow("a screen of its own") << u"linuxfb"_s << QString() << QString() << QString() << false;
    }

    void ecranNevazut()
    {
        QFETCH(QString, platforma);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(QString, virtuala);
        QFETCH(bool, nevazut);
        // Saving with qgetenv keeps null and empty apart, so the guard unsets a variable that was
        // unset instead of leaving it set to empty.
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
        const auto inapoi = qScopeGuard([&] {
            display.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", display);
            waylandDisplay.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", waylandDisplay);
            qunsetenv("QUORVEL_VIRTUAL_DISPLAY");
        });
        // An empty value unsets the variable, which is why the rows use QString() for "not set".
        const auto pune = [](const char* nume, const QString& valoare) {
            valoare.isEmpty() ? qunsetenv(nume) : qputenv(nume, valoare.toUtf8());
        };
        pune("DISPLAY", x11);
        pune("WAYLAND_DISPLAY", wayland);
        pune("QUORVEL_VIRTUAL_DISPLAY", virtuala);
        QCOMPARE(Ecran_Nevazut(platforma), nevazut);
    }

    // The platform asked for: the argument before the environment, its
    // first name, without options.
    void platformaCeruta()
    {
        const QByteArray inainte = qgetenv("QT_QPA_PLATFORM");
        const auto inapoi = qScopeGuard([&] { qputenv("QT_QPA_PLATFORM", inainte); });
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
        // From the environment, only the first name of a semicolon-separated list counts.
        QCOMPARE(Platforma_Ceruta({u"Quorvel"_s}), u"wayland"_s);
        // A -platform argument takes precedence over QT_QPA_PLATFORM, and the options after the
        // colon are dropped.
        QCOMPARE(Platforma_Ceruta({u"Quorvel"_s, u"-platform"_s, u"offscreen:size=1366x768"_s}), u"offscreen"_s);
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=/x/ecran.json");
        QCOMPARE(Platforma_Ceruta({u"Quorvel"_s}), u"offscreen"_s);
        qunsetenv("QT_QPA_PLATFORM");
        // With neither argument nor variable the result is empty, meaning the default platform.
        QCOMPARE(Platforma_Ceruta({u"Quorvel"_s}), QString());
    }

    void douaProcese_data()
    {
        QTest::addColumn<bool>("primulCuRuntime"); // the first copy has a runtime folder, the second not
        QTest::addColumn<QString>("platforma");    // the second's QT_QPA_PLATFORM ("" unset)
        QTest::addColumn<QString>("display");      // the second's DISPLAY
        QTest::addColumn<bool>("virtuala");         // scripts/run.sh's virtual display
        QTest::newRow("the first with a runtime folder") << true << u"offscreen"_s << QString() << false;
        QTest::newRow("the second with a runtime folder") << false << u"offscreen"_s << QString() << false;
        QTest::newRow("the second with no display at all") << true << QString() << QString() << false;
        QTest::newRow("the second on the virtual display") << true << u"xcb"_s << u":9999"_s << true;
        QTest::newRow("the second on a display that does not answer") << true << QString() << u":9797"_s << false;
    }

    // Two copies of the program itself, one started with a runtime folder and
    // one without: the second ends at once with a failure, saying in the
    // terminal that Quorvel runs already (where nobody sees the screen), and
    // the first keeps running; once the first is gone its lock is free.
    void douaProcese()
    {
        QFETCH(bool, primulCuRuntime);
        QFETCH(QString, platforma);
        QFETCH(QString, display);
        QFETCH(bool, virtuala);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // The built program is expected inside the tree and must be executable.
        const QString program = a.cale(u"Quorvel"_s);
        QVERIFY(QFileInfo(program).isExecutable());
        const QString runtime = a.cale(u"runtime"_s);
        QVERIFY(QDir().mkpath(runtime));
        // The runtime folder is given owner-only access for reading, writing and entering.
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
        QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
        // The base environment has no runtime folder, and cuRuntime adds the tree's one. Each row
        // decides which copy gets which, so the lock must not depend on XDG_RUNTIME_DIR.
        mediu.remove(u"XDG_RUNTIME_DIR"_s);
        QProcessEnvironment cuRuntime = mediu;
        cuRuntime.insert(u"XDG_RUNTIME_DIR"_s, runtime);

        QProcess primul;
        primul.setProcessEnvironment(primulCuRuntime ? cuRuntime : mediu);
        primul.setProgram(program);
        // The first copy's output is discarded. Only the second copy's standard error is read.
        primul.setStandardOutputFile(QProcess::nullDevice());
        primul.setStandardErrorFile(QProcess::nullDevice());
        primul.start();
        QVERIFY(primul.waitForStarted(10000));
        // The guard kills the first copy on any early exit, so no stray process keeps the lock for
        // later tests.
        const auto opreste = qScopeGuard([&] {
            primul.kill();
            primul.waitForFinished(10000);
        });
        // Running once it holds the lock (read without taking it).
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The wait polls for up to 60 seconds until the first lock path names the first
                // copy's process id. getLockInfo reads the file without taking the lock.
                qint64 pid = 0;
                QString calculator;
                QString aplicatie;
                return QLockFile(Cale_Blocare_Instanta()).getLockInfo(&pid, &calculator, &aplicatie) &&
                       pid == primul.processId();
            },
            60000));

        // The second copy gets the other environment, so exactly one of the two has a runtime
        // folder.
        QProcessEnvironment alDoilea = primulCuRuntime ? mediu : cuRuntime;
        platforma.isEmpty() ? alDoilea.remove(u"QT_QPA_PLATFORM"_s)
                            : alDoilea.insert(u"QT_QPA_PLATFORM"_s, platforma);
        // Removing WAYLAND_DISPLAY leaves only the row's platform and DISPLAY to decide whether
        // the screen is seen.
        alDoilea.remove(u"WAYLAND_DISPLAY"_s);
        display.isEmpty() ? alDoilea.remove(u"DISPLAY"_s) : alDoilea.insert(u"DISPLAY"_s, display);
        if (virtuala)
            alDoilea.insert(u"QUORVEL_VIRTUAL_DISPLAY"_s, u"1"_s);
        QProcess doi;
        doi.setProcessEnvironment(alDoilea);
        doi.start(program, QStringList());
        QVERIFY(doi.waitForFinished(60000));
        const QString spus = QString::fromLocal8Bit(doi.readAllStandardError());
        QCOMPARE(doi.exitStatus(), QProcess::NormalExit);
        // Both the normal exit and the code 1 are checked, so a crash or an abort fails the test.
        QCOMPARE(doi.exitCode(), 1);
        QVERIFY2(spus.contains(u"Quorvel ruleaza deja pentru utilizatorul "_s), qPrintable(spus));
        // The second copy's text must name the first copy's process id, read from the shared lock.
        QVERIFY2(spus.contains(u"(procesul "_s + QString::number(primul.processId()) + u')'), qPrintable(spus));
        // For a named display other than the virtual one, the message must also say that the
        // display cannot be opened.
        if (!display.isEmpty() && !virtuala)
            QVERIFY2(spus.contains(u"ecranul "_s + display + u" (variabila DISPLAY) nu poate fi deschis"_s),
                     qPrintable(spus));
        QCOMPARE(primul.state(), QProcess::Running);

        // Killing the first copy gives it no chance to release its locks. The loop below checks
        // that the files it leaves behind can still be taken.
        primul.kill();
        QVERIFY(primul.waitForFinished(10000));
        for (const QString& cale : Cai_Blocare_Instanta()) {
            QLockFile dupa(cale);
            QVERIFY2(dupa.tryLock(0), qPrintable(cale)); // a dead copy's lock is taken over
        }
    }

    void faraAfisaj_data()
    {
        QTest::addColumn<QString>("display"); // "" unset
        QTest::addColumn<QString>("platforma");
        QTest::newRow("no display at all") << QString() << QString();
        QTest::newRow("a display that does not answer") << u":9797"_s << QString();
        QTest::newRow("the X11 platform on a display that does not answer") << u":9797"_s << u"xcb"_s;
        QTest::newRow("a platform that is not there") << u":9797"_s << u"nuexista"_s;
    }

    // The program started with no display, or one named that does not
    // answer, and no other copy: it says so in the terminal, in Romanian,
    // naming the display, and ends with status 1, not with Qt's own English
    // message and abort.
    void faraAfisaj()
    {
        QFETCH(QString, display);
        QFETCH(QString, platforma);
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // Every variable the display decision reads is cleared first, then only the row's values
        // are set.
        QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
        for (const QString& v : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"QUORVEL_VIRTUAL_DISPLAY"_s})
            mediu.remove(v);
        if (!display.isEmpty())
            mediu.insert(u"DISPLAY"_s, display);
        if (!platforma.isEmpty())
            mediu.insert(u"QT_QPA_PLATFORM"_s, platforma);
        QProcess p;
        p.setProcessEnvironment(mediu);
        p.start(a.cale(u"Quorvel"_s), QStringList());
        QVERIFY(p.waitForFinished(60000));
        const QString spus = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        if (display.isEmpty()) {
            // With no display at all, the whole trimmed standard error must equal Text_Fara_Afisaj
            // exactly.
            QCOMPARE(spus.trimmed(), Text_Fara_Afisaj());
        } else {
            // DISPLAY is set here to the child's value while the expected text is built, and the
            // guard puts it back afterwards.
            const QByteArray inainte = qgetenv("DISPLAY");
            const auto inapoi = qScopeGuard([&] { qputenv("DISPLAY", inainte); });
            qputenv("DISPLAY", display.toLocal8Bit());
            QCOMPARE(spus.trimmed(), Text_Afisaj_Inaccesibil(platforma));
            // An unknown platform is named as one that cannot start. Otherwise the unanswered
            // display is named with its variable.
            QVERIFY(spus.contains(platforma == u"nuexista" ? u"platforma grafica nuexista nu poate fi pornita"_s
                                                           : u"ecranul :9797 (variabila DISPLAY)"_s));
        }
        // Its lock went with it.
        for (const QString& cale : Cai_Blocare_Instanta()) {
            // Ending on a display failure still frees every lock path.
            QLockFile dupa(cale);
            QVERIFY2(dupa.tryLock(0), qPrintable(cale));
        }
    }

    void pornireCuRegistruScriibil()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // A normal start returns std::nullopt and shows no box. The joined test messages are
        // printed if one appears.
        QCOMPARE(Main(), std::nullopt);
        QVERIFY2(ui::testing::messages().isEmpty(), qPrintable(Arbore_Test::mesaje().join(u" | "_s)));
        // With a writable machine registry, Drepturi_HKLM is set and the stored setting becomes
        // "1".
        QVERIFY(Drepturi_HKLM);
        QCOMPARE(valoareDrepturi(a), u"1"_s);

        QFile hklm(a.cale(u"Registry/HKEY_LOCAL_MACHINE.reg"_s));
        QVERIFY(hklm.open(QIODevice::ReadOnly));
        // The machine registry file must hold the "Can_Be_Deleted" value written as "No Value".
        QVERIFY(QString::fromUtf8(hklm.readAll()).contains(u"\"Can_Be_Deleted\"=\"No Value\""_s));

        // The common database and the database folder both come from the tree.
        QCOMPARE(Cale_Comun, a.folderBazaDate() + u"Comun.mdb"_s);
        QCOMPARE(Folder_BazaDate, a.folderBazaDate());
        QVERIFY(!Cale_IExplore.isEmpty());
        // Each viewer's "exists" flag matches whether its path is really a file.
        QCOMPARE(Exista_IExplore, QFile::exists(Cale_IExplore));
        QCOMPARE(Exista_AcroRd32, QFile::exists(Cale_AcroRd32));
        QVERIFY(!Nume_Calculator.isEmpty());
        // After start-up only the company selection window is open.
        QCOMPARE(ui::Forms::openNames(), QStringList{u"Frm_Selectie_Firma"_s});
    }

    void pornireFaraDrepturi()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // The variable makes the machine registry read-only for this start, and it is removed
        // right after Main.
        qputenv("QUORVEL_REGISTRY_READONLY", "HKEY_LOCAL_MACHINE");
        QCOMPARE(Main(), std::nullopt);
        qunsetenv("QUORVEL_REGISTRY_READONLY");
        QVERIFY(!Drepturi_HKLM);
        QCOMPARE(valoareDrepturi(a), u"0"_s);
        // The settings went to the settings database.
        db::Connection reg = a.deschide(u"System/Registry/reg.mdb"_s);
        // At least five colour settings rows show that the settings went to the settings database.
        QVERIFY(numar(reg, u"SELECT COUNT(*) FROM [RegTable_Value] WHERE [HKEY_Name] LIKE '%Culori'"_s) >= 5);
        // The viewers were looked up there too (the install seeds them).
        QVERIFY(!Cale_IExplore.isEmpty());
        QCOMPARE(ui::Forms::openNames(), QStringList{u"Frm_Selectie_Firma"_s});
    }

    void faraRandDrepturiSiFaraVizualizatoare()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        {
            db::Connection reg = a.deschide(u"System/Registry/reg.mdb"_s);
            // Deleting the 'Drepturi' row and every App Paths row leaves no rights row and no
            // viewer to look up.
            QVERIFY(reg.execute(
                u"DELETE FROM [RegTable_Value] WHERE [String]='Drepturi' OR [HKEY_Name] LIKE '%App Paths%'"_s));
        }
        qputenv("QUORVEL_REGISTRY_READONLY", "HKEY_LOCAL_MACHINE");
        QCOMPARE(Main(), std::nullopt);
        qunsetenv("QUORVEL_REGISTRY_READONLY");
        // The read-only start inserts no rights row.
        QCOMPARE(valoareDrepturi(a), u"<none>"_s); // no row is inserted
        // With no App Paths rows, both viewer paths stay empty and both "exists" flags false.
        QCOMPARE(Cale_IExplore, QString());
        QCOMPARE(Cale_AcroRd32, QString());
        QVERIFY(!Exista_IExplore);
        QVERIFY(!Exista_AcroRd32);
        QCOMPARE(ui::Forms::openNames(), QStringList{u"Frm_Selectie_Firma"_s});
    }

    void faraComun()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // Removing the common database checks start-up without it.
        QVERIFY(QFile::remove(a.folderBazaDate() + u"Comun.mdb"_s));
        QCOMPARE(Main(), std::nullopt);
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        // The text uses \r\n between the heading and the full path of the missing file.
        QCOMPARE(m[0].text,
                 u"EROARE MAJORA, NU EXISTA FISIERUL : \r\n"_s + a.folderBazaDate() + u"Comun.mdb"_s);
        QCOMPARE(m[0].icon, ui::Icon::None);
        QCOMPARE(m[0].buttons, ui::Buttons::Ok);
        QCOMPARE(m[0].title, std::nullopt);
        // Only the start-up window stays open, and the common connection is never opened.
        QCOMPARE(ui::Forms::openNames(), QStringList{u"Frm_Inceput"_s});
        QVERIFY(!Conexiune_Comun.isOpen());

        // The start-up window can be closed, which leaves no window.
        QVERIFY(ui::Forms::get(u"Frm_Inceput"_s)->close() || !ui::Forms::isLoaded(u"Frm_Inceput"_s));
        // After that window closes, no window is left.
        QVERIFY(ui::Forms::openNames().isEmpty());
    }

    void bazaSetarilorLipsa()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        // Without the settings database Main refuses with 1 and a single Critical box whose text
        // starts "EROARE : ". The company selection is never loaded.
        QVERIFY(QFile::remove(a.cale(u"System/Registry/reg.mdb"_s)));
        QCOMPARE(Main(), std::optional<int>(1));
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].text.startsWith(u"EROARE : "_s), qPrintable(m[0].text));
        QCOMPARE(m[0].icon, ui::Icon::Critical);
        QVERIFY(!ui::Forms::isLoaded(u"Frm_Selectie_Firma"_s));
    }

    void delaPornireLaFereastraPrincipala()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        QCOMPARE(Main(), std::nullopt);
        auto* selectie = ui::Forms::get<Frm_Selectie_Firma>(u"Frm_Selectie_Firma"_s);
        QVERIFY(selectie);
        // The demonstration company is preselected in the tree, so clicking OK opens the main
        // window for it.
        QCOMPARE(selectie->Cmb_Firma->currentText(), u"FIRMA DEMONSTRATIVA SRL"_s);
        selectie->CmdOK->click();
        QVERIFY2(ui::testing::messages().isEmpty(), qPrintable(Arbore_Test::mesaje().join(u" | "_s)));
        // The click replaces the selection window with the main window and leaves both connections
        // open.
        QCOMPARE(ui::Forms::openNames(), QStringList{u"Frm_Meniu_Principal"_s});
        QCOMPARE(ui::Forms::get(u"Frm_Meniu_Principal"_s)->findChild<QLabel*>(u"Label2"_s)->text(),
                 u"Firma selectata: FIRMA DEMONSTRATIVA SRL"_s);
        QVERIFY(Conexiune_Comun.isOpen());
        QVERIFY(Conexiune_Firma.isOpen());
    }

    void fereastraDePornire()
    {
        Arbore_Test a;
        VERIFICA_ARBORE(a);
        auto* f = ui::Forms::load(u"Frm_Inceput"_s);
        QVERIFY(f);
        QCOMPARE(f->findChild<QWidget*>(u"Label1"_s)->property("text").toString(),
                 u"Se initializea aplicatia . . . . ."_s);
        // The start-up window's size is given in twips and converted with ui::twipsToSize.
        QCOMPARE(f->size(), ui::twipsToSize(7035, 5490));
    }
};

QTEST_MAIN(TestPornire)
#include "tst_pornire.moc"
