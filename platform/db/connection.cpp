// Connections: open, commands, scripts, transactions, linked tables.

#include "platform/db/internal.h"
#include "platform/db/rewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace db {

using detail::makeError;
using detail::sqliteError;

namespace {

// Tables every new database gets, written by createDatabase inside one BEGIN/COMMIT. _Legaturi is
// read by attachLinks at each open and written by createLink and dropLink. _Parametri cascades
// from _Proceduri, which works only because open turns foreign_keys on. Furnizor is the only
// column that may be null; createLink stores null there when the provider is a null string.
const char* const kLayerTables = R"SQL(
CREATE TABLE _Proceduri (
    Nume TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Corp MEMO TEXT COLLATE NOCASE NOT NULL
);
CREATE TABLE _Parametri (
    Procedura TEXT(64) COLLATE NOCASE NOT NULL
        REFERENCES _Proceduri (Nume) ON DELETE CASCADE ON UPDATE CASCADE,
    Pozitie SMALLINT NOT NULL,
    Nume TEXT(64) COLLATE NOCASE NOT NULL,
    Tip SMALLINT NOT NULL,
    Directie SMALLINT NOT NULL,
    PRIMARY KEY (Procedura, Pozitie)
);
CREATE TABLE _Descrieri (
    Tabel TEXT(64) COLLATE NOCASE NOT NULL,
    Coloana TEXT(64) COLLATE NOCASE NOT NULL,
    Descriere TEXT(255) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Tabel, Coloana)
);
CREATE TABLE _Legaturi (
    Nume_Tabel TEXT(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Fisier_Sursa MEMO TEXT COLLATE NOCASE NOT NULL,
    Tabel_Sursa TEXT(64) COLLATE NOCASE NOT NULL,
    Furnizor TEXT(50) COLLATE NOCASE
);
)SQL";

// Splits "Provider=...;Data Source='x';Mode=Read|Write" into its parts.
struct ConnectionText
{
    // Set from the last "data source", "datasource", "dbq" or "database" key. When there is none,
    // it is the whole text, unquoted.
    QString path;
    // True when Mode, once "share exclusive" is taken out, holds "read" but not "write".
    // "Mode=Read" gives true; "Mode=Read|Write" and "Mode=Share Exclusive" give false.
    bool readOnly = false;
    bool exclusive = false; // Mode=Share Exclusive: no other process may use the file meanwhile
};

// Trims the text, then drops one pair of matching outer quotes, single or double. A lone quote or
// mismatched quotes such as 'x" are kept as they are.
QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 &&
        ((v.startsWith(u'\'') && v.endsWith(u'\'')) || (v.startsWith(u'"') && v.endsWith(u'"'))))
        v = v.mid(1, v.size() - 2);
    return v;
}

// Keys are matched without regard to case, and values come already unquoted from connectionPairs.
// A text with "=" but no path key, such as "Mode=Read", still has its mode read, but its path
// becomes the whole text, so open then fails to find the file.
ConnectionText parseConnectionText(const QString& text)
{
    ConnectionText out;
    const QString t = text.trimmed();
    bool sawKey = false;
    if (t.contains(u'=')) {
        for (const auto& [rawKey, value] : connectionPairs(t)) {
            const QString key = rawKey.toLower();
            if (key == u"data source" || key == u"datasource" || key == u"dbq" || key == u"database") {
                out.path = value;
                sawKey = true;
            } else if (key == u"mode") {
                QString m = value.toLower();
                // Tested before the next statement, because QString::remove changes m in place.
                out.exclusive = m.contains(QStringLiteral("share exclusive"));
                out.readOnly =
                    m.remove(QStringLiteral("share exclusive")).contains(QStringLiteral("read")) &&
                    !m.contains(QStringLiteral("write"));
            }
        }
    }
    // A bare path, which may itself hold "=".
    if (!sawKey)
        out.path = unquote(t);
    return out;
}

