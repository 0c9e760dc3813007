/*
 * Routes every message box, file, folder, colour and input dialog through one of three paths,
 * chosen on each call. In test mode the call is recorded in the shared SeamState and answered from
 * the queue of its kind. Otherwise an installed Presenter shows it. With neither, the caption and
 * text go to stderr and the call returns the default answer, an empty text or nullopt. The state
 * is one function-local static, so the presenter, the test switch, the record and the queues
 * persist between calls until setPresenter, setEnabled or clear change them.
 */
#include "platform/ui/mesaj.h"

#include <QDebug>
#include <QStringList>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// Each queue is read from the front, one entry per call of its kind; calls keeps growing until
// clear.
struct SeamState
{
    // Owns the installed presenter; setPresenter replacing it deletes the one held before.
    std::unique_ptr<Presenter> presenter;
    bool testMode = false;
    QList<testing::Call> calls;
    // A scripted answer; none: the box's default button.
    QList<std::optional<Answer>> answers;
    QStringList fileNames;
    QList<std::optional<Colour>> colours;
    QStringList inputs;
};

// Built on first use, so any call works before main installs anything.
SeamState& state()
{
    static SeamState s;
    return s;
}

void printToStderr(const QString& caption, const QString& text)
{
    const QByteArray line = (caption + u": "_s + text + u'\n').toLocal8Bit();
    std::fputs(line.constData(), stderr);
}

QString fileDialog(const FileRequest& request)
{
    SeamState& s = state();
    if (s.testMode) {
        testing::Call call;
        call.kind = request.kind;
        call.text = request.caption;
        call.dir = request.dir;
        call.filter = request.filter;
        if (!s.fileNames.isEmpty())
            call.fileName = s.fileNames.takeFirst();
        s.calls.append(call);
        return call.fileName;
    }
    if (s.presenter)
        return s.presenter->fileName(request);
    printToStderr(programTitle(), request.caption + u" (no file dialog available)"_s);
    return {};
}

} // namespace

QString programTitle()
{
    return QStringLiteral("Quorvel");
}

Answer defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::No;
    case Buttons::RetryCancel:
        return Answer::Cancel;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    }
    return Answer::Ok;
}

QList<Answer> buttonAnswers(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

Answer defaultButtonAnswer(Buttons buttons, DefaultButton def)
{
    const QList<Answer> answers = buttonAnswers(buttons);
    // DefaultButton values step by 256, so dividing gives the zero-based position: Second (256) is
    // 1 and Third (512) is 2. A position past the box's buttons falls back to the first one: YesNo
    // with Third gives index 2, which is not below the size 2, so the answer is Yes.
    const qsizetype index = static_cast<int>(def) / 256;
    return answers.value(index < answers.size() ? index : 0);
}

Answer msgBox(const QString& text, Icon icon, Buttons buttons, std::optional<QString> title,
              DefaultButton def)
{
    SeamState& s = state();
    MessageRequest request{text, icon, buttons, std::move(title), def};
    if (s.testMode) {
        testing::Call call;
        call.kind = DialogKind::Message;
        call.text = request.text;
        call.icon = icon;
        call.buttons = buttons;
        call.title = request.title;
        call.defaultButton = def;
        // With the answer queue empty the box answers defaultAnswer, which can differ from its
        // default button: YesNo with First answers No here, but Yes after pushDefaultButton.
        call.answer = defaultAnswer(buttons);
        if (!s.answers.isEmpty()) {
            const std::optional<Answer> scripted = s.answers.takeFirst();
            // A scripted answer the box cannot give is a fault of the test
            // script; the box answers as nobody pressed anything, which the
            // recorded call shows.
            if (!scripted)
                call.answer = defaultButtonAnswer(buttons, def);
            else if (buttonAnswers(buttons).contains(*scripted))
                call.answer = *scripted;
            else
                qWarning("scripted answer %d does not fit the buttons of the box",
                         static_cast<int>(*scripted));
        }
        s.calls.append(call);
        return call.answer;
    }
    if (s.presenter)
        return s.presenter->message(request);
    printToStderr(request.caption(), text);
    return defaultAnswer(buttons);
}

QString openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return fileDialog({DialogKind::OpenFile, caption, dir, filter});
}

