/*
 * A table editor configured by Tip_Actualizare. Incarca looks up the configuration, and
 * Configureaza binds the code drop-downs, opens the table on the company or common connection,
 * shapes its columns and keeps that shape in m_coloane, which is applied again whenever the grid
 * rebuilds its columns. The grid events guard edits: changing a key asks for confirmation, list
 * columns need a listed value, tariff columns fill the code through the shared
 * Parametri_Cautare_Tabele and the pick-list, and defaults are set before a row is written. Header
 * clicks reopen the table sorted, and the buttons export, search, reload and print; each of these
 * first saves the edited row.
 */
#include "codelists/Frm_Actualizari_Generale.h"

#include "codelists/Cautare_Tabele.h"
#include "codelists/ConexiuneTarif.h"
#include "codelists/FRM_cautare.h"
#include "codelists/Frm_CautareTabele.h"
#include "codelists/Tiparire_Grila.h"
#include "common/BUTOANE.h"
#include "common/Culori_Grila.h"
#include "common/Globale.h"
#include "common/Transfera_Excel.h"
#include "common/Tratare_Erori.h"
#include "common/Verifica_Null.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_source.h"
#include "platform/grid/units.h"
#include "platform/sys/clock.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Design places in twips, before the screen adjustment.
constexpr int kGrilaStanga = 240;
constexpr int kGrilaSus = 360;
constexpr int kGrilaLatime = 11415;
constexpr int kGrilaInaltime = 6975;
constexpr int kButoaneSus = 7560;

// The tariff-code look-ups of the editor run on the tariff of the current
// month, opened when no tariff is open.
void Pregateste_Tarif()
{
    // A tariff that is already open is kept; only when none is open is the one for today's month
    // and year opened.
    if (!Conexiune_CN.isOpen()) {
        const QDate azi = sys::Clock::today();
        Deschide_Conexiune_Tarif(static_cast<short>(azi.month()), static_cast<short>(azi.year()));
    }
    Parametri_Cautare_Tabele.Cautare_PeTarif = true;
}

} // namespace

Frm_Actualizari_Generale::Frm_Actualizari_Generale(QWidget* parent)
    : ui::Fereastra(u"Frm_Actualizari_Generale"_s, u"Actualizari - Generale"_s, parent)
{
    Grid_Actualizare = new grid::Grid(this);
    Grid_Actualizare->setObjectName(u"Grid_Actualizare"_s);
    DropDown_Tara = new grid::DropDown(this);
    DropDown_Tara->setObjectName(u"DropDown_Tara"_s);
    DropDown_INCOTERMS = new grid::DropDown(this);
    DropDown_INCOTERMS->setObjectName(u"DropDown_INCOTERMS"_s);
    Cmd_Excel = Buton_Plat(this, u"Cmd_Excel"_s, u"Transfera EXCEL"_s, QRect(240, kButoaneSus, 1695, 375));
    CmdCautare = Buton_Plat(this, u"CmdCautare"_s, u"Cautare"_s, QRect(2040, kButoaneSus, 1095, 375));
    CmdToateInreg =
        Buton_Plat(this, u"CmdToateInreg"_s, u"Toate inregistrarile"_s, QRect(3240, kButoaneSus, 1815, 375));
    CmdPrint = Buton_Plat(this, u"CmdPrint"_s, u"Tipareste"_s, QRect(5160, kButoaneSus, 1215, 375));
    CmdDataView =
        Buton_Plat(this, u"CmdDataView"_s, u"Vizualizare Tabel"_s, QRect(6480, kButoaneSus, 2175, 375));
    Lbl_Mesaj = new QLabel(u"Label2"_s, this);
    Lbl_Mesaj->setObjectName(u"Lbl_Mesaj"_s);
    Lbl_Mesaj->setGeometry(ui::twipsToRect(kGrilaStanga, 60, kGrilaLatime, 255));
    // The design place and width apply until a configuration gives its own, and
    // Ajusteaza_Dimensiuni reads them already in the constructor.
    m_stangaGrila = kGrilaStanga;
    m_latimeGrila = kGrilaLatime;
    Ajusteaza_Dimensiuni();

    grid::Grid* g = Grid_Actualizare;
    connect(g, &grid::Grid::beforeColEdit, this, &Frm_Actualizari_Generale::Grid_Actualizare_BeforeColEdit);
    connect(g, &grid::Grid::beforeColUpdate, this,
            &Frm_Actualizari_Generale::Grid_Actualizare_BeforeColUpdate);
    connect(g, &grid::Grid::beforeDelete, this, &Frm_Actualizari_Generale::Grid_Actualizare_BeforeDelete);
    connect(g, &grid::Grid::beforeUpdate, this, &Frm_Actualizari_Generale::Grid_Actualizare_BeforeUpdate);
    connect(g, &grid::Grid::buttonClick, this, &Frm_Actualizari_Generale::Grid_Actualizare_ButtonClick);
    connect(g, &grid::Grid::dataError, this, &Frm_Actualizari_Generale::Grid_Actualizare_Error);
    connect(g, &grid::Grid::headClick, this, &Frm_Actualizari_Generale::Grid_Actualizare_HeadClick);
    connect(g, &grid::Grid::keyDown, this, &Frm_Actualizari_Generale::Grid_Actualizare_KeyDown);
    // Keeps configured captions and widths after a rebind, such as the one a header sort does,
    // which would otherwise bring back the default columns.
    connect(g, &grid::Grid::columnsRebuilt, this, [this] { m_coloane.aplica(*Grid_Actualizare); });
    connect(Cmd_Excel, &QPushButton::clicked, this, &Frm_Actualizari_Generale::Cmd_Excel_Click);
    connect(CmdCautare, &QPushButton::clicked, this, &Frm_Actualizari_Generale::CmdCautare_Click);
    connect(CmdToateInreg, &QPushButton::clicked, this, &Frm_Actualizari_Generale::CmdToateInreg_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &Frm_Actualizari_Generale::CmdPrint_Click);
    seteazaNumeAccesibile();
}

