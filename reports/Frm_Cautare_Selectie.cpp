/*
 * Builds a search query over one table of the company database. Choosing a table in Cmb_Tabele
 * loads its fields into GridCampuri, where the user picks an operator from DropDown_Semne, a value
 * and whether to show the column. The generate button turns those rows into SQL in Txt_SQL; that
 * SQL can be run into GridRezultat, saved under a name, or replaced by a saved script picked in
 * CmbScriptName, and results can go to Excel. Form_Load loads the table list and the saved
 * scripts, and Form_Activate loads the fields when none are open. Each recordset is a member kept
 * open beside the grid or list bound to it, with a RecordsetSource wrapping it for the lists.
 */
#include "reports/Frm_Cautare_Selectie.h"

#include "common/BUTOANE.h"
#include "common/Culori_Grila.h"
#include "common/Globale.h"
#include "common/Transfera_Excel.h"
#include "common/Tratare_Erori.h"
#include "common/Verifica_Null.h"
#include "platform/grid/dropdown.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_source.h"
#include "platform/ui/forms.h"
#include "platform/ui/mesaj.h"
#include "platform/ui/twips.h"
#include "reports/Cautare_Selectie.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The columns of the fields grid, by position.
enum Coloana_Campuri
{
    // Only these positions are addressed; the columns between them stay hidden. Col_Tip holds the
    // field's kind, which selects the operators offered, and Col_Semn holds the operator code that
    // goes with the description shown in Col_DescSemn.
    Col_Nume = 0,
    Col_Tip = 1,
    Col_Semn = 4,
    Col_DescSemn = 5,
    Col_Valoare = 6,
    Col_Afiseaza = 7,
    // Formateaza_Grid_Campuri hides at most this many columns before showing the four it uses.
    Nr_Coloane = 9
};

// Binds a list to its rows, showing only the field that it also returns,
// under its heading and width, in the settings' row colours. Binding picks
// no row, so no choice runs.
void Leaga_Lista(grid::ListCombo* lista, grid::RowSource* randuri, const QString& camp, const QString& titlu,
                 int latime)
{
    lista->setListField(camp);
    lista->setBoundField(camp);
    // Field names match case-insensitively; every other column of the source is hidden.
    for (int c = 0; c < randuri->fieldCount(); ++c)
        lista->setColumnVisible(c, randuri->fieldName(c).compare(camp, Qt::CaseInsensitive) == 0);
    {
        const QSignalBlocker oprit(lista);
        lista->bind(randuri);
    }
    lista->setAutoCompletion(true);
    grid::GridModel& model = lista->listModel();
    model.setRowColours(Culoare_Setare(Culoare_RandPar), Culoare_Setare(Culoare_RandImpar));
    // columnForField gives a negative position when the field is missing, and the heading and
    // width are then left alone.
    const int coloana = model.columnForField(camp);
    if (coloana >= 0) {
        model.column(coloana).caption = titlu;
        model.column(coloana).widthTwips = latime;
        model.refreshColumns();
    }
    if (auto* vedere = qobject_cast<QTableView*>(lista->view())) {
        QPalette p = vedere->palette();
        p.setColor(QPalette::Highlight, Culoare_Setare(Culoare_SelectieFundal));
        p.setColor(QPalette::HighlightedText, Culoare_Setare(Culoare_SelectieText));
        vedere->setPalette(p);
        QFont bold = vedere->horizontalHeader()->font();
        bold.setBold(true);
        vedere->horizontalHeader()->setFont(bold);
        if (coloana >= 0)
            vedere->setColumnWidth(coloana, grid::columnPixelsOf(*vedere, latime));
        // The drop-down view is kept at least as wide as the column, so the bound field is not cut
        // off.
        vedere->setMinimumWidth(ui::twipsToPixelsX(latime));
    }
}

