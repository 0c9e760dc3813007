/*
 * Translates Jet-dialect SQL into SQLite's and reads a few facts out of SQL text, all built on one
 * tokenizer whose tokens, joined in order, give back the input exactly. rewriteJet edits that
 * token list in three passes, each seeing the edits of the one before: literals, functions and
 * TOP; then + and & joining texts; then aliases for qualified select items. It then writes the
 * tokens back along with the LIMIT and AS texts it collected, keyed by token index.
 * splitStatements, firstWord, renamedTable, droppedTableName and analyzeSelect each tokenize their
 * own input, so text inside quotes or comments is never read as a word or a semicolon.
 * analyzeSelect also adds up token lengths to give character offsets into the original text.
 */
#include "platform/db/rewrite.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

namespace db {
namespace {

// One piece of the input with its exact text, quotes and brackets included, so writing all token
// texts back in order reproduces the input; the rewrite changes kind and text in place.
struct Token
{
    enum Kind
    {
        // Space and Comment tokens are written back but skipped whenever a pass looks for a
        // neighbouring token.
        Space,
        Comment,
        String,
        // A double-quoted text, which Jet reads as a string literal; the rewrite turns it into a
        // single-quoted String.
        DqString,
        // A name in backticks or square brackets; Word is a bare identifier or keyword.
        Name,
        Word,
        Number,
        // Between its two # signs there are 1 to 38 characters and no line break; a lone # becomes
        // an Op.
        DateLit,
        // A ? with an optional name after it, or :name, @name or $name.
        Param,
        Op
    };
    Kind kind;
    QString text;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// $ may continue a word but cannot start one, so $name is tokenized as a parameter.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Chooses each token's kind from its first one or two characters. An unterminated comment, quoted
// text or bracket runs to the end of the input instead of failing, so every input yields tokens
// that cover all of it.
QVector<Token> tokenize(const QString& s)
{
    QVector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && s.at(i).isSpace())
                ++i;
            out.push_back({Token::Space, s.mid(start, i - start)});
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            // A line comment stops before its newline, which becomes part of the following Space
            // token.
            while (i < n && s.at(i) != u'\n')
                ++i;
            out.push_back({Token::Comment, s.mid(start, i - start)});
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out.push_back({Token::Comment, s.mid(start, i - start)});
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            ++i;
            // A doubled quote inside stays in the token as an escape, so 'it''s' is one String.
            while (i < n) {
                if (s.at(i) == c) {
                    if (i + 1 < n && s.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            const Token::Kind k = c == u'\'' ? Token::String : c == u'"' ? Token::DqString : Token::Name;
            out.push_back({k, s.mid(start, i - start)});
        } else if (c == u'[') {
            // Brackets have no escape: the name ends at the first ].
            const qsizetype end = s.indexOf(u']', i + 1);
            i = end < 0 ? n : end + 1;
            out.push_back({Token::Name, s.mid(start, i - start)});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s.at(i)))
                ++i;
            out.push_back({Token::Word, s.mid(start, i - start)});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            // Any run of digits and dots is one number, even 1.2.3. The exponent is taken only
            // when a digit follows e, e+ or e-, so 2e is the Number 2 followed by the Word e.
            while (i < n && (s.at(i).isDigit() || s.at(i) == u'.'))
                ++i;
            if (i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (s.at(j) == u'+' || s.at(j) == u'-'))
                    ++j;
                if (j < n && s.at(j).isDigit()) {
                    i = j;
                    while (i < n && s.at(i).isDigit())
                        ++i;
                }
            }
            out.push_back({Token::Number, s.mid(start, i - start)});
        } else if (c == u'#') {
            const qsizetype end = s.indexOf(u'#', i + 1);
            // A date literal needs its closing # within 39 positions on the same line; otherwise
            // the # stays an operator.
            if (end > i + 1 && end - i < 40 && !s.mid(i + 1, end - i - 1).contains(u'\n')) {
                i = end + 1;
                out.push_back({Token::DateLit, s.mid(start, i - start)});
            } else {
                ++i;
                out.push_back({Token::Op, s.mid(start, 1)});
            }
        } else if (c == u'?' ||
                   ((c == u':' || c == u'@' || c == u'$') && i + 1 < n && isWordStart(s.at(i + 1)))) {
            ++i;
            while (i < n && isWordChar(s.at(i)))
                ++i;
            out.push_back({Token::Param, s.mid(start, i - start)});
        } else {
            static const QStringList twoChar = {
                QStringLiteral("||"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("<<"), QStringLiteral(">>")};
            const QString two = s.mid(i, 2);
            // A two-character operator is taken whole, so <> or || is never split into two Op
            // tokens; any other character is an Op of its own.
            if (two.size() == 2 && twoChar.contains(two)) {
                i += 2;
                out.push_back({Token::Op, two});
            } else {
                ++i;
                out.push_back({Token::Op, QString(c)});
            }
        }
    }
    return out;
}

bool significant(const Token& t)
{
    // A word the rewrite removes becomes an empty Space token, so it also drops out of these
    // neighbour searches.
    return t.kind != Token::Space && t.kind != Token::Comment;
}

QString upper(const Token& t)
{
    // Empty for anything but a bare word, so a keyword test never matches [Select] or the string
    // 'FROM'.
    return t.kind == Token::Word ? t.text.toUpper() : QString();
}

// A date literal's text, #mm/dd/yyyy[ hh:mm[:ss] [AM|PM]]#, as ISO text.
QString isoDate(const QString& literal)
{
    // A first group of four digits reads as year-month-day; otherwise the order is month/day/year,
    // with /, - or . between the parts. Either form may carry a time with optional seconds and
    // AM/PM.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    static const QRegularExpression timeOnly(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?\s*$)"));
    const QString body = literal.mid(1, literal.size() - 2);
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    bool timed = false;
    QString ampm;
    const QRegularExpressionMatch match = re.match(body);
    if (match.hasMatch()) {
        const int a = match.captured(1).toInt();
        const int b = match.captured(2).toInt();
        const int c = match.captured(3).toInt();
        if (match.captured(1).size() == 4) { // yyyy-mm-dd
            y = a;
            m = b;
            d = c;
        } else { // mm/dd/yyyy, as Jet reads a #date#
            m = a;
            d = b;
            // Two-digit years pivot: 29 gives 2029 and 30 gives 1930. A year of three or four
            // digits is taken as written and zero-padded, so 123 becomes 0123.
            y = c < 100 ? (c < 30 ? 2000 + c : 1900 + c) : c;
        }
        if (!match.captured(4).isEmpty()) {
            timed = true;
            hh = match.captured(4).toInt();
            mm = match.captured(5).toInt();
            ss = match.captured(6).toInt();
            ampm = match.captured(7).toUpper();
        }
    } else {
        const QRegularExpressionMatch t = timeOnly.match(body);
        if (!t.hasMatch())
            return QString();
        // A time alone is placed on 1899-12-30, Jet's day zero.
        y = 1899;
        m = 12;
        d = 30;
        timed = true;
        hh = t.captured(1).toInt();
        mm = t.captured(2).toInt();
        ss = t.captured(3).toInt();
        ampm = t.captured(4).toUpper();
    }
    // 12 PM stays 12 and 12 AM becomes 0, so 2:05 PM gives 14:05; an hour already past 12 is left
    // as is.
    if (ampm == u"PM" && hh < 12)
        hh += 12;
    if (ampm == u"AM" && hh == 12)
        hh = 0;
    // An impossible day such as 2/30, or an hour past 23, gives "", and rewriteJet then leaves the
    // #...# token unchanged.
    if (!QDate(y, m, d).isValid() || hh > 23 || mm > 59 || ss > 59)
        return QString();
    QString out = QStringLiteral("%1-%2-%3")
                      .arg(y, 4, 10, QLatin1Char('0'))
                      .arg(m, 2, 10, QLatin1Char('0'))
                      .arg(d, 2, 10, QLatin1Char('0'));
    // Midnight writes no time part, so a literal at 00:00 gives the same text as the bare date,
    // matching what isoDateText stores.
    if (timed && (hh || mm || ss))
        out += QStringLiteral(" %1:%2:%3")
                   .arg(hh, 2, 10, QLatin1Char('0'))
                   .arg(mm, 2, 10, QLatin1Char('0'))
                   .arg(ss, 2, 10, QLatin1Char('0'));
    return out;
}

QString singleQuoted(const QString& dq)
{
    // "a""b'c" -> 'a"b''c'
    QString inner = dq.mid(1, dq.size() - 2);
    // Undoubles the inner double quotes first, then doubles the single quotes, so both escapes are
    // right in SQLite's quoting.
    inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

// Functions whose result is text: a + next to one of them joins texts.
const QSet<QString>& textFunctions()
{
    // Holds both LEFT and JET_LEFT (and both RIGHT forms), because pass 1 renames LEFT( before it
    // reaches the ( that looks the name up here.
    static const QSet<QString> names = {
        QStringLiteral("JET_LEFT"), QStringLiteral("JET_RIGHT"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),    QStringLiteral("MID"),       QStringLiteral("UCASE"),
        QStringLiteral("LCASE"),    QStringLiteral("TRIM"),      QStringLiteral("LTRIM"),
        QStringLiteral("RTRIM"),    QStringLiteral("CSTR"),      QStringLiteral("FORMAT"),
        QStringLiteral("SPACE"),    QStringLiteral("REPLACE"),   QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),    QStringLiteral("SUBSTR"),    QStringLiteral("STR")};
    return names;
}

// Words that end an operand chain of + (a new clause or a comparison).
bool endsExpression(const Token& t)
{
    // Each of these resets the current + chain, so a text join in one select item or on one side
    // of a comparison does not carry into the next.
    if (t.kind == Token::Op) {
        static const QSet<QString> ops = {QStringLiteral(","),  QStringLiteral("="),  QStringLiteral("<"),
                                          QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
                                          QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("=="),
                                          QStringLiteral(";")};
        return ops.contains(t.text);
    }
    if (t.kind == Token::Word) {
        static const QSet<QString> words = {
            QStringLiteral("AS"),    QStringLiteral("FROM"),   QStringLiteral("WHERE"),
            QStringLiteral("AND"),   QStringLiteral("OR"),     QStringLiteral("NOT"),
            QStringLiteral("WHEN"),  QStringLiteral("THEN"),   QStringLiteral("ELSE"),
            QStringLiteral("END"),   QStringLiteral("ORDER"),  QStringLiteral("GROUP"),
            QStringLiteral("ON"),    QStringLiteral("HAVING"), QStringLiteral("LIKE"),
            QStringLiteral("IS"),    QStringLiteral("IN"),     QStringLiteral("BETWEEN"),
            QStringLiteral("SET"),   QStringLiteral("VALUES"), QStringLiteral("UNION"),
            QStringLiteral("LIMIT"), QStringLiteral("SELECT")};
        return words.contains(t.text.toUpper());
    }
    return false;
}

QString bareName(const Token& t)
{
    // Strips the first and last character of a bracket or backtick name without undoubling
    // anything; empty for any other kind.
    if (t.kind == Token::Word)
        return t.text;
    if (t.kind == Token::Name)
        return t.text.mid(1, t.text.size() - 2);
    return QString();
}

} // namespace

