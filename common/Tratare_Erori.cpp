/*
 * Builds the texts of error boxes. One asks the common database's Return_Error procedure to
 * describe an error number; the other leads a database error's description with a prefix.
 * Arata_Eroare_Baza shows the second with the critical icon.
 */
#include "common/Tratare_Erori.h"

#include "common/Globale.h"
#include "platform/ui/mesaj.h"

using namespace Qt::StringLiterals;

QString Text_Eroare(const QString& /*numeFereastra*/, std::int16_t numar, const QString& sursa,
                    const QString& descriere)
{
    const QString nedeterminabila = u"EROARE NEDETERMINABILA"_s;
    if (!Conexiune_Comun.isOpen())
        return nedeterminabila;
    const QString procedura = u"Return_Error"_s;
    const db::Result<QVector<db::Parameter>> parametri = Conexiune_Comun.parameters(procedura);
    if (!parametri || parametri->size() < 4)
        return nedeterminabila;

    // Positions: 0 the return value, 1 the source, 2 the number, 3 in and out.
    const QVector<db::Variant> intrari{db::Variant(), db::Variant(sursa), db::Variant(int(numar)),
                                       db::Variant(0)};
    // The fourth slot goes in as 0 and is read back as the output. A null there means the
    // procedure holds no description for this source and number.
    const db::Result<QVector<db::Variant>> iesiri = Conexiune_Comun.runProcedure(procedura, intrari);
    if (!iesiri || iesiri->size() < 4)
        return nedeterminabila;
    const db::Variant& cunoscuta = iesiri->at(3);
    if (cunoscuta.isNull())
        return u"Sursa Eroare:"_s + sursa + u"\r\n"_s + u"Descriere Eroare: "_s + descriere;
    // The number found the description; it tells the user nothing itself.
    return u"Descriere Eroare: "_s + cunoscuta.toText() + u"\r\n"_s + descriere;
}

QString Text_Eroare_Baza(const db::Error& eroare, const QString& inceput)
{
    // No separator is added between the two; the default lead carries its own trailing space.
    return inceput + eroare.description;
}

void Arata_Eroare_Baza(const db::Error& eroare, std::optional<QString> titlu)
{
    ui::msgBox(Text_Eroare_Baza(eroare), ui::Icon::Critical, ui::Buttons::Ok, std::move(titlu));
}
