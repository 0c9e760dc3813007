/*
 * Runs the company-selection window. A combo box shows the companies in a two-column tree view of
 * name and fiscal code. The list is filled from Lista_Firme when it first gets focus on show, and
 * again each time it regains focus other than from its own pop-up. Choosing a row copies that
 * company's file and fiscal code into two hidden line edits, and OK passes them, with the shown
 * name, to Deschide_Firma. On success OK loads the main menu, writes the company name into its
 * Label2, unloads this window and shows the menu; failing to read the list or to open the company
 * unloads the window.
 */
#include "shell/Frm_Selectie_Firma.h"

#include "common/Globale.h"
#include "platform/grid/grid.h"
#include "platform/ui/mesaj.h"
#include "platform/ui/twips.h"
#include "shell/Frm_Meniu_Principal.h"
#include "shell/Selectie_Firma.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>

using namespace Qt::StringLiterals;

// Joins the three version numbers with dots after the program name; for example 3, 1 and 7 give
// "Quorvel  vers:  3.1.7".
QString Text_Versiune_Program()
{
    return u"Quorvel  vers:  "_s + QString::number(QUORVEL_VERSION_MAJOR) + u"."_s +
           QString::number(QUORVEL_VERSION_MINOR) + u"."_s + QString::number(QUORVEL_VERSION_REVISION);
}

Frm_Selectie_Firma::Frm_Selectie_Firma(QWidget* parent)
    : ui::Fereastra(u"Frm_Selectie_Firma"_s, u"Quorvel : Selectare Firma"_s, parent)
{
    Label1 = new QLabel(u"Selectati Firma :"_s, this);
    Label1->setObjectName(u"Label1"_s);

    // A drop-down list of the companies showing name and fiscal code.
    Cmb_Firma = new QComboBox(this);
    Cmb_Firma->setObjectName(u"Cmb_Firma"_s);
    // A tree view replaces the default list view so that both model columns show side by side
    // under a header, with no root indentation and with whole rows selected.
    auto* vedere = new QTreeView(Cmb_Firma);
    vedere->setRootIsDecorated(false);
    vedere->setUniformRowHeights(true);
    vedere->setSelectionBehavior(QAbstractItemView::SelectRows);
    vedere->setAllColumnsShowFocus(true);
    Cmb_Firma->setView(vedere);
    // Starts with no rows and two columns; Cmb_Firma_GotFocus clears it and fills it again on
    // every read.
    Cmb_Firma->setModel(new QStandardItemModel(0, 2, Cmb_Firma));
    // Lets eventFilter turn focus changes and the Enter key on the list into reads and
    // validations.
    Cmb_Firma->installEventFilter(this);
    Label1->setBuddy(Cmb_Firma);

    CmdOK = new QPushButton(u"OK"_s, this);
    CmdOK->setObjectName(u"CmdOK"_s);
    CmdOK->setDefault(true);

    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);

    // Hidden fields carry the chosen row's file and fiscal code to CmdOK_Click; TxtCF also lets a
    // refill pick the same company again.
    TxtDBName = new QLineEdit(this);
    TxtDBName->setObjectName(u"TxtDBName"_s);
    TxtDBName->hide();
    TxtCF = new QLineEdit(this);
    TxtCF->setObjectName(u"TxtCF"_s);
    TxtCF->hide();

    auto* asezare = new QGridLayout(this);
    asezare->addWidget(Label1, 0, 0);
    asezare->addWidget(Cmb_Firma, 1, 0);
    asezare->addWidget(CmdOK, 1, 1);
    asezare->setRowStretch(2, 1);
    asezare->addWidget(Label2, 3, 0, 1, 2);
    asezare->setColumnStretch(0, 1);
    setTabOrder(Cmb_Firma, CmdOK);

    connect(CmdOK, &QPushButton::clicked, this, &Frm_Selectie_Firma::CmdOK_Click);
    // Any change of selection updates the hidden fields; the refill blocks this signal so that
    // reloading rows does not change them.
    connect(Cmb_Firma, &QComboBox::currentIndexChanged, this, &Frm_Selectie_Firma::Cmb_Firma_Validate);
    seteazaNumeAccesibile();
}

Frm_Selectie_Firma::~Frm_Selectie_Firma() = default;

void Frm_Selectie_Firma::Form_Load()
{
    // Falls back to the primary screen when the window is on none yet, and to an 800 by 600 area
    // when there is no screen at all.
    QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect zona = ecran ? ecran->availableGeometry() : QRect(0, 0, 800, 600);
    // The available area is converted to twips before Calculeaza_Delte gets it, and its two
    // results are kept in the deltas.
    Inaltime_Zona_Lucru = ui::pixelsToTwipsY(zona.height());
    Latime_Zona_Lucru = ui::pixelsToTwipsX(zona.width());
    const Delte_Zona_Lucru delte = Calculeaza_Delte(Inaltime_Zona_Lucru, Latime_Zona_Lucru);
    Delta_Inaltime = delte.inaltime;
    Delta_Latime = delte.latime;

    Label2->setText(Text_Versiune_Program());
    // Opened from the main menu, Esc leaves it as its close box does and
    // the main window stays; at start-up closing it would end the program,
    // which a key pressed by mistake should not.
    seteazaInchidereLaEsc(ui::Forms::isLoaded(u"Frm_Meniu_Principal"_s));
    // The size is given in twips and converted to pixels, so the window keeps the same proportions
    // at any resolution.
    setFixedSize(ui::twipsToSize(5895, 2295));
    Centreaza_Pe_Ecran(this);
}

