/*
 * Exposes a Grid widget to assistive tools through Qt's accessibility framework. A factory,
 * installed once, builds a table object for each grid. That table presents column headers, the
 * cells of the rows in view plus the current row, and the non-empty footers as one flat list of
 * children, and it answers table queries in terms of model rows and shown-column positions. Child
 * parts are made on demand, registered with QAccessible and kept by id in hashes, so the same part
 * comes back while it lives; cells are dropped when rows move or the cache fills, and all parts
 * are dropped with the table. Actions and edits on parts are queued onto the grid's event loop
 * rather than run inside the calling tool's request.
 */
#include "platform/grid/accessible.h"

#include "platform/grid/grid.h"
#include "platform/grid/grid_parts.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

namespace grid {
namespace {

// Cells kept beyond the ones in view before the others are let go.
constexpr int kCellCache = 2000;

// Both numbers are model coordinates, so the flags come straight from the model whatever the view
// shows.
Qt::ItemFlags flagsOf(const Grid* g, int row, int col)
{
    return g->model()->flags(g->model()->index(row, col));
}

// The rows in view, and the current row wherever it is.
QList<int> shownRows(const Grid* g)
{
    QList<int> rows;
    const int count = g->model()->rowCount();
    if (count == 0)
        return rows;
    // rowAt gives -1 for a point outside any row, so first is clamped to 0 and a missing last
    // means the viewport reaches past the data; with 50 rows and the viewport ending below row 49,
    // last becomes 49.
    const int first = qMax(0, g->rowAt(0));
    int last = g->rowAt(g->viewport()->height() - 1);
    if (last < 0)
        last = count - 1;
    for (int r = first; r <= last && r < count; ++r)
        rows.append(r);
    // The current row is added once, at whichever end keeps the list ascending: with rows 10 to 20
    // in view and current row 3 the list is 3, 10, ..., 20, and a current row inside the range is
    // not repeated.
    const int current = g->currentIndex().isValid() ? g->currentIndex().row() : -1;
    if (current >= 0 && current < first)
        rows.prepend(current);
    else if (current > last)
        rows.append(current);
    return rows;
}

// Lists only shown columns with non-empty footer text, in shown order, and lists none while the
// footer line is hidden.
QList<int> footerColumns(const Grid* g)
{
    QList<int> cols;
    if (!g->footersVisible())
        return cols;
    for (int c : g->shownColumns())
        if (!const_cast<Grid*>(g)->column(c).footerText.isEmpty())
            cols.append(c);
    return cols;
}

// Moves the rect's top-left corner into screen coordinates and keeps its size; a null widget or
// null rect yields an empty rect, which parts report when they can't be placed.
QRect globalRect(const QWidget* w, const QRect& local)
{
    if (!w || local.isNull())
        return QRect();
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

class GridAccessible;

GridAccessible* tableOf(const Grid* g);

// Runs what an accessible action or edit asks once the call has returned: a
// grid event may open a modal box or the pick-list, and the tool that asked
// must get its answer meanwhile, not wait for the box to close.
template <class Fa> void later(Grid* g, Fa fa)
{
    // The call is posted as a queued call on the grid, and the QPointer makes it do nothing if the
    // grid is destroyed before it runs. The functor is copied, so callers capture plain row and
    // column numbers rather than the part asking.
    QMetaObject::invokeMethod(
        g,
        [g = QPointer<Grid>(g), fa] {
            if (g)
                fa(g.data());
        },
        Qt::QueuedConnection);
}

// A part of a grid without children of its own: a header, a cell, a footer
// of one column.
class GridPart : public QAccessibleInterface
{
public:
    // Holds only the grid and a model column; the part has no QObject, so object() is null and the
    // parent is looked up from the grid on each call.
    GridPart(Grid* grid, int col) : m_grid(grid), m_col(col) {}

    // A part stays valid while its grid lives and its column is still inside the model's column
    // count.
    bool isValid() const override { return m_grid && m_col < m_grid->model()->columnCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_grid && m_grid->window() ? m_grid->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The generic setter ignores every request; the cell overrides it to accept edits.
    void setText(QAccessible::Text, const QString&) override {}
    // The name is read as the value too.
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            return name();
        case QAccessible::Description:
            return description();
        default:
            return QString();
        }
    }

protected:
    // text() calls these only after isValid() has passed.
    virtual QString name() const = 0;
    virtual QString description() const { return QString(); }

    QPointer<Grid> m_grid;
    int m_col;
};

// A text read whole, with no selection and no caret of its own.
class WholeText : public QAccessibleTextInterface
{
public:
    virtual QString whole() const = 0;

