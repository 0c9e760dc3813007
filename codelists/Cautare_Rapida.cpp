/*
 * Passes each typed character to the grid's type-ahead, which works on the shared Prefix_Cautare,
 * then writes the search state to the label; an ignored key or a null label leaves the label as it
 * is.
 */
#include "codelists/Cautare_Rapida.h"

#include "common/Globale.h"
#include "platform/grid/type_ahead.h"

#include <QLabel>

void Cautare_Rapida_Lista(grid::Grid& grila, QLabel* eticheta, QChar caracter)
{
    const grid::TypeAhead rezultat = grid::typeAhead(grila, Prefix_Cautare, caracter);
    if (rezultat == grid::TypeAhead::Ignored || !eticheta)
        return;
    QString text = QStringLiteral("In curs de cautare : ");
    if (rezultat == grid::TypeAhead::Missed)
        text += QStringLiteral("NU GASESC : ");
    eticheta->setText(text + Prefix_Cautare);
    eticheta->adjustSize();
}
