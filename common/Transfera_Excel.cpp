/*
 * Writes a record set's rows, from its current position to its end, into a new workbook in the
 * user's export folder, then hands the file to an opener. The opener is the one set by
 * Seteaza_Deschidere_Export, or xdg-open through Deschide_Fisier when none is set. Two
 * function-local statics hold state shared across calls: the opener, and the path of the last
 * workbook written, which is recorded only after a write succeeds. Transpune_Matrice swaps the two
 * indices of a list of lists whose rows may differ in length.
 */
#include "Transfera_Excel.h"

#include "common/Deschide_Fisier.h"
#include "platform/excel/writer.h"
#include "platform/sys/clock.h"
#include "platform/sys/system.h"
#include "platform/ui/mesaj.h"

#include <QDir>
#include <QFile>

namespace {

// Empty by default; an empty function makes Exporta_In_Excel fall back to xdg-open with its answer
// awaited.
Deschidere_Fisier& deschidere()
{
    static Deschidere_Fisier d;
    return d;
}

QString& ultimul()
{
    static QString u;
    return u;
}

void Arata_Eroare(const QString& descriere)
{
    ui::msgBox(descriere, ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("EROARE"));
}

} // namespace

void Seteaza_Deschidere_Export(Deschidere_Fisier d)
{
    deschidere() = std::move(d);
}

QString Ultimul_Fisier_Exportat()
{
    return ultimul();
}

// An empty folder is passed on as empty, so callers test isEmpty() before building a path on it.
QString Folder_Export_Excel()
{
    const QString folder = sys::userTempFolder(QStringLiteral("Quorvel_Export"));
    return folder.isEmpty() ? folder : folder + u'/';
}

void Exporta_In_Excel(db::Recordset& rs)
{
    if (!rs.isOpen()) {
        Arata_Eroare(QStringLiteral("Setul de inregistrari nu este deschis"));
        return;
    }
    QStringList antet;
    for (int i = 0; i < rs.fieldCount(); ++i)
        antet.append(rs.field(i).name);

    // From the current position to the end, without moving the record set.
    int rand = rs.eof() ? rs.rowCount() : (rs.bof() ? 0 : rs.currentRow());
    // A negative current row (no current record) starts past the end, so only the header row is
    // written.
    if (rand < 0)
        rand = rs.rowCount();
    const int campuri = rs.fieldCount();
    // The writer pulls one row per call and stops at the first false. Values are read by index, so
    // the record set's cursor never moves while the workbook is written.
    const excel::RowReader urmator = [&](QList<db::Variant>& valori) {
        if (rand >= rs.rowCount())
            return false;
        valori.clear();
        for (int c = 0; c < campuri; ++c)
            valori.append(rs.valueAt(rand, c));
        ++rand;
        return true;
    };

    const QString folder = Folder_Export_Excel();
    if (folder.isEmpty()) {
        Arata_Eroare(QStringLiteral("Folderul pentru export nu poate fi creat in ") + QDir::tempPath());
        return;
    }
    const QString baza =
        QStringLiteral("Export_") + sys::Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString cale = folder + baza + QStringLiteral(".xlsx");
    // A name already taken in the same second gets a suffix: Export_<stamp>.xlsx, then
    // Export_<stamp>_2.xlsx, then _3, until one is free.
    for (int n = 2; QFile::exists(cale); ++n)
        cale = folder + baza + u'_' + QString::number(n) + QStringLiteral(".xlsx");

    const excel::WriteError e = excel::writeWorkbook(cale, QStringLiteral("Sheet1"), antet, urmator);
    if (e.isError()) {
        Arata_Eroare(e.description);
        return;
    }
    // The desktop's opener, its answer awaited without holding the window: a
    // workbook nothing opens is said, with where it was written.
    if (!deschidere())
        Deschide_Fisier(QStringLiteral("xdg-open"), cale);
    else if (const std::optional<QString> motiv = deschidere()(cale))
        Spune_Fisier_Nedeschis(cale, *motiv);
    // Recorded, and the record set closed, even when the opener reports a failure: the workbook
    // itself was written.
    ultimul() = cale;
    rs.close();
    rs = db::Recordset();
}

QList<QList<db::Variant>> Transpune_Matrice(const QList<QList<db::Variant>>& matrice)
{
    QList<QList<db::Variant>> t;
    // Missing cells are not padded after the last value. [[a,b,c],[d]] gives [[a,d],[b],[c]]: t[0]
    // grows to two elements when row 1 reaches it, while t[1] and t[2] keep one each.
    for (qsizetype i = 0; i < matrice.size(); ++i) {
        for (qsizetype j = 0; j < matrice[i].size(); ++j) {
            if (t.size() <= j)
                t.resize(j + 1);
            if (t[j].size() <= i)
                t[j].resize(i + 1);
            t[j][i] = matrice[i][j];
        }
    }
    return t;
}
