/*
 * Edits one import template: a header (name, flow, default location, sheet name, sample file) in
 * m_set, opened with the global Conditie_Macheta, plus its rows. The rows are the "ChildCMD"
 * chapter shown in ListaTabel, where each destination field gets either a sheet column number or a
 * default value. The global Mod_Macheta, copied at load, picks the mode: 2 creates a header and
 * keeps the rows grid hidden until "Retine Modificari" saves it through Retine_Macheta; 1 is what
 * the template picker sets for an edit. Header fields are copied back by Scrie_Antet and saved by
 * Retine_Antet when the focus enters the rows grid and on unload. Reading a sample workbook fills
 * m_coloane, which feeds the side list and the drop-down of column numbers that the row rules
 * check against.
 */
#include "import/Frm_Structura_Fisiere.h"

#include "common/BUTOANE.h"
#include "common/Culori_Grila.h"
#include "common/Globale.h"
#include "common/Meniu_Culori.h"
#include "common/Selecteaza_Text_control.h"
#include "common/Tratare_Erori.h"
#include "common/Verifica_Exista_Fisier.h"
#include "common/Verifica_Null_Control.h"
#include "import/Culori_Liste.h"
#include "import/Machete.h"
#include "import/Preluare_Fisiere.h"
#include "platform/grid/dropdown.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_source.h"
#include "platform/ui/forms.h"
#include "platform/ui/mesaj.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kFereastra = u"Frm_Structura_Fisiere"_s;

// The flows a template serves.
bool fluxCunoscut(const QString& text)
{
    // Compared upper-cased, so "Livrare" and "achizitie" pass as well; anything else, the empty
    // text included, is refused.
    const QString t = text.toUpper();
    return t == u"ACHIZITIE" || t == u"LIVRARE";
}

} // namespace

