/*
 * Implements the table view over a GridModel: a delegate that builds editors, draws ellipsis and
 * text buttons and toggles check boxes, a footer bar of column totals under the viewport, and the
 * Grid itself. Typed text goes from the delegate's setModelData to commitEditorText, which turns
 * it into a pending cell value between beforeColUpdate and afterColUpdate. commitRow writes the
 * row through the model between beforeUpdate and afterUpdate, and it runs when the current row
 * changes. Reentrancy flags held by FlagGuard keep commits, column fitting, geometry and source
 * following from recursing. A refused number keeps its cell current and its editor open until it
 * is mended or taken back.
 */
#include "grid.h"

#include "platform/grid/accessible.h"
#include "platform/grid/dropdown.h"
#include "platform/grid/grid_parts.h"
#include "platform/grid/recordset_source.h"
#include "platform/grid/units.h"
#include "platform/ui/mesaj.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// Sets a flag for the length of a scope.
class FlagGuard
{
public:
    // The destructor sets false rather than restoring the earlier value, so callers test the flag
    // before guarding instead of nesting guards on one flag.
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// Pixel width of the "..." button at a cell's right edge; painting, hit-testing, tooltips and
// width fitting all add or subtract it.
constexpr int kButtonWidth = 18;
// Pixels kept clear on each side of a footer text, both when drawing and when fitting widths.
constexpr int kFooterMargin = 3;

// The design font's twips widened for a view's font (units.h).
double widthScaleOf(const QWidget& w)
{
    return fontWidthScale(QFontMetrics(w.font()).horizontalAdvance(QLatin1String(kWidthSample)),
                          w.logicalDpiX());
}

// The item views' text margin, both sides.
int cellMarginsOf(const QWidget& w)
{
    return 2 * (w.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &w) + 1);
}

} // namespace

// Converts a twips width to pixels with the view's font width scale, horizontal DPI and cell
// margins; Grid::columnPixels delegates here.
int columnPixelsOf(const QAbstractItemView& view, int twips)
{
    return scaledTwipsToPixels(twips, widthScaleOf(view), view.logicalDpiX(), cellMarginsOf(view));
}

// ---------------------------------------------------------------- delegate

CellDelegate::CellDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// When a beforeColEdit handler cancels, no editor is made and the cell stays as it is. A column
// with a DropDown gets that drop-down's editor; any other column gets the default editor, with a
// line edit's frame removed so it sits flush in the cell.
QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (!m_grid->fireBeforeColEdit(index.column()))
        return nullptr;
    if (DropDown* dd = m_grid->dropDownOf(index.column()))
        return dd->createEditor(parent);
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setFrame(false);
    return w;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setEditText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// The model argument is unused: the text goes to Grid::commitEditorText, which validates it and
// stores it as pending. A drop-down column reads its combo through the DropDown, other columns
// read a line edit's text, and any other editor is read through its "text" property.
void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    QString text;
    if (DropDown* dd = m_grid->dropDownOf(index.column()); dd && qobject_cast<QComboBox*>(editor))
        text = dd->valueOfEditor(qobject_cast<QComboBox*>(editor));
    else if (auto* le = qobject_cast<QLineEdit*>(editor))
        text = le->text();
    else
        text = editor->property("text").toString();
    m_grid->commitEditorText(index.row(), index.column(), text);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int c = index.column();
    // Only wrap columns ask the style to wrap text; the view itself has word wrap turned off.
    if (c >= 0 && c < m_grid->columnCount() && m_grid->column(c).wrap)
        option->features |= QStyleOptionViewItem::WrapText;
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const int c = index.column();
    // A text-button column is drawn entirely as a raised push button, inset by one pixel and
    // labelled with the cell's text in the cell's font.
    if (c >= 0 && c < m_grid->columnCount() && m_grid->column(c).textButton) {
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = index.data(Qt::DisplayRole).toString();
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        painter->save();
        if (const QVariant f = index.data(Qt::FontRole); f.isValid())
            painter->setFont(f.value<QFont>());
        style->drawControl(QStyle::CE_PushButton, &b, painter, option.widget);
        painter->restore();
        return;
    }
    const bool button = c >= 0 && c < m_grid->columnCount() && m_grid->column(c).button;
    if (!button) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // An ellipsis column draws its text in the cell narrowed by kButtonWidth, then draws a "..."
    // button in buttonRect at the right edge.
    QStyleOptionViewItem textOption = option;
    textOption.rect.setRight(option.rect.right() - kButtonWidth);
    QStyledItemDelegate::paint(painter, textOption, index);
    QStyleOptionButton b;
    b.rect = m_grid->buttonRect(option.rect);
    b.text = QStringLiteral("...");
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &b, painter);
}

bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // A non-checkable cell gets the default handling. In a checkable cell, a left-button release
    // inside the check indicator or the Space key toggles it by committing "0" when checked or
    // "-1" when unchecked. A double click is swallowed so no editor opens, and any other event is
    // left unhandled.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, option.widget);
        toggle = mouse->button() == Qt::LeftButton && box.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return event->type() == QEvent::MouseButtonDblClick; // no editor for a check box
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    m_grid->commitEditorText(index.row(), index.column(),
                             checked ? QStringLiteral("0") : QStringLiteral("-1"));
    return true;
}

// ---------------------------------------------------------------- footer

FooterBar::FooterBar(Grid* grid) : QWidget(grid), m_grid(grid) {}

// Empty for an out-of-range or hidden column; otherwise the column's section in viewport x across
// the bar's full height, so it follows scrolling and moved sections.
QRect FooterBar::footerRect(int column) const
{
    const QHeaderView* h = m_grid->horizontalHeader();
    if (column < 0 || column >= m_grid->columnCount() || h->isSectionHidden(column))
        return QRect();
    return QRect(h->sectionViewportPosition(column), 0, h->sectionSize(column), height());
}

