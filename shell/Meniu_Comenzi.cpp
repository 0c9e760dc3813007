/*
 * Holds the main menu's commands. Most of them first close every other window except the main menu
 * and stop if one stays open. They then set the globals the target window works from, load it,
 * show or hide some of its controls by object name, and show it. The file also builds the SQL,
 * caption and columns for each code list, and picks an external viewer for the help and
 * explanatory documents. It builds the mail address with the program version and registers the
 * windows the menu opens.
 */
#include "shell/Meniu_Comenzi.h"

#include "codelists/ConexiuneTarif.h"
#include "codelists/Ferestre_Liste.h"
#include "codelists/Frm_HS.h"
#include "codelists/Frm_Lista_tabele.h"
#include "codelists/Nivele_Tarif.h"
#include "common/Deschide_Fisier.h"
#include "common/Globale.h"
#include "common/Inchide_Formuri.h"
#include "common/Verifica_Exista_Fisier.h"
#include "common/Versiune_Fisier.h"
#include "declaration/Ferestre_Declaratie.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "platform/ui/mesaj.h"
#include "reports/Ferestre_Rapoarte.h"

#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// False when a window stays open (a line it cannot write, its message
// shown): the command then opens nothing.
bool inchideCelelalte()
{
    // Keeps only the main menu open; every menu command that opens a working window checks this
    // first.
    return Inchide_Formuri_Exceptand(u"Frm_Meniu_Principal"_s, u"d"_s);
}

// Looks for the control by object name anywhere below the window. A missing window or control is
// ignored, so a renamed control just keeps its visibility.
void vizibil(QWidget* fereastra, const QString& control, bool da)
{
    if (!fereastra)
        return;
    if (auto* w = fereastra->findChild<QWidget*>(control))
        w->setVisible(da);
}

// Windows open modeless unless the command asks otherwise.
void arata(const QString& nume, bool modal = false)
{
    ui::Forms::show(nume, modal);
}

} // namespace

// Each list comes with its query, a caption and its columns as pairs of header and width. A value
// outside the switch gives an empty definition.
Definitie_Lista Definitie_Lista_Cod(Lista_Cod lista)
{
    const QString descriere = u"DESCRIERE "_s;
    switch (lista) {
    case Lista_Cod::Tari:
        return {u"SELECT [Tara_COD], [Tara_DESC] FROM Tari ORDER BY [Tara_COD]"_s,
                u"TARI -"_s,
                {{u"COD"_s, 1500}, {u"DESCRIERE TARA"_s, -1}}};
    case Lista_Cod::Tari_UE:
        return {
            u"SELECT [COD_TARA], [Tara_DESC], [DATA_ADERARII] FROM UE_Tari ORDER BY [DATA_ADERARII], [COD_TARA]"_s,
            u"TARI UE -"_s,
            {{u"COD"_s, 1500}, {u"DESCRIERE TARA"_s, 3500}, {u"Data Aderarii"_s, 1500}}};
    case Lista_Cod::Monezi:
        return {u"SELECT [Moneda_COD], [Moneda_DESC] FROM Monezi ORDER BY [Moneda_COD]"_s,
                u"MONEZI -"_s,
                {{u"COD"_s, 1500}, {descriere, -1}}};
    case Lista_Cod::Conditii_Livrare:
        return {u"SELECT [Incoterms_COD], [Incoterms_DESC] FROM Incoterms ORDER BY [Incoterms_COD]"_s,
                u"Conditii livrare -"_s,
                {{u"COD"_s, 1500}, {descriere, -1}}};
    case Lista_Cod::Mod_Transport:
        return {u"SELECT [COD_MOD_TRANS], [DESC_MOD_TRANS] FROM MOD_TRANS ORDER BY [COD_MOD_TRANS]"_s,
                u"Mod Transport -"_s,
                {{u"COD"_s, 1500}, {descriere, -1}}};
    case Lista_Cod::Nat_Tranzactiei:
        // The code shown is the two transaction parts joined with a dot, and the rows are sorted
        // by both parts.
        return {u"SELECT TR1_COD + '.'+ TR2_COD, TR_DESC FROM Tranzactii ORDER BY TR1_COD, TR2_COD"_s,
                u"Natura Tranzactiei -"_s,
                {{u"COD"_s, 1500}, {descriere, -1}}};
    case Lista_Cod::UM_Supl:
        return {u"SELECT [UM_COD], [UM_DESC] FROM UM ORDER BY [UM_COD]"_s,
                u"UM suplimentare -"_s,
                {{u"COD"_s, 1500}, {descriere, -1}}};
    }
    return {};
}