Frm_Structura_Fisiere::Frm_Structura_Fisiere(QWidget* parent)
    : ui::Fereastra(kFereastra, u"Definire machete fisiere excel"_s, parent)
{
    // Only creates the label; its place is set by the layout below, and a label made without
    // pentru has no buddy.
    const auto eticheta = [this](const QString& nume, const QString& text, QWidget* pentru = nullptr) {
        auto* l = new QLabel(text, this);
        l->setObjectName(nume);
        if (pentru)
            l->setBuddy(pentru);
        return l;
    };
    // latime caps the characters a box accepts, e.g. 50 for the template name and 255 for the
    // paths.
    const auto caseta = [this](const QString& nume, int latime, const QString& indiciu = QString()) {
        auto* t = new QLineEdit(this);
        t->setObjectName(nume);
        t->setMaxLength(latime);
        t->setToolTip(indiciu);
        return t;
    };

    NumeSalvare = caseta(u"NumeSalvare"_s, 50, u"Un nume ales de d-voastra pentru acesta macheta"_s);
    Label1 = eticheta(u"Label1"_s, u"Nume Macheta:"_s, NumeSalvare);
    ModPreluare = new QComboBox(this);
    ModPreluare->setObjectName(u"ModPreluare"_s);
    ModPreluare->setEditable(true);
    ModPreluare->setInsertPolicy(QComboBox::NoInsert);
    ModPreluare->lineEdit()->setMaxLength(20);
    ModPreluare->setToolTip(u"Achizitie (Import) sau Livrare (Export)"_s);
    Label2 = eticheta(u"Label2"_s, u"Se va folosi la:"_s, ModPreluare);
    DefaultLocation =
        caseta(u"DefaultLocation"_s, 255,
               u"OPTIONAL - Unde este salvat in mod curent fisierul pe calculatorul d-voastra"_s);
    Label5 = eticheta(u"Label5"_s, u"Locatie implicita:"_s, DefaultLocation);
    WorkSheetName = caseta(u"WorkSheetName"_s, 100, u"OPTIONAL - Numele sheet-ului din fisierul excel."_s);
    Label6 = eticheta(u"Label6"_s, u"Work sheet name:"_s, WorkSheetName);
    CmdUpdate = new ButonPlat(u"Retine Modificari"_s, this);
    CmdUpdate->setObjectName(u"CmdUpdate"_s);

    Txt_ExcelFile = caseta(u"Txt_ExcelFile"_s, 255);
    CmdBrowse = new QPushButton(u">>>> (Rasfoire)"_s, this);
    CmdBrowse->setObjectName(u"CmdBrowse"_s);
    CmdReadColumns = new ButonPlat(u"Citeste coloane din fisierul excel"_s, this);
    CmdReadColumns->setObjectName(u"CmdReadColumns"_s);
    Label3 = eticheta(u"Label3"_s,
                      u"Pentru o definirea mai usoara introduceti calea pana la fisierul excel. Si apoi "
                      u"apasati butonul \"Citeste coloane fisier excel\""_s,
                      Txt_ExcelFile);
    Label3->setWordWrap(true);

    ListaTabel = new grid::Grid(this);
    ListaTabel->setObjectName(u"ListaTabel"_s);
    Label7 = eticheta(u"Label7"_s,
                      u"Dupa completarea datelor de mai sus apasati butonul \"Retine modificari\" si apoi "
                      u"completati coloane de mai jos (doar cele cu fundal alb)"_s);
    Label8 = eticheta(u"Label8"_s, u"Daca bifati coloana \"Exista in fisierul Excel\" atunci trebuie sa "
                                   u"specificati numarul coloanei din fisierul excel."_s);
    Label9 = eticheta(u"Label9"_s, u"Daca NU este bifata coloana \"Exista in fisierul Excel\" atunci se va "
                                   u"folosi valoarea din coloana \"Valoare Implicita\""_s);
    GridStructuraExcel = new grid::ListGrid(this);
    GridStructuraExcel->setObjectName(u"GridStructuraExcel"_s);
    Label4 = eticheta(u"Label4"_s, u"Coloanele disponibile in fisierul excel"_s, GridStructuraExcel);
    CMBColoane = new grid::DropDown(this);
    CMBColoane->setObjectName(u"CMBColoane"_s);

    auto* asezare = new QGridLayout(this);
    int rand = 0;
    // Each of the four header fields takes one row: the label in column 0 and the field across
    // columns 1 and 2.
    for (const auto& [l, c] : {std::pair<QLabel*, QWidget*>{Label1, NumeSalvare},
                               {Label2, ModPreluare},
                               {Label5, DefaultLocation},
                               {Label6, WorkSheetName}}) {
        asezare->addWidget(l, rand, 0);
        asezare->addWidget(c, rand++, 1, 1, 2);
    }
    asezare->addWidget(CmdUpdate, rand++, 1);
    asezare->addWidget(Label3, rand++, 0, 1, 4);
    asezare->addWidget(Txt_ExcelFile, rand, 0, 1, 2);
    asezare->addWidget(CmdBrowse, rand, 2);
    asezare->addWidget(CmdReadColumns, rand++, 3);
    for (QLabel* l : {Label7, Label8, Label9})
        asezare->addWidget(l, rand++, 0, 1, 4);
    // The rows grid spans two layout rows and three columns, with the hint and the sheet's column
    // list stacked beside it in column 3. The second of those rows takes the spare height.
    asezare->addWidget(ListaTabel, rand, 0, 2, 3);
    asezare->addWidget(Label4, rand, 3);
    asezare->addWidget(GridStructuraExcel, rand + 1, 3);
    asezare->setRowStretch(rand + 1, 1);
    asezare->setColumnStretch(1, 1);

    // Enter moves on; the text boxes select their text on entry. The hints
    // of the two grids show and hide with them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{NumeSalvare, ModPreluare, ModPreluare->lineEdit(), Txt_ExcelFile,
                                         WorkSheetName, DefaultLocation, ListaTabel, GridStructuraExcel})
        w->installEventFilter(this);

    connect(CmdUpdate, &QPushButton::clicked, this, &Frm_Structura_Fisiere::CmdUpdate_Click);
    connect(CmdReadColumns, &QPushButton::clicked, this, &Frm_Structura_Fisiere::CmdReadColumns_Click);
    connect(CmdBrowse, &QPushButton::clicked, this, &Frm_Structura_Fisiere::CmdBrowse_Click);
    connect(ListaTabel, &grid::Grid::beforeColUpdate, this,
            &Frm_Structura_Fisiere::ListaTabel_BeforeColUpdate);
    connect(ListaTabel, &grid::Grid::beforeUpdate, this, &Frm_Structura_Fisiere::ListaTabel_BeforeUpdate);
    connect(ListaTabel, &grid::Grid::beforeDelete, this, &Frm_Structura_Fisiere::ListaTabel_BeforeDelete);
    connect(ListaTabel, &grid::Grid::dataError, this, &Frm_Structura_Fisiere::ListaTabel_Error);
    connect(ListaTabel, &grid::Grid::keyDown, this, &Frm_Structura_Fisiere::ListaTabel_KeyDown);
    seteazaNumeAccesibile();
}

