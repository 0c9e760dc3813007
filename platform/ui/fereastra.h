#pragma once
// The base of the program's windows: a top-level widget named as its window,
// titled with its caption, with the registry's routines.

#include "platform/ui/forms.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace ui {

class Fereastra : public QWidget, public Formular
{
    Q_OBJECT
public:
    // name: the window's own name (objectName); caption: its title.
    explicit Fereastra(const QString& name, const QString& caption = QString(), QWidget* parent = nullptr);
    ~Fereastra() override;

    // Gives every child control without an accessible name the label that
    // names it, or else its own control name. Labels, buttons, group boxes
    // and controls with a label beside them are read by their captions as
    // shown at each moment, and get no fixed name.
    void seteazaNumeAccesibile();

    // The window's cancel or close button: Esc presses it, while it shows
    // and can be pressed, unless the control with the focus takes the key
    // for itself (a cell being edited, an open list).
    void seteazaButonRenuntare(QAbstractButton* buton);
    // A window with no such button: Esc closes it as its close box does
    // (through its unload routine, which may keep it), unless the control
    // with the focus takes the key for itself.
    void seteazaInchidereLaEsc(bool inchide = true);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // In a form Enter moves to the next control and is not typed: true when
    // the event is that key, and the focus has moved (the event filter of
    // the control then swallows it).
    bool enterLaUrmatorul(QEvent* event);
    // Whether the focus, leaving a control, went to another control of this
    // window: not to a list's own drop-down, a message box or another window,
    // nor nowhere as the window closes. A control that checks its text on
    // leaving checks it only then.
    bool focusulRamaneInFereastra() const;

private:
    QPointer<QAbstractButton> m_renuntare;
    bool m_inchidereLaEsc = false;
};

// Sets accessible names under root, as Fereastra::seteazaNumeAccesibile does.
void seteazaNumeAccesibile(QWidget* root);

} // namespace ui
