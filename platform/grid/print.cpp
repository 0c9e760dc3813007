/*
 * Prints a grid's shown columns and data rows onto pages, and offers a preview dialog that
 * repaints through the same routine. printGrid measures every row with a TablePainter, splits the
 * rows into pages by height, then on each page draws the header and footer lines and, below them,
 * the table scaled down to fit the page width. PrintPreview sets up a high-resolution printer from
 * PrintSettings and re-runs printGrid whenever its preview widget asks for pages.
 */
#include "print.h"

#include "platform/grid/grid.h"
#include "platform/grid/units.h"
#include "platform/ui/ecran.h"
#include "platform/ui/imprimanta.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QVBoxLayout>

namespace grid {

namespace {

constexpr int kTextFlags = Qt::TextSingleLine;

struct PrintColumn
{
    int index = 0;
    double width = 0; // device pixels
    bool wrap = false;
};

QString footerText(QString text, int page, int pages)
{
    // "\P" becomes the page total and "\p" the page number, so "Page \p of \P" on page 2 of 5
    // reads "Page 2 of 5". Only the footer text goes through this.
    text.replace(QStringLiteral("\\P"), QString::number(pages));
    text.replace(QStringLiteral("\\p"), QString::number(page));
    return text;
}

// A header or footer line: tabs divide it into a left, a centred and a
// right-aligned part (tabs after the second one only separate).
void drawSections(QPainter& p, const QRectF& r, const QString& text, Qt::Alignment vertical)
{
    // "A\tB\tC\tD" puts A left, B centred and "CD" on the right. Each part is drawn across the
    // whole rect.
    const QStringList parts = text.split(u'\t');
    const QString right = parts.mid(2).join(QString());
    const int flags = int(vertical) | Qt::TextSingleLine;
    p.drawText(r, int(Qt::AlignLeft) | flags, parts.value(0));
    p.drawText(r, int(Qt::AlignHCenter) | flags, parts.value(1));
    p.drawText(r, int(Qt::AlignRight) | flags, right);
}

Qt::Alignment alignmentOf(const QVariant& v)
{
    // Alignment from the model arrives as a Qt::Alignment value; any other variant is read as an
    // int.
    if (v.metaType() == QMetaType::fromType<Qt::Alignment>())
        return v.value<Qt::Alignment>();
    return Qt::Alignment(v.toInt());
}

// Lays out and paints the table part of the pages: the heading row, then rows.
class TablePainter
{
public:
    TablePainter(Grid& grid, QPainter& painter, double dpi) : m_grid(grid), m_p(painter)
    {
        // The cell padding is 1.5 points, converted to device pixels at 72 points per inch.
        m_pad = dpi / 72.0 * 1.5;
        const QHeaderView* h = grid.horizontalHeader();
        for (const int c : grid.shownColumns()) {
            // Screen widths go through twips (1440 per inch) to printer pixels. A column 1500
            // twips wide prints 625 pixels wide at 600 dpi.
            const double twips = pixelsToTwips(grid.columnWidth(c), grid.logicalDpiX());
            m_columns.append({c, twips * dpi / 1440.0, grid.column(c).wrap});
            m_width += m_columns.last().width;
        }
        m_cellFont = grid.font();
        m_headingFont = h->font();
        m_headingFont.setBold(true);
        m_p.setFont(m_cellFont);
        // The fixed row height is used whenever no column wraps.
        m_lineHeight = m_p.fontMetrics().height() + 2 * m_pad;
        // Captions wrap in every column, so the heading grows to its tallest caption.
        m_headingHeight = heightOf(
            m_headingFont, [&](int c) { return grid.column(c).caption; }, true);
    }

    double width() const { return m_width; }
    double headingHeight() const { return m_headingHeight; }

    double rowHeight(int row)
    {
        // Wrapping rows are measured from each wrapping column's display text; every other row has
        // the same height.
        if (std::none_of(m_columns.cbegin(), m_columns.cend(), [](const PrintColumn& c) { return c.wrap; }))
            return m_lineHeight;
        return heightOf(
            m_cellFont, [&](int c) { return text(row, c); }, false);
    }

    void paintHeading()
    {
        m_p.setFont(m_headingFont);
        double x = 0;
        for (const PrintColumn& c : std::as_const(m_columns)) {
            const QRectF r(x, 0, c.width, m_headingHeight);
            m_p.fillRect(r, QColor(230, 230, 230));
            m_p.setPen(Qt::gray);
            m_p.drawRect(r);
            m_p.setPen(Qt::black);
            m_p.drawText(inner(r), int(Qt::AlignCenter) | Qt::TextWordWrap, m_grid.column(c.index).caption);
            x += c.width;
        }
    }