// Installed by open with the connection's Impl as user data, so it sees internalStatement. While
// that flag is set, every action is allowed. Otherwise it refuses to create or drop any object in
// a schema other than main or temp, and to alter a table there. A refused action makes the
// statement's prepare fail in SQLite.
int authorizer(void* user, int action, const char* a3, const char*, const char* dbName, const char*)
{
    auto* impl = static_cast<Connection::Impl*>(user);
    if (impl->internalStatement)
        return SQLITE_OK;
    auto foreign = [](const char* name) {
        if (!name)
            return false;
        // A null schema counts as the connection's own.
        return qstricmp(name, "main") != 0 && qstricmp(name, "temp") != 0;
    };
    switch (action) {
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VTABLE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VTABLE:
        // Nothing is created or dropped through an attached link source.
        return foreign(dbName) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ALTER_TABLE:
        // For ALTER TABLE, SQLite passes the schema name as the third argument rather than the
        // fifth.
        return foreign(a3) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

// The first word of a statement's UTF-8 text, in capitals, past blanks,
// comments and opening parentheses: read from its start only, however long
// the statement.
QByteArray leadingWord(const char* p, const char* end)
{
    while (p < end) {
        const char ch = *p;
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '(') {
            ++p;
        } else if (ch == '-' && end - p > 1 && p[1] == '-') {
            while (p < end && *p != '\n')
                ++p;
        } else if (ch == '/' && end - p > 1 && p[1] == '*') {
            p += 2;
            while (p < end && !(*p == '*' && end - p > 1 && p[1] == '/'))
                ++p;
            // An unterminated block comment moves p to end, not past it.
            p = std::min(p + 2, end);
        } else {
            break;
        }
    }
    QByteArray word;
    // Only ASCII letters and underscores belong to the word, so a digit or ';' ends it.
    for (; p < end && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || *p == '_'); ++p)
        word += char(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
    return word;
}

// The tail comes from sqlite3_prepare_v2 and ends with the buffer's terminating NUL. That NUL is
// why reading p[1] is always in bounds. Semicolons count as blanks, so "SELECT 1;;" passes. A null
// tail, or an unterminated block comment, also counts as blank.
bool onlyBlanksLeft(const char* tail)
{
    const char* p = tail;
    while (p && *p) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
            ++p;
        } else if (c == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (c == '/' && p[1] == '*') {
            const char* end = strstr(p + 2, "*/");
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// A savepoint for one action that writes several statements.
class Savepoint
{
public:
    // SAVEPOINT starts a transaction when none is open and nests inside one that is. If the
    // savepoint cannot be made, m_active stays false, error() reports why and the destructor does
    // nothing.
    explicit Savepoint(Connection::Impl* impl) : m_impl(impl)
    {
        m_error = m_impl->exec(QStringLiteral("SAVEPOINT quorvel_action"));
        m_active = !m_error;
    }
    // Any path that ends without release() or rollback() undoes everything done since the
    // constructor.
    ~Savepoint()
    {
        if (m_active)
            rollback();
    }
    const Error& error() const { return m_error; }
    // After this call the destructor no longer rolls back, whatever RELEASE returns.
    Error release()
    {
        m_active = false;
        return m_impl->exec(QStringLiteral("RELEASE quorvel_action"));
    }
    // ROLLBACK TO keeps the savepoint on SQLite's stack, so RELEASE must follow to pop it. Errors
    // from either statement are ignored.
    void rollback()
    {
        m_active = false;
        m_impl->exec(QStringLiteral("ROLLBACK TO quorvel_action"));
        m_impl->exec(QStringLiteral("RELEASE quorvel_action"));
    }

private:
    Connection::Impl* m_impl;
    Error m_error;
    bool m_active = false;
};

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b".
QString ident(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

} // namespace

// ---------------------------------------------------------------------------
// Connection::Impl

Error Connection::Impl::savepoint()
{
    // The name differs from quorvel_action and quorvel_levelN, so ROLLBACK TO or RELEASE on one
    // never reaches the others.
    return exec(QStringLiteral("SAVEPOINT quorvel_write"));
}

Error Connection::Impl::release()
{
    return exec(QStringLiteral("RELEASE quorvel_write"));
}

void Connection::Impl::rollbackSavepoint()
{
    exec(QStringLiteral("ROLLBACK TO quorvel_write"));
    exec(QStringLiteral("RELEASE quorvel_write"));
}

Connection::Impl::~Impl()
{
    closeHandle();
}

// Resets every per-file setting, including the switches set by setNormalisesYesNo,
// setFoldsTableNames and setUnavailableTable. Because open begins here, those setters only last
// when called after open. text, path and readOnly are left as they were. generation goes up on
// every call, even when no handle was open.
void Connection::Impl::closeHandle()
{
    if (handle) {
        sqlite3_close_v2(handle);
        handle = nullptr;
    }
    // Dropping the links also drops each link's hold on its source file, and use.reset drops the
    // hold on the database itself.
    links.clear();
    use.reset();
    textColumns.clear();
    textColumnsKnown = false;
    normalisesYesNo = true;
    unavailable.clear();
    unavailableNames.clear();
    foldsTableNames = false;
    transactionDepth = 0;
    ++generation;
}

// Returns an empty Error, which tests false, while a handle is open.
Error Connection::Impl::requireOpen() const
{
    if (!handle)
        return makeError(Error::Kind::Closed, ErrorNumber::ObjectClosed,
                         QStringLiteral("Operation is not allowed when the object is closed."));
    return Error();
}

// Runs every statement in sql through sqlite3_exec. There is no dialect rewriting, no table-name
// retry and no check for extra statements. The error is built from the handle, and SQLite's own
// message string is only freed.
Error Connection::Impl::exec(const QString& sql)
{
    if (Error e = requireOpen())
        return e;
    char* msg = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_exec(handle, u.constData(), nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        return sqliteError(handle, rc);
    return Error();
}

// Builds the set of lower-cased column names that are text in every main table or view that has
// them, plus each attached link's source table. A name that is text in one table but not in
// another is left out. For example, "cod" declared TEXT in one table and INTEGER in another is not
// in the set.
void Connection::Impl::loadTextColumns()
{
    textColumns.clear();
    // Marked known before the handle check and before any query, so a failed read is not retried
    // until DDL, a script or a link change clears the flag.
    textColumnsKnown = true;
    if (!handle)
        return;
    QSet<QString> text, other;
    auto collect = [&](const QString& schema, const QString& onlyTable) {
        // In an attached schema only the link's own source table is read, not every table in that
        // file.
        QString sql =
            QStringLiteral("SELECT p.name, p.type FROM %1.sqlite_master m, pragma_table_info(m.name, '%2') p "
                           "WHERE m.type IN ('table','view') AND m.name NOT LIKE 'sqlite_%'")
                .arg(ident(schema), quote(schema));
        if (!onlyTable.isEmpty())
            sql += QStringLiteral(" AND m.name = ") + quoted(onlyTable) + QStringLiteral(" COLLATE NOCASE");
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            // A schema whose catalogue cannot be read adds no names.
            return;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower();
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            int size = 0;
            const int ado = detail::typeFromDeclared(type, &size);
            if (isTextType(ado))
                text.insert(name);
            else
                other.insert(name);
        }
        sqlite3_finalize(st);
    };
    collect(QStringLiteral("main"), QString());
    for (const Link& l : links)
        if (!l.alias.isEmpty())
            collect(l.alias, l.table);
    for (const QString& n : std::as_const(text))
        if (!other.contains(n))
            textColumns.insert(n);
}

// The text-column set is loaded on first use and then answers rewriteJet's questions, without
// regard to case.
QString Connection::Impl::rewrite(const QString& sql)
{
    if (!textColumnsKnown)
        loadTextColumns();
    return rewriteJet(sql, [this](const QString& name) { return textColumns.contains(name.toLower()); });
}

// Returns the spelling of a main table or view whose name matches name under Unicode case folding
// but is not identical to it. SQLite ignores only ASCII case when it matches names, so this finds
// names like "ţări" stored as "Ţări". It returns empty when nothing matches, and the first match
// wins.
QString Connection::Impl::ownTableName(const QString& name)
{
    const QString folded = name.toCaseFolded();
    QString own;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT name FROM main.sqlite_master WHERE type IN ('table','view')", -1, &st,
                           nullptr) == SQLITE_OK) {
        while (own.isEmpty() && sqlite3_step(st) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (table != name && table.toCaseFolded() == folded)
                own = table;
        }
    }
    sqlite3_finalize(st);
    return own;
}

// u is declared outside the loop because tail points into it and is still read by onlyBlanksLeft
// after the loop ends.
Result<sqlite3_stmt*> Connection::Impl::prepare(const QString& sql, bool jet)
{
    if (Error e = requireOpen())
        return e;
    QString text = jet ? rewrite(sql) : sql;
    QByteArray u;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Each pass that fails with "no such table" either returns the reason recorded for an
    // unavailable table, or respells that one name and tries again. A statement with two misspelt
    // tables therefore takes two passes.
    for (;;) {
        u = text.toUtf8();
        const int rc = sqlite3_prepare_v2(handle, u.constData(), int(u.size()), &stmt, &tail);
        if (rc == SQLITE_OK)
            break;
        Error e = sqliteError(handle, rc);
        sqlite3_finalize(stmt);
        // "no such table: [schema.]name", as SQLite says it
        static const QString missing = QStringLiteral("no such table: ");
        if (!e.description.startsWith(missing))
            return e;
        // For example, "no such table: main.Ţări" leaves "Ţări". Only a "main." prefix is removed;
        // any other schema prefix stays in the name.
        QString name = e.description.sliced(missing.size());
        if (name.startsWith(u"main.", Qt::CaseInsensitive))
            name.remove(0, 5);
        // The unavailable map is keyed by the case-folded name, as setUnavailableTable stores it.
        const auto why = unavailable.constFind(name.toCaseFolded());
        if (why != unavailable.cend())
            return *why;
        // Each name spelt otherwise is written as the table's own, one at a time.
        const QString own = foldsTableNames ? ownTableName(name) : QString();
        if (own.isEmpty())
            return e;
        const QString renamed = renamedTable(text, name, own);
        // When renamedTable changes nothing, the same error would come back on the next pass, so
        // it ends the loop here.
        if (renamed == text)
            return e;
        text = renamed;
    }
    // SQLite gives no statement for text that is empty or only comments.
    if (!stmt)
        return makeError(Error::Kind::Syntax, ErrorNumber::Syntax,
                         QStringLiteral("The command text is empty."));
    // Anything other than blanks, semicolons or comments after the first statement is refused, so
    // execute never runs a second statement silently.
    if (!onlyBlanksLeft(tail)) {
        sqlite3_finalize(stmt);
        return makeError(Error::Kind::MultipleStatements, ErrorNumber::Syntax,
                         QStringLiteral("Characters found after end of SQL statement."));
    }
    return stmt;
}

const Connection::Impl::Link* Connection::Impl::findLink(const QString& name) const
{
    for (const Link& l : links)
        if (l.name.compare(name, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// Compares canonical paths, so two spellings of the same file share one ATTACH. Links that have no
// alias are skipped.
QString Connection::Impl::aliasFor(const QString& file) const
{
    const QString canon = QFileInfo(file).canonicalFilePath();
    for (const Link& l : links)
        if (!l.alias.isEmpty() && QFileInfo(l.file).canonicalFilePath() == canon)
            return l.alias;
    return QString();
}

// Gives the link an alias, either one already attached for the same file or a new lnkN. If the
// link's name differs from its source table, it also creates a temp view with the link's name. On
// failure, the alias stays empty.
Error Connection::Impl::attachLink(Link& link)
{
    link.alias = aliasFor(link.file);
    if (link.alias.isEmpty()) {
        const QFileInfo fi(link.file);
        if (!fi.isFile())
            return makeError(Error::Kind::FileNotFound, ErrorNumber::General,
                             QStringLiteral("Could not find file '%1'.").arg(link.file));
        // The source is in use while attached, as if opened.
        Result<std::shared_ptr<detail::UseHold>> hold = detail::holdDatabase(fi.absoluteFilePath(), false);
        if (!hold)
            return hold.error();
        link.use = *hold;
        int n = 1;
        QString alias;
        for (;; ++n) {
            // Picks the lowest free number: with lnk1 and lnk3 in use, lnk2 is chosen.
            alias = QStringLiteral("lnk%1").arg(n);
            bool used = false;
            for (const Link& l : links)
                if (l.alias == alias)
                    used = true;
            if (!used)
                break;
        }
        // A file URI, which SQLite accepts because open sets SQLITE_OPEN_URI. A read-only
        // connection attaches its sources with mode=ro.
        const QString uri = QUrl::fromLocalFile(fi.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=") +
                            (readOnly ? QStringLiteral("ro") : QStringLiteral("rw"));
        // The flag skips the authorizer's checks for the statements this code issues itself.
        internalStatement = true;
        const Error e = exec(QStringLiteral("ATTACH DATABASE %1 AS %2").arg(quoted(uri), ident(alias)));
        internalStatement = false;
        if (e)
            return e;
        link.alias = alias;
    }
    // A link named otherwise than its source table answers through a view.
    if (link.name.compare(link.table, Qt::CaseInsensitive) != 0) {
        internalStatement = true;
        // Clears an earlier view of the same name; an error here is ignored.
        exec(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(ident(link.name)));
        const Error e = exec(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%3")
                                 .arg(ident(link.name), ident(link.alias), ident(link.table)));
        internalStatement = false;
        if (e)
            return e;
    }
    // The attached table's columns now count in the text-column set.
    textColumnsKnown = false;
    return Error();
}

// For each Yes/No column of a main rowid table, makes two temp triggers, one after insert and one
// after update of that column. They turn any non-null value other than 0 or -1 into -1 when it is
// true and 0 otherwise, so 1 or 5 become -1. The trigger's own UPDATE writes 0 or -1, which fails
// the WHEN test, so it does not fire again.
void Connection::Impl::normaliseYesNo()
{
    // Does nothing while the connection is closed, read-only or switched off by
    // setNormalisesYesNo(false).
    if (!handle || readOnly || !normalisesYesNo)
        return;
    static const char sql[] =
        "SELECT m.name, p.name, p.type FROM main.sqlite_master m, pragma_table_info(m.name, 'main') p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' AND m.sql NOT LIKE '%WITHOUT ROWID%'";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    QVector<std::pair<QString, QString>> columns;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        if (detail::typeFromDeclared(type, nullptr) == Type::Boolean)
            columns.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
    }
    sqlite3_finalize(st);
    internalStatement = true;
    int n = 0;
    for (const auto& [table, column] : columns) {
        ++n;
        const QString c = ident(column);
        const QString body =
            QStringLiteral(" ON main.%1 WHEN NEW.%2 IS NOT NULL AND NEW.%2 NOT IN (0, -1) BEGIN "
                           "UPDATE %1 SET %2 = IIF(NEW.%2, -1, 0) WHERE rowid = NEW.rowid; END")
                .arg(ident(table), c);
        // IF NOT EXISTS lets this run again after each DDL statement or script, making only the
        // triggers that are missing. Errors are ignored.
        exec(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER INSERT")
                 .arg(ident(QStringLiteral("quorvel_yesno_i_%1_%2").arg(table, column))) +
             body);
        exec(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2")
                 .arg(ident(QStringLiteral("quorvel_yesno_u_%1_%2").arg(table, column)), c) +
             body);
    }
    internalStatement = false;
}

// Called by open. Every row of _Legaturi becomes a link, even when its source cannot be attached,
// so findLink still knows the name and dropLink can remove it. All rows are read, and the
// statement finalised, before any ATTACH runs.
Error Connection::Impl::attachLinks()
{
    links.clear();
    sqlite3_stmt* st = nullptr;
    static const char sql[] = "SELECT Nume_Tabel, Fisier_Sursa, Tabel_Sursa FROM main._Legaturi";
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return Error(); // a file without the link table has no links
    }
    QVector<Link> found;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Link l;
        l.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        l.file = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        l.table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        found.push_back(l);
    }
    sqlite3_finalize(st);
    for (Link& l : found) {
        attachLink(l); // a missing source only makes the name fail when used
        links.push_back(l);
    }
    return Error();
}

// ---------------------------------------------------------------------------
// Connection

Connection::Connection() : d(std::make_shared<Impl>()) {}
// Copies share one Impl, so every copy uses the same handle, links and settings, and closing one
// closes them all.
Connection::~Connection() = default;
Connection::Connection(const Connection&) = default;
Connection& Connection::operator=(const Connection&) = default;
// The moved-from object gets a fresh, closed Impl rather than a null one, so its calls still work
// and report it closed. The Impl itself keeps its address, so the authorizer's pointer to it stays
// valid.
Connection::Connection(Connection&& o) noexcept : d(std::move(o.d))
{
    o.d = std::make_shared<Impl>();
}
Connection& Connection::operator=(Connection&& o) noexcept
{
    if (this != &o) {
        d = std::move(o.d);
        o.d = std::make_shared<Impl>();
    }
    return *this;
}
// A null impl is replaced by a fresh, closed one.
Connection::Connection(std::shared_ptr<Impl> impl) : d(impl ? std::move(impl) : std::make_shared<Impl>()) {}

Error Connection::open(const QString& connectionText)
{
    d->closeHandle();
    const ConnectionText ct = parseConnectionText(connectionText);
    if (ct.path.isEmpty())
        return makeError(Error::Kind::InvalidArgument, ErrorNumber::General,
                         QStringLiteral("The connection text names no database file."));
    const QFileInfo fi(ct.path);
    if (!fi.exists())
        return makeError(Error::Kind::FileNotFound, ErrorNumber::General,
                         QStringLiteral("Could not find file '%1'.").arg(ct.path));
    if (!fi.isFile())
        return makeError(Error::Kind::FileNotFound, ErrorNumber::General,
                         QStringLiteral("'%1' is not a database file.").arg(ct.path));
    // A connection is used by the one thread that opened it (the program has
    // no other), so it needs no lock of its own: without it, reading a value
    // does not take and release a mutex, which on a large record set is a
    // good part of the time.
    // Other processes of the program see that the file is in use.
    Result<std::shared_ptr<detail::UseHold>> hold = detail::holdDatabase(fi.absoluteFilePath(), ct.exclusive);
    if (!hold)
        return hold.error();
    const int flags =
        (ct.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    const QByteArray file = fi.absoluteFilePath().toUtf8();
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(file.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        Error e = sqliteError(h, rc, QStringLiteral("Cannot open '%1'").arg(ct.path));
        sqlite3_close_v2(h);
        return e;
    }
    // Errors built from this handle then carry SQLite's extended result codes.
    sqlite3_extended_result_codes(h, 1);
    d->handle = h;
    d->text = connectionText;
    d->path = ct.path;
    d->readOnly = ct.readOnly;
    d->use = *hold;
    // A file locked by another process is waited on for up to five seconds before SQLITE_BUSY
    // comes back.
    sqlite3_busy_timeout(h, 5000);
    // A file that is not a database fails here, not at the first query.
    if (Error e = d->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        d->closeHandle();
        e.description = QStringLiteral("Cannot open '%1': %2").arg(ct.path, e.description);
        return e;
    }
    if (!ct.readOnly)
        d->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // Needed for the cascades from _Proceduri to _Parametri.
    d->exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // Statement journals in memory: every insert into a table with Yes/No
    // columns runs the normalising triggers below, and a journal file per
    // statement doubles the time of a large import.
    d->exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    detail::registerFunctions(h);
    // Set before attachLinks so the link statements already meet the authorizer, which lets them
    // through by internalStatement.
    sqlite3_set_authorizer(h, authorizer, d.get());
    d->attachLinks();
    d->normaliseYesNo();
    return Error();
}

// Stops later calls of normaliseYesNo from making triggers; triggers already made stay. open
// resets this to on.
void Connection::setNormalisesYesNo(bool on)
{
    d->normalisesYesNo = on;
}

void Connection::setUnavailableTable(const QString& name, const Error& why)
{
    // The list keeps each table once, in the order and spelling of its first registration, while a
    // later reason replaces the earlier one.
    if (!d->unavailable.contains(name.toCaseFolded()))
        d->unavailableNames << name;
    d->unavailable.insert(name.toCaseFolded(), why);
}

QStringList Connection::unavailableTables() const
{
    return d->unavailableNames;
}

void Connection::setFoldsTableNames(bool on)
{
    d->foldsTableNames = on;
}

void Connection::close()
{
    d->closeHandle();
}

bool Connection::isOpen() const
{
    return d->handle != nullptr;
}

QString Connection::connectionString() const
{
    return d->text;
}

QString Connection::path() const
{
    return d->path;
}

bool Connection::isReadOnly() const
{
    return d->readOnly;
}

Result<qint64> Connection::execute(const QString& sql)
{
    return execute(sql, {});
}

// Values bind to parameters 1, 2, and so on in order. Rows a statement returns are stepped through
// and discarded.
Result<qint64> Connection::execute(const QString& sql, const QVector<Variant>& values)
{
    if (Error e = d->requireOpen())
        return e;
    // Dropping a linked table removes the link, never the source's table.
    const QString dropped = droppedTableName(sql);
    if (!dropped.isEmpty() && d->findLink(dropped)) {
        if (Error e = dropLink(dropped))
            return e;
        return qint64(0);
    }
    Result<sqlite3_stmt*> st = d->prepare(sql, true);
    if (!st)
        return st.error();
    sqlite3_stmt* stmt = st.value();
    for (int i = 0; i < values.size(); ++i)
        detail::bindValue(stmt, i + 1, values[i]);
    // Read before stepping. For a read-only statement, sqlite3_changes64 would still report the
    // last write's count, so 0 is returned instead.
    const bool readOnlyStatement = sqlite3_stmt_readonly(stmt);
    int rc;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        Error e = sqliteError(d->handle, rc);
        sqlite3_finalize(stmt);
        return e;
    }
    sqlite3_finalize(stmt);
    const QString w = firstWord(sql);
    // After a statement that begins with CREATE, ALTER or DROP, the text-column set is reloaded on
    // next use and Yes/No triggers are made for new columns.
    if (w == u"CREATE" || w == u"ALTER" || w == u"DROP") {
        d->textColumnsKnown = false;
        d->normaliseYesNo();
    }
    if (readOnlyStatement)
        return qint64(0);
    return qint64(sqlite3_changes64(d->handle));
}

// The whole script is rewritten once, then run statement by statement under one Savepoint. The
// first failure undoes every earlier statement and names the statement's number.
Error Connection::executeScript(const QString& script, bool jetDialect)
{
    if (Error e = d->requireOpen())
        return e;
    const QString text = jetDialect ? d->rewrite(script) : script;
    Savepoint sp(d.get());
    if (sp.error())
        return sp.error();
    const QByteArray u = text.toUtf8();
    const char* p = u.constData();
    const char* end = p + u.size();
    int index = 0;
    while (p < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // The text runs to its terminating NUL: given a length, SQLite would
        // copy all the rest of the script for each statement.
        int rc = sqlite3_prepare_v2(d->handle, p, -1, &stmt, &tail);
        if (rc != SQLITE_OK) {
            // Numbered index+1, because the statement being prepared is not yet counted.
            Error e = sqliteError(d->handle, rc, QStringLiteral("Statement %1").arg(index + 1));
            sqlite3_finalize(stmt);
            sp.rollback();
            return e;
        }
        // SQLite stops at an embedded NUL and gives back a tail equal to p. Stepping one byte past
        // the NUL goes on with the rest of the script.
        if (!tail || tail <= p) {
            // A NUL inside the script ends what SQLite reads of it.
            if (stmt)
                sqlite3_finalize(stmt);
            ++p;
            continue;
        }
        const char* from = p;
        p = tail;
        if (!stmt)
            continue; // blanks or comments
        // BEGIN, COMMIT and END statements are counted too, so the numbers in errors follow the
        // script's own statements.
        ++index;
        // The script already runs in one transaction of its own.
        const QByteArray w = leadingWord(from, tail);
        if (w == "BEGIN" || w == "COMMIT" || w == "END") {
            sqlite3_finalize(stmt);
            continue;
        }
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE) {
            // For example: "Statement 3 (INSERT INTO T VALUES (1))", using the first 80 characters
            // of the trimmed text.
            const QString statementText = QString::fromUtf8(from, qsizetype(tail - from)).trimmed();
            Error e = sqliteError(d->handle, rc,
                                  QStringLiteral("Statement %1 (%2)").arg(index).arg(statementText.left(80)));
            sqlite3_finalize(stmt);
            sp.rollback();
            return e;
        }
        sqlite3_finalize(stmt);
    }
    // Cleared even though the script may hold no DDL; the set is simply reloaded on next use.
    d->textColumnsKnown = false;
    Error released = sp.release();
    // Yes/No triggers are made only once the script's writes are kept.
    if (!released)
        d->normaliseYesNo();
    return released;
}

qint64 Connection::lastInsertRowId() const
{
    // 0 when the connection is closed.
    return d->handle ? sqlite3_last_insert_rowid(d->handle) : 0;
}

// Makes a new file with the layer tables and closes it. It neither holds the file nor opens it for
// this Connection, so open must follow. A file that fails while being made is removed.
Error Connection::createDatabase(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return makeError(Error::Kind::InvalidArgument, ErrorNumber::General,
                         QStringLiteral("Database '%1' already exists.").arg(path));
    if (!fi.absoluteDir().exists())
        return makeError(Error::Kind::FileNotFound, ErrorNumber::General,
                         QStringLiteral("The folder of '%1' does not exist.").arg(path));
    sqlite3* h = nullptr;
    const QByteArray file = fi.absoluteFilePath().toUtf8();
    // No SQLITE_OPEN_URI here, so the path is taken literally.
    int rc = sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Error e = sqliteError(h, rc, QStringLiteral("Cannot create '%1'").arg(path));
        sqlite3_close_v2(h);
        QFile::remove(fi.absoluteFilePath());
        return e;
    }
    char* msg = nullptr;
    const QByteArray ddl =
        QByteArrayLiteral("PRAGMA journal_mode=DELETE; BEGIN;") + kLayerTables + QByteArrayLiteral("COMMIT;");
    rc = sqlite3_exec(h, ddl.constData(), nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) {
        Error e = sqliteError(h, rc, QStringLiteral("Cannot create '%1'").arg(path));
        sqlite3_close_v2(h);
        QFile::remove(fi.absoluteFilePath());
        return e;
    }
    // sqlite3_close reports a failure; in that case the file is kept and an Io error is returned.
    rc = sqlite3_close(h);
    if (rc != SQLITE_OK)
        return makeError(Error::Kind::Io, ErrorNumber::General,
                         QStringLiteral("Cannot close '%1'").arg(path));
    return Error();
}