// The bar is placed at the viewport's left edge, so its x matches the header's viewport
// coordinates.
int FooterBar::columnAt(int x) const
{
    const int c = m_grid->horizontalHeader()->logicalIndexAt(x);
    return c >= 0 && c < m_grid->columnCount() ? c : -1;
}

// The tooltip gives the caption and the full total of the column under the pointer, bound to that
// column's rectangle. Every tooltip event is consumed, and any tooltip showing is hidden where
// there is no total.
bool FooterBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int c = columnAt(help->pos().x());
        const QString text = c >= 0 ? m_grid->column(c).footerText : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), m_grid->column(c).caption + QStringLiteral(": ") + text,
                               this, footerRect(c));
        return true;
    }
    return QWidget::event(event);
}

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Colours the grid leaves unset fall back to the palette's button colours.
    const QColor back =
        m_grid->footerBackColour().isValid() ? m_grid->footerBackColour() : palette().color(QPalette::Button);
    const QColor text = m_grid->footerTextColour().isValid() ? m_grid->footerTextColour()
                                                             : palette().color(QPalette::ButtonText);
    p.fillRect(rect(), back);
    QFont f = font();
    f.setBold(m_grid->footerBold());
    p.setFont(f);
    const QHeaderView* h = m_grid->horizontalHeader();
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QRect r = footerRect(c);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(text);
        const Column& col = m_grid->column(c);
        // A footer alignment set on the grid overrides each column's own alignment, which defaults
        // to left.
        Qt::Alignment a = col.alignment ? col.alignment : Qt::AlignLeft;
        if (m_grid->footerAlignment())
            a = m_grid->footerAlignment();
        // A column narrowed by hand below its total keeps the leading
        // digits; the tooltip and the accessible name give it whole.
        const QRect t = r.adjusted(kFooterMargin, 0, -kFooterMargin, 0);
        const QString shown = p.fontMetrics().horizontalAdvance(col.footerText) > t.width()
                                  ? p.fontMetrics().elidedText(col.footerText, Qt::ElideRight, t.width())
                                  : col.footerText;
        p.drawText(t, int(a | Qt::AlignVCenter), shown);
    }
}

// ---------------------------------------------------------------- grid

Grid::Grid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    installGridAccessibility();
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key pressed starts an edit, so typing over a cell replaces its text without first
    // opening the editor.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font until setRowHeightTwips sets one.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(14);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Captions wrap by default; fitHeading tests this flag before laying out wrapped captions.
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    // Hidden until setFootersVisible; updateGeometries places it under the viewport.
    m_footer = new FooterBar(this);
    m_footer->hide();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit headClick(section); });
    // A row's selector makes that row current, in the column that was
    // current: the row a key such as Delete then acts on is the row clicked.
    // (The view itself selects no row while cells are selected one at a time.)
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
        setCurrentCell(section, col() >= 0 ? col() : shownColumns().value(0, -1));
        setFocus(Qt::MouseFocusReason);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    // Resizes made by applyColumnGeometry or fitColumnTexts are skipped here, since those fit the
    // heading once when they finish.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_fittingColumns)
            fitHeading();
    });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &GridModel::sourcePositionChanged, this, &Grid::onSourcePosition);
    connect(m_model, &GridModel::columnsRebuilt, this, &Grid::onColumnsRebuilt);
}

Grid::~Grid()
{
    // The model must let go of an owned source before it dies; nobody hears
    // of a grid that is going away.
    blockSignals(true);
    m_model->blockSignals(true);
    m_model->setSource(nullptr);
}

// Forgets any refused number and closes an open editor, then switches the model. A source owned
// since bind is destroyed only after the model holds the new one, and is kept when it is the
// source given. A new source already on a row moves the current cell to it.
void Grid::setDataSource(RowSource* source)
{
    m_refused = Refused();
    if (state() == EditingState)
        closePersistentEditor(currentIndex());
    std::unique_ptr<RowSource> old;
    if (m_ownSource.get() != source)
        old = std::move(m_ownSource);
    m_model->setSource(source);
    old.reset();
    if (source && source->position() >= 0 && m_model->columnCount() > 0)
        onSourcePosition(source->position());
}

// Wraps the record set in an owned RecordsetSource. The previous owned source lives until the
// model has switched, so the model never points at a destroyed source.
void Grid::bind(const db::Recordset& recordset)
{
    auto source = std::make_unique<RecordsetSource>(recordset);
    RowSource* raw = source.get();
    std::unique_ptr<RowSource> old = std::move(m_ownSource);
    m_model->setSource(raw);
    m_ownSource = std::move(source);
    old.reset();
    if (raw->position() >= 0 && m_model->columnCount() > 0)
        onSourcePosition(raw->position());
}

RowSource* Grid::dataSource() const
{
    return m_model->source();
}

int Grid::columnCount() const
{
    return m_model->columnCount();
}

Column& Grid::column(int index)
{
    return m_model->column(index);
}

int Grid::columnForField(const QString& dataField) const
{
    return m_model->columnForField(dataField);
}

void Grid::refreshColumns()
{
    m_model->refreshColumns();
    applyColumnGeometry();
}

double Grid::widthScale() const
{
    return widthScaleOf(*this);
}

int Grid::cellMargins() const
{
    return cellMarginsOf(*this);
}

double Grid::heightScale() const
{
    return fontHeightScale(QFontMetricsF(font()).height(), logicalDpiY());
}

// Hides invisible columns and gives visible ones their madeWidth under m_fittingColumns, so the
// resize slot does not refit the heading for each column. The heading is then fitted once, and
// columns are widened for totals and widest values.
void Grid::applyColumnGeometry()
{
    {
        const FlagGuard fitting(m_fittingColumns);
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const Column& col = m_model->column(c);
            setColumnHidden(c, !col.visible);
            if (col.visible)
                setColumnWidth(c, madeWidth(c));
        }
    }
    fitHeading();
    fitColumnTexts();
}