// isTextColumn may be empty, and then + between two names never joins. Tokens are changed only in
// place and extra text is only inserted, so anything not rewritten comes out unchanged, character
// for character.
QString rewriteJet(const QString& sql, const std::function<bool(const QString&)>& isTextColumn)
{
    QVector<Token> t = tokenize(sql);
    const int n = int(t.size());

    // The nearest token before or after i that is neither space nor comment; -1 past either end.
    auto prevSig = [&](int i) {
        for (int j = i - 1; j >= 0; --j)
            if (significant(t[j]))
                return j;
        return -1;
    };
    auto nextSig = [&](int i) {
        for (int j = i + 1; j < n; ++j)
            if (significant(t[j]))
                return j;
        return -1;
    };

    // Pass 1: words, literals and TOP.
    QHash<int, QString> limitAtDepth; // paren depth -> pending LIMIT n
    // The LIMIT that replaces a TOP goes here, queued before the ) or ; that ends its query.
    QHash<int, QString> insertBefore; // token index -> text put before it
    QString limitAtEnd;
    // Paren depth as counted in this pass; an unmatched ) does not take it below 0.
    int depth = 0;
    // Paren stack: whether the call before "(" gives text; and for ")" the result.
    QVector<bool> parenIsText;
    // Indexed by the ( and ) tokens: true when the call that opens the paren is a text function,
    // so pass 2 can see that UCASE(x) + 1 joins texts.
    QVector<bool> closeIsText(n, false);
    QVector<bool> openIsText(n, false);
    for (int i = 0; i < n; ++i) {
        Token& tok = t[i];
        if (tok.kind == Token::Op && tok.text == u"(") {
            const int p = prevSig(i);
            bool text = false;
            if (p >= 0 && t[p].kind == Token::Word)
                text = textFunctions().contains(t[p].text.toUpper());
            parenIsText.push_back(text);
            openIsText[i] = text;
            ++depth;
            continue;
        }
        if (tok.kind == Token::Op && tok.text == u")") {
            // A TOP seen at this depth ends here, inside the parenthesis: (SELECT TOP 3 a FROM T)
            // becomes (SELECT a FROM T LIMIT 3), apart from spacing.
            if (limitAtDepth.contains(depth)) {
                insertBefore[i] += QStringLiteral(" LIMIT ") + limitAtDepth.take(depth);
            }
            // An unmatched ) finds the stack empty and counts as not text.
            closeIsText[i] = parenIsText.isEmpty() ? false : parenIsText.takeLast();
            if (depth > 0)
                --depth;
            continue;
        }
        // A ; at top level ends a statement, so its pending LIMIT goes before the ; rather than
        // after the last statement.
        if (tok.kind == Token::Op && tok.text == u";" && depth == 0) {
            if (limitAtDepth.contains(0))
                insertBefore[i] += QStringLiteral(" LIMIT ") + limitAtDepth.take(0);
            continue;
        }
        // Jet reads a double-quoted text as a string; left as it is, SQLite could read it as a
        // column name.
        if (tok.kind == Token::DqString) {
            tok.kind = Token::String;
            tok.text = singleQuoted(tok.text);
            continue;
        }
        if (tok.kind == Token::DateLit) {
            const QString iso = isoDate(tok.text);
            if (!iso.isEmpty()) {
                tok.kind = Token::String;
                tok.text = u'\'' + iso + u'\'';
            }
            continue;
        }
        if (tok.kind != Token::Word)
            continue;
        const QString w = tok.text.toUpper();
        const int p = prevSig(i);
        const int nx = nextSig(i);
        const bool afterDot = p >= 0 && t[p].kind == Token::Op && t[p].text == u".";
        const bool beforeDot = nx >= 0 && t[nx].kind == Token::Op && t[nx].text == u".";
        const bool beforeParen = nx >= 0 && t[nx].kind == Token::Op && t[nx].text == u"(";
        // A word before or after a dot is part of a qualified name (T.Left, Yes.x), not a function
        // or constant, so it is left alone.
        if (afterDot || beforeDot)
            continue;
        // Only before ( is a word renamed: LEFT JOIN keeps its keyword, while Left(s, 2) becomes a
        // call to JET_LEFT.
        if (beforeParen && (w == u"LEFT" || w == u"RIGHT" || w == u"ISNULL")) {
            tok.text = QStringLiteral("JET_") + w;
            continue;
        }
        if (beforeParen && w == u"DATEPART") {
            tok.text = QStringLiteral("JET_DATEPART");
            // DatePart(yyyy, d) becomes JET_DATEPART('yyyy', d). A bare interval word followed by
            // a comma is quoted so it is not read as a column.
            const int arg = nextSig(nx);
            if (arg >= 0 && t[arg].kind == Token::Word) {
                const int comma = nextSig(arg);
                if (comma >= 0 && t[comma].kind == Token::Op && t[comma].text == u",") {
                    t[arg].kind = Token::String;
                    t[arg].text = u'\'' + t[arg].text + u'\'';
                }
            }
            continue;
        }
        // DISTINCTROW is dropped entirely, not turned into DISTINCT.
        if (w == u"DISTINCTROW") {
            tok.kind = Token::Space;
            tok.text = QString();
            continue;
        }
        // Jet's True and Yes are -1, and False and No are 0. A word after AS is an alias, and NO
        // before ACTION is part of ON DELETE NO ACTION, so both of those are kept.
        if ((w == u"TRUE" || w == u"FALSE" || w == u"YES" || w == u"NO") && !beforeParen) {
            const QString pw = p >= 0 ? upper(t[p]) : QString();
            const QString nw = nx >= 0 ? upper(t[nx]) : QString();
            if (pw == u"AS" || nw == u"ACTION")
                continue;
            tok.kind = Token::Number;
            tok.text = (w == u"TRUE" || w == u"YES") ? QStringLiteral("-1") : QStringLiteral("0");
            continue;
        }
        // Handles SELECT TOP 10, SELECT DISTINCT TOP 10 and SELECT ALL TOP 10: TOP and its number
        // become empty and 10 is queued for this depth. TOP n PERCENT, and a TOP not right after
        // SELECT, stay as written.
        if (w == u"TOP" && nx >= 0 && t[nx].kind == Token::Number) {
            const QString pw = p >= 0 ? upper(t[p]) : QString();
            bool afterSelect = pw == u"SELECT";
            if (pw == u"DISTINCT" || pw == u"ALL") {
                const int pp = prevSig(p);
                afterSelect = pp >= 0 && upper(t[pp]) == u"SELECT";
            }
            const int after = nextSig(nx);
            if (afterSelect && !(after >= 0 && upper(t[after]) == u"PERCENT")) {
                limitAtDepth[depth] = t[nx].text;
                tok.kind = Token::Space;
                tok.text = QString();
                t[nx].kind = Token::Space;
                t[nx].text = QString();
            }
            continue;
        }
    }
    // A top-level TOP with no ; after it is written after the last significant token.
    if (limitAtDepth.contains(0))
        limitAtEnd = QStringLiteral(" LIMIT ") + limitAtDepth.take(0);

    // Pass 2: & and + joining texts.
    auto operandIsText = [&](int j, bool left) {
        if (j < 0)
            return false;
        const Token& o = t[j];
        if (o.kind == Token::String)
            return true;
        if (left && o.kind == Token::Op && o.text == u")")
            return closeIsText[j];
        if (!left && o.kind == Token::Word && textFunctions().contains(o.text.toUpper())) {
            const int nx = nextSig(j);
            return nx >= 0 && t[nx].text == u"(";
        }
        if (isTextColumn && (o.kind == Token::Word || o.kind == Token::Name)) {
            if (!left) {
                // a.b: the column is the last part
                int k = j;
                // Walks over T.col or db.T.col to the last part; a last part followed by ( is a
                // call, not a column.
                for (;;) {
                    const int d = nextSig(k);
                    if (d >= 0 && t[d].kind == Token::Op && t[d].text == u".") {
                        const int e = nextSig(d);
                        if (e < 0)
                            break;
                        k = e;
                        continue;
                    }
                    break;
                }
                const int nx = nextSig(k);
                if (nx >= 0 && t[nx].text == u"(")
                    return false;
                return isTextColumn(bareName(t[k]));
            }
            // On the left, the token just before + is already the last part of any qualified name.
            return isTextColumn(bareName(o));
        }
        return false;
    };
    // A text literal or the result of a text function: + next to it joins.
    auto strongText = [&](int j, bool left) {
        if (j < 0)
            return false;
        if (t[j].kind == Token::String)
            return true;
        if (left)
            return t[j].kind == Token::Op && t[j].text == u")" && closeIsText[j];
        if (t[j].kind == Token::Word && textFunctions().contains(t[j].text.toUpper())) {
            const int nx = nextSig(j);
            return nx >= 0 && t[nx].text == u"(";
        }
        return false;
    };
    {
        // Tracks, for each paren level, whether + already joins texts there. Once a + or & in an
        // expression joins, every later + at that level joins too, until a comma, comparison or
        // clause word. So 'No ' + 1 + 2 becomes 'No ' || 1 || 2, with the second + joining
        // although neither of its operands is text.
        QVector<bool> chainAtDepth(1, false);
        for (int i = 0; i < n; ++i) {
            Token& tok = t[i];
            if (!significant(tok))
                continue;
            if (tok.kind == Token::Op && tok.text == u"(") {
                chainAtDepth.push_back(false);
                continue;
            }
            if (tok.kind == Token::Op && tok.text == u")") {
                if (chainAtDepth.size() > 1)
                    chainAtDepth.pop_back();
                continue;
            }
            if (endsExpression(tok)) {
                chainAtDepth.last() = false;
                continue;
            }
            // In Jet, & always joins texts.
            if (tok.kind == Token::Op && tok.text == u"&") {
                tok.text = QStringLiteral("||");
                chainAtDepth.last() = true;
                continue;
            }
            if (tok.kind == Token::Op && tok.text == u"+") {
                const int p = prevSig(i);
                const int nx = nextSig(i);
                // a unary + has an operator or nothing before it
                if (p < 0 || (t[p].kind == Token::Op && t[p].text != u")") || endsExpression(t[p]))
                    continue;
                // A + joins when the chain already joins, when either side is a literal or a
                // text-function call, or when both sides are text columns. A text column added to
                // a number keeps + as addition.
                const bool join = chainAtDepth.last() || strongText(p, true) || strongText(nx, false) ||
                                  (operandIsText(p, true) && operandIsText(nx, false));
                if (join) {
                    tok.text = QStringLiteral("||");
                    chainAtDepth.last() = true;
                }
                continue;
            }
            // A || written in the input also starts a chain.
            if (tok.kind == Token::Op && tok.text == u"||")
                chainAtDepth.last() = true;
        }
    }

    // Pass 3: a select item T.col without an alias gets "AS [col]", so that
    // ORDER BY [col] names it even when another table of the join has a col.
    QHash<int, QString> insertAfter;
    {
        // One Level per paren level, since a nested SELECT has its own list.
        struct Level
        {
            bool inList = false;
            QVector<int> item; // significant tokens of the current item
        };
        QVector<Level> levels(1);
        // Only an item of exactly three tokens, name . name, gets an alias, so T.c AS x, T.* and
        // expressions stay unchanged. A name containing ] cannot be written inside brackets and is
        // skipped.
        auto closeItem = [&](Level& l) {
            const QVector<int>& it = l.item;
            if (it.size() == 3 && (t[it[0]].kind == Token::Word || t[it[0]].kind == Token::Name) &&
                t[it[1]].kind == Token::Op && t[it[1]].text == u"." &&
                (t[it[2]].kind == Token::Word || t[it[2]].kind == Token::Name)) {
                const QString name = bareName(t[it[2]]);
                if (!name.isEmpty() && !name.contains(u']'))
                    insertAfter[it[2]] += QStringLiteral(" AS [") + name + u']';
            }
            l.item.clear();
        };
        for (int i = 0; i < n; ++i) {
            const Token& tok = t[i];
            if (!significant(tok))
                continue;
            Level& l = levels.last();
            if (tok.kind == Token::Op && tok.text == u"(") {
                // A ( inside an item becomes part of the item, making it longer than three tokens,
                // and opens a level of its own.
                if (l.inList)
                    l.item.push_back(i);
                levels.push_back(Level());
                continue;
            }
            if (tok.kind == Token::Op && tok.text == u")") {
                if (levels.size() > 1)
                    levels.pop_back();
                continue;
            }
            const QString w = upper(tok);
            if (w == u"SELECT") {
                l.inList = true;
                l.item.clear();
                continue;
            }
            if (!l.inList)
                continue;
            // TOP n and DISTINCTROW are already Space tokens from pass 1, so SELECT TOP 5 T.a
            // still yields the item T . a.
            if (l.item.isEmpty() && (w == u"DISTINCT" || w == u"ALL"))
                continue;
            if (w == u"FROM" || (tok.kind == Token::Op && tok.text == u";")) {
                closeItem(l);
                l.inList = false;
                continue;
            }
            if (tok.kind == Token::Op && tok.text == u",") {
                closeItem(l);
                continue;
            }
            l.item.push_back(i);
        }
        // a list that runs to the end (no FROM) is left alone
    }

    QString out;
    out.reserve(sql.size() + 16);
    int lastSig = -1;
    // Finds the last significant token other than ;, so a top-level LIMIT goes before any trailing
    // spaces and comments and never ends up inside a -- comment.
    for (int i = 0; i < n; ++i)
        if (significant(t[i]) && !(t[i].kind == Token::Op && t[i].text == u";"))
            lastSig = i;
    for (int i = 0; i < n; ++i) {
        // Before-texts precede the token and after-texts follow it, so a LIMIT placed before ) and
        // an AS placed after a column never collide.
        if (const auto it = insertBefore.constFind(i); it != insertBefore.cend())
            out += *it;
        out += t[i].text;
        if (const auto it = insertAfter.constFind(i); it != insertAfter.cend())
            out += *it;
        if (i == lastSig && !limitAtEnd.isEmpty())
            out += limitAtEnd;
    }
    if (lastSig < 0 && !limitAtEnd.isEmpty())
        out += limitAtEnd;
    return out;
}

