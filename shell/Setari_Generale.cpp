/*
 * Reads the general settings from the registry under HKEY_LOCAL_MACHINE and saves them back. Each
 * field name has the form <section>_<value>: the part before the first underscore picks the key
 * Setari\<section>, the rest is the value name. Citeste_Campuri_Setari fills the fields in a fixed
 * order, and a colour it cannot read falls back to the colour the program uses now.
 * Salveaza_Campuri_Setari checks the fields in order: blanks, decimal counts, then folders. It
 * writes each value and reads it back, puts earlier values back at the first failure, and only
 * then reloads the program's settings from the store.
 */
#include "shell/Setari_Generale.h"

#include "common/Folder_Program.h"
#include "common/Globale.h"
#include "common/Public_Citeste_Registrii.h"
#include "common/RegistriiOperatii_Setari.h"
#include "common/Tratare_Erori.h"
#include "common/Verifica_Exista_Fisier.h"
#include "common/Verifica_Null.h"
#include "platform/db/db.h"
#include "platform/ui/mesaj.h"

using namespace Qt::StringLiterals;

namespace {

// The fixed order in which fields are read, checked for blanks and written. Every name here has an
// underscore after its first character, so Legatura_Camp always gives a binding for them.
const QStringList& ordineCampuri()
{
    static const QStringList ordine{u"FileLocation_DirectorSalvare"_s,
                                    u"FileLocation_ReportDefinitionPath"_s,
                                    u"FileLocation_DataBase"_s,
                                    u"FileLocation_System"_s,
                                    u"Zecimale_NrZecTaxare"_s,
                                    u"Zecimale_ZecRotLEI"_s,
                                    u"Zecimale_ZecRotValuta"_s,
                                    u"Zecimale_ZecRotCalcule"_s,
                                    u"Culori_HighlightRowStyle_ForeColor"_s,
                                    u"Culori_HighlightRowStyle_BackColor"_s,
                                    u"Culori_OddRowStyle_BackColor"_s,
                                    u"Culori_EvenRowStyle_BackColor"_s,
                                    u"Culori_Meniu_Color"_s};
    return ordine;
}

// Maps a colour value name to the program variable holding the colour shown now, so that an
// unreadable colour keeps the current one. Returns nullptr for any other name.
qint32* culoareProgram(const QString& valoare)
{
    if (valoare == u"EvenRowStyle_BackColor")
        return &Culoare_RandPar;
    if (valoare == u"OddRowStyle_BackColor")
        return &Culoare_RandImpar;
    if (valoare == u"HighlightRowStyle_BackColor")
        return &Culoare_SelectieFundal;
    if (valoare == u"HighlightRowStyle_ForeColor")
        return &Culoare_SelectieText;
    if (valoare == u"Meniu_Color")
        return &Culoare_Meniu;
    return nullptr;
}

// Linear search returning the first field with that exact name, or nullptr. The decimal checks
// skip an absent field, while the folder checks refuse the save without a message.
Camp_Setare* camp(QList<Camp_Setare>& campuri, const QString& nume)
{
    for (Camp_Setare& c : campuri) {
        if (c.nume == nume)
            return &c;
    }
    return nullptr;
}

void eroare(const QString& text)
{
    ui::msgBox(text, ui::Icon::Critical, ui::Buttons::Ok, u"EROARE"_s);
}

// Adds '/' only when it is missing, so applying it twice changes nothing: the reports folder gets
// it at step 3 and again at step 6. An empty text becomes "/".
QString cuBaraFinala(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A decimal count: a whole number from 0 to 255, blanks around it allowed.
bool esteNumarZecimale(const QString& text)
{
    // For example, " 12 " is trimmed to "12" and accepted. "1234" fails the length test and "256"
    // fails the final bound.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3)
        return false;
    for (QChar c : t) {
        // isDigit also accepts digits outside ASCII, which toInt would not read as a number. The
        // code point test keeps only 0 to 9, and the digit test alone already refuses "-1".
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return t.toInt() <= 255;
}

// Colour fields store their number and every other field stores its text, so the read-back in
// scrie compares like with like.
db::Variant valoareDeScris(const Camp_Setare& c)
{
    if (Este_Camp_Culoare(c.nume))
        return db::Variant(c.culoare);
    return db::Variant(c.text);
}

// Writes one value and tells whether the store holds it afterwards (the
// registry refuses a write without a word).
bool scrie(const Camp_Setare& c, const db::Variant& valoare, db::Error& err)
{
    // The binding is used without a check: callers pass only fields whose names Legatura_Camp
    // accepts.
    const auto leg = Legatura_Camp(c.nume);
    const QString cheie = Cheie_Setari(leg->sectiune);
    const int tip = Este_Camp_Culoare(c.nume) ? 4 : 1;
    // Cleared first so that an error left in err by an earlier call is not taken for a failure of
    // this write.
    err = db::Error();
    Seteaza_Valoare(reg::HKEY_LOCAL_MACHINE, cheie, leg->valoare, valoare, tip, &err);
    if (err)
        return false;
    db::Error citire;
    // The registry can take a write without storing it, so the value is read back and compared as
    // text. Only an equal, error-free read counts as stored.
    const db::Variant inapoi = Citeste_Valoare(reg::HKEY_LOCAL_MACHINE, cheie, leg->valoare, &citire);
    if (!citire && inapoi.toText() == valoare.toText())
        return true;
    // A read error is passed on as it is. A value that differs becomes an Io error with
    // access-denied, naming key\value.
    err = citire ? citire
                 : db::Error(db::Error::Kind::Io, reg::ERROR_ACCESS_DENIED,
                             u"Valoarea nu a putut fi scrisa: "_s + cheie + u'\\' + leg->valoare);
    return false;
}

} // namespace

// Splits at the first underscore and trims both parts: "Culori_HighlightRowStyle_ForeColor" gives
// section "Culori" and value "HighlightRowStyle_ForeColor". An index below 1 means there is no
// underscore (-1) or it comes first (0), and gives nullopt.
std::optional<Legatura_Setare> Legatura_Camp(const QString& numeControl)
{
    const qsizetype i = numeControl.indexOf(u'_');
    if (i < 1)
        return std::nullopt;
    return Legatura_Setare{numeControl.left(i).trimmed(), numeControl.mid(i + 1).trimmed()};
}

bool Este_Camp_Culoare(const QString& numeControl)
{
    const auto leg = Legatura_Camp(numeControl);
    // Only the exact section "Culori" counts. A name without a binding is never a colour field.
    return leg && leg->sectiune == u"Culori";
}

QString Cheie_Setari(const QString& sectiune)
{
    return u"Software\\VELMORANT\\Quorvel\\Setari\\"_s + sectiune;
}

QList<Camp_Setare> Citeste_Campuri_Setari()
{
    QList<Camp_Setare> campuri;
    for (const QString& nume : ordineCampuri()) {
        const Legatura_Setare leg = *Legatura_Camp(nume);
        Camp_Setare c{nume, QString(), 0};
        db::Error err;
        const db::Variant v =
            Citeste_Valoare(reg::HKEY_LOCAL_MACHINE, Cheie_Setari(leg.sectiune), leg.valoare, &err);
        if (Este_Camp_Culoare(nume)) {
            const qint32* actuala = culoareProgram(leg.valoare);
            const std::optional<qint32> citita = err ? std::nullopt : Valoare_La_Long(v);
            // The stored number wins. If it cannot be read or converted, the program's current
            // colour is used, and 0 when no program variable matches.
            c.culoare = citita ? *citita : (actuala ? *actuala : 0);
        } else if (!err && !v.isMissing()) {
            // A text field that cannot be read, or has no stored value, stays empty.
            c.text = v.toText();
        }
        campuri << c;
    }
    return campuri;
}

bool Salveaza_Campuri_Setari(QList<Camp_Setare>& campuri)
{
    // 1. Blank fields, in the order of the fields.
    for (const Camp_Setare& c : std::as_const(campuri)) {
        // Only fields with a binding that are not colours are checked, in list order. The first
        // one Este_Null flags ends the save with false, before anything is written.
        if (Legatura_Camp(c.nume) && !Este_Camp_Culoare(c.nume) &&
            Este_Null(db::Variant(c.text), c.nume, true))
            return false;
    }
    // 2. Decimal counts.
    for (const QString& nume : {u"Zecimale_ZecRotCalcule"_s, u"Zecimale_ZecRotLEI"_s,
                                u"Zecimale_ZecRotValuta"_s, u"Zecimale_NrZecTaxare"_s}) {
        Camp_Setare* c = camp(campuri, nume);
        if (c && !esteNumarZecimale(c->text)) {
            eroare(nume + u" - NU ESTE NUMAR"_s);
            return false;
        }
    }
    // Trimmed only after all four have passed, so a refused save leaves them as typed.
    for (const QString& nume : {u"Zecimale_ZecRotCalcule"_s, u"Zecimale_ZecRotLEI"_s,
                                u"Zecimale_ZecRotValuta"_s, u"Zecimale_NrZecTaxare"_s}) {
        if (Camp_Setare* c = camp(campuri, nume))
            c->text = c->text.trimmed();
    }
    Camp_Setare* salvare = camp(campuri, u"FileLocation_DirectorSalvare"_s);
    Camp_Setare* rapoarte = camp(campuri, u"FileLocation_ReportDefinitionPath"_s);
    Camp_Setare* sistem = camp(campuri, u"FileLocation_System"_s);
    Camp_Setare* baza = camp(campuri, u"FileLocation_DataBase"_s);
    // Without any one of the four folder fields nothing is checked or written, and no message is
    // shown.
    if (!salvare || !rapoarte || !sistem || !baza)
        return false;

    // 3, 4. The report definitions must be there.
    rapoarte->text = cuBaraFinala(rapoarte->text);
    // The slash is added before the path is formed: "D:/Rap" becomes "D:/Rap/UE_Reports.xml".
    if (!Exista_Fisier(rapoarte->text + u"UE_Reports.xml"_s)) {
        eroare(u"Nu exista fisierul: "_s + rapoarte->text + u"UE_Reports.xml"_s);
        return false;
    }
    // 6. Every folder ends with "/".
    for (Camp_Setare* c : {salvare, rapoarte, sistem, baza})
        c->text = cuBaraFinala(c->text);
    // 7, 8. The database and system folders must exist.
    for (Camp_Setare* c : {baza, sistem}) {
        if (!Exista_Director(c->text)) {
            eroare(u"Nu exista directorul: "_s + c->text);
            return false;
        }
    }
    // 9. A missing save folder is replaced by the installation's own.
    if (!Exista_Director(salvare->text)) {
        eroare(u"Nu exista directorul: "_s + salvare->text);
        salvare->text = Folder_Program() + u"/System/IntrastatSave/"_s;
        ui::msgBox(u"Directorul de salvare a fost set la :"_s + salvare->text, ui::Icon::None,
                   ui::Buttons::Ok);
    }
    // 10.
    if (!Exista_Director(rapoarte->text)) {
        eroare(u"Nu exista directorul: "_s + rapoarte->text);
        return false;
    }

    // 11. Write every field; at the first failure put back what was written.
    QList<QPair<const Camp_Setare*, db::Variant>> scrise;
    for (const Camp_Setare& c : std::as_const(campuri)) {
        const auto leg = Legatura_Camp(c.nume);
        if (!leg)
            continue;
        db::Error citire;
        // The old value is read before the write and its read error is ignored. An old value that
        // is missing is not put back, so such a field keeps the new value after a later failure.
        const db::Variant vechi =
            Citeste_Valoare(reg::HKEY_LOCAL_MACHINE, Cheie_Setari(leg->sectiune), leg->valoare, &citire);
        db::Error err;
        if (!scrie(c, valoareDeScris(c), err)) {
            // Puts the earlier fields back in the order they were written, ignoring errors. The
            // field that failed is not in the list yet.
            for (const auto& [scris, valoare] : std::as_const(scrise)) {
                db::Error ignorata;
                if (!valoare.isMissing())
                    scrie(*scris, valoare, ignorata);
            }
            eroare(Text_Eroare_Baza(err));
            return false;
        }
        // The pointer refers to an element of campuri, which is not resized in this loop, so it
        // stays valid for the rollback.
        scrise.append({&c, vechi});
    }

    // 12. The program takes the new settings from the store.
    Citeste_Registrii_Culori();
    Citeste_Registrii_Zecimale();
    Citeste_Registrii_FileLocation();
    return true;
}