// The larger of the column's twips in pixels and its longest caption word plus the header's
// padding. Words are split at spaces, and a caption with no words gives no minimum.
int Grid::madeWidth(int c) const
{
    // Never narrower than the longest word of its caption, which cannot wrap.
    const Column& col = m_model->column(c);
    int word = 0;
    if (!col.caption.isEmpty()) {
        const QHeaderView* h = horizontalHeader();
        const QFontMetrics fm = h->fontMetrics();
        // A very large rectangle with no flags measures each word on a single line.
        for (const QString& w : col.caption.split(u' ', Qt::SkipEmptyParts))
            word = qMax(word, fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, w).width());
        if (word > 0)
            word += headingOverhead().width();
    }
    return qMax(columnPixels(col.widthTwips), word);
}

// Asks the style for the label rectangle inside a 1000 by 1000 section; what is left around it is
// the padding, used for minimum widths and wrapped heading heights.
QSize Grid::headingOverhead() const
{
    // What a header section adds around its caption, as the style says.
    constexpr int probe = 1000;
    const QHeaderView* h = horizontalHeader();
    QStyleOptionHeader o;
    o.initFrom(h);
    o.rect = QRect(0, 0, probe, probe);
    o.textAlignment = h->defaultAlignment();
    o.orientation = Qt::Horizontal;
    const QRect label = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
    return QSize(probe - label.width(), probe - label.height());
}

// The width that shows all sections without horizontal scrolling: the header length, the row
// selector when shown, both frame sides and room for a vertical scroll bar.
int Grid::widthForColumns() const
{
    const int rows = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    return horizontalHeader()->length() + rows + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

// Measured in the footer's font, bold when set, plus kFooterMargin on each side as paintEvent
// leaves them, and two more pixels.
int Grid::footerTextWidth(const QString& text) const
{
    QFont f = font();
    f.setBold(m_footerBold);
    return QFontMetrics(f).horizontalAdvance(text) + 2 * kFooterMargin + 2;
}

// A column out of range is measured in the plain font with no button. The width adds the cell
// margins, the button when present, and one pixel for the grid line when it is shown.
int Grid::cellTextWidth(int column, const QString& text) const
{
    const bool known = column >= 0 && column < m_model->columnCount();
    QFont f = font();
    f.setBold(known && m_model->column(column).bold);
    const bool button = known && m_model->column(column).button;
    // The cell's text is cut as soon as it is wider than its room by any
    // part of a pixel.
    const int advance = int(std::ceil(QFontMetricsF(f).horizontalAdvance(text)));
    return advance + cellMargins() + (button ? kButtonWidth : 0) + (showGrid() ? 1 : 0);
}

void Grid::fitColumnTexts()
{
    // A total is never shown cut, nor the widest value of a column that
    // names it: the column grows to hold them. The heading is fitted once,
    // to the widths reached, not at each column widened.
    bool widened = false;
    {
        const FlagGuard fitting(m_fittingColumns);
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const Column& col = m_model->column(c);
            if (!col.visible)
                continue;
            int needed = 0;
            if (m_footersVisible && !col.footerText.isEmpty())
                needed = footerTextWidth(col.footerText);
            if (!col.widestText.isEmpty())
                needed = std::max(needed, cellTextWidth(c, col.widestText));
            // Columns only grow here; a column already wider than needed keeps its width.
            if (columnWidth(c) < needed) {
                setColumnWidth(c, needed);
                widened = true;
            }
        }
    }
    if (widened)
        fitHeading();
    m_footer->update();
}

void Grid::setColumnDropDown(int column, DropDown* dropDown)
{
    m_dropDowns.insert(column, dropDown);
}

void Grid::onColumnsRebuilt()
{
    applyColumnGeometry();
    emit columnsRebuilt();
}

void Grid::setAllowUpdate(bool on)
{
    m_model->setAllowUpdate(on);
}

void Grid::setAllowAddNew(bool on)
{
    m_model->setAllowAddNew(on);
}

void Grid::setAllowDelete(bool on)
{
    m_model->setAllowDelete(on);
}

bool Grid::allowUpdate() const
{
    return m_model->allowUpdate();
}

bool Grid::allowAddNew() const
{
    return m_model->allowAddNew();
}

bool Grid::allowDelete() const
{
    return m_model->allowDelete();
}

void Grid::setTabAcrossCells(bool on)
{
    setTabKeyNavigation(on);
}

// Never fewer than one line; the heading is refitted at once.
void Grid::setHeadingLines(int lines)
{
    m_headingLines = qMax(1, lines);
    fitHeading();
}

// The base height is the set number of lines in the header font plus six pixels. With wrapping on,
// each shown, captioned column lays out its caption in its section width less the padding, and the
// tallest wins, so narrowing a column can raise the heading.
void Grid::fitHeading()
{
    QHeaderView* h = horizontalHeader();
    const QFontMetrics fm = h->fontMetrics();
    int height = m_headingLines * fm.height() + 6;
    const Qt::Alignment alignment = h->defaultAlignment();
    if (alignment & Qt::TextWordWrap) {
        // A caption wraps to the width of its column.
        const QSize around = headingOverhead();
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const QString caption = m_model->column(c).caption;
            if (caption.isEmpty() || h->isSectionHidden(c) || h->sectionSize(c) <= 0)
                continue;
            const QRect room(0, 0, qMax(1, h->sectionSize(c) - around.width()), 1 << 20);
            height = qMax(height, fm.boundingRect(room, int(alignment), caption).height() + around.height());
        }
    }
    // Only a minimum is set; the header may still be taller by its own size hint.
    h->setMinimumHeight(height);
}