void Aspect_Grila(grid::Grid* grila)
{
    grila->setHeadingBackColour(QColor(255, 224, 192));
    grila->setHeadingBold(true);
    grila->setHeadingLines(2);
    grila->setTabAcrossCells(true);
    grila->setWrapCellPointer(true);
    // Headings cannot be moved, so the Coloana_Campuri positions keep naming the same columns.
    grila->horizontalHeader()->setSectionsMovable(false);
    grila->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) |
                                                   Qt::Alignment(Qt::TextWordWrap));
}

void Eroare(const QString& inceput, const db::Error& e)
{
    // Every failure on this form shows as a critical box titled EROARE, its text built from the
    // error and the given prefix.
    ui::msgBox(Text_Eroare_Baza(e, inceput), ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
}

ButonPlat* Buton(QWidget* parinte, const QString& nume, const QString& text)
{
    auto* b = new ButonPlat(text, parinte);
    b->setObjectName(nume);
    return b;
}

} // namespace

Frm_Cautare_Selectie::Frm_Cautare_Selectie(QWidget* parent)
    : ui::Fereastra(u"Frm_Cautare_Selectie"_s, u"Cautare Selectie"_s, parent)
{
    Label1 = new QLabel(u"Numele tabelului in care se va cauta"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Cmb_Tabele = new grid::ListCombo(this);
    Cmb_Tabele->setObjectName(u"Cmb_Tabele"_s);
    Cmb_Tabele->setMinimumWidth(ui::twipsToPixelsX(3700));
    Label1->setBuddy(Cmb_Tabele);
    GridCampuri = new grid::Grid(this);
    GridCampuri->setObjectName(u"GridCampuri"_s);
    DropDown_Semne = new grid::DropDown(this);
    DropDown_Semne->setObjectName(u"DropDown_Semne"_s);
    CmdAfiseaza = Buton(this, u"CmdAfiseaza"_s, u"1. Genereaza Script SQL"_s);
    Txt_SQL = new QPlainTextEdit(this);
    Txt_SQL->setObjectName(u"Txt_SQL"_s);
    CmdRunSQL = Buton(this, u"CmdRunSQL"_s, u"2. Ruleaza Script"_s);
    CmdSaveScript = Buton(this, u"CmdSaveScript"_s, u"3. Salveaza Script"_s);
    Label3 = new QLabel(u"Scripturi Salvate"_s, this);
    Label3->setObjectName(u"Label3"_s);
    CmbScriptName = new grid::ListCombo(this);
    CmbScriptName->setObjectName(u"CmbScriptName"_s);
    CmbScriptName->setMinimumWidth(ui::twipsToPixelsX(3800));
    Label3->setBuddy(CmbScriptName);
    GridRezultat = new grid::Grid(this);
    GridRezultat->setObjectName(u"GridRezultat"_s);
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    CmdExcel = Buton(this, u"CmdExcel"_s, u"Export Excel"_s);

    // Row 0 holds both combos. GridCampuri spans rows 1 to 4 on the left, beside the generate
    // button, the SQL text and the run/save buttons. GridRezultat and the bottom bar span both
    // columns below. A 3:2 column stretch and a 1:2 row stretch give the SQL text and the result
    // grid the spare room.
    auto* asezare = new QGridLayout(this);
    auto* sus = new QHBoxLayout;
    sus->addWidget(Label1);
    sus->addWidget(Cmb_Tabele);
    sus->addStretch();
    sus->addWidget(Label3);
    sus->addWidget(CmbScriptName);
    asezare->addLayout(sus, 0, 0, 1, 2);
    asezare->addWidget(GridCampuri, 1, 0, 4, 1);
    asezare->addWidget(CmdAfiseaza, 1, 1);
    asezare->addWidget(Txt_SQL, 2, 1);
    auto* butoane = new QHBoxLayout;
    butoane->addWidget(CmdRunSQL);
    butoane->addWidget(CmdSaveScript);
    asezare->addLayout(butoane, 3, 1);
    asezare->addWidget(GridRezultat, 5, 0, 1, 2);
    auto* jos = new QHBoxLayout;
    jos->addWidget(Label2);
    jos->addStretch();
    jos->addWidget(CmdExcel);
    asezare->addLayout(jos, 6, 0, 1, 2);
    asezare->setColumnStretch(0, 3);
    asezare->setColumnStretch(1, 2);
    asezare->setRowStretch(2, 1);
    asezare->setRowStretch(5, 2);
    resize(ui::twipsToSize(12000, 9000));

    // A cleared list reports row -1, which must not load fields for no table.
    connect(Cmb_Tabele, &QComboBox::currentIndexChanged, this, [this](int rand) {
        if (rand >= 0)
            Cmb_Tabele_Click();
    });
    // CmbScriptName_Click checks the row itself.
    connect(CmbScriptName, &QComboBox::currentIndexChanged, this, &Frm_Cautare_Selectie::CmbScriptName_Click);
    connect(GridCampuri, &grid::Grid::beforeColEdit, this, &Frm_Cautare_Selectie::GridCampuri_BeforeColEdit);
    connect(GridCampuri, &grid::Grid::beforeColUpdate, this,
            &Frm_Cautare_Selectie::GridCampuri_BeforeColUpdate);
    connect(GridCampuri, &grid::Grid::afterColUpdate, this,
            &Frm_Cautare_Selectie::GridCampuri_AfterColUpdate);
    connect(CmdAfiseaza, &QPushButton::clicked, this, &Frm_Cautare_Selectie::CmdAfiseaza_Click);
    connect(CmdRunSQL, &QPushButton::clicked, this, &Frm_Cautare_Selectie::CmdRunSQL_Click);
    connect(CmdSaveScript, &QPushButton::clicked, this, &Frm_Cautare_Selectie::CmdSaveScript_Click);
    connect(CmdExcel, &QPushButton::clicked, this, &Frm_Cautare_Selectie::CmdExcel_Click);
    seteazaNumeAccesibile();
}

Frm_Cautare_Selectie::~Frm_Cautare_Selectie()
{
    // The lists and grids let go of their rows before the sources go.
    Cmb_Tabele->setListSource(nullptr);
    CmbScriptName->setListSource(nullptr);
    DropDown_Semne->setListSource(nullptr);
}

void Frm_Cautare_Selectie::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    Incarca_Tabele();

    // Results stay hidden and read-only until a script runs.
    GridRezultat->hide();
    GridRezultat->setAllowUpdate(false);
    GridRezultat->setAllowAddNew(false);
    GridRezultat->setAllowDelete(false);
    GridRezultat->setRowColours(QColor(192, 255, 255), QColor(255, 255, 255));
    Aspect_Grila(GridRezultat);

    // Saved scripts come from the common database; tables and fields come from Conexiune_Firma.
    db::Result<db::Recordset> scripturi = Conexiune_Comun.openRecordset(
        u"SELECT * FROM [Scripts]"_s, db::CursorType::Static, db::LockType::ReadOnly);
    if (!scripturi) {
        Eroare(u"EROARE : "_s, scripturi.error());
        // On failure m_scripturi stays unopened, so CmbScriptName_Click ignores any choice.
        return;
    }
    m_scripturi = *scripturi;
    m_sursaScripturi = std::make_unique<grid::RecordsetSource>(m_scripturi);
    Leaga_Lista(CmbScriptName, m_sursaScripturi.get(), u"Script_Name"_s, u"Nume Script"_s, 3800);
}

