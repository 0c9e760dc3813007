/*
 * Builds a print-preview window: a menu bar of print, export and view commands above a
 * report::Preview that fills the rest of the window. The constructor wires each menu action either
 * to a slot or to a lambda that sets a zoom mode or a zoom percentage on the preview. Form_Load
 * loads and generates the report into the shared Raport object, but only when Mod_Raport is "0".
 * It then hands Raport's SursaReport to the preview and shows the generation time in the
 * navigation bar. The export, Excel and unload handlers all work on that same Raport.
 */
#include "reports/Frm_Report.h"

#include "common/Globale.h"
#include "common/Meniu_Culori.h"
#include "common/Transfera_Excel.h"
#include "common/Tratare_Erori.h"
#include "platform/report/preview.h"
#include "platform/ui/mesaj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The fixed colour of the window's menus.
constexpr std::uint32_t kCuloareMeniu = 0xC6FFFF;

// Adds an action to the menu and gives it an object name; the caller keeps the returned pointer as
// a member.
QAction* Comanda(QMenu* meniu, const QString& nume, const QString& text)
{
    QAction* a = meniu->addAction(text);
    a->setObjectName(nume);
    return a;
}

// Creates a named menu owned by the parent but not yet shown anywhere, so the caller must still
// add it to the bar or to a parent menu.
QMenu* Meniu_Nou(QWidget* parinte, const QString& nume, const QString& text)
{
    auto* m = new QMenu(text, parinte);
    m->setObjectName(nume);
    return m;
}

} // namespace

Frm_Report::Frm_Report(QWidget* parent) : ui::Fereastra(u"Frm_Report"_s, u"Tipariri"_s, parent)
{
    Meniu = new QMenuBar(this);
    Meniu->setObjectName(u"Meniu"_s);
    Tiparire = Meniu_Nou(Meniu, u"Tiparire"_s, u"Tiparire"_s);
    Print = Comanda(Tiparire, u"Print"_s, u"Tipareste"_s);
    Exporta = Meniu_Nou(Meniu, u"Exporta"_s, u"Exporta"_s);
    ExportaHTML = Comanda(Exporta, u"ExportaHTML"_s, u"Exporta HTML"_s);
    ExportaPDF = Comanda(Exporta, u"ExportaPDF"_s, u"Exporta PDF"_s);
    Excel = Comanda(Exporta, u"Excel"_s, u"Exporta Excel"_s);
    Vizualizare = Meniu_Nou(Meniu, u"Vizualizare"_s, u"Vizualizare"_s);
    WholePage = Comanda(Vizualizare, u"WholePage"_s, u"Toata Pagina"_s);
    PageWith = Comanda(Vizualizare, u"PageWith"_s, u"Latime Pagina"_s);
    TwoPage = Comanda(Vizualizare, u"TwoPage"_s, u"Doua Pagini"_s);
    ThumbnailPage = Comanda(Vizualizare, u"ThumbnailPage"_s, u"Toate Paginile"_s);
    Vizualizare->addSeparator();
    // Zoom is owned by Vizualizare and then added to it as a submenu, after the separator.
    Zoom = Meniu_Nou(Vizualizare, u"Zoom"_s, u"Marire-Micsorare"_s);
    Vizualizare->addMenu(Zoom);
    Zoom_150 = Comanda(Zoom, u"Zoom_150"_s, u"150 %"_s);
    Zoom_100 = Comanda(Zoom, u"Zoom_100"_s, u"100 %"_s);
    Zoom_75 = Comanda(Zoom, u"Zoom_75"_s, u"75 %"_s);
    Zoom_50 = Comanda(Zoom, u"Zoom_50"_s, u"50 %"_s);
    Zoom_25 = Comanda(Zoom, u"Zoom_25"_s, u"25 %"_s);
    // The three top menus join the bar only here, in this order, after all their actions exist.
    for (QMenu* m : {Tiparire, Exporta, Vizualizare})
        Meniu->addMenu(m);

    Report = new report::Preview(this);
    Report->setObjectName(u"Report"_s);
    // The '|'-separated labels are listed in the same order as the four view actions above.
    Report->setZoomList(u"Toata &Pagina|Latime &Pagina|&Doua Pagini|Toate Paginile"_s);
    Report->setPrintTexts(u"Tiparesc..."_s, u"Renunta"_s, u"Tiparesc pagina %d din"_s);
    QFont litere(u"Arial"_s);
    Report->setFont(litere);

    // The layout's menu-bar slot puts Meniu above the preview, and stretch 1 lets the preview take
    // all the remaining space.
    auto* asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    asezare->setMenuBar(Meniu);
    asezare->addWidget(Report, 1);

    connect(Print, &QAction::triggered, this, &Frm_Report::Print_Click);
    connect(ExportaHTML, &QAction::triggered, this, [this] { Exporta_Click(Format_Export::HTML); });
    connect(ExportaPDF, &QAction::triggered, this, [this] { Exporta_Click(Format_Export::PDF); });
    connect(Excel, &QAction::triggered, this, &Frm_Report::Excel_Click);
    // Each connection captures its own mode number by value, so every action keeps the mode it was
    // given.
    const auto mod = [this](QAction* a, int m) {
        connect(a, &QAction::triggered, this, [this, m] { Report->setZoomMode(m); });
    };
    mod(WholePage, report::Preview::WholePage);
    mod(PageWith, report::Preview::PageWidth);
    mod(TwoPage, report::Preview::TwoPages);
    mod(ThumbnailPage, report::Preview::AllPages);
    // As with the modes, each percentage is captured by value per action.
    const auto procent = [this](QAction* a, double p) {
        connect(a, &QAction::triggered, this, [this, p] { Report->setZoom(p); });
    };
    procent(Zoom_150, 150.0);
    procent(Zoom_100, 100.0);
    procent(Zoom_75, 75.0);
    procent(Zoom_50, 50.0);
    procent(Zoom_25, 25.0);
    resize(1000, 700);
    seteazaInchidereLaEsc();
    seteazaNumeAccesibile();
}

