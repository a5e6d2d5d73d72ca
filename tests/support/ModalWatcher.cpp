#include "support/ModalWatcher.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <memory>

ModalWatcher::ModalWatcher(QObject *parent)
    : QObject(parent) {
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalWatcher::poll);
    timer.start();
}

void ModalWatcher::poll() {
    QWidget *modal = QApplication::activeModalWidget();
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog || !dialog->isVisible() || dialog->property("mosaikonSeen").toBool())
        return;
    dialog->setProperty("mosaikonSeen", true);
    // A dialog that lives on (the folder chooser) is answered again each time it is shown.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(dialog, &QDialog::finished, dialog, [dialog, once] {
        dialog->setProperty("mosaikonSeen", QVariant());
        QObject::disconnect(*once);
    });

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

    if (answerFn)
        answerFn(dialog);
    else
        dialog->reject();
}
