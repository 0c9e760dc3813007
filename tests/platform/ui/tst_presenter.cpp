/*
 * Checks the widget presenter behind ui::msgBox and ui::inputBox: that a box shows the asked text,
 * icon, buttons and default button and returns the pressed answer, that the buttons of these boxes
 * and of Qt's own dialogs carry Romanian texts, that Escape and Enter give the expected answers
 * both on screen and through the test seam, and that colour numbers convert to and from QColor. A
 * box runs its own event loop, so each box test first arms a polling timer with whenBoxOpens and
 * then makes the blocking call, and the timer drives the box from inside that loop. initTestCase
 * installs the widget presenter once for every test, and cleanupTestCase removes it.
 */
#include "platform/ui/mesaj_widgets.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs act on the message box as soon as it is open.
void whenBoxOpens(std::function<void(QMessageBox*)> act)
{
    // Parenting to qApp keeps the timer alive after this function returns, since it must fire
    // later inside the box's event loop.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    // The timer is the context object, so the connection ends when the timer is deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // Every 10 ms the active modal widget is checked; a modal widget that is not a QMessageBox
        // is ignored and polling goes on.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopping before act runs means act is called once, even if the box stays open for
            // another tick.
            timer->stop();
            // deleteLater defers the deletion until control is back in the event loop, because the
            // timer is still delivering this timeout.
            timer->deleteLater();
            act(box);
        }
    });
    // Must start before the blocking msgBox call; started after it, the timer would never get to
    // run while the box is open.
    timer->start();
}

} // namespace