// Nested calls count depth: the first runs BEGIN, later ones run SAVEPOINT quorvel_level1,
// quorvel_level2, and so on. The depth goes up only when the statement succeeds.
Error Connection::begin()
{
    if (Error e = d->requireOpen())
        return e;
    Error e = d->transactionDepth == 0
                  ? d->exec(QStringLiteral("BEGIN"))
                  : d->exec(QStringLiteral("SAVEPOINT quorvel_level%1").arg(d->transactionDepth));
    if (!e)
        ++d->transactionDepth;
    return e;
}

Error Connection::commit()
{
    if (Error e = d->requireOpen())
        return e;
    if (d->transactionDepth <= 0)
        return makeError(Error::Kind::InvalidArgument, ErrorNumber::General,
                         QStringLiteral("No transaction is active."));
    // At depth 2, commit releases quorvel_level1 and leaves depth 1; the next commit runs COMMIT.
    const int level = d->transactionDepth - 1;
    Error e = level == 0 ? d->exec(QStringLiteral("COMMIT"))
                         : d->exec(QStringLiteral("RELEASE quorvel_level%1").arg(level));
    if (!e)
        --d->transactionDepth;
    return e;
}

Error Connection::rollback()
{
    if (Error e = d->requireOpen())
        return e;
    if (d->transactionDepth <= 0)
        return makeError(Error::Kind::InvalidArgument, ErrorNumber::General,
                         QStringLiteral("No transaction is active."));
    const int level = d->transactionDepth - 1;
    Error e;
    if (level == 0) {
        e = d->exec(QStringLiteral("ROLLBACK"));
    } else {
        e = d->exec(QStringLiteral("ROLLBACK TO quorvel_level%1").arg(level));
        if (!e)
            e = d->exec(QStringLiteral("RELEASE quorvel_level%1").arg(level));
    }
    // The depth goes down even when the statement fails, so the next commit or rollback acts on
    // the level outside this one.
    --d->transactionDepth;
    return e;
}

