/*
 * Shows the seam's dialogs with Qt widgets. WidgetPresenter turns each request into a QMessageBox,
 * QFileDialog, QColorDialog or QInputDialog parented to the active window, and maps the result
 * back to an Answer, path, Colour or text. installWidgetPresenter hands a new presenter to
 * setPresenter, which takes ownership, and loads the Qt translation catalog once. toQColor and
 * fromQColor convert between the settings' 0x00BBGGRR colours and QColor.
 */
#include "platform/ui/mesaj_widgets.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

QMessageBox::Icon toQtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQtButton(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The buttons of a box from left to right.
QList<QMessageBox::StandardButton> buttonsOf(Buttons b)
{
    QList<QMessageBox::StandardButton> order;
    for (Answer a : buttonAnswers(b))
        order.append(toQtButton(a));
    return order;
}

Answer toAnswer(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any button outside the seam's seven answers counts as Cancel.
        return Answer::Cancel;
    }
}

// The first entry of a Qt filter text, selected when the dialog opens.
QString firstFilter(const QString& qtFilterText)
{
    // The text before the first ";;", or the whole text when there is none.
    return qtFilterText.section(QStringLiteral(";;"), 0, 0);
}

class WidgetPresenter : public Presenter
{
public:
    Answer message(const MessageRequest& r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setIcon(toQtIcon(r.icon));
        box.setWindowTitle(r.caption());
        box.setText(r.text);
        // Plain-text format keeps characters such as '<' in messages from being read as markup.
        box.setTextFormat(Qt::PlainText);
        const QList<QMessageBox::StandardButton> order = buttonsOf(r.buttons);
        QList<QPushButton*> made;
        // Buttons are added in the order buttonAnswers gives, the same order DefaultButton
        // positions count in.
        for (QMessageBox::StandardButton b : order)
            made.append(box.addButton(b));
        // The default is resolved by the same rule as test mode's default-button answer, so Enter
        // gives what pushDefaultButton scripts.
        box.setDefaultButton(toQtButton(defaultButtonAnswer(r.buttons, r.defaultButton)));
        // Escape presses Cancel where the box has one, or the only button of a one-button box; no
        // escape button is set here otherwise.
        if (order.contains(QMessageBox::Cancel))
            box.setEscapeButton(QMessageBox::Cancel);
        else if (order.size() == 1)
            box.setEscapeButton(made.first());
        box.exec();
        auto* clicked = box.clickedButton();
        // A box closed with no button clicked answers defaultAnswer, for example No for YesNo.
        if (!clicked)
            return defaultAnswer(r.buttons);
        return toAnswer(box.standardButton(clicked));
    }

    QString fileName(const FileRequest& r) override
    {
        // Message, Colour and Input kinds are not file dialogs; they get an empty path without a
        // dialog.
        if (r.kind != DialogKind::OpenFile && r.kind != DialogKind::SaveFile && r.kind != DialogKind::Folder)
            return QString();
        QFileDialog dialog(QApplication::activeWindow(), r.caption, r.dir);
        const QString filter = qtFilter(r.filter);
        switch (r.kind) {
        case DialogKind::OpenFile:
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case DialogKind::SaveFile:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            break;
        default:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        // Folder dialogs take no filter; for files, the first converted entry is preselected.
        if (r.kind != DialogKind::Folder) {
            dialog.setNameFilter(filter);
            dialog.selectNameFilter(firstFilter(filter));
        }
        // A rejected dialog, or one accepted with nothing selected, reads as cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    std::optional<Colour> colour(std::optional<Colour> initial) override
    {
        // Without an initial colour the dialog starts at white; an invalid result is Qt's sign of
        // a cancel.
        const QColor start = initial ? toQColor(*initial) : QColor(Qt::white);
        const QColor c = QColorDialog::getColor(start, QApplication::activeWindow());
        if (!c.isValid())
            return std::nullopt;
        return fromQColor(c);
    }

    QString input(const QString& prompt, const QString& caption, const QString& text) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(text);
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }
};

} // namespace

bool installQtTranslations()
{
    // Kept across calls so the catalog is installed once; after a failed load it stays null, and
    // the next call tries again.
    static QTranslator* catalog = nullptr;
    if (catalog)
        return true;
    // Parented to the application, which deletes it later; a failed load deletes it here instead.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(u":/traduceri/qtbase_ro.qm"_s)) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    catalog = t;
    return true;
}

void installWidgetPresenter()
{
    setPresenter(new WidgetPresenter);
    // The presenter is installed whatever the catalog load returns.
    installQtTranslations();
}

QColor toQColor(Colour c)
{
    // Red is the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

Colour fromQColor(const QColor& c)
{
    // The inverse of toQColor; alpha is dropped, and each channel fits one byte, so the top byte
    // is always zero.
    return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) |
           (static_cast<Colour>(c.blue()) << 16);
}

} // namespace ui