    void paintRow(int row, double y, double height)
    {
        m_p.setFont(m_cellFont);
        const QAbstractItemModel* m = m_grid.model();
        double x = 0;
        for (const PrintColumn& c : std::as_const(m_columns)) {
            const QRectF r(x, y, c.width, height);
            const QModelIndex i = m->index(row, c.index);
            const QColor back = i.data(Qt::BackgroundRole).value<QColor>();
            if (back.isValid())
                m_p.fillRect(r, back);
            m_p.setPen(Qt::gray);
            m_p.drawRect(r);
            const QColor fore = i.data(Qt::ForegroundRole).value<QColor>();
            m_p.setPen(fore.isValid() ? fore : QColor(Qt::black));
            const Qt::Alignment a = alignmentOf(i.data(Qt::TextAlignmentRole));
            const QString t = i.data(Qt::DisplayRole).toString();
            // Wrapping columns wrap within the cell height chosen earlier; other text is cut off
            // with an ellipsis at the padded width.
            if (c.wrap)
                m_p.drawText(inner(r), int(a) | Qt::TextWordWrap, t);
            else
                m_p.drawText(inner(r), int(a) | kTextFlags,
                             m_p.fontMetrics().elidedText(t, Qt::ElideRight, int(inner(r).width())));
            x += c.width;
        }
    }

private:
    QString text(int row, int col) const
    {
        return m_grid.model()->index(row, col).data(Qt::DisplayRole).toString();
    }

    // Padding is full width on the left and right, and half of it at the top and bottom.
    QRectF inner(const QRectF& r) const { return r.adjusted(m_pad, m_pad / 2, -m_pad, -m_pad / 2); }

    // The height of the tallest cell when the wrapping columns wrap.
    template <class TextOf> double heightOf(const QFont& font, TextOf textOf, bool wrapAll)
    {
        m_p.setFont(font);
        const QFontMetricsF fm(m_p.fontMetrics());
        double h = fm.height();
        for (const PrintColumn& c : std::as_const(m_columns)) {
            if (!c.wrap && !wrapAll)
                continue;
            // The width is kept at least 1 so a column narrower than its padding can still be
            // measured. The huge height leaves the wrapped text unlimited.
            const QRectF box(0, 0, qMax(1.0, c.width - 2 * m_pad), 1e9);
            h = qMax(h, fm.boundingRect(box, Qt::TextWordWrap, textOf(c.index)).height());
        }
        return h + 2 * m_pad;
    }

