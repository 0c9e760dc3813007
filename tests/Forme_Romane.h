#pragma once
// Qt's default locale Romanian (ro_RO) for as long as the object lives, the
// one before coming back at its end: what a test types and reads in the
// forms a Romanian user types and reads ("1.234,50").

#include <QLocale>

class Forme_Romane
{
public:
    Forme_Romane() { QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania)); }
    ~Forme_Romane() { QLocale::setDefault(m_inainte); }
    Forme_Romane(const Forme_Romane&) = delete;
    Forme_Romane& operator=(const Forme_Romane&) = delete;

private:
    QLocale m_inainte;
};