    // Every selection index reports one empty range at offset 0.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Clamps the range: a negative start counts as 0, and a negative or too large end counts as
    // the length. For "hello", text(1, -1) gives "ello" and text(3, 2) gives an empty string.
    QString text(int startOffset, int endOffset) const override
    {
        const QString t = whole();
        startOffset = qMax(0, startOffset);
        if (endOffset < 0 || endOffset > t.size())
            endOffset = int(t.size());
        return startOffset >= endOffset ? QString() : t.mid(startOffset, endOffset - startOffset);
    }
    // Recomputed from whole() on each call, so it follows the current data.
    int characterCount() const override { return int(whole().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run spanning the whole text, carrying no attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
};

// ---------------------------------------------------------------- cell

class CellAccessible : public GridPart,
                       public QAccessibleTableCellInterface,
                       public WholeText,
                       public QAccessibleEditableTextInterface,
                       public QAccessibleActionInterface
{
public:
    // Row and column are model coordinates fixed at creation; the table drops cached cells when
    // rows come or go, since the numbers would then name other data.
    CellAccessible(Grid* grid, int row, int col) : GridPart(grid, col), m_row(row) {}

    bool isValid() const override { return GridPart::isValid() && m_row < m_grid->model()->rowCount(); }
    // The text interface reads content(), while Name and Value read shown(): an editable cell
    // exposes its edit text, any other its displayed text.
    QString whole() const override { return content(); }
    using GridPart::text;
    using WholeText::text;
    QString name() const override { return shown(); }
    QString description() const override { return index().data(Qt::ToolTipRole).toString(); }
    // Setting Name or Value replaces the whole content through the same queued path as an edit;
    // other kinds are ignored.
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            replaceText(0, characterCount(), text);
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect is in viewport coordinates, so it is mapped from the viewport and not from
        // the grid widget.
        return globalRect(m_grid->viewport(), m_grid->visualRect(index()));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const Qt::ItemFlags f = flagsOf(m_grid, m_row, m_col);
        s.selectable = true;
        s.selected = isSelected();
        s.focusable = true;
        s.focused = m_grid->hasFocus() && m_grid->currentIndex() == index();
        s.editable = f.testFlag(Qt::ItemIsEditable);
        // A cell is read-only only when the user can neither edit it nor check it.
        s.readOnly = !s.editable && !f.testFlag(Qt::ItemIsUserCheckable);
        // checkBox() also counts cells that merely carry check-state data.
        if (checkBox()) {
            s.checkable = true;
            s.checked = index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        // A hidden column takes precedence. Otherwise a cell whose rect misses the viewport, such
        // as the current row kept outside the scrolled range, is marked offscreen.
        if (m_grid->isColumnHidden(m_col)) {
            s.invisible = true;
        } else if (!m_grid->viewport()->rect().intersects(m_grid->visualRect(index()))) {
            s.offscreen = true;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            // The editable-text interface is offered only while the cell's flags allow editing, so
            // tools see read-only cells without it.
            return isValid() && flagsOf(m_grid, m_row, m_col).testFlag(Qt::ItemIsEditable)
                       ? static_cast<QAccessibleEditableTextInterface*>(this)
                       : nullptr;
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
        }
    }

    // table cell
    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel() && m_grid->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The column index is the position among shown columns and is -1 for a hidden column, while
    // rowIndex below gives the model row, as GridAccessible::childIndex expects.
    int columnIndex() const override { return m_grid ? int(m_grid->shownColumns().indexOf(m_col)) : -1; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // text: an editable cell reads as the editor shows it, any other as drawn
    QRect characterRect(int offset) const override
    {
        // Approximates each character box from the grid font. The x position is the cell's left
        // edge plus a fixed 3, plus the width of the text before the offset; the width is the
        // character's own advance, and the height is the full cell height. An offset outside the
        // text gives an empty rect.
        const QRect r = rect();
        const QString t = content();
        if (!m_grid || r.isNull() || offset < 0 || offset >= t.size())
            return QRect();
        const QFontMetrics fm(m_grid->font());
        return QRect(r.left() + 3 + fm.horizontalAdvance(t.left(offset)), r.top(),
                     fm.horizontalAdvance(t.at(offset)), r.height());
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override
    {
        if (isValid())
            m_grid->scrollTo(index());
    }
    // editable text
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (!isValid())
            return;
        // Builds the full new text: offsets are clamped into the old content and a negative end
        // means its end, so "abcdef" with 2, 4 and "X" becomes "abXef". The grid then gets that
        // whole string, queued, as if it were typed into the cell.
        const QString old = content();
        startOffset = qBound(0, startOffset, int(old.size()));
        endOffset = qBound(startOffset, endOffset < 0 ? int(old.size()) : endOffset, int(old.size()));
        const QString typed = old.left(startOffset) + text + old.mid(endOffset);
        later(m_grid, [row = m_row, col = m_col, typed](Grid* g) { g->typeIntoCell(row, col, typed); });
    }

    // actions
    QStringList actionNames() const override
    {
        // Focus and toggle are always listed; press is listed only for columns with either kind of
        // button.
        QStringList names{setFocusAction(), toggleAction()};
        if (hasButton())
            names.append(pressAction());
        return names;
    }
    void doAction(const QString& action) override
    {
        if (!isValid())
            return;
        // Copied so the queued lambdas hold no reference to this part, which the table may delete
        // before they run.
        const int row = m_row;
        const int col = m_col;
        // Checked in order: press acts only on button columns. Toggle on a check cell makes it
        // current and then flips it. Toggle on any other cell, or set-focus, only makes the cell
        // current. An unknown name does nothing.
        if (action == pressAction() && hasButton()) {
            later(m_grid, [row, col](Grid* g) { g->pressCellButton(row, col); });
        } else if (action == toggleAction() && checkBox()) {
            later(m_grid, [row, col](Grid* g) {
                g->setCurrentCell(row, col);
                g->toggleCheckCell(row, col);
            });
        } else if (action == toggleAction() || action == setFocusAction()) {
            later(m_grid, [row, col](Grid* g) { g->setCurrentCell(row, col); });
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Built fresh on each call from the live model; its callers reach it after isValid() has
    // passed.
    QModelIndex index() const { return m_grid->model()->index(m_row, m_col); }
    bool checkBox() const
    {
        return flagsOf(m_grid, m_row, m_col).testFlag(Qt::ItemIsUserCheckable) ||
               index().data(Qt::CheckStateRole).isValid();
    }
    bool hasButton() const
    {
        // Either a button or a text button on the column enables the press action.
        return m_grid && (m_grid->column(m_col).button || m_grid->column(m_col).textButton);
    }
    QString shown() const { return index().data(Qt::DisplayRole).toString(); }
    QString content() const
    {
        if (!isValid())
            return QString();
        if (flagsOf(m_grid, m_row, m_col).testFlag(Qt::ItemIsEditable))
            return index().data(Qt::EditRole).toString();
        return shown();
    }

    // The cell's model row.
    int m_row;
};

// ---------------------------------------------------------------- header

class HeaderAccessible : public GridPart, public QAccessibleActionInterface
{
public:
    using GridPart::GridPart;

    // The column caption.
    QString name() const override { return m_grid->column(m_col).caption; }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QHeaderView* h = m_grid->horizontalHeader();
        // Locates the section in the header's viewport by its logical index and spans the full
        // header height.
        return globalRect(h->viewport(),
                          QRect(h->sectionViewportPosition(m_col), 0, h->sectionSize(m_col), h->height()));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Only actions are offered; the caption reaches tools through text().
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Queued through later(), like every action on the grid's parts.
        if (isValid() && action == pressAction())
            later(m_grid, [col = m_col](Grid* g) { g->pressHeader(col); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// ---------------------------------------------------------------- footer

class FooterAccessible : public GridPart, public WholeText
{
public:
    using GridPart::GridPart;

    // Empty when invalid, so a footer on a dropped column reports no characters.
    QString whole() const override { return isValid() ? m_grid->column(m_col).footerText : QString(); }
    using GridPart::text;
    using WholeText::text;
    QString name() const override { return whole(); }
    // The column caption serves as the description.
    QString description() const override { return m_grid->column(m_col).caption; }
    QRect rect() const override
    {
        // The footer bar is searched for among the grid's children on each call; without one, the
        // footer has no rect.
        const FooterBar* bar = isValid() ? m_grid->findChild<FooterBar*>() : nullptr;
        return bar ? globalRect(bar, bar->footerRect(m_col)) : QRect();
    }
    // indexOfChild relies on this role, and on ColumnHeader for headers, to pick which hash to
    // search.
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }
};

// ---------------------------------------------------------------- table

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // Registered with the Table role over the grid widget; the factory below creates it.
    explicit GridAccessible(Grid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // Deletes every child part it registered, headers and footers included.
    ~GridAccessible() override { forget(true); }

    Grid* grid() const { return static_cast<Grid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The children: headers, the cells of the rows shown, the footers.
    int childCount() const override
    {
        // For example, 3 shown columns, 10 rows from shownRows and 2 footers give 3 + 30 + 2 = 35
        // children.
        const qsizetype c = grid()->shownColumns().size();
        return int(c + shownRows(grid()).size() * c + footerColumns(grid()).size());
    }
    QAccessibleInterface* child(int index) const override
    {
        // Slots run headers first, then cells row by row, then footers. With 3 shown columns,
        // index 7 is 4 past the headers, so it maps to rows[1] and cols[1].
        if (index < 0)
            return nullptr;
        const QList<int> cols = grid()->shownColumns();
        if (index < cols.size())
            return header(cols.at(index));
        index -= int(cols.size());
        const QList<int> rows = shownRows(grid());
        // The non-empty check also keeps the division and modulo away from zero columns.
        if (!cols.isEmpty() && index < rows.size() * cols.size())
            return cell(rows.at(index / cols.size()), cols.at(index % cols.size()));
        index -= int(rows.size() * cols.size());
        const QList<int> footers = footerColumns(grid());
        return index < footers.size() ? footer(footers.at(index)) : nullptr;
    }
    // Headers and footers are found by role and then by scanning the kept ids for this same
    // interface. Cells go through their table-cell interface, which yields the model row and the
    // shown-column position.
    int indexOfChild(const QAccessibleInterface* iface) const override
    {
        if (!iface)
            return -1;
        const QList<int> cols = grid()->shownColumns();
        if (iface->role() == QAccessible::ColumnHeader) {
            for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
                if (QAccessible::accessibleInterface(it.value()) == iface)
                    return int(cols.indexOf(it.key()));
            return -1;
        }
        if (iface->role() == QAccessible::StaticText) {
            for (auto it = m_footers.constBegin(); it != m_footers.constEnd(); ++it)
                if (QAccessible::accessibleInterface(it.value()) == iface) {
                    const qsizetype f = footerColumns(grid()).indexOf(it.key());
                    // A footer's slot follows every header and cell slot; a column whose footer no
                    // longer shows gives -1.
                    return f < 0 ? -1 : int(cols.size() + shownRows(grid()).size() * cols.size() + f);
                }
            return -1;
        }
        auto* c = const_cast<QAccessibleInterface*>(iface)->tableCellInterface();
        // A cell belonging to another table is rejected.
        if (!c || c->table() != this)
            return -1;
        return childIndex(c->rowIndex(), c->columnIndex(), cols);
    }
    // Maps a model row and a shown-column position to a slot. Rows missing from shownRows have
    // none. With 3 columns, the row at position 2 and column 1 give 3 + 2*3 + 1 = 10.
    int childIndex(int row, int shownColumn, const QList<int>& cols) const
    {
        const qsizetype r = shownRows(grid()).indexOf(row);
        if (r < 0 || shownColumn < 0)
            return -1;
        return int(cols.size() + r * cols.size() + shownColumn);
    }
    // Probes the viewport first, then the header, then a visible footer bar; a point on none of
    // them, or on empty space within them, yields null.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        Grid* g = grid();
        const QPoint viewportPoint = g->viewport()->mapFromGlobal(QPoint(x, y));
        if (g->viewport()->rect().contains(viewportPoint)) {
            const QModelIndex i = g->indexAt(viewportPoint);
            return i.isValid() ? cell(i.row(), i.column()) : nullptr;
        }
        const QHeaderView* h = g->horizontalHeader();
        const QPoint headerPoint = h->viewport()->mapFromGlobal(QPoint(x, y));
        if (h->viewport()->rect().contains(headerPoint)) {
            const int c = h->logicalIndexAt(headerPoint.x());
            return c >= 0 ? header(c) : nullptr;
        }
        if (const FooterBar* bar = g->findChild<FooterBar*>(); bar && bar->isVisible()) {
            const QPoint footerPoint = bar->mapFromGlobal(QPoint(x, y));
            if (bar->rect().contains(footerPoint)) {
                const int c = bar->columnAt(footerPoint.x());
                // Only columns with footer text have a footer child, matching footerColumns.
                return c >= 0 && !g->column(c).footerText.isEmpty() ? footer(c) : nullptr;
            }
        }
        return nullptr;
    }
    // Reports the current cell only while the grid itself has focus.
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex i = grid()->currentIndex();
        return grid()->hasFocus() && i.isValid() ? cell(i.row(), i.column()) : nullptr;
    }

    // table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // row is a model row but column is a shown-column position, translated to the model column
    // before the cell is fetched.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> cols = grid()->shownColumns();
        if (row < 0 || row >= grid()->model()->rowCount() || column < 0 || column >= cols.size())
            return nullptr;
        return cell(row, cols.at(column));
    }
    // Counts only indexes in visible columns, so it matches selectedCells.
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& i : selectedIndexes())
            cells.append(cell(i.row(), i.column()));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const QList<int> cols = grid()->shownColumns();
        return column >= 0 && column < cols.size() ? grid()->column(cols.at(column)).caption : QString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    // Rows are unique, in the selection model's order, and include rows whose only selected cells
    // lie in hidden columns.
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return int(grid()->shownColumns().size()); }
    int rowCount() const override { return grid()->model()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (QItemSelectionModel* s = grid()->selectionModel())
            for (const QModelIndex& i : s->selectedIndexes())
                if (!rows.contains(i.row()))
                    rows.append(i.row());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    // Choosing a row makes it the current one, in the current column.
    bool selectRow(int row) override
    {
        // Returns true as soon as the move is queued. When it runs, it keeps the current column
        // unless none is set or it is hidden; it then falls back to the first shown column, or to
        // 0 when none is shown.
        if (row < 0 || row >= grid()->model()->rowCount())
            return false;
        later(grid(), [row](Grid* g) {
            int col = g->currentIndex().isValid() ? g->currentIndex().column() : -1;
            if (col < 0 || g->isColumnHidden(col)) {
                const QList<int> cols = g->shownColumns();
                col = cols.isEmpty() ? 0 : cols.first();
            }
            g->setCurrentCell(row, col);
        });
        return true;
    }
    // Only row selection, done by moving the current cell, is supported; column selection and
    // unselecting report failure.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Data changes keep cached cells, since their row and column still name the same place.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Rows that come or go move the cells after them: none is kept.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forget(false);
    }

    // Only footers already made get a name-change event; footers no tool has asked for yet get
    // none.
    void footersChanged()
    {
        for (auto it = m_footers.constBegin(); it != m_footers.constEnd(); ++it) {
            if (QAccessibleInterface* f = QAccessible::accessibleInterface(it.value())) {
                QAccessibleEvent e(f, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
            }
        }
    }

private:
    // Selected indexes in hidden columns are left out, because those cells are never children.
    QModelIndexList selectedIndexes() const
    {
        QModelIndexList out;
        if (QItemSelectionModel* s = grid()->selectionModel())
            for (const QModelIndex& i : s->selectedIndexes())
                if (!grid()->isColumnHidden(i.column()))
                    out.append(i);
        return out;
    }

    // The part kept under the key, made when there is none yet.
    template <class Key, class Make>
    static QAccessibleInterface* kept(QHash<Key, QAccessible::Id>& parts, Key key, Make make)
    {
        // An id whose part was deleted elsewhere no longer resolves, so a fresh part is made and
        // its id replaces the stale one.
        if (const auto it = parts.constFind(key); it != parts.constEnd())
            if (QAccessibleInterface* i = QAccessible::accessibleInterface(*it))
                return i;
        QAccessibleInterface* made = make();
        // Registering hands the part to QAccessible; the hashes keep only ids, and parts are freed
        // through deleteAccessibleInterface.
        parts.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    QAccessibleInterface* cell(int row, int col) const
    {
        // The row goes in the high 32 bits and the column in the low 32: row 5, column 3 gives (5
        // << 32) | 3, and trim() recovers the row by shifting right 32.
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(col);
        // Trimming happens only when a new cell would join a full cache. If every cached row is
        // still shown, nothing is removed and the cache grows past the limit.
        if (!m_cells.contains(key) && m_cells.size() >= kCellCache)
            trim();
        return kept(m_cells, key, [&] { return new CellAccessible(grid(), row, col); });
    }
    QAccessibleInterface* header(int col) const
    {
        return kept(m_headers, col, [&] { return new HeaderAccessible(grid(), col); });
    }
    QAccessibleInterface* footer(int col) const
    {
        return kept(m_footers, col, [&] { return new FooterAccessible(grid(), col); });
    }
    // Lets go of the cells of rows no longer shown.
    void trim() const
    {
        // Cells of shown rows, the current row included, survive; the others are deleted from the
        // registry as they are erased.
        const QList<int> rows = shownRows(grid());
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (!rows.contains(int(it.key() >> 32))) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = m_cells.erase(it);
            } else {
                ++it;
            }
        }
    }
    // With false, only cells are dropped, as the model changes require; with true, headers and
    // footers go too, as the destructor requires.
    void forget(bool all)
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
        if (!all)
            return;
        for (QAccessible::Id id : std::as_const(m_headers))
            QAccessible::deleteAccessibleInterface(id);
        for (QAccessible::Id id : std::as_const(m_footers))
            QAccessible::deleteAccessibleInterface(id);
        m_headers.clear();
        m_footers.clear();
    }

    // Cell ids keyed by packed row and column; mutable because const lookups create parts.
    mutable QHash<quint64, QAccessible::Id> m_cells;
    // Header and footer ids keyed by model column.
    mutable QHash<int, QAccessible::Id> m_headers;
    mutable QHash<int, QAccessible::Id> m_footers;
};

// A cell's header is the table child at the cell's shown-column position, since headers fill the
// first slots; a cell in a hidden column gets none.
QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    QAccessibleInterface* t = parent();
    if (!t || !t->tableInterface())
        return {};
    const int i = columnIndex();
    QAccessibleInterface* h = i >= 0 ? t->child(i) : nullptr;
    return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
}

// Casts whatever interface is registered for the grid; the factory makes a GridAccessible for the
// grid classes it accepts.
GridAccessible* tableOf(const Grid* g)
{
    return static_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(const_cast<Grid*>(g)));
}

// Answers only for the two grid class names, and only when the object really is a Grid; for
// anything else it returns null so Qt tries its other factories.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("grid::Grid") || className == QLatin1String("grid::ListGrid")) {
        if (auto* g = qobject_cast<Grid*>(object))
            return new GridAccessible(g);
    }
    return nullptr;
}

} // namespace

void installGridAccessibility()
{
    // The static flag makes repeated calls do nothing, so the factory is installed once per
    // process.
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(factory);
    }
}

// Gives the slot an index would have among the table's children, or -1 for an invalid index, a
// hidden column or a row outside the current child list.
int accessibleChildIndex(Grid* grid, const QModelIndex& index)
{
    GridAccessible* t = grid ? tableOf(grid) : nullptr;
    if (!t || !index.isValid())
        return -1;
    const QList<int> cols = grid->shownColumns();
    return t->childIndex(index.row(), int(cols.indexOf(index.column())), cols);
}

void footersChanged(Grid* grid)
{
    // Acts only while accessibility is active, so no table interface is created just to send
    // events.
    if (grid && QAccessible::isActive())
        tableOf(grid)->footersChanged();
}

} // namespace grid