Frm_Structura_Fisiere::~Frm_Structura_Fisiere()
{
    // Detaches both grids and the drop-down from their sources before the members holding those
    // sources are destroyed.
    ListaTabel->setDataSource(nullptr);
    GridStructuraExcel->setDataSource(nullptr);
    CMBColoane->setListSource(nullptr);
}

void Frm_Structura_Fisiere::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    if (QWidget* meniu = ui::Forms::get(u"Frm_Meniu_Principal"_s))
        setWindowIcon(meniu->windowIcon());
    // Copied once, so later changes of the global do not change the mode of a window already open.
    m_mod = Mod_Macheta;
    // When the set cannot be opened, m_set stays as it was, and Scrie_Antet and Leaga_ListaTabel
    // check whether it is open.
    if (auto set = Deschide_Set_Macheta(Conexiune_Firma, Conditie_Macheta))
        m_set = *set;
    // A new template gets its header row here, before the rows grid is bound and the fields are
    // shown.
    if (m_mod == 2)
        Creeaza_Antet(m_set);
    Leaga_ListaTabel();
    ModPreluare->addItems(Elemente_Combo(kFereastra, u"ModPreluare"_s));
    Arata_Antet();
    ListaTabel->show();
    // Runs after Arata_Antet because it takes the template name from the box just filled.
    if (m_mod == 1)
        Adauga_Rand_Tara_Origine(Conexiune_Firma, NumeSalvare->text());
    if (m_mod == 2) {
        if (auto schema = Citeste_Schema_Intrastat(Conexiune_Firma))
            m_schema = *schema;
        ListaTabel->hide();
    }
    // The sample-file controls start hidden in every mode. Arata_Controale_Fisier shows them,
    // called from the template picker for an edit or after a new template is saved.
    for (QWidget* w : std::initializer_list<QWidget*>{Txt_ExcelFile, CmdBrowse, CmdReadColumns, Label3,
                                                      GridStructuraExcel})
        w->hide();
    // The starting column list comes from Lista_Coloane_Foaie, and a sample workbook read later
    // replaces it. m_intrastat is what the default-value rule checks against; it stays as it was
    // when it cannot be read.
    m_coloane = Lista_Coloane_Foaie();
    if (auto intrastat = Coloane_Intrastat(Conexiune_Firma))
        m_intrastat = *intrastat;
}

void Frm_Structura_Fisiere::Form_Unload(bool& cancel)
{
    // A row being edited is written first; a row the rules refuse keeps the
    // window open, with the rule's message.
    if (m_randuri.isOpen() && !ListaTabel->update()) {
        // cancel keeps the window open, and nothing below runs, so header and sets stay as they
        // are.
        cancel = true;
        return;
    }
    // A new template never saved with "Retine Modificari" is dropped: a
    // header written here would have no rows.
    if (m_mod == 2 && !m_salvata)
        m_set.cancelUpdate();
    else
        Retine_Antet();
    // Clears the global condition, then detaches every view from its source before the sets behind
    // them are closed.
    Conditie_Macheta.clear();
    ListaTabel->setDataSource(nullptr);
    GridStructuraExcel->setDataSource(nullptr);
    CMBColoane->setListSource(nullptr);
    m_sursaColoane.reset();
    m_coloane.close();
    m_randuri.close();
    m_set.close();
    m_schema.close();
}

void Frm_Structura_Fisiere::Form_Activate()
{
    // In edit mode, each activation with the file controls shown and the sample file present
    // rereads the sheet's columns, count message included.
    if (m_mod == 1 && !Txt_ExcelFile->isHidden() && Exista_Fisier(Cale_Fisier_Macheta(Txt_ExcelFile->text())))
        Citeste_Coloane();
}

