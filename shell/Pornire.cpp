/*
 * Starts the program. Main runs pornire and turns any exception into an error box and exit code 1.
 * A returned code ends the start, while nullopt lets the event loop run with the windows shown.
 * pornire takes the single-copy lock, refuses when no screen can be seen, and reports another
 * running copy or no place for the lock. It then shows the start-up window while the application
 * initializes and replaces it with company selection.
 */
#include "shell/Pornire.h"

#include "common/RegistriiOperatii.h"
#include "platform/ui/forms.h"
#include "platform/ui/mesaj.h"
#include "shell/Frm_Creare_Firma.h"
#include "shell/Frm_Inceput.h"
#include "shell/Frm_Meniu_Principal.h"
#include "shell/Frm_Selectie_Firma.h"
#include "shell/Pornire_Pasi.h"

#include <QGuiApplication>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

void arataEroare(const QString& descriere)
{
    ui::msgBox(u"EROARE : "_s + descriere, ui::Icon::Critical, ui::Buttons::Ok);
}

std::optional<int> pornire()
{
    const Blocare_Instanta blocare = Blocheaza_Instanta_Unica();
    // Checked before any message box, since with no visible screen the refusal can only go to
    // stderr.
    if (const std::optional<int> refuz = Refuza_Fara_Ecran(blocare, QGuiApplication::platformName()))
        return refuz;
    if (blocare == Blocare_Instanta::Alta_Copie) {
        ui::msgBox(u"Aplicatia ruleaza deja !"_s, ui::Icon::Critical, ui::Buttons::Ok);
        return 1; // a start refused, as where nobody sees the box
    }
    if (blocare == Blocare_Instanta::Fara_Loc) {
        ui::msgBox(Text_Fara_Loc_Blocare(), ui::Icon::Critical, ui::Buttons::Ok);
        return 1;
    }
    if (Versiune_Windows() == 0) {
        ui::msgBox(u"ERROR"_s, ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
        return 1;
    }

    // The start-up window shows during initialization, which can stop with a message box of its
    // own.
    ui::Forms::show(u"Frm_Inceput"_s);

    const db::Result<Stare_Initializare> stare = Initializeaza_Aplicatia();
    if (!stare) {
        arataEroare(stare.error().description);
        return 1;
    }
    // Without Comun.mdb the start-up window stays open, and closing it ends the program.
    if (*stare == Stare_Initializare::Fara_Comun)
        return std::nullopt; // the start-up window stays; closing it ends the program

    ui::Forms::show(u"Frm_Selectie_Firma"_s);
    // Company selection is shown before the start-up window goes, so some window is always open.
    ui::Forms::unload(u"Frm_Inceput"_s);
    return std::nullopt;
}

} // namespace

void Inregistreaza_Ferestre_Pornire()
{
    ui::Forms::registerWindow(u"Frm_Inceput"_s, [] { return new Frm_Inceput; });
    ui::Forms::registerWindow(u"Frm_Selectie_Firma"_s, [] { return new Frm_Selectie_Firma; });
    ui::Forms::registerWindow(u"Frm_Creare_Firma"_s, [] { return new Frm_Creare_Firma; });
    // Only registers the main menu if no other registration has done it already.
    ui::Forms::registerWindowIfAbsent(u"Frm_Meniu_Principal"_s, [] { return new Frm_Meniu_Principal; });
}

std::optional<int> Main()
{
    try {
        return pornire();
    } catch (const std::exception& e) {
        arataEroare(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        arataEroare(u"Eroare necunoscuta"_s);
    }
    return 1;
}
