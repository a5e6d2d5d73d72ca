#include "support/ModalWatcher.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>

#include <algorithm>

ModalWatcher::ModalWatcher(QObject *parent)
    : QObject(parent) {
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalWatcher::poll);
    timer.start();
}

void ModalWatcher::poll() {
    // A dialog closed, or gone, is met anew when it is shown again (the folder chooser lives
    // on from one Execute to the next).
    std::erase_if(showings, [](const Showing &s) { return !s.dialog || !s.dialog->isVisible(); });
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    auto showing = std::find_if(showings.begin(), showings.end(),
                                [dialog](const Showing &s) { return s.dialog == dialog; });
    if (showing == showings.end()) {
        Seen s;
        s.className = QString::fromLatin1(dialog->metaObject()->className());
        s.title = dialog->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            s.text = box->text();
            s.icon = box->icon();
        } else if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
            s.text = input->labelText();
        }
        shown << s;
        showings.push_back({dialog, {}, false});
        showings.back().since.start();
        // Closed and shown again at once, between two polls, it is a showing of its own.
        connect(
            dialog, &QDialog::finished, this,
            [this, dialog] {
                std::erase_if(showings, [dialog](const Showing &s) { return s.dialog == dialog; });
            },
            Qt::SingleShotConnection);
        answer(dialog);
        return;
    }
    if (showing->since.hasExpired(std::chrono::milliseconds(Bound).count())) {
        showings.erase(showing);
        QTest::qFail(qPrintable(QStringLiteral("the dialog \"%1\" was still open after %2 s")
                                    .arg(dialog->windowTitle())
                                    .arg(Bound.count())),
                     __FILE__, __LINE__);
        dialog->QDialog::reject();
        return;
    }
    if (!showing->answering && mode == Answering::UntilGone)
        answer(dialog);
}

void ModalWatcher::answer(QDialog *dialog) {
    const auto answering = [this](QDialog *d, bool on) {
        for (Showing &s : showings)
            if (s.dialog == d)
                s.answering = on;
    };
    answering(dialog, true);
    const QPointer<QDialog> answered(dialog);
    // From the event loop rather than from the poll: while the answer runs, a box it opens is
    // found and answered by the next poll.
    QMetaObject::invokeMethod(
        this,
        [this, answered, answering] {
            if (!answered || !answered->isVisible())
                return;
            if (answerFn)
                answerFn(answered);
            else
                answered->reject();
            // What the answer has queued runs before this.
            QMetaObject::invokeMethod(
                this, [answered, answering] { answering(answered, false); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