bool Frm_Structura_Fisiere::eventFilter(QObject* obiect, QEvent* eveniment)
{
    switch (eveniment->type()) {
    // Keeps the hint labels in step with their grid: Label7 to Label9 follow ListaTabel, and
    // Label4 follows GridStructuraExcel.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (obiect == ListaTabel) {
            for (QLabel* l : {Label7, Label8, Label9})
                l->setHidden(ListaTabel->isHidden());
        } else if (obiect == GridStructuraExcel) {
            Label4->setHidden(GridStructuraExcel->isHidden());
        }
        break;
    case QEvent::FocusIn:
        // The result of Retine_Antet is not checked, so the focus enters the grid even after a
        // failed save. Text is selected on entry in every line edit except the flow's inner one.
        if (obiect == ListaTabel) {
            // Edits of the header are written before edits of the rows.
            Retine_Antet();
        } else if (qobject_cast<QLineEdit*>(obiect) && obiect != ModPreluare->lineEdit()) {
            Selecteaza_Text(static_cast<QWidget*>(obiect));
        }
        break;
    // m_valideaza skips the focus loss caused by the refusal's own message box while
    // ModPreluare_Validate is still running.
    case QEvent::FocusOut:
        // Only for another control of the window: the arrow's click opens
        // the list, whose own window takes the focus; and a flow refused is
        // said once, the next leaving lets the focus go ("Retine
        // Modificari" still saves no flow but the two).
        if (obiect == ModPreluare && !m_valideaza && focusulRamaneInFereastra() &&
            !ModPreluare->isAncestorOf(QApplication::focusWidget()) &&
            m_fluxRefuzat != ModPreluare->currentText() && !ModPreluare_Validate())
            ModPreluare->setFocus(Qt::OtherFocusReason);
        break;
    case QEvent::KeyPress:
        // The two grids use Enter themselves, so Enter moves the focus only from the other
        // controls.
        if (obiect != ListaTabel && obiect != GridStructuraExcel && enterLaUrmatorul(eveniment))
            return true;
        break;
    default:
        break;
    }
    return ui::Fereastra::eventFilter(obiect, eveniment);
}

bool Frm_Structura_Fisiere::ModPreluare_Validate()
{
    // Any known flow passes without a message, whatever its case.
    if (fluxCunoscut(ModPreluare->currentText()))
        return true;
    // Raised around the message box, whose window takes the focus and so sends ModPreluare a
    // FocusOut while this call is still running; the filter skips that one.
    m_valideaza = true;
    // Remembered so that leaving the field again with the same text is let through.
    m_fluxRefuzat = ModPreluare->currentText();
    ui::msgBox(u"Selectati o valoare din lista"_s);
    m_valideaza = false;
    return false;
}

void Frm_Structura_Fisiere::Arata_Antet()
{
    const auto text = [this](const QString& camp) { return m_set.value(camp).toText(); };
    NumeSalvare->setText(text(u"Nume_structura"_s));
    // The index is cleared first so the stored flow is shown as text even when it matches no list
    // item exactly.
    ModPreluare->setCurrentIndex(-1);
    ModPreluare->setEditText(text(u"TIP"_s));
    DefaultLocation->setText(text(u"Locatie_Implicita"_s));
    WorkSheetName->setText(text(u"Work_Sheet_Name"_s));
    Txt_ExcelFile->setText(text(u"SampleExcelFile"_s));
}

void Frm_Structura_Fisiere::Scrie_Antet()
{
    // Nothing is written when the set is closed, or when it has no current row and no edit under
    // way.
    if (!m_set.isOpen() || (m_set.editMode() == db::EditMode::None && m_set.currentRow() < 0))
        return;
    const std::pair<QString, QString> campuri[] = {
        {u"Nume_structura"_s, NumeSalvare->text()},        {u"TIP"_s, ModPreluare->currentText()},
        {u"Locatie_Implicita"_s, DefaultLocation->text()}, {u"Work_Sheet_Name"_s, WorkSheetName->text()},
        {u"SampleExcelFile"_s, Txt_ExcelFile->text()},
    };
    // A field is written only when it differs from the stored value, with an empty box matching a
    // null or empty value. Stored "abc" and box "abc" is skipped, stored null and an empty box is
    // skipped, and stored "abc" with an empty box writes null.
    for (const auto& [camp, text] : campuri) {
        const db::Variant acum = m_set.value(camp);
        if (text.isEmpty() ? acum.toText().isEmpty() : acum.toText() == text)
            continue;
        m_set.setValue(camp, text.isEmpty() ? db::Variant::null() : db::Variant(text));
    }
}

