// The Excel export of 100,000 declaration lines ("Excel" of the declaration
// window, "Transfera EXCEL" of the list windows): a record set of the
// declaration's columns (codes and texts, amounts, whole numbers, dates)
// written to a workbook of the export folder, the opener answering at once.
#include "common/Transfera_Excel.h"
#include "platform/db/db.h"

#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Rows built once by lines() and reported as the "rows" counter after the timed loop.
constexpr int kRows = 100000;

struct Column
{
    const char* name;
    int type;
};

// Field c of the record set is kColumns[c], so valueOf's column numbers follow this order; text
// fields get a size of 255 and the other types 0.
const Column kColumns[] = {
    {"Poz", db::Type::Integer},           {"Cod_NC", db::Type::VarWChar},
    {"Descriere_NC", db::Type::VarWChar}, {"Tara_Orig", db::Type::VarWChar},
    {"Tara_Dest", db::Type::VarWChar},    {"Val_Fiscala", db::Type::Double},
    {"Val_Stat", db::Type::Double},       {"Net", db::Type::Double},
    {"Cod_UMS", db::Type::VarWChar},      {"Val_UMS", db::Type::Double},
    {"Nat_Tranz", db::Type::VarWChar},    {"Incoterms", db::Type::VarWChar},
    {"Mod_Transp", db::Type::VarWChar},   {"Document_Numar", db::Type::VarWChar},
    {"Document_Data", db::Type::Date},    {"Descriere", db::Type::VarWChar},
    {"Cantitate", db::Type::Double},      {"UM", db::Type::VarWChar},
    {"Valoare_Valuta", db::Type::Double}, {"Moneda", db::Type::VarWChar},
    {"Curs_Schimb", db::Type::Double},    {"VAT_ID", db::Type::VarWChar},
};

// Gives a fixed value for each cell from the row alone: for row 5, column 0 gives 6, column 1
// "84713005", column 5 8.0 and column 7 5.49. Text columns without a case fall to the default, so
// row 105 gives "T5".
db::Variant valueOf(int row, int column)
{
    switch (column) {
    case 0:
        return db::Variant(row + 1);
    case 1:
        return db::Variant(QStringLiteral("8471%1").arg(3000 + row % 977));
    case 2:
        return db::Variant(QStringLiteral("Masini automate de prelucrare a datelor, portabile"));
    case 3:
    case 4:
        // Odd rows give "DE" and even rows "FR", in both country columns.
        return db::Variant(row % 2 ? QStringLiteral("DE") : QStringLiteral("FR"));
    case 5:
        return db::Variant(row * 1.5 + 0.5);
    case 6:
        return db::Variant(row * 1.5 + 10.5);
    case 7:
        return db::Variant((row % 977) + 0.49);
    case 9:
    case 16:
        return db::Variant((row % 50) + 10.5);
    case 14:
        // The day cycles from 1 to 28: row 27 gives 28 March, row 28 gives 1 March again.
        return db::Variant(QDate(2026, 3, 1 + row % 28));
    case 18:
        return db::Variant(row * 0.123456);
    case 20:
        return db::Variant(4.9765);
    default:
        return db::Variant(QStringLiteral("T%1").arg(row % 100));
    }
}

// The function-local static builds the 100,000 rows on the first call only, so none of that work
// is timed; moveFirst leaves the cursor on the first row for every clone.
db::Recordset& lines()
{
    static db::Recordset rs = [] {
        db::Recordset r = db::Recordset::createInMemory();
        for (const Column& c : kColumns)
            r.appendField(QString::fromLatin1(c.name), c.type, c.type == db::Type::VarWChar ? 255 : 0);
        r.open();
        for (int row = 0; row < kRows; ++row) {
            r.addNew();
            for (int c = 0; c < int(std::size(kColumns)); ++c)
                r.setValue(c, valueOf(row, c));
            r.update();
        }
        r.moveFirst();
        return r;
    }();
    return rs;
}

void BM_ExportaInExcel(benchmark::State& state)
{
    db::Recordset& all = lines();
    Seteaza_Deschidere_Export([](const QString&) { return std::nullopt; });
    for (auto _ : state) {
        // Each pass exports its own clone, since a copy that is not null after the export counts
        // as a failure and could not be used again.
        db::Recordset copy = all.clone();
        Exporta_In_Excel(copy);
        if (!copy.isNull() || Ultimul_Fisier_Exportat().isEmpty()) {
            state.SkipWithError("the workbook was not written");
            return;
        }
        // The workbook is removed with the timer paused, so deleting it is not measured and the
        // export folder does not fill up over the passes.
        state.PauseTiming();
        QFile::remove(Ultimul_Fisier_Exportat());
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ExportaInExcel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