Frm_Report::~Frm_Report()
{
    // The preview draws the engines: it lets go of them first.
    Report->clear();
}

void Frm_Report::Form_Load()
{
    Report->setNavBar(3);
    setWindowState(windowState() | Qt::WindowMaximized);
    Coloreaza_Meniu(this, kCuloareMeniu, true);
    Coloreaza_Meniu_Sistem(this, kCuloareMeniu);
    // Any mode other than "0" stops here, after the window is styled, so the preview stays empty.
    if (Mod_Raport != u"0"_s)
        return;

    // The declaration window hands over the declaration's key: the report
    // prints that declaration's lines and no other.
    const QString conditie = Conditie_Raport_Declaratie(Parametri_Raport);
    // An Oprit state ends loading here without a message.
    const Stare_Incarcare stare = Incarca_Raport(Raport, Numar_Raport, conditie, conditie);
    if (stare == Stare_Incarcare::Oprit)
        return;
    if (stare == Stare_Incarcare::Incarcat)
        setWindowTitle(Raport.Titlu);

    // The timer starts after loading, so the time shown covers generation only.
    QElapsedTimer ceas;
    ceas.start();
    // While the source is still busy this returns early, leaving the navigation text and the zoom
    // unchanged.
    if (Raport.SursaReport.busy())
        return;
    // A state other than Incarcat, or a failed generation, still reaches the timing line, but the
    // preview then gets no report.
    if (stare == Stare_Incarcare::Incarcat && Genereaza_Raport(Raport)) {
        Report->setReport(&Raport.SursaReport);
        setWindowTitle(Raport.Titlu);
    }
    // Milliseconds become seconds before formatting: 2350 ms gives 2.35.
    Report->setNavBarText(u"Raport generat in: "_s + Format_Secunde(double(ceas.elapsed()) / 1000.0) +
                          u" secunde"_s);
    Report->setZoomMode(report::Preview::PageWidth);
}

void Frm_Report::Form_Activate()
{
    // This only changes the shape of an override cursor already set; it does not pop it, so the
    // override stack keeps its depth.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

void Frm_Report::Form_Unload(bool&)
{
    // The record set is closed and then replaced by an empty one before the preview is cleared.
    Raport.Date.close();
    Raport.Date = db::Recordset();
    Report->clear();
}

void Frm_Report::Print_Click()
{
    bool renuntat = false;
    // A failed print shows a message only when the user did not cancel it.
    if (const db::Error e = Report->print(&renuntat); e && !renuntat)
        ui::msgBox(Text_Eroare_Baza(e), ui::Icon::None);
}

void Frm_Report::Exporta_Click(Format_Export format)
{
    // The wait cursor is pushed before the export and popped right after it, whatever the result.
    // An empty returned text leaves the navigation bar as it was.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString timp = Exporta_Raport(Raport, format, windowTitle());
    QApplication::restoreOverrideCursor();
    if (!timp.isEmpty())
        Report->setNavBarText(timp);
}

void Frm_Report::Excel_Click()
{
    // Only mode "0" with an open record set exports, and the export works on a clone rather than
    // on Raport.Date itself.
    if (Mod_Raport != u"0"_s || !Raport.Date.isOpen())
        return;
    db::Recordset copie = Raport.Date.clone();
    Exporta_In_Excel(copie);
}
