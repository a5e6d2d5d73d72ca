#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

class QDialog;

// Watches for modal dialogs while a test runs code that opens them, records what they
// showed and closes them, so that a test never hangs on a box nobody answers.
class ModalWatcher : public QObject {
    Q_OBJECT

public:
    struct Seen {
        QString className;
        QString title;
        QString text; // a message box's text, or an input dialog's label
        int icon = 0; // QMessageBox::Icon for message boxes
    };

    // How a dialog that is still open after its answer has run is treated.
    enum class Answering {
        // Left open: the answer closes it later (at a signal, after more steps).
        Once,
        // Answered again, until it has gone: for an answer that may come too early to take
        // (a button still disabled, a field the dialog still fills in).
        UntilGone,
    };

    // The longest a dialog may stay open: then the test fails and the dialog is closed, far
    // within the test's own time limit.
    static constexpr std::chrono::seconds Bound{60};

    // answer is called with each dialog found; when it is empty the dialog is rejected
    // (Escape, Cancel). It may click buttons, type text or accept the dialog itself, and open
    // further dialogs from there, which are answered in turn: it runs from the event loop,
    // not inside the watcher's poll.
    explicit ModalWatcher(QObject *parent = nullptr);

    void setAnswer(std::function<void(QWidget *dialog)> answer,
                   Answering answering = Answering::Once) {
        answerFn = std::move(answer);
        mode = answering;
    }

    const QList<Seen> &seen() const noexcept { return shown; }
    void clear() { shown.clear(); }

private:
    // A dialog shown, from the time it was first found until it is closed.
    struct Showing {
        QPointer<QDialog> dialog;
        QElapsedTimer since;
        bool answering = false; // an answer or what it set going is still to run
    };

    void poll();
    void answer(QDialog *dialog);

    QTimer timer;
    QList<Seen> shown;
    std::vector<Showing> showings;
    std::function<void(QWidget *)> answerFn;
    Answering mode = Answering::Once;
};
