#pragma once
// Reads the first sheet of an .xlsx back for tests: unzips it with libzip and
// reads the sheet and shared-string XML. Each cell is its type letter and text:
// "s:Cod" (shared or inline string), "n:12.5" (number), "b:1", or absent.
// Its parts can be read whole, to compare two workbooks byte for byte.

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <zip.h>

namespace xlsxtest {

inline QByteArray readEntry(zip_t* z, const char* name)
{
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0)
        return {};
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f)
        return {};
    QByteArray data(qsizetype(st.size), '\0');
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (n < 0)
        return {};
    data.resize(qsizetype(n));
    return data;
}

struct Sheet
{
    bool ok = false;
    QMap<QString, QString> cells; // "A1" -> "s:text"
    int rows = 0;                 // highest row number holding a cell
    QString at(const QString& ref) const { return cells.value(ref); }
};

inline Sheet readFirstSheet(const QString& path)
{
    Sheet sheet;
    int err = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z)
        return sheet;
    QStringList shared;
    {
        QXmlStreamReader x(readEntry(z, "xl/sharedStrings.xml"));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QStringLiteral("si")) {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == QStringLiteral("t") && inSi) {
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == QStringLiteral("si")) {
                shared.append(cur);
                inSi = false;
            }
        }
    }
    const QByteArray xml = readEntry(z, "xl/worksheets/sheet1.xml");
    zip_close(z);
    if (xml.isEmpty())
        return sheet;
    QXmlStreamReader x(xml);
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QStringLiteral("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            type = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.isStartElement() &&
                   (x.name() == QStringLiteral("v") || x.name() == QStringLiteral("t"))) {
            const QString v = x.readElementText();
            QString cell;
            if (type == QStringLiteral("s"))
                cell = QStringLiteral("s:") + shared.value(v.toInt());
            else if (type == QStringLiteral("inlineStr") || type == QStringLiteral("str"))
                cell = QStringLiteral("s:") + v;
            else if (type == QStringLiteral("b"))
                cell = QStringLiteral("b:") + v;
            else
                cell = QStringLiteral("n:") + v;
            sheet.cells.insert(ref, cell);
            qsizetype i = 0;
            while (i < ref.size() && ref.at(i).isLetter())
                ++i;
            sheet.rows = qMax(sheet.rows, ref.mid(i).toInt());
        }
    }
    sheet.ok = !x.hasError();
    return sheet;
}

// Every part of the package by its name, as written; empty where the file
// is no package.
inline QMap<QString, QByteArray> readParts(const QString& path)
{
    QMap<QString, QByteArray> parts;
    int err = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const char* name = zip_get_name(z, zip_uint64_t(i), 0);
        if (name)
            parts.insert(QString::fromUtf8(name), readEntry(z, name));
    }
    zip_close(z);
    return parts;
}

// The first difference of two packages: the parts where one holds a part
// the other does not, else the first part that differs, with the text of
// each around the first byte that differs; empty where they are the same
// byte for byte.
inline QString firstDifference(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b)
{
    if (a.keys() != b.keys())
        return QStringLiteral("parts ") + a.keys().join(u' ') + QStringLiteral(" | ") + b.keys().join(u' ');
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QByteArray& x = it.value();
        const QByteArray& y = b.value(it.key());
        if (x == y)
            continue;
        qsizetype i = 0;
        while (i < x.size() && i < y.size() && x.at(i) == y.at(i))
            ++i;
        const qsizetype from = qMax(qsizetype(0), i - 40);
        return it.key() + QStringLiteral(": ") + QString::fromUtf8(x.mid(from, 80)) + QStringLiteral(" | ") +
               QString::fromUtf8(y.mid(from, 80));
    }
    return QString();
}

// The numbers written with a decimal comma ("10,5" as a cell's value or an
// attribute, a width or a margin) in the parts, each after its part's name;
// the shared texts are texts and are left out.
inline QStringList commaNumbers(const QMap<QString, QByteArray>& parts)
{
    static const QRegularExpression number(QStringLiteral("(>|=\")-?[0-9]+,[0-9]+"));
    QStringList found;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        if (it.key() == QStringLiteral("xl/sharedStrings.xml"))
            continue;
        auto m = number.globalMatch(QString::fromUtf8(it.value()));
        while (m.hasNext())
            found << it.key() + QStringLiteral(": ") + m.next().captured();
    }
    return found;
}

} // namespace xlsxtest