// Splits at each ; outside quotes and comments, except inside a CREATE TRIGGER body. The ; itself
// is dropped, each statement is trimmed, and a piece with no significant token is omitted.
QStringList splitStatements(const QString& script)
{
    const QVector<Token> t = tokenize(script);
    QStringList out;
    QString current;
    bool trigger = false;
    int blockDepth = 0;
    QStringList words; // first words of the current statement
    // Tokenizes the trimmed text again, so a piece of only spaces or comments, such as the one
    // after a last ;, is dropped.
    auto flush = [&]() {
        const QString s = current.trimmed();
        bool any = false;
        for (const Token& x : tokenize(s))
            if (significant(x))
                any = true;
        if (any)
            out.push_back(s);
        current.clear();
        trigger = false;
        blockDepth = 0;
        words.clear();
    };
    for (const Token& tok : t) {
        if (tok.kind == Token::Word) {
            const QString w = tok.text.toUpper();
            // TRIGGER must be among the first four words, which covers CREATE TEMP TRIGGER and
            // CREATE TRIGGER IF NOT EXISTS.
            if (words.size() < 4) {
                words.push_back(w);
                if (words.front() == u"CREATE" && w == u"TRIGGER")
                    trigger = true;
            }
            // Inside a trigger, BEGIN and CASE open a block that END closes, so the END of a CASE
            // does not end the body. For example, CREATE TRIGGER t AFTER INSERT ON x BEGIN UPDATE
            // y SET a = 1; END; SELECT 1 gives two statements.
            if (trigger && (w == u"BEGIN" || w == u"CASE"))
                ++blockDepth;
            else if (trigger && w == u"END" && blockDepth > 0)
                --blockDepth;
        }
        if (tok.kind == Token::Op && tok.text == u";" && blockDepth == 0) {
            flush();
            continue;
        }
        current += tok.text;
    }
    flush();
    return out;
}