void Frm_Cautare_Selectie::Incarca_Tabele()
{
    db::Result<db::Recordset> tabele = Tabele_Firma(Conexiune_Firma);
    if (!tabele) {
        Eroare(u"EROARE : "_s, tabele.error());
        return;
    }
    m_tabele = *tabele;
    m_sursaTabele = std::make_unique<grid::RecordsetSource>(m_tabele);
    Cmb_Tabele->setLimitToList(true);
    Leaga_Lista(Cmb_Tabele, m_sursaTabele.get(), u"TableName"_s, u"Nume Tabel"_s, 3700);
}

void Frm_Cautare_Selectie::Form_Activate()
{
    // Binding the table list picks no row, so the first activation is what loads fields. A failed
    // load leaves m_campuri closed, and the next activation tries again.
    if (!m_campuri.isOpen())
        Incarca_Campuri(Cmb_Tabele->currentText());
}

void Frm_Cautare_Selectie::Form_Unload(bool&)
{
    // Grids are unbound before their recordsets close.
    GridCampuri->bind(db::Recordset());
    GridRezultat->bind(db::Recordset());
    m_campuri.close();
    m_rezultat.close();
}

void Frm_Cautare_Selectie::Cmb_Tabele_Click()
{
    // A result from the previous table is dropped before its fields are replaced.
    Ascunde_Rezultat();
    m_campuri.close();
    Incarca_Campuri(Cmb_Tabele->currentText());
}

