#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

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

    // answer is called with each dialog found; when it is empty the dialog is rejected
    // (Escape, Cancel). It may click buttons, type text or accept the dialog itself.
    explicit ModalWatcher(QObject *parent = nullptr);

    void setAnswer(std::function<void(QWidget *dialog)> answer) { answerFn = std::move(answer); }

    const QList<Seen> &seen() const noexcept { return shown; }
    void clear() { shown.clear(); }

private:
    void poll();

    QTimer timer;
    QList<Seen> shown;
    std::function<void(QWidget *)> answerFn;
};