class TestPresenter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ui::installWidgetPresenter(); }
    void cleanupTestCase() { ui::setPresenter(nullptr); }

    void boxShowsWhatWasAskedAndReturnsTheButton()
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttonCount = 0;
        bool defaultIsNo = false;
        // Captures the locals by reference; the lambda runs before msgBox returns, so they are
        // filled in when the QCOMPAREs read them.
        whenBoxOpens([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttonCount = box->buttons().size();
            // With YesNoCancel, DefaultButton::Second is expected to land on No.
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            box->button(QMessageBox::No)->click();
        });
        // Blocks until the lambda clicks No. The title is std::nullopt, so the box gets the
        // default title checked below.
        const ui::Answer a = ui::msgBox(u"Stergeti linia ?"_s, ui::Icon::Question, ui::Buttons::YesNoCancel,
                                        std::nullopt, ui::DefaultButton::Second);
        QCOMPARE(a, ui::Answer::No);
        QCOMPARE(title, u"Quorvel"_s);
        QCOMPARE(text, u"Stergeti linia ?"_s);
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttonCount, 3);
        QVERIFY(defaultIsNo);
    }

    // Every box of the seam answers in Romanian (the order of the buttons is
    // the desktop's own).
    void buttonsInRomanian_data()
    {
        QTest::addColumn<ui::Buttons>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Ok") << ui::Buttons::Ok << QStringList{u"OK"_s};
        QTest::newRow("OkCancel") << ui::Buttons::OkCancel << QStringList{u"OK"_s, u"Anulare"_s};
        QTest::newRow("YesNo") << ui::Buttons::YesNo << QStringList{u"&Da"_s, u"&Nu"_s};
        QTest::newRow("YesNoCancel") << ui::Buttons::YesNoCancel
                                     << QStringList{u"&Da"_s, u"&Nu"_s, u"Anulare"_s};
        QTest::newRow("RetryCancel") << ui::Buttons::RetryCancel
                                     << QStringList{u"&Reincercare"_s, u"Anulare"_s};
        QTest::newRow("AbortRetryIgnore")
            << ui::Buttons::AbortRetryIgnore << QStringList{u"&Abandon"_s, u"&Reincercare"_s, u"&Ignorare"_s};
    }
    void buttonsInRomanian()
    {
        QFETCH(ui::Buttons, buttons);
        QFETCH(QStringList, texts);
        QStringList shown;
        // Collects the button texts, then rejects the box so that msgBox returns without any
        // button being pressed.
        whenBoxOpens([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                shown << b->text();
            box->reject();
        });
        ui::msgBox(u"x"_s, ui::Icon::Question, buttons);
        // Sorting both lists compares only the set of texts, whatever order the buttons are shown
        // in.
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
    }

    // Qt's own dialogs take the same texts for their standard buttons.
    void qtDialogButtonsInRomanian()
    {
        // The button box is never shown; its button texts are already set, so they can be read
        // directly.
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), u"OK"_s);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), u"Anulare"_s);
        QCOMPARE(box.button(QDialogButtonBox::Close)->text(), u"&Inchide"_s);
        QString ok, cancel;
        // The same polling as whenBoxOpens, written out here because whenBoxOpens only reacts to a
        // QMessageBox and this dialog is a QInputDialog.
        auto* timer = new QTimer(qApp);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, timer, [&, timer] {
            if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                const auto buttons = d->findChild<QDialogButtonBox*>();
                ok = buttons->button(QDialogButtonBox::Ok)->text();
                cancel = buttons->button(QDialogButtonBox::Cancel)->text();
                // Rejecting the dialog makes inputBox return an empty string, which is compared
                // next.
                d->reject();
            }
        });
        timer->start();
        QCOMPARE(ui::inputBox(u"Numele"_s), QString());
        QCOMPARE(ok, u"OK"_s);
        QCOMPARE(cancel, u"Anulare"_s);
    }

    void escapeOnYesNoCancelIsCancel()
    {
        // Escape on a box that has Cancel is expected to give Cancel, with the caller's title
        // "EROARE" passed.
        whenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(ui::msgBox(u"x"_s, ui::Icon::Critical, ui::Buttons::YesNoCancel, u"EROARE"_s),
                 ui::Answer::Cancel);
    }

    // Enter on a box on screen presses the button the caller made its
    // default, and the test seam's default button is that same answer: a
    // test that answers by the default button presses what Enter would.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<ui::Buttons>("buttons");
        QTest::addColumn<ui::DefaultButton>("def");
        QTest::addColumn<ui::Answer>("answer");
        QTest::newRow("YesNo, first") << ui::Buttons::YesNo << ui::DefaultButton::First << ui::Answer::Yes;
        QTest::newRow("YesNo, second") << ui::Buttons::YesNo << ui::DefaultButton::Second << ui::Answer::No;
        // YesNo has no third button; a Third default falls back to the first button, so Enter
        // gives Yes.
        QTest::newRow("YesNo, a third it has not")
            << ui::Buttons::YesNo << ui::DefaultButton::Third << ui::Answer::Yes;
        QTest::newRow("YesNoCancel, first")
            << ui::Buttons::YesNoCancel << ui::DefaultButton::First << ui::Answer::Yes;
        QTest::newRow("YesNoCancel, second")
            << ui::Buttons::YesNoCancel << ui::DefaultButton::Second << ui::Answer::No;
        QTest::newRow("YesNoCancel, third")
            << ui::Buttons::YesNoCancel << ui::DefaultButton::Third << ui::Answer::Cancel;
        QTest::newRow("OkCancel, second")
            << ui::Buttons::OkCancel << ui::DefaultButton::Second << ui::Answer::Cancel;
        QTest::newRow("Ok") << ui::Buttons::Ok << ui::DefaultButton::First << ui::Answer::Ok;
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(ui::Buttons, buttons);
        QFETCH(ui::DefaultButton, def);
        QFETCH(ui::Answer, answer);
        // First round: the real box, answered by pressing Return.
        whenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(ui::msgBox(u"Stergeti inregistrarea ?"_s, ui::Icon::Question, buttons, std::nullopt, def),
                 answer);

        // Second round: inside the seam's scope, pushDefaultButton queues "whatever the default
        // is", and msgBox must resolve it to the same answer that Enter gave above.
        ui::testing::Scope seam;
        ui::testing::pushDefaultButton();
        QCOMPARE(ui::msgBox(u"Stergeti inregistrarea ?"_s, ui::Icon::Question, buttons, std::nullopt, def),
                 answer);
        // Zero pending answers shows that this one msgBox call took the queued answer.
        QCOMPARE(ui::testing::pendingAnswers(), 0);
    }

    void colourForms_data()
    {
        QTest::addColumn<quint32>("windows");
        QTest::addColumn<QColor>("qt");
        // Traced from the rows: 0xFFFFC0 becomes red 192, green 255, blue 255, so the lowest byte
        // is red and the highest is blue.
        QTest::newRow("light cyan") << 0xFFFFC0u << QColor(192, 255, 255);
        QTest::newRow("blue text") << 0xFF0000u << QColor(0, 0, 255);
        QTest::newRow("light green") << 0x80FF80u << QColor(128, 255, 128);
    }
    void colourForms()
    {
        QFETCH(quint32, windows);
        QFETCH(QColor, qt);
        QCOMPARE(ui::toQColor(windows), qt);
        // The reverse conversion must give back the same number, so the two forms round-trip.
        QCOMPARE(ui::fromQColor(qt), windows);
    }
};

QTEST_MAIN(TestPresenter)
#include "tst_presenter.moc"