Frm_Actualizari_Generale::~Frm_Actualizari_Generale()
{
    // The grid and drop-downs are child widgets and outlive the members destroyed after this body,
    // so they are detached before the record sets and sources they point at go away.
    Grid_Actualizare->setDataSource(nullptr);
    DropDown_Tara->setListSource(nullptr);
    DropDown_INCOTERMS->setListSource(nullptr);
}

void Frm_Actualizari_Generale::Form_Load()
{
    Incarca();
    Ajusteaza_Dimensiuni();
}

void Frm_Actualizari_Generale::Incarca()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // The grid shows its normal view: the button names the other one.
    CmdDataView->setText(u"Vizualizare Inversata"_s);
    Grid_Actualizare->setAllowUpdate(true);
    Grid_Actualizare->setAllowAddNew(true);
    Grid_Actualizare->setAllowDelete(true);
    Coloreaza_Grila(*Grid_Actualizare);
    // With no configuration for the type, no table is bound and the grid stays empty.
    m_config = Configuratie_Tip_Actualizare(Tip_Actualizare);
    if (m_config)
        Configureaza(*m_config);
}

void Frm_Actualizari_Generale::Configureaza(const Configuratie_Actualizare& config)
{
    // Each list is bound once, even when several columns use it: two country columns give one call
    // for DropDown_Tara.
    QList<Lista_Coduri> liste;
    for (const Coloana_Actualizare& c : config.coloane)
        if (c.lista != Lista_Coduri::Niciuna && !liste.contains(c.lista))
            liste.append(c.lista);
    for (Lista_Coduri l : std::as_const(liste))
        Leaga_Lista(Lista_Derulanta(l), l);

    setWindowTitle(config.titlu);
    // Conexiune() reads m_config, which Incarca has already set, so the configuration chooses
    // between the company and the common database.
    db::Result<db::Recordset> rs =
        Deschide_Lista_Fereastra(Conexiune(), config.sql, db::CursorType::Dynamic, db::LockType::Optimistic);
    // On failure the columns are not shaped, and the table bound before stays in the grid.
    if (!rs) {
        Arata_Eroare_Baza(rs.error());
        return;
    }
    // The kept shape is emptied before the bind, so the rebuild the bind causes does not apply the
    // previous table's columns; it is kept again at the end.
    m_coloane = Coloane_Pastrate();
    Leaga_Tabela(*rs);

    for (const Coloana_Actualizare& c : config.coloane) {
        // Configured columns past the query's columns are skipped: index 7 on a five-column query
        // changes nothing.
        if (c.index >= Grid_Actualizare->columnCount())
            continue;
        grid::Column& coloana = Grid_Actualizare->column(c.index);
        if (!c.titlu.isEmpty())
            coloana.caption = c.titlu;
        if (c.latime > 0)
            coloana.widthTwips = c.latime;
        // A negative colour means none is set, and the grid's colour stays.
        if (c.culoareText >= 0)
            coloana.foreColor = grid::fromVbColor(std::uint32_t(c.culoareText));
        if (c.culoareFundal >= 0)
            coloana.backColor = grid::fromVbColor(std::uint32_t(c.culoareFundal));
        // Any other alignment keeps the grid's default.
        if (c.aliniere == Coloana_Actualizare::Aliniere::Stanga)
            coloana.alignment = Qt::AlignLeft;
        else if (c.aliniere == Coloana_Actualizare::Aliniere::Centru)
            coloana.alignment = Qt::AlignHCenter;
        coloana.checkBox = c.bifa;
        coloana.numberFormat = c.format;
        coloana.locked = c.blocat;
        coloana.wrap = c.incadrat;
        coloana.button = c.buton;
        // A list column stays editable even when marked as locked, so that its drop-down can be
        // used.
        if (c.lista != Lista_Coduri::Niciuna) {
            coloana.locked = false;
            Grid_Actualizare->setColumnDropDown(c.index, Lista_Derulanta(c.lista));
        }
    }
    // Negative values keep the design place and width; the next Ajusteaza_Dimensiuni uses them.
    if (config.stangaGrila >= 0)
        m_stangaGrila = config.stangaGrila;
    if (config.latimeGrila >= 0)
        m_latimeGrila = config.latimeGrila;
    if (config.inaltimeRand > 0)
        Grid_Actualizare->setRowHeightTwips(config.inaltimeRand);
    Grid_Actualizare->setHeadingLines(config.liniiTitlu);
    // These replace the add and delete permissions that Incarca turned on.
    Grid_Actualizare->setAllowAddNew(config.adaugare);
    Grid_Actualizare->setAllowDelete(config.stergere);
    Grid_Actualizare->refreshColumns();
    m_coloane.retine(*Grid_Actualizare);
}