    Grid& m_grid;
    QPainter& m_p;
    QList<PrintColumn> m_columns;
    QFont m_cellFont;
    QFont m_headingFont;
    double m_pad = 0;
    double m_width = 0;
    double m_lineHeight = 0;
    double m_headingHeight = 0;
};

} // namespace

QPageLayout pageLayout(const PrintSettings& s)
{
    // Margins in twips become points at 20 twips per point, so 1440 twips gives a 72 point (one
    // inch) margin.
    const QMarginsF margins(s.marginLeft / 20.0, s.marginTop / 20.0, s.marginRight / 20.0,
                            s.marginBottom / 20.0);
    return QPageLayout(QPageSize(s.paper), s.orientation, margins, QPageLayout::Point);
}

int printGrid(Grid& grid, const PrintSettings& settings, QPrinter& printer)
{
    QPainter p;
    // A printer that cannot be painted on prints no pages and returns 0.
    if (!p.begin(&printer))
        return 0;
    const double dpi = printer.resolution();
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();

    p.setFont(settings.pageHeaderFont);
    // The header and footer bands are each two lines of their own font.
    const double headerHeight = p.fontMetrics().height() * 2.0;
    p.setFont(settings.pageFooterFont);
    const double footerHeight = p.fontMetrics().height() * 2.0;

    TablePainter table(grid, p, dpi);
    // The table only shrinks to fit the page width; it is never enlarged.
    const double scale = table.width() > page.width() ? page.width() / table.width() : 1.0;
    // Row space is measured in unscaled table units. With a 6000 pixel page, 100 pixel bands and
    // scale 0.5, 11600 units remain before the heading is taken off.
    const double body = (page.height() - headerHeight - footerHeight) / scale - table.headingHeight();

    // Page breaks: the first row of each page and the row heights.
    const int rows = grid.dataRowCount();
    // Only data rows are printed: the new-row line is not counted.
    QList<double> heights(rows);
    QList<int> starts{0};
    double y = 0;
    for (int r = 0; r < rows; ++r) {
        heights[r] = table.rowHeight(r);
        // A row opens a new page when it would overflow the current one. A row taller than the
        // whole body stays on a page of its own, and no page is left empty. With no rows there is
        // still one page, with the heading only.
        if (y > 0 && y + heights[r] > body) {
            starts.append(r);
            y = 0;
        }
        y += heights[r];
    }
    const int pages = int(starts.size());

    for (int pg = 0; pg < pages; ++pg) {
        if (pg > 0)
            printer.newPage();
        p.setPen(Qt::black);
        p.setFont(settings.pageHeaderFont);
        // The header and footer are drawn in unscaled page coordinates, and only the footer has
        // its page numbers filled in.
        drawSections(p, QRectF(0, 0, page.width(), headerHeight), settings.pageHeader, Qt::AlignTop);
        p.setFont(settings.pageFooterFont);
        drawSections(p, QRectF(0, page.height() - footerHeight, page.width(), footerHeight),
                     footerText(settings.pageFooter, pg + 1, pages), Qt::AlignBottom);

        // The scaling is undone after each page so the next page's header and footer are drawn at
        // full size.
        p.save();
        p.translate(0, headerHeight);
        p.scale(scale, scale);
        table.paintHeading();
        double top = table.headingHeight();
        const int end = pg + 1 < pages ? starts[pg + 1] : rows;
        for (int r = starts[pg]; r < end; ++r) {
            table.paintRow(r, top, heights[r]);
            top += heights[r];
        }
        p.restore();
    }
    p.end();
    return pages;
}

// ---------------------------------------------------------------- preview

PrintPreview::PrintPreview(Grid& grid, const PrintSettings& settings, QWidget* parent)
    : QDialog(parent), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(settings.previewCaption);
    m_printer.setPageLayout(pageLayout(settings));
    m_printer.setDocName(settings.previewCaption);

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [&grid, settings](QPrinter* printer) { printGrid(grid, settings, *printer); });
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(settings.zoomPercent / 100.0);

    // Each caption comes from the settings' captions and falls back to the English text given
    // here.
    const auto action = [&settings](QWidget* owner, PreviewItem item, const char* name,
                                    const char* fallback) {
        auto* a = new QAction(settings.captions.value(item, QString::fromLatin1(fallback)), owner);
        a->setObjectName(QString::fromLatin1(name));
        owner->addAction(a);
        return a;
    };
    auto* bar = new QMenuBar(this);
    QAction* setup = action(bar, PreviewItem::PageSetup, "PageSetup", "Page setup");
    // Page setup is offered only for a valid printer.
    setup->setEnabled(m_printer.isValid());
    QAction* print = action(bar, PreviewItem::Print, "Print", "Print");
    auto* view = new QMenu(settings.captions.value(PreviewItem::View, QStringLiteral("View")), bar);
    view->setObjectName(QStringLiteral("View"));
    bar->addMenu(view);
    QAction* zoomIn = action(view, PreviewItem::ZoomIn, "ZoomIn", "Zoom in");
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = action(view, PreviewItem::ZoomOut, "ZoomOut", "Zoom out");
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction* exit = action(bar, PreviewItem::Exit, "Exit", "Exit");

    connect(setup, &QAction::triggered, this, &PrintPreview::pageSetup);
    connect(print, &QAction::triggered, this, &PrintPreview::print);
    connect(zoomIn, &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(m_preview);
    resize(900, 760);
    ui::fitToScreen(this); // a screen of 768 lines, less its panels, is lower
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::fitToScreen(this); // placed over its parent: its own frame may be known now
}

void PrintPreview::print()
{
    // Printing goes ahead only after a printer has been chosen into m_printer.
    if (ui::choosePrinter(m_printer, this))
        m_preview->print();
}

void PrintPreview::pageSetup()
{
    QPageSetupDialog dialog(&m_printer, this);
    // An accepted setup lays the pages out again for the new paper and margins.
    if (dialog.exec() == QDialog::Accepted)
        m_preview->updatePreview();
}

void printPreview(Grid& grid, const PrintSettings& settings)
{
    // The dialog is modal and placed over the grid's window, and lasts only while it is shown.
    PrintPreview preview(grid, settings, grid.window());
    preview.exec();
}

} // namespace grid
