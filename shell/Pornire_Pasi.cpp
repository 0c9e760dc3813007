/*
 * Covers the start-up steps. The single-copy lock is a QLockFile in each usable place from
 * Cai_Blocare_Instanta, plus a hold on the program's own executable. The file decides whether the
 * chosen platform will have a visible screen and writes each refusal text to stderr. While the
 * application object is made, Pornire_Platforma puts in a message handler that keeps Qt's messages
 * and ends cleanly if the platform fails to start. Initializeaza_Aplicatia then prepares the
 * settings store, reads colours, decimals and file locations, checks for Comun.mdb and finds the
 * document viewers. Shared state lives in function-local statics.
 */
#include "shell/Pornire_Pasi.h"

#include "common/EU_Registrii_Operatii.h"
#include "common/Globale.h"
#include "common/Public_Citeste_Registrii.h"
#include "common/RegistriiOperatii_Setari.h"
#include "common/Registrii_Setatri_Default.h"
#include "common/User_WorkStation_Name.h"
#include "common/Verifica_Exista_Fisier.h"
#include "platform/sys/file_lock.h"
#include "platform/sys/system.h"
#include "platform/ui/mesaj.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The running-copy locks this copy holds, one in each place of
// Cai_Blocare_Instanta that could hold one.
std::vector<std::unique_ptr<QLockFile>>& blocari()
{
    // Filled once by Blocheaza_Instanta_Unica and emptied by Elibereaza_Instanta_Unica; dropping a
    // QLockFile releases its lock.
    static std::vector<std::unique_ptr<QLockFile>> b;
    return b;
}

qint64& procesAltaCopie()
{
    // Process id of the other copy read from its lock file, or 0 when unknown; Text_Ruleaza_Deja
    // prints it only when positive.
    static qint64 pid = 0;
    return pid;
}

std::optional<bool>& ecranVazutTest()
{
    // When a test sets it, screen visibility comes from this value instead of the environment.
    static std::optional<bool> v;
    return v;
}

// Held on the program's own executable while it runs, so that the updater
// does not replace it under a running program (of any user).
sys::FileLock& blocareExecutabil()
{
    static sys::FileLock b;
    return b;
}

// A key's default value through the settings store, as text.
db::Result<QString> textValoare(const QString& cheie)
{
    // The error from the read is checked before its value is used.
    db::Error eroare;
    const db::Variant v = Citeste_Valoare(Return_HKEY(u"HKEY_LOCAL_MACHINE"_s), cheie, QString(), &eroare);
    if (eroare)
        return eroare;
    return v.toText();
}

const QString kFisierBlocare = u"Quorvel.lock"_s;

// The platform name up to its options ("offscreen:size=..."), or the
// first of a list ("wayland;xcb").
QString numePlatforma(QString platforma)
{
    // For example "wayland;xcb" becomes "wayland", and " Offscreen:size=800x600" becomes
    // "offscreen".
    platforma = platforma.section(u';', 0, 0);
    return platforma.section(u':', 0, 0).trimmed().toLower();
}

// The variables that name the display the platform opens on: DISPLAY for
// X11, WAYLAND_DISPLAY for Wayland, either for the default (the desktop's
// own choice of the two); none for a platform with a screen of its own
// (offscreen, minimal, eglfs, linuxfb, vnc) or no such platform.
QList<const char*> variabileAfisaj(const QString& platforma)
{
    const QString nume = numePlatforma(platforma);
    if (nume.isEmpty())
        return {"DISPLAY", "WAYLAND_DISPLAY"};
    // Prefix matching also covers variants such as "wayland-egl".
    if (nume.startsWith(u"xcb"))
        return {"DISPLAY"};
    if (nume.startsWith(u"wayland"))
        return {"WAYLAND_DISPLAY"};
    return {};
}

} // namespace

// The user's cache folder comes first, then the program's own temp folder; a folder that cannot be
// had is left out, so the list may be empty.
QStringList Cai_Blocare_Instanta()
{
    QStringList cai;
    const QString cache = sys::userCacheFolder();
    if (!cache.isEmpty())
        cai << cache + u'/' + kFisierBlocare;
    const QString temp = sys::ownTempFolder(u"Quorvel"_s);
    if (!temp.isEmpty())
        cai << temp + u'/' + kFisierBlocare;
    return cai;
}