grid::DropDown* Frm_Actualizari_Generale::Lista_Derulanta(Lista_Coduri coduri) const
{
    // Any list other than Incoterms uses the country drop-down.
    return coduri == Lista_Coduri::Incoterms ? DropDown_INCOTERMS : DropDown_Tara;
}

void Frm_Actualizari_Generale::Leaga_Lista(grid::DropDown* lista, Lista_Coduri coduri)
{
    db::Recordset& rs = lista == DropDown_INCOTERMS ? m_listaIncoterms : m_listaTara;
    std::unique_ptr<grid::RecordsetSource>& sursa =
        lista == DropDown_INCOTERMS ? m_sursaIncoterms : m_sursaTara;
    // The drop-down lets go of its source, the source is dropped, and only then is the record set
    // closed, so no link is left to a freed source or a closed set. When the open fails, the
    // drop-down stays without a list.
    lista->setListSource(nullptr);
    sursa.reset();
    rs.close();
    db::Result<db::Recordset> r =
        Deschide_Lista_Fereastra(Conexiune_Comun, Interogare_Lista_Coduri(coduri),
                                 db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    if (!r) {
        Arata_Eroare_Baza(r.error());
        return;
    }
    rs = *r;
    sursa = std::make_unique<grid::RecordsetSource>(rs);
    lista->setListSource(sursa.get());
    // The first field is both the bound field and the shown field; a query with no fields gives an
    // empty name.
    const QString cod = rs.fieldCount() > 0 ? rs.field(0).name : QString();
    lista->setBoundField(cod);
    lista->setListField(cod);
    grid::GridModel& model = lista->listModel();
    model.setRowColours(Culoare_Setare(Culoare_RandPar), Culoare_Setare(Culoare_RandImpar));
    const QStringList titluri{u"Cod"_s, u"Descriere"_s};
    // Only the first two columns get captions; any others keep their own.
    for (int c = 0; c < model.columnCount() && c < titluri.size(); ++c) {
        model.column(c).caption = titluri[c];
        model.column(c).bold = true;
    }
    model.refreshColumns();
}

void Frm_Actualizari_Generale::Leaga_Tabela(const db::Recordset& rs)
{
    // The old set is closed only after the grid is bound to the new one, and only when the two are
    // different, so binding the same set again does not close it.
    db::Recordset vechi = m_rs;
    m_rs = rs;
    Grid_Actualizare->bind(m_rs);
    if (!vechi.isNull() && vechi.impl() != m_rs.impl())
        vechi.close();
}

db::Connection& Frm_Actualizari_Generale::Conexiune() const
{
    return m_config && m_config->peFirma ? Conexiune_Firma : Conexiune_Comun;
}

void Frm_Actualizari_Generale::Ajusteaza_Dimensiuni()
{
    // The grid grows by Delta_Latime and Delta_Inaltime; the buttons keep their x and only move
    // down.
    Grid_Actualizare->setGeometry(ui::twipsToRect(m_stangaGrila, kGrilaSus, m_latimeGrila + Delta_Latime,
                                                  kGrilaInaltime + Delta_Inaltime));
    const int sus = ui::twipsToPixelsY(kButoaneSus + Delta_Inaltime);
    for (ButonPlat* b : {Cmd_Excel, CmdCautare, CmdDataView, CmdPrint, CmdToateInreg})
        b->move(b->x(), sus);
}

// The pointer refers to m_config's column list and is valid until Incarca replaces the
// configuration.
const Coloana_Actualizare* Frm_Actualizari_Generale::Coloana(int index) const
{
    if (!m_config)
        return nullptr;
    for (const Coloana_Actualizare& c : m_config->coloane)
        if (c.index == index)
            return &c;
    return nullptr;
}

void Frm_Actualizari_Generale::Form_Activate()
{
    Grid_Actualizare->setFocus();
}

bool Frm_Actualizari_Generale::Salveaza_Randul()
{
    return Grid_Actualizare->update();
}

void Frm_Actualizari_Generale::Form_Unload(bool& cancel)
{
    // A row the grid will not write keeps the window open.
    if (!Salveaza_Randul()) {
        cancel = true;
        return;
    }
    // The shared search state (the prefix, RS_Filtrare and the FRM_cautare window) is cleared as
    // well, so the next list window does not pick up this one's search.
    Grid_Actualizare->setDataSource(nullptr);
    m_rs.close();
    m_rs = db::Recordset();
    Prefix_Cautare.clear();
    RS_Filtrare.close();
    RS_Filtrare = db::Recordset();
    ui::Forms::unload(u"FRM_cautare"_s);
    DropDown_Tara->setListSource(nullptr);
    DropDown_INCOTERMS->setListSource(nullptr);
    m_sursaTara.reset();
    m_sursaIncoterms.reset();
    m_listaTara.close();
    m_listaIncoterms.close();
}

void Frm_Actualizari_Generale::Grid_Actualizare_BeforeColEdit(int coloana, bool& anulare)
{
    // Only the key column asks, and only for a row whose key holds a value; a new row's empty key
    // is edited without a question.
    if (coloana != 0)
        return;
    const int rand = Grid_Actualizare->row();
    if (rand < 0)
        return;
    const db::Variant cheie = Grid_Actualizare->cellValue(rand, 0);
    if (Este_Null(cheie))
        return;
    // The second button is the default, and any answer except Yes (No or Cancel) cancels the edit.
    Raspuns_Mesaj =
        ui::msgBox(u"Modificati valoarea curenta ?  -  "_s + Grid_Actualizare->cellText(rand, 0),
                   ui::Icon::Question, ui::Buttons::YesNoCancel, u"Mesaj"_s, ui::DefaultButton::Second);
    if (Raspuns_Mesaj != ui::Answer::Yes)
        anulare = true;
}

void Frm_Actualizari_Generale::Grid_Actualizare_BeforeColUpdate(int coloana, const db::Variant&,
                                                                bool& anulare)
{
    const Coloana_Actualizare* c = Coloana(coloana);
    if (!c)
        return;
    // Tariff columns skip the list check and go straight to the code lookup.
    if (c->cautareTarif) {
        Cauta_Cod_Vamal(coloana);
        return;
    }
    if (c->lista == Lista_Coduri::Niciuna || !c->validata)
        return;
    const QString tastat = Grid_Actualizare->cell(coloana).toText();
    // The typed text must match a bound value of the drop-down: "DE" passes only when a row of the
    // list has DE as its code.
    if (Lista_Derulanta(c->lista)->rowOfBoundValue(tastat) >= 0)
        return;
    ui::msgBox(u"Selectati o valoare din lista"_s, ui::Icon::Critical, ui::Buttons::Ok, u"Mesaj"_s);
    anulare = true;
    const int rand = Grid_Actualizare->row();
    // The row is taken now, and the list opens only after the refused update has returned from the
    // grid's handling.
    QTimer::singleShot(0, this, [this, rand, coloana] { Deschide_Lista(rand, coloana); });
}

void Frm_Actualizari_Generale::Deschide_Lista(int rand, int coloana)
{
    if (!isVisible() || rand < 0)
        return;
    Grid_Actualizare->setCurrentCell(rand, coloana);
    const QModelIndex celula = Grid_Actualizare->currentIndex();
    // Stops when the grid could not move to that cell, for example because the row no longer
    // exists.
    if (!celula.isValid() || celula.row() != rand || celula.column() != coloana)
        return;
    static_cast<QAbstractItemView*>(Grid_Actualizare)->edit(celula);
    // Once the editor opens, the visible combo box among the grid's children is the cell's
    // drop-down, and its list is shown.
    for (QComboBox* lista : Grid_Actualizare->findChildren<QComboBox*>())
        if (lista->isVisible())
            lista->showPopup();
}

// Fills the shared request: this grid is the caller, and one pair is copied, source column 0 (the
// code) into this column, at index 1 of the arrays. With no SQL given, the query looks for the
// exact code typed.
void Frm_Actualizari_Generale::Cerere_Cod_Vamal(int coloana, const QString& sql)
{
    Cerere_Cautare_Tabele& c = Parametri_Cautare_Tabele;
    c.Cautare_GridApelant = Grid_Actualizare;
    c.Cautare_ValoareTastata = Grid_Actualizare->cell(coloana).toText();
    c.Cautare_SQL = sql.isEmpty() ? Interogare_Cautare(u"SELECT * FROM HS8"_s, u" WHERE [HS8_COD]='"_s,
                                                       c.Cautare_ValoareTastata)
                                  : sql;
    c.Cautare_PeFirma = false;
    c.Cautare_Suprascrie = true;
    c.Cautare_NrColoane = 1;
    c.Cautare_ColoaneDestinatie[1] = coloana;
    c.Cautare_ColoaneSursa[1] = 0;
    Pregateste_Tarif();
}

void Frm_Actualizari_Generale::Cauta_Cod_Vamal(int coloana)
{
    Cerere_Cod_Vamal(coloana, QString());
    // The exact code is tried first; only when it does not fill the cell does the whole ordered
    // list open.
    if (!Cauta_Si_Completeaza())
        Lista_Coduri_Vamale(coloana);
    Lbl_Mesaj->setText(Parametri_Cautare_Tabele.Cautare_Rezultat);
}

void Frm_Actualizari_Generale::Lista_Coduri_Vamale(int coloana)
{
    Cerere_Cod_Vamal(coloana, u"SELECT * FROM HS8 ORDER BY HS8_COD"_s);
    // In the pick-list the second column wraps at 6500 twips and rows are 400 twips high.
    Arata_Lista_Selectie([](grid::Grid& lista) {
        if (lista.columnCount() > 1) {
            lista.column(1).wrap = true;
            lista.column(1).widthTwips = 6500;
            lista.refreshColumns();
        }
        lista.setRowHeightTwips(400);
    });
}

void Frm_Actualizari_Generale::Grid_Actualizare_BeforeDelete(bool& anulare)
{
    Raspuns_Mesaj = ui::msgBox(u"Stergeti inregistrarea ?"_s, ui::Icon::Question, ui::Buttons::YesNoCancel,
                               std::nullopt, ui::DefaultButton::Second);
    if (Raspuns_Mesaj != ui::Answer::Yes)
        anulare = true;
}

// The field names of all columns and the edited row's cells are passed to Valori_Implicite_Rand,
// and the defaults it returns are set as pending values of that row; the write itself is never
// cancelled here.
void Frm_Actualizari_Generale::Grid_Actualizare_BeforeUpdate(bool&)
{
    grid::GridModel* model = Grid_Actualizare->gridModel();
    const int rand = model->editRow();
    if (rand < 0)
        return;
    QStringList campuri;
    for (int c = 0; c < Grid_Actualizare->columnCount(); ++c)
        campuri.append(Grid_Actualizare->column(c).dataField);
    const auto valori = Valori_Implicite_Rand(
        Tip_Actualizare, campuri, [model, rand](int coloana) { return model->cell(rand, coloana); });
    for (const auto& [coloana, valoare] : valori)
        model->setPending(rand, coloana, valoare);
}

void Frm_Actualizari_Generale::Grid_Actualizare_ButtonClick(int coloana)
{
    const Coloana_Actualizare* c = Coloana(coloana);
    if (!c || !c->buton)
        return;
    Lista_Coduri_Vamale(coloana);
    Lbl_Mesaj->setText(Parametri_Cautare_Tabele.Cautare_Rezultat);
}

void Frm_Actualizari_Generale::Grid_Actualizare_Error(int numar, const QString& text, bool& suprima)
{
    // Every grid error is kept from the grid's own message; only a nonzero number shows the
    // program's message.
    suprima = true;
    if (numar != 0)
        ui::msgBox(Text_Eroare(u"Frm_Actualizari_Generale"_s, std::int16_t(numar), u"TDBGrid"_s, text),
                   ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
}

void Frm_Actualizari_Generale::Grid_Actualizare_HeadClick(int coloana)
{
    // Nothing happens without a configuration, for a column out of range, or when the edited row
    // cannot be saved; the sorted query runs on the same connection, with the same cursor and lock
    // as the first load.
    if (!m_config || coloana < 0 || coloana >= Grid_Actualizare->columnCount() || !Salveaza_Randul())
        return;
    db::Connection& cn = Conexiune();
    db::Result<db::Recordset> rs =
        cn.openRecordset(Interogare_Sortata(*m_config, Grid_Actualizare->column(coloana).dataField),
                         db::CursorType::Dynamic, db::LockType::Optimistic);
    if (!rs) {
        Arata_Eroare_Baza(rs.error());
        return;
    }
    Leaga_Tabela(*rs);
}

void Frm_Actualizari_Generale::Grid_Actualizare_KeyDown(int tasta, Qt::KeyboardModifiers modificatori,
                                                        bool& consuma)
{
    // Only Ctrl+F with no other modifier opens the search.
    if (tasta == Qt::Key_F && modificatori == Qt::ControlModifier) {
        consuma = true;
        CmdCautare_Click();
        return;
    }
    // The record set is also taken out of edit or add mode when it is still in one, so the dropped
    // row is not written later.
    if (tasta == Qt::Key_Escape && !Grid_Actualizare->cellDataChanged()) {
        // The row's changes are dropped; a changed cell is the grid's own to undo.
        Grid_Actualizare->cancelUpdate();
        consuma = true;
        if (m_rs.isOpen() && m_rs.editMode() != db::EditMode::None)
            m_rs.cancelUpdate();
    }
}

void Frm_Actualizari_Generale::Cmd_Excel_Click()
{
    // A clone is exported, so the set bound to the grid is not the one given to the export.
    if (Reseteaza_Buton(Cmd_Excel) || !m_rs.isOpen())
        return;
    db::Recordset copie = m_rs.clone();
    Exporta_In_Excel(copie);
}

void Frm_Actualizari_Generale::CmdCautare_Click()
{
    if (Reseteaza_Buton(CmdCautare) || !Salveaza_Randul())
        return;
    // The search runs on the database of the table edited.
    Parametri_Cautare_Tabele.Cautare_PeTarif = false;
    Arata_Cautare_Coloana(*Grid_Actualizare, m_rs, !(m_config && m_config->peFirma));
}

void Frm_Actualizari_Generale::CmdToateInreg_Click()
{
    if (Reseteaza_Buton(CmdToateInreg) || !Salveaza_Randul())
        return;
    // Incarca reads the configuration again, so the full query comes back and any sort or search
    // is dropped.
    Grid_Actualizare->setDataSource(nullptr);
    m_rs.close();
    m_rs = db::Recordset();
    Incarca();
    Ajusteaza_Dimensiuni();
}

void Frm_Actualizari_Generale::CmdPrint_Click()
{
    if (Reseteaza_Buton(CmdPrint))
        return;
    Tipareste_Grila(*Grid_Actualizare, windowTitle(), Margini_Tiparire_Grila);
}
