#pragma once
// The type-ahead search of a list grid: the characters typed so far find the
// first row, in the rows' own order, whose value in the grid's current column
// begins with them. The prefix belongs to the caller, so that several grids
// can share one.

#include "platform/db/variant.h"

#include <QChar>
#include <QList>
#include <QString>

namespace grid {

class Grid;

enum class TypeAhead
{
    Ignored, // Tab, line feed or Enter: nothing changed
    Found,   // the grid is on the first matching row
    Missed,  // no row matches: the grid where the search began, the prefix kept as a miss
    Cleared  // Esc, Backspace or another key that types no character: the prefix is empty again
};

// Appends the typed character to prefix and searches from the first row for
// "[field] LIKE 'prefix*'", field being the data field of the grid's current
// column: case is ignored, a quote is matched as typed, * and ? keep their
// meaning. The search runs on the rows the grid is bound to and the grid
// follows them. On a miss the grid goes back to the row it was on when the
// prefix began (or to none), as long as it still stands where the prefix's
// last search put it (else it stays where the user moved it), and takes the
// focus. The prefix keeps what was typed: the keys after a miss are added to
// it and stay a miss, moving nothing, so that the digits of a code that does
// not exist never land on another one. A control character (Esc, Backspace,
// Ctrl with a letter) is no part of a prefix: it empties the prefix and
// moves nothing, and the next key begins a new search.
TypeAhead typeAhead(Grid& grid, QString& prefix, QChar ch);

// Where a list stands, held by the values of its rows rather than their
// numbers: taken before the grid is bound to the same rows in another order
// (a header click's sort, a narrowed list shown whole again) and put back
// after, so that an order is no choice. The row that was current is current
// again (none where none was), in the column that was current, and a
// type-ahead search under way keeps the rows it began on and found.
class KeptPosition
{
public:
    explicit KeptPosition(Grid& grid);
    void restore(Grid& grid) const;

private:
    QList<db::Variant> m_current;
    QList<db::Variant> m_from;
    QList<db::Variant> m_found;
    int m_column = -1;
};

} // namespace grid