QString saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return fileDialog({DialogKind::SaveFile, caption, dir, filter});
}

QString chooseFolder(const QString& caption, const QString& dir)
{
    return fileDialog({DialogKind::Folder, caption, dir, QString()});
}

std::optional<Colour> chooseColor(std::optional<Colour> initial)
{
    SeamState& s = state();
    if (s.testMode) {
        testing::Call call;
        call.kind = DialogKind::Colour;
        if (!s.colours.isEmpty())
            call.colour = s.colours.takeFirst();
        s.calls.append(call);
        return call.colour;
    }
    if (s.presenter)
        return s.presenter->colour(initial);
    printToStderr(programTitle(), u"(no colour dialog available)"_s);
    return std::nullopt;
}

QString inputBox(const QString& prompt, std::optional<QString> title, const QString& text)
{
    SeamState& s = state();
    // The caption is worked out before the test branch, but the record keeps the title as given,
    // so a test can tell no title from an explicit one.
    const QString caption = title ? *title : programTitle();
    if (s.testMode) {
        testing::Call call;
        call.kind = DialogKind::Input;
        call.text = prompt;
        call.title = title;
        if (!s.inputs.isEmpty())
            call.typed = s.inputs.takeFirst();
        s.calls.append(call);
        return call.typed;
    }
    if (s.presenter)
        return s.presenter->input(prompt, caption, text);
    printToStderr(caption, prompt + u" (no input box available)"_s);
    return QString();
}

QString qtFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts are read as caption/pattern pairs. For example "Sheets (*.xls)|*.xls;*.xlsx|All|*.*"
    // gives "Sheets (*.xls *.xlsx);;All (*)": the ';' separators become the spaces Qt expects, and
    // "*.*" becomes "*".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString caption = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(u';', u' ');
        if (patterns == u"*.*")
            patterns = QStringLiteral("*");
        // Qt reads the patterns from the last parentheses of an entry, so a
        // caption that already shows them is kept as it is.
        if (caption.endsWith(u')') && caption.contains(u'('))
            entries.append(caption.left(caption.lastIndexOf(u'(')) + u'(' + patterns + u')');
        else
            entries.append(caption + u" ("_s + patterns + u')');
    }
    // A trailing part without its pattern is kept as a bare entry unless it is blank; "A|*.a|"
    // splits into three parts, and the blank last one is dropped.
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
        entries.append(parts.last().trimmed());
    return entries.join(u";;"_s);
}

void setPresenter(Presenter* p)
{
    // reset deletes the presenter held so far, so callers must not use it afterwards.
    state().presenter.reset(p);
}

Presenter* presenter()
{
    return state().presenter.get();
}

namespace testing {

void setEnabled(bool on)
{
    // Only the switch changes; the record and the queues are kept, and Scope clears them around
    // it.
    state().testMode = on;
}

bool enabled()
{
    return state().testMode;
}

void pushAnswer(Answer answer)
{
    state().answers.append(answer);
}

void pushDefaultButton()
{
    // nullopt in the answer queue marks a default-button answer, which msgBox resolves against
    // that box's buttons and default.
    state().answers.append(std::nullopt);
}

void pushFileName(const QString& fileName)
{
    state().fileNames.append(fileName);
}

void pushColour(std::optional<Colour> colour)
{
    state().colours.append(colour);
}

void pushInput(const QString& text)
{
    state().inputs.append(text);
}

const QList<Call>& calls()
{
    return state().calls;
}

QList<Call> messages()
{
    QList<Call> out;
    for (const Call& c : state().calls)
        if (c.kind == DialogKind::Message)
            out.append(c);
    return out;
}

void clear()
{
    SeamState& s = state();
    // The test switch and the presenter are left as they are.
    s.calls.clear();
    s.answers.clear();
    s.fileNames.clear();
    s.colours.clear();
    s.inputs.clear();
}

int pendingAnswers()
{
    // Counts both pushed answers and default-button markers.
    return static_cast<int>(state().answers.size());
}

int pendingFileNames()
{
    return static_cast<int>(state().fileNames.size());
}

} // namespace testing
} // namespace ui