bool Connection::inTransaction() const
{
    // Based on SQLite's autocommit state, so it is also true inside a Savepoint or executeScript,
    // not only after begin().
    return d->handle && !sqlite3_get_autocommit(d->handle);
}

// ---------------------------------------------------------------------------
// Links

bool Connection::isLink(const QString& name)
{
    return d->findLink(name) != nullptr;
}

// Checks for a name clash, replaces any link of the same name, attaches the source and checks that
// the source holds the table. It then writes the row in _Legaturi and only then adds the link to
// memory. Every failure after attaching undoes the attach through undoAttach.
Error Connection::createLink(const QString& name, const QString& sourceFile, const QString& sourceTable,
                             const QString& provider)
{
    if (Error e = d->requireOpen())
        return e;
    // Names made only of blanks are refused.
    if (name.trimmed().isEmpty() || sourceTable.trimmed().isEmpty())
        return makeError(Error::Kind::InvalidArgument, ErrorNumber::General,
                         QStringLiteral("A link needs a name and a source table."));
    // A local table or view of that name blocks the link.
    {
        // Internal queries pass false, so they are not rewritten.
        Result<sqlite3_stmt*> st = d->prepare(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type IN "
                                                             "('table','view') AND name = ? COLLATE NOCASE"),
                                              false);
        if (!st)
            return st.error();
        detail::bindValue(st.value(), 1, Variant(name));
        const bool clash = sqlite3_step(st.value()) == SQLITE_ROW;
        sqlite3_finalize(st.value());
        if (clash)
            return makeError(Error::Kind::Duplicate, ErrorNumber::General,
                             QStringLiteral("Table '%1' already exists.").arg(name));
    }
    if (d->findLink(name)) {
        if (Error e = dropLink(name))
            return e;
    }
    Impl::Link link;
    link.name = name;
    link.file = sourceFile;
    link.table = sourceTable;
    // Worked out before attachLink, so undoAttach detaches only an alias this call made and leaves
    // one that other links share.
    const bool reused = !d->aliasFor(sourceFile).isEmpty();
    if (Error e = d->attachLink(link))
        return e;
    auto undoAttach = [&]() {
        if (link.name.compare(link.table, Qt::CaseInsensitive) != 0) {
            d->internalStatement = true;
            d->exec(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(ident(link.name)));
            d->internalStatement = false;
        }
        if (!reused) {
            d->internalStatement = true;
            d->exec(QStringLiteral("DETACH DATABASE %1").arg(ident(link.alias)));
            d->internalStatement = false;
        }
    };
    // the source must hold the table
    {
        Result<sqlite3_stmt*> st = d->prepare(
            QStringLiteral(
                "SELECT 1 FROM %1.sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE")
                .arg(ident(link.alias)),
            false);
        if (!st) {
            undoAttach();
            return st.error();
        }
        detail::bindValue(st.value(), 1, Variant(sourceTable));
        const bool there = sqlite3_step(st.value()) == SQLITE_ROW;
        sqlite3_finalize(st.value());
        if (!there) {
            undoAttach();
            return makeError(Error::Kind::NotFound, ErrorNumber::General,
                             QStringLiteral("The table '%1' is not in '%2'.").arg(sourceTable, sourceFile));
        }
    }
    {
        Savepoint sp(d.get());
        if (sp.error()) {
            undoAttach();
            return sp.error();
        }
        Result<sqlite3_stmt*> st =
            d->prepare(QStringLiteral("INSERT INTO main._Legaturi (Nume_Tabel, Fisier_Sursa, Tabel_Sursa, "
                                      "Furnizor) VALUES (?,?,?,?)"),
                       false);
        if (!st) {
            sp.rollback();
            undoAttach();
            return st.error();
        }
        detail::bindValue(st.value(), 1, Variant(name));
        detail::bindValue(st.value(), 2, Variant(sourceFile));
        detail::bindValue(st.value(), 3, Variant(sourceTable));
        // A null provider stores SQL null, while an empty but non-null string stores ''.
        detail::bindValue(st.value(), 4, provider.isNull() ? Variant::null() : Variant(provider));
        const int rc = sqlite3_step(st.value());
        Error e = rc == SQLITE_DONE ? Error() : sqliteError(d->handle, rc);
        sqlite3_finalize(st.value());
        if (e) {
            sp.rollback();
            undoAttach();
            return e;
        }
        if (Error r = sp.release()) {
            undoAttach();
            return r;
        }
    }
    // The link joins the in-memory list only after its row is kept.
    d->links.push_back(link);
    d->textColumnsKnown = false;
    return Error();
}