void Frm_Cautare_Selectie::Ascunde_Rezultat()
{
    if (!m_rezultat.isOpen())
        return;
    GridRezultat->hide();
    GridRezultat->bind(db::Recordset());
    m_rezultat.close();
}

void Frm_Cautare_Selectie::Incarca_Campuri(const QString& tabel)
{
    // On failure m_campuri stays closed, so Form_Activate tries again.
    db::Result<db::Recordset> campuri = Campuri_Tabel(Conexiune_Firma, tabel);
    if (!campuri) {
        Eroare(u"EROARE : "_s, campuri.error());
        return;
    }
    m_campuri = *campuri;
    GridCampuri->setAllowUpdate(true);
    GridCampuri->setAllowAddNew(false);
    GridCampuri->setAllowDelete(false);
    GridCampuri->bind(m_campuri);
    Formateaza_Grid_Campuri();
    // The operator list starts from a null kind; it is reloaded with the row's kind each time the
    // operator cell is edited.
    Incarca_Semne(db::Variant());
}

void Frm_Cautare_Selectie::Formateaza_Grid_Campuri()
{
    Aplica_Culori_Setari(GridCampuri);
    Aspect_Grila(GridCampuri);
    struct Aspect
    {
        int coloana;
        QString titlu;
        int latime;
        Qt::Alignment aliniere;
        bool blocat;
    };
    // Among the shown columns only Col_Nume is locked, so the operator, the value and the show
    // flag are the editable cells.
    static const QList<Aspect> aratate{{Col_Nume, u"Nume coloana"_s, 2000, Qt::AlignLeft, true},
                                       {Col_DescSemn, u"Semn"_s, 2000, Qt::AlignLeft, false},
                                       {Col_Valoare, u"Valoare Cautata"_s, 1800, Qt::AlignLeft, false},
                                       {Col_Afiseaza, u"Afiseaza Coloana"_s, 1000, Qt::AlignHCenter, false}};
    // Every column up to Nr_Coloane is first hidden, zero-width and locked, so only the four
    // listed columns show.
    for (int c = 0; c < std::min(GridCampuri->columnCount(), int(Nr_Coloane)); ++c) {
        grid::Column& col = GridCampuri->column(c);
        col.visible = false;
        col.widthTwips = 0;
        col.locked = true;
    }
    for (const Aspect& a : aratate) {
        // A recordset with fewer columns skips the missing ones.
        if (a.coloana >= GridCampuri->columnCount())
            continue;
        grid::Column& col = GridCampuri->column(a.coloana);
        col.caption = a.titlu;
        col.visible = true;
        col.widthTwips = a.latime;
        col.alignment = a.aliniere;
        col.locked = a.blocat;
        col.foreColor = QColor(0, 0, 255);
    }
    GridCampuri->refreshColumns();
    // The operator cell is edited through DropDown_Semne.
    GridCampuri->setColumnDropDown(Col_DescSemn, DropDown_Semne);
}