// Returns the first keyword in upper case, skipping leading ( so that (SELECT ...) UNION ... gives
// SELECT. The result is empty when the first token is a name or a string, or when there is no
// token.
QString firstWord(const QString& sql)
{
    for (const Token& tok : tokenize(sql)) {
        if (!significant(tok))
            continue;
        if (tok.kind == Token::Op && tok.text == u"(")
            continue;
        return tok.kind == Token::Word ? tok.text.toUpper() : QString();
    }
    return QString();
}

// Replaces every token whose name, as SQLite reads it, equals from exactly (case included),
// wherever it stands, with to in backticks, doubling any backticks in to. Strings, comments and
// all other tokens are copied, so both [Old] and "Old" become `New`.
QString renamedTable(const QString& sql, const QString& from, const QString& to)
{
    // A name as SQLite reads it: without its brackets or quotes, a quote
    // doubled inside standing for one.
    const auto name = [](const Token& t) -> QString {
        if (t.kind == Token::Word)
            return t.text;
        if (t.text.size() < 2 || (t.kind != Token::Name && t.kind != Token::DqString))
            return QString();
        const QChar open = t.text.front();
        const QChar close = open == u'[' ? u']' : open;
        if (t.text.back() != close)
            return QString();
        QString inside = t.text.mid(1, t.text.size() - 2);
        // Bracket names have no escape; backtick and double-quoted names undouble their quote.
        if (open != u'[')
            inside.replace(QString(2, open), QString(open));
        return inside;
    };
    const QString written = u'`' + QString(to).replace(u'`', QStringLiteral("``")) + u'`';
    QString out;
    out.reserve(sql.size() + to.size());
    for (const Token& t : tokenize(sql))
        out += name(t) == from ? written : t.text;
    return out;
}

