#include "widgets/MessageBox.h"

#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

QString messageBoxText(const QString &text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

// QMessageBox settles its final size only while it is being shown, so it centres itself
// on the screen from there; centred earlier it would sit off by the change in size.
//
// Only a key pressed while the box is up answers it: a key held down from before (the
// Enter that quit the program, say) repeats into the box and would close it, and every box
// after it, before the user has seen them. On X11 a repeat is a release and a press with
// the same time; on a busy machine Qt may not see the pair and report a fresh press.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void ignoreHeldKeys() {
        installEventFilter(this);
        const auto children = findChildren<QWidget *>();
        for (QWidget *child : children)
            child->installEventFilter(this);
    }

protected:
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        centreOnPrimaryScreen(this);
        // Shown where no window of ours is active, as at the end of the program, the box
        // asks for the keyboard itself.
        raise();
        activateWindow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->isAutoRepeat())
                return true;
            if (event->type() == QEvent::KeyRelease) {
                lastRelease = {key->key(), key->timestamp()};
            } else if (key->key() == lastRelease.key && key->timestamp() == lastRelease.time) {
                return true;
            }
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    struct Release {
        int key = 0;
        quint64 time = 0;
    } lastRelease;
};

} // namespace

void MessageBox(const QString &text, const QString &title, MessageKind kind) {
    // Owned by this function alone; the box goes when it closes, also when exec() throws.
    CentredMessageBox box(iconOf(kind), title, messageBoxText(text), QMessageBox::NoButton,
                          QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
    box.ignoreHeldKeys();
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