// The first lock path, or an empty string when there is no place.
QString Cale_Blocare_Instanta()
{
    return Cai_Blocare_Instanta().value(0);
}

Blocare_Instanta Blocheaza_Instanta_Unica()
{
    // Repeated calls do not lock again while the locks are held; they only make sure the
    // executable is held.
    if (blocari().empty()) {
        std::vector<std::unique_ptr<QLockFile>> luate;
        for (const QString& cale : Cai_Blocare_Instanta()) {
            auto b = std::make_unique<QLockFile>(cale);
            b->setStaleLockTime(0); // only a dead owner's lock is stale
            // Does not wait: any live holder means another copy.
            if (b->tryLock(0)) {
                luate.push_back(std::move(b));
                continue;
            }
            // Only a lock held by someone else counts as another copy; other errors, such as a
            // folder that cannot be written, move on to the next place.
            if (b->error() == QLockFile::LockFailedError) {
                qint64 pid = 0;
                QString calculator;
                QString aplicatie;
                const bool info = b->getLockInfo(&pid, &calculator, &aplicatie);
                // The lock counts as dead only when its info is readable, it comes from this host
                // and the process is gone. A lock from another host, or with unreadable info,
                // counts as a running copy.
                if (info && pid > 0 && calculator == QSysInfo::machineHostName() &&
                    ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                    continue; // a dead copy's lock in a folder that cannot be written: no place here
                procesAltaCopie() = info ? pid : 0;
                return Blocare_Instanta::Alta_Copie; // the locks taken so far go
            }
            // A place that can hold no lock file here (read-only): the
            // other places still tell the copies apart.
        }
        // If no place took a lock, the program cannot tell copies apart.
        if (luate.empty())
            return Blocare_Instanta::Fara_Loc;
        blocari() = std::move(luate);
    }
    // The executable is held only once the application object exists, because its path comes from
    // that object.
    if (!blocareExecutabil().isHeld() && QCoreApplication::instance())
        blocareExecutabil() = sys::holdRunningExecutable(QCoreApplication::applicationFilePath());
    return Blocare_Instanta::Luata;
}

void Elibereaza_Instanta_Unica()
{
    blocari().clear();
    blocareExecutabil().release();
}

qint64 Proces_Alta_Copie()
{
    return procesAltaCopie();
}

QString Text_Ruleaza_Deja()
{
    const std::optional<QString> utilizator = sys::userName();
    QString text = u"Quorvel ruleaza deja pentru utilizatorul "_s +
                   (utilizator ? *utilizator : QString::number(::geteuid()));
    // The process id is added only when the lock file gave one.
    if (procesAltaCopie() > 0)
        text += u" (procesul "_s + QString::number(procesAltaCopie()) + u')';
    return text + u": aceasta pornire se opreste."_s;
}

QString Text_Fara_Loc_Blocare()
{
    return u"Programul nu poate porni: fisierul care arata ca ruleaza nu poate fi creat nici in "_s +
           QDir::homePath() + u"/.cache, nici in "_s + QDir::tempPath() + u"/Quorvel-"_s +
           QString::number(::geteuid()) + u" (folderul nu este al utilizatorului sau nu poate fi scris)."_s;
}

QString Platforma_Ceruta(const QStringList& argumente)
{
    // Index 0 is the program itself, so only a later "-platform" that has a value after it counts.
    // Otherwise QT_QPA_PLATFORM decides.
    const qsizetype i = argumente.indexOf(u"-platform"_s);
    if (i > 0 && i + 1 < argumente.size())
        return numePlatforma(argumente.at(i + 1));
    return numePlatforma(qEnvironmentVariable("QT_QPA_PLATFORM"));
}

bool Ecran_Nevazut(const QString& platforma)
{
    // A test setting overrides every check below.
    if (ecranVazutTest())
        return !*ecranVazutTest();
    // The virtual display scripts/run.sh starts where there is none.
    if (!qEnvironmentVariableIsEmpty("QUORVEL_VIRTUAL_DISPLAY"))
        return true;
    const QString nume = numePlatforma(platforma);
    // These platforms draw to no real screen.
    if (nume == u"offscreen" || nume == u"minimal")
        return true;
    return Fara_Afisaj(nume);
}

// True only when the platform names display variables and all of them are empty. Platforms with a
// screen of their own never count as lacking a display; for example, the default with DISPLAY set
// gives false.
bool Fara_Afisaj(const QString& platforma)
{
    const QList<const char*> variabile = variabileAfisaj(platforma);
    return !variabile.isEmpty() && std::all_of(variabile.begin(), variabile.end(), [](const char* v) {
        return qEnvironmentVariableIsEmpty(v);
    });
}

QString Text_Fara_Afisaj()
{
    return u"Quorvel nu poate porni: nu are niciun ecran pe care sa se deschida (nu este setata variabila DISPLAY, "
           u"nici WAYLAND_DISPLAY). Porniti programul dintr-o sesiune grafica sau prin ssh -X."_s;
}

QString Text_Afisaj_Inaccesibil(const QString& platforma)
{
    QStringList afisaje;
    // Lists each display variable that is set, with its value, for example ":0 (variabila
    // DISPLAY)".
    for (const char* variabila : variabileAfisaj(platforma)) {
        if (!qEnvironmentVariableIsEmpty(variabila))
            afisaje << QString::fromLocal8Bit(qgetenv(variabila)) + u" (variabila "_s +
                           QString::fromLatin1(variabila) + u')';
    }
    // With no variable set, the platform itself is named as the part that failed.
    if (afisaje.isEmpty())
        return u"Quorvel nu poate porni: platforma grafica "_s + numePlatforma(platforma) +
               u" nu poate fi pornita."_s;
    return u"Quorvel nu poate porni: ecranul "_s + afisaje.join(u" si "_s) +
           u" nu poate fi deschis (nu raspunde sau nu permite accesul programului). Porniti programul dintr-o "
           u"sesiune grafica sau prin ssh -X."_s;
}

namespace {

// What the application object's making needs to end cleanly where its
// platform cannot start, and what Qt said meanwhile.
struct Mesaj_Retinut
{
    QtMsgType tip;
    QByteArray fisier, functie, categorie;
    int linie;
    QString text;
};

struct Stare_Pornire_Platforma
{
    // Restored by the destructor so the application's normal handler takes over again.
    QtMessageHandler anterior = nullptr;
    QString platforma;
    Blocare_Instanta blocare = Blocare_Instanta::Luata;
    std::vector<Mesaj_Retinut> retinute;
};

Stare_Pornire_Platforma*& starePornire()
{
    static Stare_Pornire_Platforma* s = nullptr;
    return s;
}

void mesajLaPornire(QtMsgType tip, const QMessageLogContext& context, const QString& text)
{
    Stare_Pornire_Platforma* s = starePornire();
    if (!s)
        return;
    // Other messages are kept in order rather than printed, and the destructor replays them.
    if (tip != QtFatalMsg) {
        s->retinute.push_back({tip, QByteArray(context.file), QByteArray(context.function),
                               QByteArray(context.category), context.line, text});
        return;
    }
    // The platform cannot start: Qt would abort now.
    QString spus = Text_Afisaj_Inaccesibil(s->platforma);
    if (s->blocare == Blocare_Instanta::Alta_Copie)
        spus += u'\n' + Text_Ruleaza_Deja();
    std::fprintf(stderr, "%s\n", spus.toLocal8Bit().constData());
    std::fflush(stderr);
    Elibereaza_Instanta_Unica();
    // _Exit runs no exit handlers or static destructors, so the locks are released by hand first.
    std::_Exit(1);
}

} // namespace

Pornire_Platforma::Pornire_Platforma(const QString& platforma, Blocare_Instanta blocare)
{
    // The state is owned through the static pointer until the destructor takes it back, so only
    // one Pornire_Platforma may exist at a time.
    auto* s = new Stare_Pornire_Platforma;
    s->platforma = platforma;
    s->blocare = blocare;
    starePornire() = s;
    s->anterior = qInstallMessageHandler(mesajLaPornire);
}

Pornire_Platforma::~Pornire_Platforma()
{
    // The state is detached and the old handler put back before replaying, so the kept messages go
    // out through the normal handler.
    std::unique_ptr<Stare_Pornire_Platforma> s(std::exchange(starePornire(), nullptr));
    qInstallMessageHandler(s->anterior);
    for (const Mesaj_Retinut& m : s->retinute) {
        const QMessageLogContext context(m.fisier.constData(), m.linie, m.functie.constData(),
                                         m.categorie.constData());
        qt_message_output(m.tip, context, m.text);
    }
}

std::optional<int> Refuza_Fara_Ecran(Blocare_Instanta blocare, const QString& platforma)
{
    // A test setting of screen visibility makes the display variables irrelevant.
    const bool faraAfisaj = !ecranVazutTest() && Fara_Afisaj(platforma);
    // Start goes on with a lock taken and a display named, or with any screen that can be seen.
    // Another copy or a lock with no place goes on only when the screen is visible, so pornire can
    // show a box. Example: a copy already running on the offscreen platform gets the running-copy
    // text on stderr and 1.
    if ((blocare == Blocare_Instanta::Luata && !faraAfisaj) || !Ecran_Nevazut(platforma))
        return std::nullopt;
    const QString text = blocare == Blocare_Instanta::Alta_Copie ? Text_Ruleaza_Deja()
                         : blocare == Blocare_Instanta::Fara_Loc ? Text_Fara_Loc_Blocare()
                                                                 : Text_Fara_Afisaj();
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    return 1;
}

namespace testing {
void Seteaza_Ecran_Vazut(std::optional<bool> vazut)
{
    ecranVazutTest() = vazut;
}
} // namespace testing

// Opens the settings database and writes "1" or "0" into the Drepturi value of the program's key.
// The connection is closed before the query result is checked.
db::Error Inregistreaza_Drepturi(bool drepturi)
{
    db::Connection setari;
    if (db::Error e = setari.open(Cale_Baza_Registri()))
        return e;
    const db::Result<qint64> r = setari.execute(
        u"UPDATE [RegTable_Value]"_s + u" SET [Value]='"_s + (drepturi ? u"1"_s : u"0"_s) + u"'"_s +
        u" WHERE [WIN_HKEY_Name]="_s + QString::number(-2147483646) + u" AND [HKEY_Name]='"_s +
        u"SOFTWARE\\VELMORANT\\Quorvel"_s + u"'"_s + u" AND [String]='"_s + u"Drepturi"_s + u"'"_s);
    setari.close();
    if (!r)
        return r.error();
    return {};
}

db::Result<Stare_Initializare> Initializeaza_Aplicatia()
{
    // The result of a test write to this key is kept in Drepturi_HKLM, and the line below records
    // it in the settings store.
    Drepturi_HKLM = Scrie_Registru_Windows(Return_HKEY(u"HKEY_LOCAL_MACHINE"_s),
                                           u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s,
                                           u"Can_Be_Deleted"_s, db::Variant(u"No Value"_s), 1);
    if (db::Error e = Inregistreaza_Drepturi(Drepturi_HKLM))
        return e;

    // The EU registries and the defaults are written before the colours, decimals and file
    // locations are read.
    if (db::Error e = Initializeaza_Registrii_EU())
        return e;
    if (db::Error e = Scrie_Setari_Implicite())
        return e;
    Citeste_Registrii_Culori();
    Citeste_Registrii_Zecimale();
    Citeste_Registrii_FileLocation();

    // Uses Folder_BazaDate as it stands after the file-location read above.
    Cale_Comun = Folder_BazaDate + u"Comun.mdb"_s;
    if (!Exista_Fisier(Cale_Comun)) {
        ui::msgBox(u"EROARE MAJORA, NU EXISTA FISIERUL : "_s + u"\r\n"_s + Cale_Comun, ui::Icon::None,
                   ui::Buttons::Ok);
        // A missing Comun.mdb is a state, not an error: the message has been shown and pornire
        // keeps the start-up window.
        return Stare_Initializare::Fara_Comun;
    }

    const db::Result<QString> iexplore =
        textValoare(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE"_s);
    // A failed read stops initialization, while a path that names no file only sets the flag to
    // false.
    if (!iexplore)
        return iexplore.error();
    Cale_IExplore = *iexplore;
    Exista_IExplore = Exista_Fisier(Cale_IExplore);
    const db::Result<QString> acrord =
        textValoare(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\AcroRd32.exe"_s);
    if (!acrord)
        return acrord.error();
    Cale_AcroRd32 = *acrord;
    Exista_AcroRd32 = Exista_Fisier(Cale_AcroRd32);

    // The computer name is read last, once every check above has passed.
    Nume_Calculator = Citeste_Nume_Calculator();
    return Stare_Initializare::Gata;
}