void Meniu_Macheta_Noua()
{
    if (!inchideCelelalte())
        return;
    // The mode and the cleared condition are set before the load, so they are in place when the
    // structure window is built.
    Mod_Macheta = 2;
    Conditie_Macheta.clear();
    ui::Forms::load(u"Frm_Structura_Fisiere"_s);
    arata(u"Frm_Structura_Fisiere"_s);
}

void Meniu_Modificare_Macheta()
{
    if (!inchideCelelalte())
        return;
    QWidget* f = ui::Forms::load(u"Frm_Selectie_Mod_Preluare"_s);
    // One window serves both modify and delete; only which of its two buttons shows tells them
    // apart.
    vizibil(f, u"CmdModifica"_s, true);
    vizibil(f, u"CmdSterge"_s, false);
    arata(u"Frm_Selectie_Mod_Preluare"_s);
}

void Meniu_Sterge_Macheta()
{
    if (!inchideCelelalte())
        return;
    QWidget* f = ui::Forms::load(u"Frm_Selectie_Mod_Preluare"_s);
    vizibil(f, u"CmdModifica"_s, false);
    vizibil(f, u"CmdSterge"_s, true);
    arata(u"Frm_Selectie_Mod_Preluare"_s);
}

void Meniu_Preluare_Fisier()
{
    if (!inchideCelelalte())
        return;
    ui::Forms::load(u"Frm_Preluare_Excel"_s);
    arata(u"Frm_Preluare_Excel"_s);
}

void Meniu_Declaratie_Intrastat()
{
    if (!inchideCelelalte())
        return;
    ui::Forms::load(u"Frm_Intrastat_Selectie"_s);
    arata(u"Frm_Intrastat_Selectie"_s);
}

void Meniu_Lista_Cod(Lista_Cod lista)
{
    const Definitie_Lista d = Definitie_Lista_Cod(lista);
    // SQL_Lista must be set before the load below, since the list window is built after it.
    SQL_Lista = d.sql;
    // An open list is loaded afresh, so rows, caption and columns all follow
    // the last command.
    if (ui::Forms::isLoaded(u"Frm_Lista_tabele"_s))
        ui::Forms::unload(u"Frm_Lista_tabele"_s);
    QWidget* f = ui::Forms::load(u"Frm_Lista_tabele"_s);
    if (!f)
        return; // the list could not be opened: the window said so and closed
    f->setWindowTitle(d.titlu);
    // The columns are set only when the registered window really is a Frm_Lista_tabele; otherwise
    // it keeps its own.
    if (auto* fereastra = qobject_cast<Frm_Lista_tabele*>(f))
        fereastra->Seteaza_Coloane(d.coloane);
    arata(u"Frm_Lista_tabele"_s);
}

void Meniu_Tarif(Nivel_Tarif nivel)
{
    // This command closes no other window. It opens the tariff connection for today's month and
    // year if it is not open yet.
    if (!Conexiune_CN.isOpen()) {
        const QDate azi = sys::Clock::today();
        Deschide_Conexiune_Tarif(static_cast<short>(azi.month()), static_cast<short>(azi.year()));
    }
    const quint8 n = static_cast<quint8>(nivel);
    // An unknown level has no definition and opens nothing.
    if (const std::optional<Nivel_Tarif_HS> definitie = Definitie_Nivel_Tarif(n))
        Deschide_Nivel_Tarif(n, definitie->sql);
}

void Meniu_Explicativ_Selectie()
{
    if (!inchideCelelalte())
        return;
    ui::Forms::load(u"Frm_Explicativ"_s);
    arata(u"Frm_Explicativ"_s);
}

void Meniu_Selectie_Firma()
{
    if (!inchideCelelalte())
        return;
    ui::Forms::load(u"Frm_Selectie_Firma"_s);
    arata(u"Frm_Selectie_Firma"_s);
}

void Meniu_Creare_Firma()
{
    if (!inchideCelelalte())
        return;
    Firma_Noua = true;
    QWidget* f = ui::Forms::load(u"Frm_Creare_Firma"_s);
    // Creating a firm shows the database-name field, the create button and both labels, and hides
    // CmdRetine. Meniu_Date_Firma does the reverse but leaves Label17 as it is.
    for (const QString& nume : {u"NumeBazaDeDate"_s, u"CmdCreazaFirma"_s, u"Label15"_s, u"Label17"_s})
        vizibil(f, nume, true);
    vizibil(f, u"CmdRetine"_s, false);
    arata(u"Frm_Creare_Firma"_s);
}

