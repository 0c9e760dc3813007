#pragma once
// A file handed to the program that shows it (the viewer the settings name,
// or xdg-open, the desktop's opener), with its answer awaited without
// holding the window: a file that nothing could open is said, with its full
// path, never passed over.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The program's answer: nullopt when the file opened, else why it did not.
using Raspuns_Deschidere = std::function<void(const std::optional<QString>& motiv)>;

// Starts the program with the arguments and returns at once: the windows go
// on repainting and taking input while it answers. The answer comes once,
// from the event loop, to `raspuns`: ended with 0, or still running when the
// wait ends (a viewer that the opener runs in its own place, left running
// when the program ends), the file counts as opened; otherwise the reason, in
// Romanian: the program could not be started, it stopped abnormally, or its
// exit status (xdg-open's read as what it means).
void Porneste_Deschiderea(const QString& program, const QStringList& argumente, Raspuns_Deschidere raspuns);

// How long a program that has not ended is waited for before the file counts
// as opened, in milliseconds (a minute; tests shorten it).
void Seteaza_Asteptare_Deschidere(int ms);

// The box's text for a file that could not be opened: that it could not,
// its full path on a line of its own, and the reason.
QString Text_Fisier_Nedeschis(const QString& cale, const QString& motiv);

// The box every opening shows for a file that could not be opened
// (Text_Fisier_Nedeschis, the exclamation icon, OK).
void Spune_Fisier_Nedeschis(const QString& cale, const QString& motiv);

// The reason for a file that no program was found to open: the viewer the
// settings name is not on this machine (or none is named).
QString Motiv_Fara_Vizualizator(const QString& program);

// Opens the file with the program; where it fails, a box says so when the
// program answers (Spune_Fisier_Nedeschis).
void Deschide_Fisier(const QString& program, const QString& cale);