void Frm_Cautare_Selectie::Incarca_Semne(const db::Variant& tip)
{
    db::Result<db::Recordset> semne =
        Conexiune_Comun.openRecordset(SQL_Semne(tip), db::CursorType::Static, db::LockType::ReadOnly);
    if (!semne) {
        Eroare(u"EROARE : "_s, semne.error());
        return;
    }
    auto sursa = std::make_unique<grid::RecordsetSource>(*semne);
    DropDown_Semne->setBoundField(u"DescSemn"_s);
    DropDown_Semne->setListField(u"DescSemn"_s);
    DropDown_Semne->setColumnVisible(1, false);
    DropDown_Semne->setColumnVisible(2, false);
    // The new source is installed before m_sursaSemne is replaced, so the drop-down never points
    // at a deleted source; the move frees the previous one.
    DropDown_Semne->setListSource(sursa.get());
    m_sursaSemne = std::move(sursa);
    // m_semne is the recordset behind the list; GridCampuri_AfterColUpdate reads its Semn field at
    // the row the list finds by text.
    m_semne = *semne;
    grid::GridModel& model = DropDown_Semne->listModel();
    // A query with no columns leaves the heading untouched.
    if (!model.columns().isEmpty()) {
        model.column(0).caption = u"Semn"_s;
        model.column(0).widthTwips = 2000;
        model.refreshColumns();
    }
    model.setRowColours(Culoare_Setare(Culoare_RandPar), Culoare_Setare(Culoare_RandImpar));
}

void Frm_Cautare_Selectie::GridCampuri_BeforeColEdit(int coloana, bool&)
{
    // Only the operators of the column's kind are offered.
    if (coloana == Col_DescSemn)
        Incarca_Semne(GridCampuri->cell(Col_Tip));
}

void Frm_Cautare_Selectie::GridCampuri_BeforeColUpdate(int coloana, const db::Variant&, bool& cancel)
{
    if (coloana != Col_DescSemn)
        return;
    const db::Variant semn = GridCampuri->cell(Col_DescSemn);
    // Clearing the operator also clears the searched value.
    if (Este_Null(semn)) {
        GridCampuri->setCell(Col_Valoare, db::Variant::null());
        return;
    }
    // A text matching a list entry is accepted; any other typed text is refused.
    if (DropDown_Semne->rowOfListText(semn.toText()) >= 0)
        return;
    ui::msgBox(u"Selectati o valoare din lista"_s, ui::Icon::Critical, ui::Buttons::Ok, u"Mesaj"_s);
    cancel = true;
    // The list opens again on the cell, for the user to pick from it.
    const int rand = GridCampuri->row();
    // Deferred with a zero timer so it runs after the cancelled update has returned. Tied to
    // GridCampuri, so it is dropped if the grid is destroyed first. It gives up if the grid is
    // hidden or no row was current.
    QTimer::singleShot(0, GridCampuri, [grila = GridCampuri, rand] {
        if (!grila->isVisible() || rand < 0)
            return;
        const QModelIndex celula = grila->model()->index(rand, Col_DescSemn);
        grila->setCurrentIndex(celula);
        // The QAbstractItemView edit opens the editor on that cell, and its combo box then shows
        // its list.
        static_cast<QAbstractItemView*>(grila)->edit(celula);
        if (auto* lista = qobject_cast<QComboBox*>(grila->indexWidget(celula)))
            lista->showPopup();
    });
}

void Frm_Cautare_Selectie::GridCampuri_AfterColUpdate(int coloana)
{
    if (coloana != Col_DescSemn)
        return;
    const db::Variant semn = GridCampuri->cell(Col_DescSemn);
    if (Este_Null(semn)) {
        // A cleared operator clears its code.
        GridCampuri->setCell(Col_Semn, db::Variant::null());
        return;
    }
    const int rand = DropDown_Semne->rowOfListText(semn.toText());
    // Col_Semn gets the code from the same row of m_semne; a text that is not found leaves the
    // code as it was.
    if (rand >= 0)
        GridCampuri->setCell(Col_Semn, m_semne.valueAt(rand, m_semne.fieldIndex(u"Semn"_s)));
}

