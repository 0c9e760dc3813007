// A file handed to the program that shows it: the program's answer is
// awaited without holding the event loop, and a file nothing could open is
// said with its full path.

#include "Deschizator_Test.h"
#include "common/Deschide_Fisier.h"
#include "platform/ui/mesaj.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace {

// The program's answer, awaited as the event loop runs (nothing for one that
// never came).
std::optional<std::optional<QString>> raspunsul(const QString& program, const QStringList& argumente)
{
    auto r = std::make_shared<std::optional<std::optional<QString>>>();
    Porneste_Deschiderea(program, argumente, [r](const std::optional<QString>& motiv) { *r = motiv; });
    if (!QTest::qWaitFor([r] { return r->has_value(); }, 30000))
        return std::nullopt;
    return *r;
}

std::optional<std::optional<QString>> deschis()
{
    return std::optional<QString>();
}

std::optional<std::optional<QString>> nedeschis(const QString& motiv)
{
    return std::optional<QString>(motiv);
}

pid_t pidDin(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toLongLong()) : 0;
}

} // namespace

class TestDeschideFisier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::testing::setEnabled(true); }
    void init() { ui::testing::clear(); }
    void cleanup() { Seteaza_Asteptare_Deschidere(60000); }

    void raspunsulProgramului_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<int>("cod");
        QTest::addColumn<QString>("motiv"); // empty: opened
        QTest::newRow("opened") << u"xdg-open"_s << 0 << QString();
        QTest::newRow("nothing opens that kind")
            << u"xdg-open"_s << 3
            << u"Nu este instalat niciun program care sa deschida acest fel de fisier (xdg-open, codul 3)."_s;
        QTest::newRow("no such file") << u"xdg-open"_s << 2
                                      << u"Fisierul nu exista sau nu poate fi citit (xdg-open, codul 2)."_s;
        QTest::newRow("the opener's program failed")
            << u"xdg-open"_s << 4 << u"Programul care trebuia sa deschida fisierul nu a reusit (xdg-open, codul 4)."_s;
        QTest::newRow("a viewer of the settings") << u"cititor"_s << 1 << u"Programul %1 s-a incheiat cu codul 1."_s;
    }

    // The box names the file whole and says why; an opened file shows none.
    // Both are looked at once the opener has answered: it answers only when
    // told, and its answer has been taken when the program that ended is
    // gone (the opening reaps it and answers at once) and a second opening,
    // started after, has had its own answer.
    void raspunsulProgramului()
    {
        QFETCH(QString, nume);
        QFETCH(int, cod);
        QFETCH(QString, motiv);
        const QTemporaryDir dir;
        const QString pid = dir.path() + u"/pid"_s;
        const QString gata = dir.path() + u"/gata"_s;
        Deschizator_Test program(dir.path() + u"/bin"_s, cod, nume,
                                 u"echo $$ > '%1'; while [ ! -e '%2' ]; do sleep 0.02; done"_s.arg(pid, gata));
        QVERIFY(program.ok());
        if (motiv.contains(u"%1"_s))
            motiv = motiv.arg(program.cale());
        const QString fisier = dir.path() + u"/Rapoarte/PDF/Declaratie 12_A.pdf"_s;

        Deschide_Fisier(program.cale(), fisier);
        QTRY_VERIFY(pidDin(pid) > 0);
        const pid_t deschizator = pidDin(pid);
        QVERIFY(QFile(gata).open(QIODevice::WriteOnly));
        QTRY_VERIFY(::kill(deschizator, 0) != 0);
        QCOMPARE(raspunsul(program.cale(), {fisier}), motiv.isEmpty() ? deschis() : nedeschis(motiv));
        QCOMPARE(program.fisiere(), QStringList({fisier, fisier}));
        if (motiv.isEmpty()) {
            QVERIFY(ui::testing::messages().isEmpty());
            return;
        }
        QCOMPARE(ui::testing::messages().size(), 1);
        const QList<ui::testing::Call> m = ui::testing::messages();
        QCOMPARE(m[0].text, u"Fisierul nu a putut fi deschis:\r\n"_s + fisier + u"\r\n"_s + motiv);
        QCOMPARE(m[0].icon, ui::Icon::Exclamation);
        QCOMPARE(m[0].buttons, ui::Buttons::Ok);
    }

    // By name the program is looked up on PATH; one that is not there says so.
    void programulLipseste()
    {
        const QTemporaryDir dir;
        Deschizator_Test program(dir.path() + u"/bin"_s, 3);
        QVERIFY(program.ok());
        QVERIFY(raspunsul(u"xdg-open"_s, {u"/tmp/a.xlsx"_s}) != deschis());
        QCOMPARE(program.fisiere(), QStringList{u"/tmp/a.xlsx"_s});
        QCOMPARE(raspunsul(dir.path() + u"/nu-exista"_s, {u"/tmp/a.xlsx"_s}),
                 nedeschis(u"Programul "_s + dir.path() + u"/nu-exista nu poate fi pornit."_s));
    }

    // The opener is not waited for: the call returns while it runs, the
    // event loop goes on, and what it answers later, a failure after many
    // seconds among them, is said then.
    void raspunsulVineMaiTarziu()
    {
        const QTemporaryDir dir;
        const QString pid = dir.path() + u"/pid"_s;
        const QString gata = dir.path() + u"/gata"_s;
        Deschizator_Test program(dir.path() + u"/bin"_s, 3, u"xdg-open"_s,
                                 u"echo $$ > '%1'; while [ ! -e '%2' ]; do sleep 0.02; done"_s.arg(pid, gata));
        QVERIFY(program.ok());
        const QString fisier = dir.path() + u"/Manual.Pdf"_s;
        Deschide_Fisier(program.cale(), fisier);
        bool ceasul = false;
        QTimer::singleShot(0, this, [&ceasul] { ceasul = true; });
        QTRY_VERIFY(pidDin(pid) > 0);
        QTRY_VERIFY(ceasul);
        QCOMPARE(::kill(pidDin(pid), 0), 0); // still waiting for its answer
        QVERIFY(ui::testing::messages().isEmpty());
        QFile(gata).open(QIODevice::WriteOnly);
        QTRY_COMPARE(ui::testing::messages().size(), 1);
        QCOMPARE(ui::testing::messages().at(0).text,
                 u"Fisierul nu a putut fi deschis:\r\n"_s + fisier +
                     u"\r\nNu este instalat niciun program care sa deschida acest fel de fisier (xdg-open, codul 3)."_s);
    }

    // An opener that runs the viewer in its own place answers only when the
    // viewer closes: the wait ends, the file counts as opened, and the
    // viewer goes on running.
    void vizualizatorulRamaneDeschis()
    {
        const QTemporaryDir dir;
        const QString pid = dir.path() + u"/pid"_s;
        Deschizator_Test program(dir.path() + u"/bin"_s, 0, u"xdg-open"_s, u"echo $$ > '%1'; exec sleep 60"_s.arg(pid));
        QVERIFY(program.ok());
        Seteaza_Asteptare_Deschidere(200);
        QCOMPARE(raspunsul(program.cale(), {u"/tmp/a.pdf"_s}), deschis());
        QTRY_VERIFY(pidDin(pid) > 0);
        const pid_t viewer = pidDin(pid);
        QCOMPARE(::kill(viewer, 0), 0); // still running
        ::kill(viewer, SIGKILL);
    }

    // A viewer still open when the program ends stays open: the program's
    // end does not take the user's document away.
    void vizualizatorulRamaneDupaIesire()
    {
        const QTemporaryDir dir;
        const QString pid = dir.path() + u"/pid"_s;
        Deschizator_Test program(dir.path() + u"/bin"_s, 0, u"cititor"_s, u"echo $$ > '%1'; exec sleep 60"_s.arg(pid));
        QVERIFY(program.ok());
        QProcess copil;
        QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
        mediu.insert(u"QUORVEL_DESCHIDE_PROGRAM"_s, program.cale());
        mediu.insert(u"QUORVEL_DESCHIDE_PID"_s, pid);
        copil.setProcessEnvironment(mediu);
        copil.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(copil.waitForFinished(60000));
        QCOMPARE(copil.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copil.exitCode(), 0);
        const pid_t viewer = pidDin(pid);
        QVERIFY(viewer > 0);
        const bool ruleaza = ::kill(viewer, 0) == 0;
        ::kill(viewer, SIGKILL);
        QVERIFY(ruleaza);
    }
};

int main(int argc, char** argv)
{
    // The program that opens a file and ends while its viewer still runs,
    // before the viewer's answer.
    const QString program = qEnvironmentVariable("QUORVEL_DESCHIDE_PROGRAM");
    if (!program.isEmpty()) {
        QCoreApplication app(argc, argv);
        bool raspuns = false;
        Porneste_Deschiderea(program, {u"/tmp/a.pdf"_s}, [&raspuns](const std::optional<QString>&) { raspuns = true; });
        const QString pid = qEnvironmentVariable("QUORVEL_DESCHIDE_PID");
        if (!QTest::qWaitFor([&] { return pidDin(pid) > 0; }, 30000))
            return 2;
        return raspuns ? 1 : 0;
    }
    QCoreApplication app(argc, argv);
    TestDeschideFisier test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_deschide_fisier.moc"
