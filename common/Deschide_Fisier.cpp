#include "common/Deschide_Fisier.h"

#include "platform/ui/mesaj.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// How long the opener's answer is awaited. xdg-open answers within a second
// where the desktop opens the file itself; where it runs the viewer in its
// own place it answers only when the viewer closes. Nothing waits on it
// meanwhile, so a slow opener's failure is still said.
int& asteptareMs()
{
    static int ms = 60000;
    return ms;
}

QString motivIesire(const QString& program, int cod)
{
    if (QFileInfo(program).fileName() == u"xdg-open"_s) {
        switch (cod) {
        case 1:
            return u"Programul xdg-open nu a inteles comanda (codul 1)."_s;
        case 2:
            return u"Fisierul nu exista sau nu poate fi citit (xdg-open, codul 2)."_s;
        case 3:
            return u"Nu este instalat niciun program care sa deschida acest fel de fisier (xdg-open, codul 3)."_s;
        case 4:
            return u"Programul care trebuia sa deschida fisierul nu a reusit (xdg-open, codul 4)."_s;
        default:
            break;
        }
    }
    return u"Programul "_s + program + u" s-a incheiat cu codul "_s + QString::number(cod) + u'.';
}

} // namespace

void Porneste_Deschiderea(const QString& program, const QStringList& argumente, Raspuns_Deschidere raspuns)
{
    // Of no parent: a viewer still running when the program ends is left to
    // run, and the object goes when it ends. Owned by the application it
    // would be destroyed with it, which kills a viewer still open.
    auto* proces = new QProcess;
    proces->setProgram(program);
    proces->setArguments(argumente);
    proces->setProcessChannelMode(QProcess::ForwardedChannels);
    proces->setStandardInputFile(QProcess::nullDevice());
    // The answer is given once: by the end of the program, by its failure to
    // start, or by the end of the wait, whichever comes first.
    auto raspunde = std::make_shared<Raspuns_Deschidere>(std::move(raspuns));
    const auto da = [raspunde](const std::optional<QString>& motiv) {
        if (!*raspunde)
            return;
        const Raspuns_Deschidere r = std::exchange(*raspunde, nullptr);
        r(motiv);
    };
    auto* ceas = new QTimer(proces);
    ceas->setSingleShot(true);
    QObject::connect(ceas, &QTimer::timeout, proces, [da] { da(std::nullopt); });
    QObject::connect(proces, &QProcess::errorOccurred, proces, [proces, program, da](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return; // a crash is said when it ends
        proces->deleteLater();
        da(u"Programul "_s + program + u" nu poate fi pornit."_s);
    });
    QObject::connect(proces, &QProcess::finished, proces,
                     [proces, program, da](int cod, QProcess::ExitStatus stare) {
                         proces->deleteLater();
                         if (stare == QProcess::CrashExit)
                             da(u"Programul "_s + program + u" s-a oprit neasteptat."_s);
                         else if (cod != 0)
                             da(motivIesire(program, cod));
                         else
                             da(std::nullopt);
                     });
    proces->start();
    ceas->start(asteptareMs());
}

void Seteaza_Asteptare_Deschidere(int ms)
{
    asteptareMs() = ms;
}

QString Text_Fisier_Nedeschis(const QString& cale, const QString& motiv)
{
    return u"Fisierul nu a putut fi deschis:\r\n"_s + cale + u"\r\n"_s + motiv;
}

QString Motiv_Fara_Vizualizator(const QString& program)
{
    if (program.trimmed().isEmpty())
        return u"Nu este ales niciun program care sa deschida fisierul."_s;
    return u"Programul care deschide fisierul ("_s + program + u") nu este instalat."_s;
}

void Spune_Fisier_Nedeschis(const QString& cale, const QString& motiv)
{
    ui::msgBox(Text_Fisier_Nedeschis(cale, motiv), ui::Icon::Exclamation, ui::Buttons::Ok);
}

void Deschide_Fisier(const QString& program, const QString& cale)
{
    Porneste_Deschiderea(program, {cale}, [cale](const std::optional<QString>& motiv) {
        if (motiv)
            Spune_Fisier_Nedeschis(cale, *motiv);
    });
}