// Returns the table of DROP TABLE [IF EXISTS] name with its brackets or backticks removed. It is
// empty for any other statement and for a qualified name such as aux.T.
QString droppedTableName(const QString& sql)
{
    QVector<Token> sig;
    for (const Token& tok : tokenize(sql))
        if (significant(tok))
            sig.push_back(tok);
    if (sig.size() < 3 || upper(sig[0]) != u"DROP" || upper(sig[1]) != u"TABLE")
        return QString();
    int i = 2;
    if (upper(sig[i]) == u"IF" && sig.size() > 4 && upper(sig[i + 1]) == u"EXISTS")
        i += 2;
    if (i >= sig.size())
        return QString();
    // a qualified name (x.T) is not a link name
    if (i + 1 < sig.size() && sig[i + 1].kind == Token::Op && sig[i + 1].text == u".")
        return QString();
    QString name = bareName(sig[i]);
    // A quoted name loses its quotes, but doubled quotes inside stay doubled.
    if (sig[i].kind == Token::String || sig[i].kind == Token::DqString)
        name = sig[i].text.mid(1, sig[i].text.size() - 2);
    return name;
}

} // namespace db

namespace db {

// isSelect is set when the first significant word is SELECT. plain is cleared by DISTINCT right
// after SELECT, by a subquery in FROM, by a first clause after the FROM list other than WHERE,
// ORDER or LIMIT, or by GROUP, HAVING or a compound anywhere after the list. fromPos and sources
// are filled only when there is a top-level FROM.
SelectShape analyzeSelect(const QString& sql)
{
    SelectShape shape;
    const QVector<Token> t = tokenize(sql);
    // offsets of the tokens
    QVector<qsizetype> at(t.size() + 1, 0);
    for (int i = 0; i < t.size(); ++i)
        at[i + 1] = at[i] + t[i].text.size();
    QVector<int> sig;
    for (int i = 0; i < t.size(); ++i)
        if (significant(t[i]))
            sig.push_back(i);
    if (sig.isEmpty() || upper(t[sig[0]]) != u"SELECT")
        return shape;
    shape.isSelect = true;
    shape.plain = true;
    static const QSet<QString> stopWords = {
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"),     QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("LIMIT"),     QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("WINDOW")};
    // Words that can follow a table but are never its alias: join words, INDEXED BY, NOT INDEXED
    // and clause words.
    static const QSet<QString> notAlias = {
        QStringLiteral("ON"),     QStringLiteral("INNER"),     QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),  QStringLiteral("JOIN"),      QStringLiteral("OUTER"),
        QStringLiteral("CROSS"),  QStringLiteral("NATURAL"),   QStringLiteral("USING"),
        QStringLiteral("FULL"),   QStringLiteral("INDEXED"),   QStringLiteral("NOT"),
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"),     QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("LIMIT"),     QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("WINDOW")};
    int depth = 0;
    int k = 1;
    // Only DISTINCT directly after SELECT is seen; SELECT ALL stays plain.
    if (k < sig.size() && (upper(t[sig[k]]) == u"DISTINCT"))
        shape.plain = false;
    // find the top-level FROM
    int fromK = -1;
    // Parens are counted so that a FROM inside a subquery of the select list is passed over.
    for (; k < sig.size(); ++k) {
        const Token& tok = t[sig[k]];
        if (tok.kind == Token::Op && tok.text == u"(")
            ++depth;
        else if (tok.kind == Token::Op && tok.text == u")")
            --depth;
        else if (depth == 0 && upper(tok) == u"FROM") {
            fromK = k;
            break;
        }
    }
    if (fromK < 0)
        return shape;
    shape.fromPos = at[sig[fromK]];
    // walk the FROM clause
    depth = 0;
    // True after FROM, after a comma, after JOIN, or after a ( that does not start a subquery: the
    // next name read is a table.
    bool expectTable = true;
    int subqueryDepth = 0; // > 0 while inside a (SELECT ...)
    for (k = fromK + 1; k < sig.size(); ++k) {
        const Token& tok = t[sig[k]];
        const QString w = upper(tok);
        if (tok.kind == Token::Op && tok.text == u"(") {
            ++depth;
            if (subqueryDepth > 0) {
                ++subqueryDepth;
            } else if (k + 1 < sig.size() && upper(t[sig[k + 1]]) == u"SELECT") {
                subqueryDepth = 1;
                shape.plain = false;
            } else {
                expectTable = true;
            }
            continue;
        }
        if (tok.kind == Token::Op && tok.text == u")") {
            --depth;
            if (subqueryDepth > 0)
                --subqueryDepth;
            // A ) that closes nothing opened in the FROM clause ends the walk.
            if (depth < 0)
                break;
            continue;
        }
        if (subqueryDepth > 0)
            continue;
        // The first top-level clause word ends the FROM list. WHERE, ORDER and LIMIT keep the
        // shape plain, and the rest of the text is scanned only for grouping and compounds.
        if (depth == 0 && stopWords.contains(w)) {
            if (w != u"WHERE" && w != u"ORDER" && w != u"LIMIT")
                shape.plain = false;
            // a compound or grouped tail: nothing more to learn
            for (int r = k; r < sig.size(); ++r) {
                const QString rw = upper(t[sig[r]]);
                if (rw == u"GROUP" || rw == u"UNION" || rw == u"EXCEPT" || rw == u"INTERSECT" ||
                    rw == u"HAVING")
                    shape.plain = false;
            }
            break;
        }
        if (tok.kind == Token::Op && tok.text == u",") {
            expectTable = true;
            continue;
        }
        if (w == u"JOIN") {
            expectTable = true;
            continue;
        }
        if (expectTable && (tok.kind == Token::Word || tok.kind == Token::Name)) {
            SelectShape::Source src;
            src.table = bareName(tok);
            // db.T gives database db and table T; any alias is read after the last part.
            if (k + 2 < sig.size() && t[sig[k + 1]].kind == Token::Op && t[sig[k + 1]].text == u"." &&
                (t[sig[k + 2]].kind == Token::Word || t[sig[k + 2]].kind == Token::Name)) {
                src.database = src.table;
                src.table = bareName(t[sig[k + 2]]);
                k += 2;
            }
            src.alias = src.table;
            if (k + 1 < sig.size()) {
                int a = k + 1;
                // An alias may follow with or without AS: a bare word that is not a join or clause
                // word, a bracketed name, or single-quoted text; with none, the alias is the table
                // name. So FROM Orders AS o LEFT JOIN Customers gives the sources Orders as o and
                // Customers as Customers.
                if (upper(t[sig[a]]) == u"AS")
                    ++a;
                if (a < sig.size()) {
                    const Token& at2 = t[sig[a]];
                    if ((at2.kind == Token::Word && !notAlias.contains(at2.text.toUpper())) ||
                        at2.kind == Token::Name || at2.kind == Token::String) {
                        src.alias =
                            at2.kind == Token::String ? at2.text.mid(1, at2.text.size() - 2) : bareName(at2);
                        k = a;
                    }
                }
            }
            shape.sources.push_back(src);
            expectTable = false;
            continue;
        }
    }
    return shape;
}

} // namespace db
