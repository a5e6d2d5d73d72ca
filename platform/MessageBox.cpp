#include "platform/MessageBox.h"

#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString MessageBoxText(const QString &text) {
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
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        centreOnPrimaryScreen(this);
    }
};

} // namespace

void MessageBox(const QString &text, const QString &title, MessageKind kind) {
    // Owned by this function alone; the box goes when it closes, also when exec() throws.
    CentredMessageBox box(iconOf(kind), title, MessageBoxText(text), QMessageBox::NoButton,
                          QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