// Deletes the row from _Legaturi, then takes the link out of memory. It also drops its view and
// detaches its alias when no other link still uses it.
Error Connection::dropLink(const QString& name)
{
    if (Error e = d->requireOpen())
        return e;
    Result<sqlite3_stmt*> st =
        d->prepare(QStringLiteral("DELETE FROM main._Legaturi WHERE Nume_Tabel = ? COLLATE NOCASE"), false);
    if (!st)
        return st.error();
    detail::bindValue(st.value(), 1, Variant(name));
    const int rc = sqlite3_step(st.value());
    Error e = rc == SQLITE_DONE ? Error() : sqliteError(d->handle, rc);
    // Read right after the step, so it counts this DELETE.
    const qint64 removed = sqlite3_changes64(d->handle);
    sqlite3_finalize(st.value());
    if (e)
        return e;
    int index = -1;
    for (int i = 0; i < d->links.size(); ++i)
        if (d->links[i].name.compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    // NotFound only when neither a row nor an in-memory link had the name. Either one alone is
    // enough to succeed.
    if (index < 0 && removed == 0)
        return makeError(Error::Kind::NotFound, ErrorNumber::General,
                         QStringLiteral("There is no linked table '%1'.").arg(name));
    if (index >= 0) {
        const Impl::Link link = d->links.takeAt(index);
        d->internalStatement = true;
        if (link.name.compare(link.table, Qt::CaseInsensitive) != 0)
            d->exec(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(ident(link.name)));
        bool stillUsed = false;
        for (const Impl::Link& l : std::as_const(d->links))
            if (l.alias == link.alias)
                stillUsed = true;
        if (!stillUsed && !link.alias.isEmpty())
            d->exec(
                QStringLiteral("DETACH DATABASE %1").arg(ident(link.alias))); // fails inside a transaction
        d->internalStatement = false;
    }
    d->textColumnsKnown = false;
    return Error();
}

// ---------------------------------------------------------------------------
// Transaction

YesNoPause::YesNoPause(Connection& connection, const QString& table) : m_connection(connection)
{
    const std::shared_ptr<Connection::Impl>& d = m_connection.impl();
    if (!d || !d->handle)
        return;
    sqlite3_stmt* st = nullptr;
    // tbl_name is matched without regard to case, like SQLite's table names.
    static const char sql[] = "SELECT name FROM temp.sqlite_master WHERE type = 'trigger' "
                              "AND name LIKE 'quorvel\\_yesno\\_i\\_%' ESCAPE '\\' AND tbl_name = ?1 COLLATE NOCASE";
    if (sqlite3_prepare_v2(d->handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    d->internalStatement = true;
    for (const QString& name : names)
        d->exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + ident(name));
    d->internalStatement = false;
}

// normaliseYesNo uses IF NOT EXISTS, so triggers already back are kept and only missing ones are
// made.
YesNoPause::~YesNoPause()
{
    // Made again as at every open (a rollback of the copy may have brought
    // them back already).
    if (const std::shared_ptr<Connection::Impl>& d = m_connection.impl())
        d->normaliseYesNo();
}

// A guard over Connection::begin. If begin failed, m_error holds why, and commit returns that
// error.
Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_error = m_connection.begin();
    m_active = !m_error;
}

Transaction::~Transaction()
{
    // A transaction neither committed nor already ended is rolled back when the guard goes out of
    // scope.
    if (m_active)
        m_connection.rollback();
}

Error Transaction::commit()
{
    if (!m_active)
        return m_error ? m_error
                       : makeError(Error::Kind::InvalidArgument, ErrorNumber::General,
                                   QStringLiteral("The transaction is no longer active."));
    // Cleared before the commit, so the destructor never rolls back a second time.
    m_active = false;
    // A commit the database refuses (a deferred constraint, a busy or full
    // disk) leaves the transaction open: it is rolled back, as the guard promises.
    Error e = m_connection.commit();
    if (e)
        m_connection.rollback();
    return e;
}

// Splits "key=value;..." pairs. Leading ';' and spaces are skipped, the key runs to the next '='
// and is trimmed, and spaces after '=' are skipped. Parsing stops when no '=' is left. For
// example, "Provider=X;Data Source='a''b.db'" gives ("Provider","X") and ("Data Source","a'b.db").
QVector<std::pair<QString, QString>> connectionPairs(const QString& text)
{
    QVector<std::pair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text.at(i) == u';' || text.at(i).isSpace()))
            ++i;
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text.at(i) == u' ')
            ++i;
        QString value;
        if (i < n && (text.at(i) == u'"' || text.at(i) == u'\'')) {
            const QChar q = text.at(i++);
            while (i < n) {
                if (text.at(i) == q) {
                    // A doubled quote inside a quoted value stands for one quote. A value with no
                    // closing quote runs to the end of the text.
                    if (i + 1 < n && text.at(i + 1) == q) {
                        value += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
            // Anything after the closing quote, up to the next ';', is dropped: 'a'b; gives a.
            const qsizetype semi = text.indexOf(u';', i);
            i = semi < 0 ? n : semi + 1;
        } else {
            qsizetype semi = text.indexOf(u';', i);
            if (semi < 0)
                semi = n;
            // An unquoted value runs to the next ';' or the end, and is trimmed.
            value = text.mid(i, semi - i).trimmed();
            i = semi + 1;
        }
        pairs.push_back({key, value});
    }
    return pairs;
}

// Returns the first pair whose key matches without regard to case, or a null string when there is
// none.
QString connectionValue(const QString& text, QStringView key)
{
    for (const auto& [k, value] : connectionPairs(text))
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return QString();
}

} // namespace db
