#include "type_ahead.h"

#include "platform/grid/grid.h"
#include "platform/grid/recordset_source.h"

namespace grid {

namespace {

// The first row whose value begins with the prefix, -1 when none. The rows
// the grid follows are not moved: a search that misses leaves them, and the
// grid, where they were.
int findPrefix(RowSource& source, const Column& column, const QString& prefix)
{
    if (auto* rs = dynamic_cast<RecordsetSource*>(&source)) {
        db::Recordset r = rs->recordset().clone();
        const QString criteria =
            u'[' + column.dataField + QStringLiteral("] LIKE '") + db::quote(prefix) + QStringLiteral("*'");
        if (r.find(criteria) || r.eof())
            return -1;
        return r.currentRow();
    }
    for (int row = 0; row < source.rowCount(); ++row)
        if (source.value(row, column.field).toText().startsWith(prefix, Qt::CaseInsensitive))
            return row;
    return -1;
}

// Back on the row where the search began; on none, as a list opened on a
// value that no row begins with: the rows past their end, no current cell.
void goBack(Grid& grid, RowSource& source, int row)
{
    if (row >= 0 && row < source.rowCount()) {
        source.setPosition(row);
        return;
    }
    if (auto* rs = dynamic_cast<RecordsetSource*>(&source)) {
        db::Recordset r = rs->recordset();
        r.moveLast();
        r.moveNext();
    }
    grid.setCurrentIndex(QModelIndex());
}

// The values of a row's fields, none for no row.
QList<db::Variant> valuesOf(const RowSource* source, int row)
{
    QList<db::Variant> values;
    if (!source || row < 0 || row >= source->rowCount())
        return values;
    for (int field = 0; field < source->fieldCount(); ++field)
        values.append(source->value(row, field));
    return values;
}

bool holds(const RowSource& source, int row, const QList<db::Variant>& values)
{
    if (values.isEmpty() || values.size() != source.fieldCount())
        return false;
    for (int field = 0; field < values.size(); ++field)
        if (!(source.value(row, field) == values.at(field)))
            return false;
    return true;
}

} // namespace

TypeAhead typeAhead(Grid& grid, QString& prefix, QChar ch)
{
    if (ch == u'\t' || ch == u'\n' || ch == u'\r')
        return TypeAhead::Ignored;
    Grid::TypeAheadStart& start = grid.typeAheadStart();
    if (ch.category() == QChar::Other_Control) {
        prefix.clear();
        start = {};
        return TypeAhead::Cleared;
    }
    // A prefix that found nothing finds nothing longer: the keys after a miss
    // are kept with it and move nothing, until Esc or Backspace empties it.
    if (!prefix.isEmpty() && prefix == start.missed) {
        prefix += ch;
        start.missed = prefix;
        return TypeAhead::Missed;
    }
    if (prefix.isEmpty())
        start = {true, grid.row(), -1, {}};
    prefix += ch;
    RowSource* source = grid.dataSource();
    const int col = grid.col() >= 0 ? grid.col() : 0;
    const int row = source && col < grid.columnCount() ? findPrefix(*source, grid.column(col), prefix) : -1;
    if (row >= 0) {
        source->setPosition(row);
        start.found = grid.row();
        return TypeAhead::Found;
    }
    // The rows the first keys found were steps of this search, not a choice:
    // it goes back where it began, unless the user has moved since.
    if (source && start.set && start.found >= 0 && grid.row() == start.found)
        goBack(grid, *source, start.from);
    start = {};
    start.missed = prefix;
    grid.takeFocus();
    return TypeAhead::Missed;
}

KeptPosition::KeptPosition(Grid& grid)
    : m_current(valuesOf(grid.dataSource(), grid.row())), m_column(grid.col())
{
    const Grid::TypeAheadStart& start = grid.typeAheadStart();
    if (start.set) {
        m_from = valuesOf(grid.dataSource(), start.from);
        m_found = valuesOf(grid.dataSource(), start.found);
    }
}

void KeptPosition::restore(Grid& grid) const
{
    RowSource* source = grid.dataSource();
    if (!source)
        return;
    int current = -1;
    int from = -1;
    int found = -1;
    for (int row = 0; row < source->rowCount(); ++row) {
        if (current < 0 && holds(*source, row, m_current))
            current = row;
        if (from < 0 && holds(*source, row, m_from))
            from = row;
        if (found < 0 && holds(*source, row, m_found))
            found = row;
    }
    goBack(grid, *source, current);
    if (current >= 0 && m_column >= 0 && m_column < grid.columnCount())
        grid.setCurrentCell(current, m_column);
    Grid::TypeAheadStart& start = grid.typeAheadStart();
    start.from = from;
    start.found = found;
}

} // namespace grid