void Frm_Selectie_Firma::showEvent(QShowEvent* eveniment)
{
    ui::Fereastra::showEvent(eveniment);
    // The list comes first in the tab order: it gets the focus when the
    // window first shows, and reads the register then.
    if (!m_listaCitita) {
        // setFocus normally reaches eventFilter, which reads the list; if focus did not arrive
        // (window not active), the second check still reads it once.
        Cmb_Firma->setFocus();
        if (!m_listaCitita)
            Cmb_Firma_GotFocus();
    }
}

bool Frm_Selectie_Firma::eventFilter(QObject* obiect, QEvent* eveniment)
{
    if (obiect == Cmb_Firma) {
        switch (eveniment->type()) {
        case QEvent::FocusIn: {
            // Coming back from the list's own drop-down is no new entry.
            const auto motiv = static_cast<QFocusEvent*>(eveniment)->reason();
            // Pop-up focus only means the drop-down closed, so the list is not read again and the
            // selection is not reset.
            if (motiv != Qt::PopupFocusReason)
                Cmb_Firma_GotFocus();
            break;
        }
        case QEvent::FocusOut:
            // Opening the drop-down takes focus away without leaving the control, so the row is
            // validated only on a real exit.
            if (static_cast<QFocusEvent*>(eveniment)->reason() != Qt::PopupFocusReason)
                Cmb_Firma_Validate();
            break;
        case QEvent::KeyPress: {
            const int tasta = static_cast<QKeyEvent*>(eveniment)->key();
            // Enter confirms the row and moves to OK; returning true stops the key there.
            if (tasta == Qt::Key_Return || tasta == Qt::Key_Enter) {
                Cmb_Firma_Validate();
                CmdOK->setFocus(Qt::TabFocusReason);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return ui::Fereastra::eventFilter(obiect, eveniment);
}

void Frm_Selectie_Firma::Cmb_Firma_GotFocus()
{
    // Set before the read, even one that fails, so showEvent never starts a second read.
    m_listaCitita = true;
    // The working company and its connection stay as they are until OK has
    // opened another one.
    const db::Result<QList<Firma_Din_Lista>> firme = Lista_Firme();
    // A failed read shows its message and closes the window; the previous rows and fields are left
    // untouched.
    if (!firme) {
        ui::msgBox(firme.error().description, ui::Icon::None, ui::Buttons::Ok);
        ui::Forms::unload(this);
        return;
    }
    // The fiscal code chosen before is kept so the refill can select that company again. The first
    // row is the default, and -1 is used when the list is empty; for example, if the old code
    // matches the third company, index becomes 2.
    const QString alesAnterior = TxtCF->text();
    m_firme = *firme;
    auto* model = static_cast<QStandardItemModel*>(Cmb_Firma->model());
    // The blocker lasts to the end of the method, so setCurrentIndex below does not run
    // Cmb_Firma_Validate either.
    const QSignalBlocker blocare(Cmb_Firma);
    model->clear();
    model->setHorizontalHeaderLabels({u"Nume"_s, u"Cod fiscal"_s});
    int index = m_firme.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_firme.size(); ++i) {
        const Firma_Din_Lista& f = m_firme.at(i);
        model->appendRow({new QStandardItem(f.nume), new QStandardItem(f.codFiscal)});
        if (!alesAnterior.isEmpty() && f.codFiscal == alesAnterior)
            index = i;
    }
    auto* vedere = static_cast<QTreeView*>(Cmb_Firma->view());
    // Column widths are 3500 and 1000 twips, and the pop-up is at least 4500 twips wide so both
    // columns fit.
    vedere->header()->resizeSection(0, grid::columnPixelsOf(*vedere, 3500));
    vedere->header()->resizeSection(1, grid::columnPixelsOf(*vedere, 1000));
    vedere->setMinimumWidth(ui::twipsToPixelsX(4500));
    Cmb_Firma->setCurrentIndex(index);
}

void Frm_Selectie_Firma::Cmb_Firma_Validate()
{
    const int i = Cmb_Firma->currentIndex();
    // No selection (-1) or an index outside m_firme leaves the hidden fields as they were.
    if (i < 0 || i >= m_firme.size())
        return;
    TxtDBName->setText(m_firme.at(i).fisier);
    TxtCF->setText(m_firme.at(i).codFiscal);
}

void Frm_Selectie_Firma::CmdOK_Click()
{
    // Validates first so that the hidden fields match the shown row even when the list never lost
    // focus.
    Cmb_Firma_Validate();
    const Rezultat_Selectie rezultat =
        Deschide_Firma(Cmb_Firma->currentText(), TxtDBName->text(), TxtCF->text());
    // Oprita keeps the window open for another choice; Esuata closes it.
    if (rezultat == Rezultat_Selectie::Oprita)
        return;
    if (rezultat == Rezultat_Selectie::Esuata) {
        ui::Forms::unload(this);
        return;
    }

    auto* principala = ui::Forms::load(u"Frm_Meniu_Principal"_s);
    if (!principala) {
        ui::msgBox(u"EROARE : "_s + u"Frm_Meniu_Principal"_s, ui::Icon::Critical, ui::Buttons::Ok);
        ui::Forms::unload(this);
        return;
    }
    // The label is found by object name; if the menu has none, the text is simply not set.
    if (auto* eticheta = principala->findChild<QLabel*>(u"Label2"_s))
        eticheta->setText(u"Firma selectata: "_s + FirmaCurenta_Nume);
    // This window is unloaded before the menu shows, so the two windows are never up together.
    ui::Forms::unload(this);
    ui::Forms::show(u"Frm_Meniu_Principal"_s);
}