bool Frm_Structura_Fisiere::Retine_Antet()
{
    // The header of a new template is written by "Retine Modificari" only.
    if (m_mod == 2 && !m_salvata)
        return true;
    // Salveaza_Antet returns an error value that tests true when the save failed; the user then
    // sees the database text and the call returns false.
    Scrie_Antet();
    if (const db::Error e = Salveaza_Antet(m_set)) {
        ui::msgBox(Text_Eroare_Baza(e, u"Eroare : "_s), ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
        return false;
    }
    return true;
}

void Frm_Structura_Fisiere::Leaga_ListaTabel()
{
    // The rows are the "ChildCMD" chapter of the header. With no open header the grid is detached,
    // and it is formatted in either case.
    m_randuri = m_set.isOpen() ? m_set.chapter(u"ChildCMD"_s) : db::Recordset();
    if (m_randuri.isOpen())
        ListaTabel->bind(m_randuri);
    else
        ListaTabel->setDataSource(nullptr);
    Formateaza_ListaTabel();
}

void Frm_Structura_Fisiere::Formateaza_ListaTabel()
{
    struct Coloana
    {
        const char16_t* camp;
        const char16_t* titlu;
        int latime;
        bool editabila;
    };
    // Width 0 hides a column but keeps it bound, so Dest_ColumnName stays readable for the
    // default-value rule. Only the three columns marked editable are unlocked, and they get the
    // white background the hint mentions.
    static const Coloana coloane[] = {
        {u"Nume_Structura", u"", 0, false},
        {u"Record_ID", u"", 0, false},
        {u"Dest_ColumnDescription", u"Informatie necesara", 2500, false},
        {u"Exista_Coloana", u"Exista in fisierul excel", 1300, true},
        {u"Numar_Coloana", u"Numar coloanei din fisierul Excel", 1600, true},
        {u"Valoare_Implicita", u"Valoare Implicita (se va folosi daca nu exista in Excel)", 2600, true},
        {u"Marime_Maxima", u"Caractere maxime admise", 1300, false},
        {u"Format", u"Formatul datelor", 1200, false},
        {u"Dest_ColumnName", u"", 0, false},
    };
    ListaTabel->setAllowUpdate(true);
    ListaTabel->setAllowAddNew(false);
    ListaTabel->setAllowDelete(true);
    ListaTabel->setTabAcrossCells(true);
    ListaTabel->setWrapCellPointer(true);
    Aplica_Culori_Setari(ListaTabel);
    ListaTabel->setHeadingLines(2);
    ListaTabel->setHeadingBold(true);
    ListaTabel->setHeadingBackColour(Culoare_Qt(0xC0E0FF));
    for (const Coloana& c : coloane) {
        // A field missing from the bound set is skipped.
        const int i = ListaTabel->columnForField(QString::fromUtf16(c.camp));
        if (i < 0)
            continue;
        grid::Column& col = ListaTabel->column(i);
        col.caption = QString::fromUtf16(c.titlu);
        col.widthTwips = c.latime;
        col.visible = c.latime > 0;
        col.locked = !c.editabila;
        col.backColor = c.editabila ? QColor(Qt::white) : QColor();
        // The tick and the column number are centred.
        if (i == ListaTabel->columnForField(u"Exista_Coloana"_s) ||
            i == ListaTabel->columnForField(u"Numar_Coloana"_s))
            col.alignment = Qt::AlignCenter;
    }
    ListaTabel->refreshColumns();
}

void Frm_Structura_Fisiere::Formateaza_Liste_Coloane()
{
    // The side list shows the sheet's first three columns under fixed captions; a list with fewer
    // columns gets only as many captions.
    GridStructuraExcel->bind(m_coloane);
    GridStructuraExcel->setHeadingLines(2);
    Aplica_Culori_Setari(GridStructuraExcel);
    const std::pair<QString, int> coloane[] = {
        {u"Nr. Coloana"_s, 500}, {u"Cap Coloana"_s, 1500}, {u"Prima Valoare"_s, 1000}};
    for (int i = 0; i < GridStructuraExcel->columnCount() && i < 3; ++i) {
        GridStructuraExcel->column(i).caption = coloane[i].first;
        GridStructuraExcel->column(i).widthTwips = coloane[i].second;
    }
    if (GridStructuraExcel->columnCount() > 0)
        GridStructuraExcel->column(0).alignment = Qt::AlignCenter;
    GridStructuraExcel->refreshColumns();
    // The window's layout gives the list the room of its columns.
    GridStructuraExcel->setMinimumWidth(GridStructuraExcel->widthForColumns());
    // Hidden when the workbook gave no columns; its hint label follows through the event filter.
    GridStructuraExcel->setVisible(m_coloane.recordCount() > 0);

    // The drop-down of the column numbers follows the list; without columns
    // the cells take any number.
    auto sursa = std::make_unique<grid::RecordsetSource>(m_coloane);
    // The new source is set on the drop-down before the move into m_sursaColoane frees the
    // previous one, so the drop-down never points at a freed source.
    CMBColoane->setListSource(sursa.get());
    m_sursaColoane = std::move(sursa);
    const int numar = ListaTabel->columnForField(u"Numar_Coloana"_s);
    // Without sheet columns the number cell loses its drop-down, and ListaTabel_BeforeColUpdate
    // accepts any number.
    if (m_coloane.recordCount() == 0) {
        ListaTabel->setColumnDropDown(numar, nullptr);
        return;
    }
    CMBColoane->setBoundField(u"Numar Coloana"_s);
    CMBColoane->setListField(u"Numar Coloana"_s);
    Formateaza_Lista(
        *CMBColoane, nullptr,
        {{u"Numar Coloana"_s, 1000}, {u"Descriere coloana"_s, 1500}, {u"Prima Valoare"_s, 1500}});
    CMBColoane->listModel().column(0).alignment = Qt::AlignCenter;
    CMBColoane->listModel().refreshColumns();
    // The drop-down is bound on "Numar Coloana", the value ListaTabel_BeforeColUpdate looks up
    // with rowOfBoundValue.
    ListaTabel->setColumnDropDown(numar, CMBColoane);
}

void Frm_Structura_Fisiere::Blocheaza_Nume_Si_Flux()
{
    NumeSalvare->setReadOnly(true);
    // Disabling the flow also turns off the flow check in CmdUpdate_Click, which runs only while
    // the field is enabled.
    ModPreluare->setEnabled(false);
}

void Frm_Structura_Fisiere::Arata_Controale_Fisier()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ListaTabel, Txt_ExcelFile, CmdBrowse, CmdReadColumns, Label3})
        w->show();
}