// A bold font changes caption heights, so the heading is refitted through setHeadingLines.
void Grid::setHeadingBold(bool bold)
{
    QFont f = horizontalHeader()->font();
    f.setBold(bold);
    horizontalHeader()->setFont(f);
    setHeadingLines(m_headingLines);
}

// The twips are kept so that changeEvent can convert them again after a font change; a row is
// never under one pixel high.
void Grid::setRowHeightTwips(int twips)
{
    m_rowHeightTwips = twips;
    verticalHeader()->setDefaultSectionSize(qMax(1, rowPixels(twips)));
}

// Each data row gets the default height, or more where a shown wrap column's text needs more lines
// at its width, plus the space a one-line row leaves around its text. With a default of 22 and a
// font height of 16, around is 6, so a text laid out in three lines of 16 gives 54. Only rows
// whose height differs are set.
void Grid::fitRowHeights()
{
    const int base = verticalHeader()->defaultSectionSize();
    const QFontMetrics fm(font());
    const int around = qMax(0, base - fm.height()); // what a one-line row leaves about its text
    QList<int> wrapping;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->column(c).wrap && !isColumnHidden(c))
            wrapping << c;
    for (int r = 0; r < dataRowCount(); ++r) {
        int height = base;
        for (int c : std::as_const(wrapping)) {
            const QString text = cellText(r, c);
            if (text.isEmpty())
                continue;
            const QRect room(0, 0, qMax(1, columnWidth(c) - cellMargins()), 1 << 20);
            height = qMax(height, fm.boundingRect(room, Qt::TextWordWrap, text).height() + around);
        }
        if (rowHeight(r) != height)
            setRowHeight(r, height);
    }
}

int Grid::columnPixels(int twips) const
{
    return columnPixelsOf(*this, twips);
}

int Grid::rowPixels(int twips) const
{
    return scaledTwipsToPixels(twips, heightScale(), logicalDpiY());
}

void Grid::setRowColours(const QColor& even, const QColor& odd)
{
    m_model->setRowColours(even, odd);
}

void Grid::setAlternatingRows(bool on)
{
    m_model->setAlternatingRows(on);
}

bool Grid::alternatingRows() const
{
    return m_model->alternatingRows();
}

// Both the active and inactive groups are set, so the selected cell keeps its colours when the
// grid loses focus.
void Grid::setSelectionColours(const QColor& back, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Highlight, back);
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::Inactive, QPalette::Highlight, back);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(p);
}

// updateGeometries makes or drops room for the bar in the viewport's bottom margin; fitColumnTexts
// then widens columns for totals that are now shown.
void Grid::setFootersVisible(bool on)
{
    m_footersVisible = on;
    m_footer->setVisible(on);
    updateGeometries();
    fitColumnTexts();
}

// Bold changes the width of the totals, so columns are refitted.
void Grid::setFooterStyle(bool bold, const QColor& text, const QColor& back, Qt::Alignment alignment)
{
    m_footerBold = bold;
    m_footerText = text;
    m_footerBack = back;
    m_footerAlignment = alignment;
    fitColumnTexts();
}

// A valid colour applies a section style sheet with that colour and a grey border, and an invalid
// one clears the style sheet. Either can change the caption room, so the heading is refitted.
void Grid::setHeadingBackColour(const QColor& colour)
{
    m_headingBack = colour;
    horizontalHeader()->setStyleSheet(
        colour.isValid() ? QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid "
                                          "#a0a0a0; border-left: none; border-top: none; padding: 1px 3px; }")
                               .arg(colour.name())
                         : QString());
    setHeadingLines(m_headingLines);
}

int Grid::row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int Grid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// An out-of-range cell is ignored and the current cell stays where it is.
void Grid::setCurrentCell(int row, int col)
{
    const QModelIndex i = m_model->index(row, col);
    if (i.isValid())
        setCurrentIndex(i);
}

// Logical column indexes in on-screen order after any moves, without the hidden ones.
QList<int> Grid::shownColumns() const
{
    QList<int> cols;
    const QHeaderView* h = horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (c >= 0 && !isColumnHidden(c))
            cols.append(c);
    }
    return cols;
}

QString Grid::cellText(int row, int col) const
{
    return m_model->index(row, col).data(Qt::DisplayRole).toString();
}

// True only while a line edit is open whose text was modified or differs from the cell's edit
// text; any other editor gives false. When the current index has no index widget, the first child
// line edit is used.
bool Grid::cellDataChanged() const
{
    if (state() != EditingState)
        return false;
    const QModelIndex i = currentIndex();
    QWidget* editor = indexWidget(i);
    if (!editor)
        editor = findChild<QLineEdit*>();
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        return le->isModified() || le->text() != i.data(Qt::EditRole).toString();
    return false;
}

// A handler sets cancel to refuse editing the column.
bool Grid::fireBeforeColEdit(int col)
{
    bool cancel = false;
    emit beforeColEdit(col, cancel);
    return !cancel;
}

