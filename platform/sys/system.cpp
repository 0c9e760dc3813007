/*
 * Answers the system queries, picks the folders the program keeps files in, and sets the locale
 * the process starts with. Each query first looks at a single process-wide `Overrides` record,
 * which only the testing setters and `reset` write, and asks the system only when no answer is set
 * there. The folder routines share one check, `ownPrivateFolder`, and `userTempFolder` falls back
 * on `ownTempFolder`. `useRomanianWhenNoLocale` changes the environment only while Qt's system
 * locale is first read, then puts it back. `CNumericLocale` switches the calling thread's locale
 * for as long as it lives.
 */
#include "platform/sys/system.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace sys {
namespace {

// Each `*Set` flag is kept apart from its optional because an override holding nullopt means "the
// query fails", which differs from having no override.
struct Overrides
{
    bool osSet = false;
    std::optional<OsVersion> os;
    bool userSet = false;
    std::optional<QString> user;
    bool hostSet = false;
    std::optional<QString> host;
    QString decimal; // empty: the locale's
};

Overrides& overrides()
{
    static Overrides o;
    return o;
}

// Whether the path is a folder of this user that nobody else may write
// into (a link is not followed), made private when others may read it;
// created private when missing.
bool ownPrivateFolder(const QByteArray& path)
{
    // An existing path is accepted here and judged by what `lstat` finds.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // `lstat` does not follow a link, so a link fails `S_ISDIR` even when it points at a folder.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if ((st.st_mode & 022) != 0)
        return false; // others may have put anything in it
    // A folder at 0700 passes without a change; one at 0755 is made 0700, and a failed `chmod`
    // rejects it.
    return (st.st_mode & 07777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace

OsVersion parseRelease(const QString& sysname, const QString& release)
{
    OsVersion v;
    v.sysname = sysname;
    v.release = release;
    // "6.1.0-18-amd64" gives major 6 and minor 1; "5" gives 5 and 0; a release with no leading
    // digit leaves both at 0.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numbers.match(release);
    if (m.hasMatch()) {
        v.major = m.captured(1).toInt();
        v.minor = m.captured(2).toInt(); // 0 when absent
    }
    return v;
}

std::optional<OsVersion> osVersion()
{
    const Overrides& o = overrides();
    // An override is returned even when it holds nullopt.
    if (o.osSet)
        return o.os;
    struct utsname u;
    if (uname(&u) != 0)
        return std::nullopt;
    return parseRelease(QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release));
}

std::optional<QString> userName()
{
    const Overrides& o = overrides();
    if (o.userSet)
        return o.user;
    const struct passwd* pw = getpwuid(geteuid());
    if (!pw || !pw->pw_name)
        return std::nullopt;
    return QString::fromLocal8Bit(pw->pw_name);
}

void nameRuntimeFolder()
{
    // An empty value counts as unset and is replaced.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const std::optional<QString> user = userName();
    // The effective user id stands in for the name when no name is found.
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") +
                           (user ? *user : QString::number(geteuid()));
    const QByteArray cale = QFile::encodeName(folder);
    if (ownPrivateFolder(cale))
        qputenv("XDG_RUNTIME_DIR", cale);
}

QString ownTempFolder(const QString& name)
{
    const QString folder = QDir::tempPath() + u'/' + name + u'-' + QString::number(geteuid());
    return ownPrivateFolder(QFile::encodeName(folder)) ? folder : QString();
}

QString userCacheFolder()
{
    const QString home = QDir::homePath();
    if (home.isEmpty() || home == QDir::rootPath())
        return QString(); // no home named
    const QString folder = home + QStringLiteral("/.cache");
    const QByteArray cale = QFile::encodeName(folder);
    // Unlike `ownPrivateFolder`, a mode that others may only read is accepted as it is, with no
    // `chmod`.
    if (::mkdir(cale.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat st;
    if (::stat(cale.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 022) != 0)
        return QString();
    return folder;
}

QString userTempFolder(const QString& name)
{
    const QString own = ownTempFolder(name);
    if (!own.isEmpty())
        return own;
    const QString folder = QDir::tempPath() + u'/' + name + u'-' + QString::number(geteuid());
    // Another's at that name: a new folder, kept for the run.
    static QMutex lock;
    static QHash<QString, QString> instead;
    const QMutexLocker locked(&lock);
    // Entries are keyed by the preferred path. A kept folder is checked again at each call, so one
    // that was removed or changed since gets replaced by a new one.
    const auto kept = instead.constFind(folder);
    if (kept != instead.cend() && ownPrivateFolder(QFile::encodeName(*kept)))
        return *kept;
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("-XXXXXX"));
    // `mkdtemp` replaces the XXXXXX in the buffer itself and creates the folder with mode 0700.
    if (!::mkdtemp(pattern.data()))
        return QString();
    const QString made = QFile::decodeName(pattern);
    instead.insert(folder, made);
    return made;
}

namespace {

// A locale value that chooses nothing: unset, "C", "POSIX" or "C.UTF-8".
bool faraLocale(const QByteArray& valoare)
{
    return valoare.isEmpty() || valoare == "C" || valoare == "POSIX" || valoare.startsWith("C.");
}

// A variable of the environment, put back as it was.
struct Variabila
{
    const char* nume;
    bool exista;
    QByteArray valoare;
};

Variabila retine(const char* nume)
{
    return {nume, qEnvironmentVariableIsSet(nume), qgetenv(nume)};
}

void reface(const Variabila& v)
{
    if (v.exista)
        qputenv(v.nume, v.valoare);
    else
        qunsetenv(v.nume);
}

} // namespace

void useRomanianWhenNoLocale()
{
    // The categories Qt's system locale reads, each as the C library
    // resolves it: LC_ALL, then the category's own variable, then LANG.
    static constexpr std::array categorii{"LC_NUMERIC",  "LC_TIME",        "LC_MONETARY",
                                          "LC_MESSAGES", "LC_MEASUREMENT", "LC_COLLATE"};
    const QByteArray toate = qgetenv("LC_ALL");
    const QByteArray limba = qgetenv("LANG");
    std::array<QByteArray, categorii.size()> alese;
    bool lipseste = false;
    bool faraLimba = false;
    for (std::size_t i = 0; i < categorii.size(); ++i) {
        const QByteArray proprie = qgetenv(categorii[i]);
        // LC_ALL unset, LC_TIME "de_DE.UTF-8", LANG "C": LC_TIME keeps de_DE and every other
        // category gets ro_RO.UTF-8.
        const QByteArray ales = !toate.isEmpty() ? toate : !proprie.isEmpty() ? proprie : limba;
        const bool fara = faraLocale(ales);
        lipseste = lipseste || fara;
        faraLimba = faraLimba || (fara && qstrcmp(categorii[i], "LC_MESSAGES") == 0);
        alese[i] = fara ? QByteArrayLiteral("ro_RO.UTF-8") : ales;
    }
    // When every category already has a chosen locale, the environment is not touched.
    if (!lipseste)
        return;
    // Every variable written below is saved first, set or not, so that `reface` restores the exact
    // earlier state.
    std::vector<Variabila> pastrate{retine("LC_ALL"), retine("LANGUAGE")};
    for (const char* c : categorii)
        pastrate.push_back(retine(c));
    // A set LC_ALL would override each category's own value.
    qunsetenv("LC_ALL");
    // LANGUAGE counts only where a language is chosen, as for the C library.
    if (faraLimba)
        qunsetenv("LANGUAGE");
    for (std::size_t i = 0; i < categorii.size(); ++i)
        qputenv(categorii[i], alese[i]);
    (void)QLocale::system();
    for (const Variabila& v : pastrate)
        reface(v);
}

void useCNumericLocale()
{
    ::setlocale(LC_NUMERIC, "C");
}

CNumericLocale::CNumericLocale()
{
    // The thread's own locale with LC_NUMERIC made "C"; where it cannot be
    // copied, the C locale whole (glibc gives it without allocating).
    if (const locale_t copy = ::duplocale(::uselocale(nullptr))) {
        // On success `newlocale` takes over `copy`; on failure `copy` is still ours to free.
        m_locale = ::newlocale(LC_NUMERIC_MASK, "C", copy);
        if (!m_locale)
            ::freelocale(copy);
    }
    if (!m_locale)
        m_locale = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
    // When no locale could be made, nothing is installed, and the destructor restores nothing.
    if (m_locale)
        m_previous = ::uselocale(m_locale);
}

CNumericLocale::~CNumericLocale()
{
    if (!m_locale)
        return;
    ::uselocale(m_previous);
    ::freelocale(m_locale);
}

std::optional<QString> hostName()
{
    const Overrides& o = overrides();
    if (o.hostSet)
        return o.host;
    std::array<char, 256> buf{};
    // `gethostname` may leave a truncated name without a terminator, so one byte is kept back and
    // set to NUL below.
    if (gethostname(buf.data(), buf.size() - 1) != 0)
        return std::nullopt;
    buf.back() = '\0';
    return QString::fromLocal8Bit(buf.data());
}

QString decimalSeparator()
{
    const Overrides& o = overrides();
    // An empty override means none, so a test cannot set an empty separator.
    if (!o.decimal.isEmpty())
        return o.decimal;
    return QLocale::system().decimalPoint();
}

namespace testing {

void setOsVersion(std::optional<OsVersion> v)
{
    overrides().osSet = true;
    overrides().os = std::move(v);
}

void setUserName(std::optional<QString> name)
{
    overrides().userSet = true;
    overrides().user = std::move(name);
}

void setHostName(std::optional<QString> name)
{
    overrides().hostSet = true;
    overrides().host = std::move(name);
}

void setDecimalSeparator(const QString& separator)
{
    overrides().decimal = separator;
}

void reset()
{
    // A fresh `Overrides` clears every flag and value at once.
    overrides() = Overrides();
}

} // namespace testing
} // namespace sys