void Frm_Structura_Fisiere::CmdUpdate_Click()
{
    // Returns when Reseteaza_Buton reports true for this button.
    if (Reseteaza_Buton(CmdUpdate))
        return;
    // A row being edited is written before the set is read again.
    if (m_randuri.isOpen() && !ListaTabel->update())
        return;
    // Both checks run before either result is tested, so both fields are checked even when the
    // first one is empty.
    const bool faraNume = Este_Null(NumeSalvare, u"Nume Macheta"_s, true);
    const bool faraFlux = Este_Null(ModPreluare, u"Se foloseste la"_s, true);
    if (faraNume || faraFlux)
        return;
    // The click can come right after the flow field refused its text (the
    // field keeps the focus then, and has said so): a flow not in the list
    // is never saved.
    if (ModPreluare->isEnabled() && !fluxCunoscut(ModPreluare->currentText())) {
        // When the field still has the focus, the refusal has just been shown; otherwise it is
        // shown now.
        if (!ModPreluare->hasFocus())
            ModPreluare_Validate();
        ModPreluare->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The boxes are copied into the header before Retine_Macheta saves it; noua tells it a new
    // header is being saved, and m_schema is passed along.
    Scrie_Antet();
    const bool noua = m_mod == 2;
    if (const db::Error e = Retine_Macheta(Conexiune_Firma, m_set, noua, m_schema)) {
        // A duplicate is shown with its own description, and other errors with the database text.
        // Nothing else changes, so the user can correct the fields and press again.
        if (e.kind == db::Error::Kind::Duplicate)
            ui::msgBox(e.description, ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
        else
            ui::msgBox(Text_Eroare_Baza(e, u"Eroare : "_s), ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
        return;
    }
    if (noua) {
        // From now on Retine_Antet writes this header and unloading keeps it. The rows grid is
        // bound to the saved header's chapter and the file controls are shown.
        m_salvata = true;
        Leaga_ListaTabel();
        Arata_Controale_Fisier();
        GridStructuraExcel->setVisible(m_coloane.recordCount() > 0);
    }
    // Name and flow are locked after every successful save, of a new template or an existing one.
    Formateaza_ListaTabel();
    Blocheaza_Nume_Si_Flux();
}

void Frm_Structura_Fisiere::CmdReadColumns_Click()
{
    if (Reseteaza_Buton(CmdReadColumns))
        return;
    Citeste_Coloane();
}

void Frm_Structura_Fisiere::Citeste_Coloane()
{
    // An empty path stops here; a typed path is resolved by Cale_Fisier_Macheta before it is
    // checked on disk.
    if (Este_Null(Txt_ExcelFile, u"Cale Fisier Excel"_s, true))
        return;
    const QString cale = Cale_Fisier_Macheta(Txt_ExcelFile->text());
    if (!Exista_Fisier(cale)) {
        ui::msgBox(u"NU EXISTA FISIERUL : "_s + cale);
        return;
    }
    // The wait cursor covers opening the sheet and listing its columns, and it is restored before
    // any message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty sheet name falls back to "Sheet1".
    const QString foaie = Este_Null(WorkSheetName) ? u"Sheet1"_s : WorkSheetName->text();
    // The global RS_Preluare is closed before reuse, then closed and reset again once the columns
    // are listed.
    RS_Preluare.close();
    RS_Preluare = Deschide_Sheet_Excel(cale, foaie);
    db::Recordset coloane = Lista_Coloane_Din_Foaie(RS_Preluare);
    RS_Preluare.close();
    RS_Preluare = db::Recordset();
    QApplication::restoreOverrideCursor();
    // The new list replaces the old one only after the sheet is closed; the count is shown and
    // both lists are rebuilt from it.
    m_coloane = coloane;
    ui::msgBox(u"Numar coloane in fisierul excel : "_s + QString::number(m_coloane.recordCount()));
    Formateaza_Liste_Coloane();
}

void Frm_Structura_Fisiere::CmdBrowse_Click()
{
    // The dialog starts at the resolved sample path when one is typed.
    const QString initial = Este_Null(Txt_ExcelFile) ? QString() : Cale_Fisier_Macheta(Txt_ExcelFile->text());
    const QString cale = ui::openFileName(QString(), initial, Filtru_Fisiere_Excel());
    if (cale.isEmpty())
        return;
    Txt_ExcelFile->setText(cale);
    // The default location becomes the chosen file's folder with its trailing slash:
    // "C:/date/a.xlsx" gives "C:/date/". A path without "/" gives an empty location, since
    // lastIndexOf returns -1 and left(0) is empty.
    DefaultLocation->setText(cale.left(cale.lastIndexOf(u'/') + 1));
}

void Frm_Structura_Fisiere::ListaTabel_BeforeColUpdate(int col, const db::Variant& vechi, bool& cancel)
{
    (void)vechi;
    const int exista = ListaTabel->columnForField(u"Exista_Coloana"_s);
    const int numar = ListaTabel->columnForField(u"Numar_Coloana"_s);
    // Each of the three columns below has its own rule; an edit of any other column is accepted.
    if (col == ListaTabel->columnForField(u"Valoare_Implicita"_s)) {
        // A default is a value of its destination column's kind.
        const QString destinatie =
            ListaTabel->cell(ListaTabel->columnForField(u"Dest_ColumnName"_s)).toText().toLower();
        const auto c = m_intrastat.constFind(destinatie);
        // The destination field name is looked up lower-cased in m_intrastat, and an unknown field
        // is passed as nullptr. A non-empty refusal text cancels the edit.
        const QString refuz =
            Refuz_Valoare_Implicita(c == m_intrastat.constEnd() ? nullptr : &*c, ListaTabel->cell(col));
        if (!refuz.isEmpty()) {
            ui::msgBox(refuz, ui::Icon::Critical, ui::Buttons::Ok, u"Mesaj"_s);
            cancel = true;
        }
        return;
    }
    // Unticking, or a tick left unset, clears the column number at once.
    if (col == exista) {
        // A value not taken from the sheet has no column number.
        const db::Variant v = ListaTabel->cell(exista);
        if (v.isMissing() || !v.toBool())
            ListaTabel->setCell(numar, db::Variant::null());
        return;
    }
    // The number is checked only when a sheet's columns have been read.
    if (col != numar || m_coloane.recordCount() == 0)
        return;
    const QString text = ListaTabel->cell(numar).toText();
    // An empty number is accepted here; ListaTabel_BeforeUpdate decides whether the row may keep
    // it.
    if (Este_Null(db::Variant(text)) || CMBColoane->rowOfBoundValue(text) >= 0)
        return;
    ui::msgBox(u"Selectati o valoare din lista"_s, ui::Icon::Critical, ui::Buttons::Ok, u"Mesaj"_s);
    cancel = true;
    // The timer fires after the grid has finished cancelling this edit, so the list can then open
    // on the same cell.
    QTimer::singleShot(0, this, &Frm_Structura_Fisiere::Deschide_Lista_Coloane);
}

void Frm_Structura_Fisiere::Deschide_Lista_Coloane()
{
    // The list of the sheet's columns opens on the refused cell.
    const QModelIndex celula = ListaTabel->currentIndex();
    // By then the focus or the current cell may have moved, so the list opens only while the grid
    // still has the focus on a column-number cell.
    if (!celula.isValid() || !ListaTabel->hasFocus() ||
        celula.column() != ListaTabel->columnForField(u"Numar_Coloana"_s))
        return;
    // Starts the editor through the base view's edit, then opens the combo the grid placed in the
    // cell, if it placed one.
    static_cast<QAbstractItemView*>(ListaTabel)->edit(celula);
    if (auto* lista = qobject_cast<QComboBox*>(ListaTabel->indexWidget(celula)))
        lista->showPopup();
}

void Frm_Structura_Fisiere::ListaTabel_BeforeUpdate(bool& cancel)
{
    const int exista = ListaTabel->columnForField(u"Exista_Coloana"_s);
    const int numar = ListaTabel->columnForField(u"Numar_Coloana"_s);
    db::Variant dinFoaie = ListaTabel->cell(exista);
    // A tick never set is saved as false, so every row keeps a definite value.
    if (Este_Null(dinFoaie)) {
        dinFoaie = db::Variant(false);
        ListaTabel->setCell(exista, dinFoaie);
    }
    const db::Variant coloana = ListaTabel->cell(numar);
    // A number without the tick refuses the row, and so does a tick without a number, through
    // Este_Null.
    if (!dinFoaie.toBool() && !Este_Null(coloana)) {
        ui::msgBox(u"Bifati coloana: Exista in fisierul excel"_s);
        cancel = true;
        return;
    }
    if (dinFoaie.toBool() && Este_Null(coloana, u"Numar coloana fisier excel"_s, true))
        cancel = true;
}

void Frm_Structura_Fisiere::ListaTabel_BeforeDelete(bool& cancel)
{
    // Only Yes deletes, and the second button is the default.
    cancel = ui::msgBox(u"Stergeti inregistrarea ?"_s, ui::Icon::Question, ui::Buttons::YesNoCancel,
                        std::nullopt, ui::DefaultButton::Second) != ui::Answer::Yes;
}

void Frm_Structura_Fisiere::ListaTabel_Error(int numar, const QString& text, bool& suppress)
{
    // The grid's own message is suppressed in favour of Text_Eroare's, with the error number
    // narrowed to 16 bits.
    suppress = true;
    ui::msgBox(Text_Eroare(objectName(), static_cast<std::int16_t>(numar), u"TDBGrid"_s, text),
               ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
}

void Frm_Structura_Fisiere::ListaTabel_KeyDown(int tasta, Qt::KeyboardModifiers modificatori, bool& consume)
{
    (void)modificatori;
    if (tasta != Qt::Key_Escape)
        return;
    // Escape is always consumed here, whether or not a header edit is given up.
    consume = true;
    // A header edit not written yet is given up; a new header is not.
    if (m_set.editMode() == db::EditMode::InProgress) {
        m_set.cancelUpdate();
        // The controls are refilled from the values the cancel left in the set.
        Arata_Antet();
    }
}