bool Grid::commitEditorText(int row, int col, const QString& text)
{
    // A modal dialog opened from an event of this commit takes the focus from
    // the editor, which asks to commit again: that second request is dropped.
    if (m_inCellCommit)
        return false;
    FlagGuard guard(m_inCellCommit);
    if (row < 0 || row >= m_model->rowCount() || col < 0 || col >= m_model->columnCount())
        return false;
    const db::Variant old = m_model->cell(row, col);
    const db::Variant value = m_model->valueOfText(col, text);
    // Text in a number field that did not read as a number is refused with a message, and the cell
    // keeps its value.
    if (isNumberType(m_model->fieldType(col)) && value.isText()) {
        refuseNotANumber(row, col, text);
        return false;
    }
    m_refused = Refused();
    // Nothing changes when the value equals the old one, when an empty text meets a missing value,
    // or when the text is exactly the old value's edit text, so opening and leaving an editor
    // marks nothing pending.
    if (value == old || (value.isNull() && old.isMissing()) || (!value.isNull() && editText(old) == text))
        return true; // nothing changed
    // A value for a different row first writes the row under edit; if that write fails, the new
    // value is dropped.
    if (m_model->editRow() >= 0 && m_model->editRow() != row && !commitRow())
        return false;
    // The cell's earlier pending value is kept, so a beforeColUpdate cancel restores it instead of
    // clearing it.
    const bool wasPending = m_model->cellChanged(col);
    const db::Variant pendingBefore = m_model->cell(row, col);
    m_model->setPending(row, col, value);
    bool cancel = false;
    emit beforeColUpdate(col, old, cancel);
    if (cancel) {
        if (wasPending)
            m_model->setPending(row, col, pendingBefore);
        else
            m_model->clearPending(col);
        return false;
    }
    emit afterColUpdate(col);
    return true;
}