void Frm_Cautare_Selectie::CmdAfiseaza_Click()
{
    if (Reseteaza_Buton(CmdAfiseaza))
        return;
    // There is nothing to generate without open, non-empty fields.
    if (!m_campuri.isOpen() || m_campuri.recordCount() == 0)
        return;
    // The row being edited is written first, so the text follows what the grid shows.
    if (!GridCampuri->update())
        return;
    // The wait cursor covers only the generation and is restored before any box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Generation walks a clone, not the recordset bound to the grid.
    db::Recordset parcurs = m_campuri.clone();
    const Script_Generat g = Genereaza_Script_SQL(parcurs);
    QApplication::restoreOverrideCursor();
    if (g.eroare) {
        Eroare(u"EROARE: "_s, g.eroare);
        return;
    }
    // A column named in fara_valoare has no search value; the box names it, and any old result
    // grid is hidden.
    if (!g.fara_valoare.isEmpty()) {
        ui::msgBox(u"Pentru coloana: "_s + g.fara_valoare + u"\r\n"_s +
                       u" NU ESTE SETATA VALOAREA DE CAUTARE"_s,
                   ui::Icon::Critical, ui::Buttons::Ok, u"Mesaj"_s);
        GridRezultat->hide();
        return;
    }
    // Txt_SQL is replaced only when generation succeeded; otherwise it keeps its text.
    if (g.ok)
        Txt_SQL->setPlainText(g.text);
}

void Frm_Cautare_Selectie::CmdRunSQL_Click()
{
    if (Reseteaza_Buton(CmdRunSQL))
        return;
    const QString script = Txt_SQL->toPlainText();
    // Verifica_Script decides whether the text may run; a refused script changes nothing.
    if (!Verifica_Script(script))
        return;
    // The previous result is released before running, so a failed run leaves no old rows, only a
    // hidden grid and the error.
    GridRezultat->bind(db::Recordset());
    m_rezultat.close();
    db::Result<db::Recordset> rezultat = Ruleaza_Script(Conexiune_Firma, script);
    if (!rezultat) {
        GridRezultat->hide();
        Eroare(u"Eroare: "_s, rezultat.error());
        return;
    }
    m_rezultat = *rezultat;
    GridRezultat->bind(m_rezultat);
    GridRezultat->show();
    Label2->setText(u"Inregistrari: "_s + QString::number(m_rezultat.recordCount()));
}

void Frm_Cautare_Selectie::CmdSaveScript_Click()
{
    if (Reseteaza_Buton(CmdSaveScript))
        return;
    const QString script = Txt_SQL->toPlainText();
    if (!Verifica_Script(script))
        return;
    // With no title given, the box shows the program's title.
    const QString nume = ui::inputBox(u"Introduceti numele scriptului care se salva"_s);
    if (Este_Null(db::Variant(nume)))
        return;
    // Saved into the common database, the one Form_Load reads the saved scripts from.
    if (const db::Error e = Salveaza_Script(Conexiune_Comun, nume, script))
        Eroare(u"Eroare: "_s, e);
}

void Frm_Cautare_Selectie::CmbScriptName_Click(int rand)
{
    // Row -1 from a cleared list, or scripts that failed to load, do nothing.
    if (rand < 0 || !m_scripturi.isOpen())
        return;
    const int sql = m_scripturi.fieldIndex(u"Script_SQL"_s);
    // The row indexes m_scripturi directly, since the list is bound to that recordset;
    // Text_Script_Salvat turns the stored text into the script shown.
    if (sql >= 0 && rand < m_scripturi.rowCount())
        Txt_SQL->setPlainText(Text_Script_Salvat(m_scripturi.valueAt(rand, sql).toText()));
}

void Frm_Cautare_Selectie::CmdExcel_Click()
{
    if (Reseteaza_Buton(CmdExcel))
        return;
    if (!m_rezultat.isOpen() || m_rezultat.recordCount() == 0)
        return;
    // Results above kMaxRanduriExcel are refused with a message instead of exported.
    if (m_rezultat.recordCount() > kMaxRanduriExcel) {
        ui::msgBox(u"Prea multe inregistrari, nu se poate exporta"_s);
        return;
    }
    // A clone is exported, so the grid's own recordset is not the one read.
    db::Recordset copie = m_rezultat.clone();
    Exporta_In_Excel(copie);
}