void Meniu_Date_Firma()
{
    if (!inchideCelelalte())
        return;
    Firma_Noua = false;
    QWidget* f = ui::Forms::load(u"Frm_Creare_Firma"_s);
    for (const QString& nume : {u"NumeBazaDeDate"_s, u"CmdCreazaFirma"_s, u"Label15"_s})
        vizibil(f, nume, false);
    vizibil(f, u"CmdRetine"_s, true);
    arata(u"Frm_Creare_Firma"_s);
}

void Meniu_Setari_Generale()
{
    if (!inchideCelelalte())
        return;
    ui::Forms::load(u"Frm_Setari"_s);
    // Settings open modal, so the menu waits until they are closed.
    arata(u"Frm_Setari"_s, true);
}

void Meniu_Denumire_Rapoarte()
{
    if (!inchideCelelalte())
        return;
    Tip_Actualizare = 13;
    ui::Forms::load(u"Frm_Actualizari_Generale"_s);
    arata(u"Frm_Actualizari_Generale"_s);
}

// The About box closes no other window and opens modal.
void Meniu_Despre_Program()
{
    ui::Forms::load(u"FRM_About"_s);
    arata(u"FRM_About"_s, true);
}

// Tries the PDF manual with its reader first, then the HTML manual with the browser. Failing both,
// it returns whichever file exists with gasit false, so Porneste_Document explains why it cannot
// open it. It returns nullopt when neither file exists.
std::optional<Comanda_Document> Comanda_Ajutor()
{
    const QString pdf = Folder_Sistem + u"Help/Manual.Pdf"_s;
    const QString html = Folder_Sistem + u"Help/Manual.Html"_s;
    if (Exista_Fisier(pdf) && Exista_AcroRd32)
        return Comanda_Document{Cale_AcroRd32, {pdf}};
    if (Exista_Fisier(html) && Exista_IExplore)
        return Comanda_Document{Cale_IExplore, {html}};
    if (Exista_Fisier(pdf))
        return Comanda_Document{Cale_AcroRd32, {pdf}, false};
    if (Exista_Fisier(html))
        return Comanda_Document{Cale_IExplore, {html}, false};
    return std::nullopt;
}

namespace {

// When the viewer was found, the command is returned without checking that the file exists; only
// without a viewer does the file's presence decide between a report and nothing.
std::optional<Comanda_Document> comandaExplicativ(const QString& program, bool gasit, const QString& fisier)
{
    const QString cale = Folder_Sistem + fisier;
    if (gasit)
        return Comanda_Document{program, {cale}};
    if (Exista_Fisier(cale))
        return Comanda_Document{program, {cale}, false};
    return std::nullopt;
}

} // namespace

std::optional<Comanda_Document> Comanda_Explicativ_Html()
{
    return comandaExplicativ(Cale_IExplore, Exista_IExplore, u"HS/Explicativ.Html"_s);
}

std::optional<Comanda_Document> Comanda_Explicativ_Pdf()
{
    return comandaExplicativ(Cale_AcroRd32, Exista_AcroRd32, u"HS/Explicativ.Pdf"_s);
}

// Nothing happens for no command. A missing viewer reports the file and the reason, and an empty
// program path opens nothing.
void Porneste_Document(const std::optional<Comanda_Document>& comanda)
{
    if (!comanda)
        return;
    const QString cale = comanda->argumente.value(0);
    if (!comanda->gasit)
        Spune_Fisier_Nedeschis(cale, Motiv_Fara_Vizualizator(comanda->program));
    else if (!comanda->program.isEmpty())
        Deschide_Fisier(comanda->program, cale);
}

// The subject carries the program name and full version text, added as they are with no encoding.
QString Adresa_Email_Producator()
{
    return u"mailto:"_s + Producator_Email + u"?subject="_s + u"Quorvel"_s + u" vers:"_s +
           Text_Versiune_Completa();
}

// Registers every window the menu commands load by name, so ui::Forms can build them.
void Inregistreaza_Ferestre_Meniu()
{
    // The pick-list, the column search, the tariff browser, the code lists,
    // the grid editor and the notes.
    Inregistreaza_Ferestre_Liste();
    Inregistreaza_Ferestre_Declaratie();
    Inregistreaza_Ferestre_Rapoarte(); // the report window and the query builder
}
