#pragma once
// The C library's locale of the test's process (setlocale(LC_ALL, ...)), as
// the application object sets it from a desktop's environment, for as long
// as the object lives; the one before comes back at its end. ro_RO.UTF-8 is
// the one the build makes for the tests in its folder (quorvel_test_romanian
// names it in LOCPATH): where it cannot be set, ok() is false and motiv()
// says why, and VERIFICA_LOCALE fails the test on it, so that a machine
// without the Romanian locale never passes a test made to see it.
//
// Sub_Locale runs a writer under C and under ro_RO.UTF-8 and gives both of
// what it wrote, for a test to compare byte for byte.

#include <QByteArray>
#include <QString>
#include <QTest>
#include <clocale>
#include <optional>
#include <utility>

class Locale_C
{
public:
    explicit Locale_C(const char* nume) : m_nume(nume), m_inainte(std::setlocale(LC_ALL, nullptr))
    {
        m_ok = std::setlocale(LC_ALL, nume) != nullptr;
    }
    ~Locale_C() { std::setlocale(LC_ALL, m_inainte.constData()); }
    Locale_C(const Locale_C&) = delete;
    Locale_C& operator=(const Locale_C&) = delete;

    bool ok() const { return m_ok; }
    QString motiv() const
    {
        const QByteArray locpath = qgetenv("LOCPATH");
        return QStringLiteral("The C library's locale %1 cannot be set. The build of the tests makes "
                              "ro_RO.UTF-8 in <build>/locale (localedef, from the locale sources of the "
                              "Debian package locales) and ctest runs the test with LOCPATH naming that "
                              "folder; LOCPATH is %2.")
            .arg(QString::fromLatin1(m_nume),
                 locpath.isEmpty() ? QStringLiteral("not set") : QString::fromLocal8Bit(locpath));
    }

private:
    QByteArray m_nume;
    QByteArray m_inainte;
    bool m_ok = false;
};

#define VERIFICA_LOCALE(l) QVERIFY2((l).ok(), qPrintable((l).motiv()))

// What `scrie` gives under the C library's locale C (first) and under
// ro_RO.UTF-8 (second); nothing, the test failed, where one cannot be set.
template <typename Scrie>
auto Sub_Locale(Scrie scrie) -> std::optional<std::pair<decltype(scrie()), decltype(scrie())>>
{
    using Scris = decltype(scrie());
    const auto sub = [&scrie](const char* nume) -> std::optional<Scris> {
        const Locale_C locale(nume);
        if (!locale.ok()) {
            QTest::qFail(qPrintable(locale.motiv()), __FILE__, __LINE__);
            return std::nullopt;
        }
        return scrie();
    };
    std::optional<Scris> subC = sub("C");
    if (!subC)
        return std::nullopt;
    std::optional<Scris> subRomana = sub("ro_RO.UTF-8");
    if (!subRomana)
        return std::nullopt;
    return std::pair<Scris, Scris>(std::move(*subC), std::move(*subRomana));
}