// Writes text into a column of the current row, or of row 0 when no row is current, as typing
// would: the cell must be editable or checkable, and beforeColEdit must allow it.
bool Grid::editCell(int col, const QString& text)
{
    int r = row();
    if (r < 0)
        r = 0;
    if (col < 0 || col >= m_model->columnCount())
        return false;
    if (!(m_model->flags(m_model->index(r, col)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (!fireBeforeColEdit(col))
        return false;
    return commitEditorText(r, col, text);
}

// With nothing pending this counts as success. A nested request while a write is running returns
// false instead of writing twice. beforeUpdate can cancel, a model write error goes through
// reportError, and afterUpdate is emitted only on success.
bool Grid::commitRow()
{
    if (!m_model->rowChanged())
        return true;
    if (m_inRowCommit)
        return false;
    FlagGuard guard(m_inRowCommit);
    bool cancel = false;
    emit beforeUpdate(cancel);
    if (cancel)
        return false;
    const WriteError e = m_model->commitRow();
    if (e.isError()) {
        reportError(e);
        return false;
    }
    emit afterUpdate();
    return true;
}

void Grid::refuseNotANumber(int row, int col, const QString& text)
{
    // Said once for the text typed: its editor keeps it to be mended (or
    // taken back with Esc), and leaving the cell again with it says nothing
    // new; a write the window asks for (a button, closing it) says it again.
    // An editor whose focus went out of the grid keeps its text unsaid: the
    // control that took the focus may write nothing, and one that writes
    // asks for the write, which says it.
    QWidget* editor = indexWidget(m_model->index(row, col));
    const QWidget* focus = QApplication::focusWidget();
    // Focus counts as gone when no widget has it or the widget that has it lies outside the grid.
    const bool focusLeft = editor && (!focus || (focus != this && !isAncestorOf(focus)));
    const bool same = editor && m_refused.row == row && m_refused.col == col && m_refused.text == text;
    // said carries over only for the same editor, cell and text, so a different wrong text is
    // reported again.
    m_refused = Refused{row, col, text, same && m_refused.said};
    // m_writingRow is set by update, so a write the window asks for reports the refusal even after
    // the focus moved or after the refusal was said once.
    if (focusLeft && !m_writingRow)
        return;
    if (m_refused.said && !m_writingRow) {
        QApplication::beep();
        return;
    }
    m_refused.said = true;
    const Column& c = m_model->column(col);
    const NumberFormat shown = m_model->numberFormat(col);
    // The forms to write it in: as the column shows a number, and plain.
    const db::Variant sample((shown.valid && shown.decimals == 0) || c.keptWhole ||
                                     isWholeNumberType(m_model->fieldType(col))
                                 ? 1234567.0
                                 : 1234.5);
    // The sample is whole where the column shows no decimals, is kept whole or has a whole-number
    // type, and has a fraction otherwise; it is shown in the column's format and plain, and both
    // forms are listed when they differ.
    const QString asShown = formatValue(sample, shown, m_model->locale());
    const QString plain = editText(sample, m_model->locale());
    QString forms = asShown;
    if (plain != asShown)
        forms += QStringLiteral(" sau ") + plain;
    // The message names the caption, or the data field when there is no caption, quotes the text
    // typed and lists the forms.
    reportError({2, (c.caption.isEmpty() ? c.dataField : c.caption) + QStringLiteral(" : \"") + text +
                        QStringLiteral("\" - scrieti numarul ca ") + forms});
}

// True only when editor is the open editor of the refused cell; with no refusal or a null editor
// it is false.
bool Grid::refusedIn(const QWidget* editor) const
{
    return editor && m_refused.row >= 0 && indexWidget(m_model->index(m_refused.row, m_refused.col)) == editor;
}

// A dataError handler can set suppress to handle the error itself; otherwise a critical message
// box shows the error text.
void Grid::reportError(const WriteError& e)
{
    bool suppress = false;
    emit dataError(e.number, e.text, suppress);
    if (!suppress)
        ui::msgBox(e.text, ui::Icon::Critical);
}

// An open editor's text is pushed through the delegate first, with m_writingRow set so a refused
// number is reported again, and a refusal stops the write. The focused widget stands in when the
// current index has no index widget. The row is written after that.
bool Grid::update()
{
    if (state() == EditingState) {
        QWidget* editor = indexWidget(currentIndex());
        if (!editor)
            editor = focusWidget();
        if (editor && editor != this) {
            FlagGuard guard(m_writingRow);
            commitData(editor);
            if (refusedIn(editor))
                return false;
        }
    }
    return commitRow();
}

// Drops the pending changes of the row under edit through the model; the grid emits no event here.
void Grid::cancelUpdate()
{
    m_model->discardRow();
}

// Only rows below dataRowCount can be deleted, and only while deletion is allowed. beforeDelete
// can cancel, a model error is reported, and afterDelete is emitted only on success.
bool Grid::deleteCurrentRow()
{
    const int r = row();
    if (!m_model->allowDelete() || r < 0 || r >= m_model->dataRowCount())
        return false;
    bool cancel = false;
    emit beforeDelete(cancel);
    if (cancel)
        return false;
    const WriteError e = m_model->deleteRow(r);
    if (e.isError()) {
        reportError(e);
        return false;
    }
    emit afterDelete();
    return true;
}

// Records each column's field, its on-screen position and its visibility. A hidden column keeps
// its stored twips, as does one still at its made width.
Layout Grid::layout() const
{
    Layout l;
    const QHeaderView* h = horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const Column& col = m_model->columns()[c];
        ColumnLayout cl;
        cl.field = col.dataField;
        cl.order = h->visualIndex(c);
        cl.visible = !isColumnHidden(c);
        // A width nobody changed keeps its twips exactly.
        const bool asMade = columnWidth(c) == madeWidth(c);
        cl.widthTwips = cl.visible && !asMade
                            ? scaledPixelsToTwips(columnWidth(c), widthScale(), logicalDpiX(), cellMargins())
                            : col.widthTwips;
        l.columns.append(cl);
    }
    return l;
}

// Entries are taken in order of their saved position and moved to consecutive visual positions
// from 0, and fields the model no longer has are skipped, so unnamed columns end up after the
// named ones. A zero or negative width keeps the column's own twips, and geometry is applied once
// at the end.
void Grid::applyLayout(const Layout& layout)
{
    QHeaderView* h = horizontalHeader();
    QList<ColumnLayout> sorted = layout.columns;
    std::sort(sorted.begin(), sorted.end(),
              [](const ColumnLayout& a, const ColumnLayout& b) { return a.order < b.order; });
    int target = 0;
    for (const ColumnLayout& cl : std::as_const(sorted)) {
        const int c = m_model->columnForField(cl.field);
        if (c < 0)
            continue;
        Column& col = m_model->column(c);
        col.visible = cl.visible;
        if (cl.widthTwips > 0)
            col.widthTwips = cl.widthTwips;
        const int from = h->visualIndex(c);
        if (from != target)
            h->moveSection(from, target);
        ++target;
    }
    applyColumnGeometry();
}

bool Grid::saveLayout(const QString& path, const QString& name, QString* error) const
{
    return grid::saveLayout(path, name, layout(), error);
}

// When nothing is read, this returns false with the error from grid::loadLayout and leaves the
// grid as it is.
bool Grid::loadLayout(const QString& path, const QString& name, QString* error)
{
    const std::optional<Layout> l = grid::loadLayout(path, name, error);
    if (!l)
        return false;
    applyLayout(*l);
    return true;
}

int Grid::callingRow() const
{
    // The row under edit is the one its events work on, even when the view
    // has already moved to the row the user clicked.
    if (m_model->editRow() >= 0)
        return m_model->editRow();
    return row() < 0 ? 0 : row();
}

db::Variant Grid::cell(int column) const
{
    return m_model->cell(callingRow(), column);
}

// Sets a pending value without beforeColUpdate or afterColUpdate, unlike a typed change.
void Grid::setCell(int column, const db::Variant& value)
{
    m_model->setPending(callingRow(), column, value);
}

// Columns are refitted to the current totals before footersChanged is called.
void Grid::refreshFooters()
{
    fitColumnTexts();
    footersChanged(this);
}

void Grid::takeFocus()
{
    setFocus(Qt::OtherFocusReason);
}

// The kButtonWidth pixels at the cell's right edge, over the cell's full height.
QRect Grid::buttonRect(const QRect& cellRect) const
{
    return QRect(cellRect.right() - kButtonWidth + 1, cellRect.top(), kButtonWidth, cellRect.height());
}

// A keyDown handler may consume any key. A keyPress handler may change the character: a null
// character swallows the key, and a printable replacement for a printable key is passed on in its
// place. Outside an editor, Enter moves by the Enter action and Delete deletes the row when
// allowed; every other key goes to the view.
void Grid::keyPressEvent(QKeyEvent* event)
{
    bool consume = false;
    emit keyDown(event->key(), event->modifiers(), consume);
    if (consume) {
        event->accept();
        return;
    }
    // Every character typed, control characters (Enter, Backspace, Esc)
    // included; only a printable one can be changed.
    const QString text = event->text();
    if (text.size() == 1) {
        QChar ch = text.at(0);
        emit keyPress(ch);
        if (ch.isNull()) {
            event->accept();
            return;
        }
        if (ch != text.at(0) && ch.isPrint() && text.at(0).isPrint()) {
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(ch));
            QTableView::keyPressEvent(&changed);
            return;
        }
    }
    if (state() != EditingState) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            moveByEnter();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && m_model->allowDelete()) {
            deleteCurrentRow();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void Grid::keyboardSearch(const QString&)
{
    // Rows move by the program's own type-ahead search only.
}

// Right and Left go through moveCursor, so they pass to another row only when m_wrap is set; Down
// and Up stay in the column. Where no other cell is found, the row under edit is written in place.
void Grid::moveByEnter()
{
    QModelIndex i = currentIndex();
    if (!i.isValid())
        return;
    QModelIndex next;
    switch (m_enterAction) {
    case EnterAction::None:
        return;
    case EnterAction::Right:
        next = moveCursor(MoveNext, Qt::NoModifier);
        break;
    case EnterAction::Left:
        next = moveCursor(MovePrevious, Qt::NoModifier);
        break;
    case EnterAction::Down:
        next = m_model->index(i.row() + 1, i.column());
        break;
    case EnterAction::Up:
        next = m_model->index(i.row() - 1, i.column());
        break;
    }
    if (next.isValid() && next != i)
        setCurrentIndex(next);
    else if (m_model->editRow() == i.row())
        commitRow(); // with nowhere to go, Enter writes the row as leaving it would
}

// A press on a "..." button, or anywhere in a text-button cell, makes that cell current and emits
// buttonClick and lookupClosed only if the move held; a row that could not be written stops them.
// The press is consumed, so no edit or selection starts.
void Grid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    const bool onButton = i.isValid() && ((m_model->column(i.column()).button &&
                                           buttonRect(visualRect(i)).contains(event->position().toPoint())) ||
                                          m_model->column(i.column()).textButton);
    if (onButton) {
        setCurrentIndex(i);
        if (currentIndex() == i) {
            emit buttonClick(i.column());
            emit lookupClosed();
        }
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit dblClick();
    QTableView::mouseDoubleClickEvent(event);
}

// No editor opens while a cell or row write is running, so a dialog opened from those events
// cannot start a nested edit.
bool Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_inCellCommit || m_inRowCommit)
        return false;
    return QTableView::edit(index, trigger, event);
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The move back to a kept cell goes to the base class with none of the checks below.
    if (m_restoringRow) {
        QAbstractItemView::currentChanged(current, previous);
        return;
    }
    // Cleared on each move and set again where the cell being left stays current; setSelection
    // reads it.
    m_keptCurrent = false;
    // A number its cell refused stays in its editor, and its cell current.
    const auto keepsRefused = [&] {
        QWidget* editor = previous.isValid() ? indexWidget(previous) : nullptr;
        if (!refusedIn(editor))
            return false;
        FlagGuard guard(m_restoringRow);
        m_keptCurrent = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        editor->setFocus();
        return true;
    };
    if (previous.isValid() && current.row() != previous.row() && state() == EditingState) {
        // The value still in the editor belongs to the row being left: it is
        // taken (with its events) and the editor closed before the row is
        // written, so that nothing typed stays behind unsaved.
        if (QWidget* editor = indexWidget(previous)) {
            commitData(editor);
            if (keepsRefused())
                return;
            if (indexWidget(previous) == editor)
                QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    // Leaving the row under edit writes it first.
    if (previous.isValid() && current.row() != previous.row() && m_model->editRow() == previous.row()) {
        if (!commitRow()) {
            // The row stays current until it is written or its changes dropped.
            FlagGuard guard(m_restoringRow);
            m_keptCurrent = true;
            selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
    {
        // An editor the view closes because the cell changed is no Enter.
        FlagGuard guard(m_changingCell);
        // The view's own announcement counts cells of every row; the grid's
        // accessible table shows only the rows in view (accessible.h).
        QAbstractItemView::currentChanged(current, previous);
        // Within the row, the view itself has taken what the editor held.
        if (keepsRefused())
            return;
        if (hasFocus())
            announceCurrentCell();
    }
    // The source moves to the new data row under m_followingSource, so its position signal does
    // not move the grid back; rows at or beyond dataRowCount do not move it.
    if (current.isValid() && current.row() != previous.row() && !m_followingSource) {
        if (RowSource* s = m_model->source(); s && current.row() < m_model->dataRowCount()) {
            FlagGuard guard(m_followingSource);
            s->setPosition(current.row());
        }
    }
    // Carries the cell left, which is (-1, -1) when there was none.
    emit rowColChange(previous.row(), previous.column());
}

void Grid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // A key or a click that moves the current cell selects the cell it went
    // to after the move. Where the cell being left stayed current (a number
    // it refused, a row not written), the selection stays with it: the
    // highlighted cell is the one that takes what is typed.
    const QModelIndex current = currentIndex();
    if (m_keptCurrent && current.isValid()) {
        // With whole-row selection, the kept cell's row is selected.
        if (selectionBehavior() == SelectRows)
            command |= QItemSelectionModel::Rows;
        selectionModel()->select(current, command);
        return;
    }
    QTableView::setSelection(rect, command);
}

// Only while an accessibility client is active, and only for a cell that accessibleChildIndex
// gives an index for.
void Grid::announceCurrentCell()
{
    if (!QAccessible::isActive())
        return;
    if (const int child = accessibleChildIndex(this, currentIndex()); child >= 0) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(child);
        QAccessible::updateAccessibility(&event);
    }
}

// A cell with its own ToolTipRole, or with empty text, gets the default handling. Otherwise the
// tooltip shows only when the text in the cell's font is wider than the cell less its margins and
// any button, and the event is consumed either way.
bool Grid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // A value cut by a narrow column shows whole in its tooltip.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex i = indexAt(help->pos());
        const QString text = i.isValid() ? i.data(Qt::DisplayRole).toString() : QString();
        if (!text.isEmpty() && !i.data(Qt::ToolTipRole).isValid()) {
            const QRect r = visualRect(i);
            QFont f = font();
            if (const QVariant v = i.data(Qt::FontRole); v.isValid())
                f = v.value<QFont>();
            const int room =
                r.width() - cellMargins() - (m_model->column(i.column()).button ? kButtonWidth : 0);
            if (QFontMetricsF(f).horizontalAdvance(text) > room) {
                QToolTip::showText(help->globalPos(), text, viewport(), r);
                return true;
            }
            QToolTip::hideText();
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Coming into the grid is coming to its current cell.
    announceCurrentCell();
}

// Only the first index of each of the selected and deselected sets is announced, and an invalid
// index announces nothing.
void Grid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    const QList<QPair<QModelIndex, QAccessible::Event>> changes{
        {selected.indexes().value(0), QAccessible::SelectionAdd},
        {deselected.indexes().value(0), QAccessible::SelectionRemove}};
    for (const auto& [index, kind] : changes) {
        if (const int child = accessibleChildIndex(this, index); child >= 0) {
            QAccessibleEvent event(this, kind);
            event.setChild(child);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// Any open editor is closed as with Esc and the refusal forgotten, then the cell is made current.
// If the move does not hold, as when a row cannot be written, nothing is typed; otherwise the text
// goes through editCell with its checks and events.
bool Grid::typeIntoCell(int row, int col, const QString& text)
{
    const QModelIndex target = m_model->index(row, col);
    if (!target.isValid())
        return false;
    // What an open editor holds gives way to the text given now.
    m_refused = Refused();
    if (state() == EditingState) {
        if (QWidget* editor = indexWidget(currentIndex()))
            QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    setCurrentIndex(target);
    if (currentIndex() != target)
        return false;
    return editCell(col, text);
}

// Acts as a click on the button of a "..." or text-button column, and does nothing in other
// columns.
void Grid::pressCellButton(int row, int col)
{
    const QModelIndex target = m_model->index(row, col);
    if (!target.isValid() || !(m_model->column(col).button || m_model->column(col).textButton))
        return;
    setCurrentIndex(target);
    if (currentIndex() == target) {
        emit buttonClick(col);
        emit lookupClosed();
    }
}

void Grid::toggleCheckCell(int row, int col)
{
    const QModelIndex i = m_model->index(row, col);
    // As a click on the box does.
    if (!(m_model->flags(i) & Qt::ItemIsUserCheckable) || currentIndex() != i)
        return;
    // Commits "0" or "-1" as editorEvent does, only for the current checkable cell.
    const bool checked = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    commitEditorText(row, col, checked ? QStringLiteral("0") : QStringLiteral("-1"));
}

void Grid::pressHeader(int col)
{
    if (col >= 0 && col < m_model->columnCount())
        emit headClick(col);
}

// Follows a move of the source in the current column, or in column 0. It is ignored while the grid
// itself moves the source, so the two do not chase each other, and for rows outside the data rows.
void Grid::onSourcePosition(int row)
{
    if (m_followingSource || row < 0 || row >= m_model->dataRowCount())
        return;
    FlagGuard guard(m_followingSource);
    const int c = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(row, c));
}

// Tab and Shift+Tab step through visual columns and skip hidden ones. Past the last or first
// column they go to the next or previous row only when m_wrap is set, and otherwise stay. With
// columns A, B, C and B hidden, Tab from A goes to C, and from C to A of the next row. The tries
// bound ends the loop when every column is hidden.
QModelIndex Grid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction != MoveNext && cursorAction != MovePrevious)
        return QTableView::moveCursor(cursorAction, modifiers);
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return QTableView::moveCursor(cursorAction, modifiers);
    const QHeaderView* h = horizontalHeader();
    const int step = cursorAction == MoveNext ? 1 : -1;
    int r = i.row();
    int v = h->visualIndex(i.column());
    for (int tries = 0; tries < m_model->columnCount() * 2 + 2; ++tries) {
        v += step;
        if (v >= m_model->columnCount() || v < 0) {
            if (!m_wrap)
                return i;
            r += step;
            if (r < 0 || r >= m_model->rowCount())
                return i;
            v = step > 0 ? 0 : m_model->columnCount() - 1;
        }
        const int logical = h->logicalIndex(v);
        if (!isColumnHidden(logical))
            return m_model->index(r, logical);
    }
    return i;
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor stays until the commit that is running ends: the request that
    // started it closes the editor afterwards.
    if (m_inCellCommit)
        return;
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        m_refused = Refused(); // Esc takes back what was typed
    } else if (refusedIn(editor)) {
        // A number the cell refused stays in its editor to be mended; the
        // focus it lost to another control stays there.
        if (hint != QAbstractItemDelegate::NoHint) {
            // A lost focus closes with NoHint; only the other hints give the editor its focus back
            // with its text selected.
            editor->setFocus();
            if (auto* le = qobject_cast<QLineEdit*>(editor))
                le->selectAll();
        }
        return;
    }
    // Enter closes the editor without the view's own move, and the grid moves by its Enter action
    // instead; a close caused by the current cell changing is left to the view.
    if (hint == QAbstractItemDelegate::SubmitModelCache && m_enterAction != EnterAction::None &&
        !m_changingCell) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveByEnter();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

// Reserves a bottom viewport margin of one font line plus six pixels for the footer, or none when
// it is hidden, and places the bar just under the viewport at the viewport's width. The guard
// stops a nested call from redoing this.
void Grid::updateGeometries()
{
    QTableView::updateGeometries();
    if (m_inGeometry)
        return;
    FlagGuard guard(m_inGeometry);
    const int fh = m_footersVisible ? fontMetrics().height() + 6 : 0;
    const QMargins m = viewportMargins();
    if (m.bottom() != fh)
        setViewportMargins(m.left(), m.top(), m.right(), fh);
    if (m_footersVisible) {
        const QRect vg = viewport()->geometry();
        m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), fh);
        m_footer->update();
    }
}

// A font change rescales the twips widths and the heading, and converts a twips row height again
// if one was set.
void Grid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyColumnGeometry();
        if (m_rowHeightTwips > 0)
            setRowHeightTwips(m_rowHeightTwips);
    }
}

void Grid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only horizontal scrolling moves the footer cells, which follow the section positions.
    if (dx != 0)
        m_footer->update();
}

// ---------------------------------------------------------------- list grid

ListGrid::ListGrid(QWidget* parent) : Grid(parent)
{
    // A read-only list: no update, add or delete, no editor triggers, and whole rows selected.
    setAllowUpdate(false);
    setAllowAddNew(false);
    setAllowDelete(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace grid
