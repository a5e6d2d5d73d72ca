#include "app/ToolkitMessages.h"

#include <QList>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// What the message handler needs between its calls. Qt calls it as a plain function, from
// any thread, so it can only be found here.
struct Holding {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    bool holding = false;
    QList<HeldMessage> messages;
};

Holding &holding() {
    static Holding h;
    return h;
}

// Why the toolkit found no display, from what its window-system part said while starting.
QString displayFailure(const QList<HeldMessage> &messages) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return ToolkitMessages::tr("neither DISPLAY nor WAYLAND_DISPLAY is set");
    // The window system's own words first, then those of the plugin that could not load it.
    QString plugin;
    for (const HeldMessage &m : messages) {
        if (m.category == "qt.qpa.plugin") {
            if (plugin.isEmpty())
                plugin = m.text.trimmed();
        } else if (m.category.startsWith("qt.qpa") || m.type == QtCriticalMsg) {
            return m.text.trimmed();
        }
    }
    return plugin;
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    Holding &h = holding();
    std::unique_lock lock(h.mutex);
    if (!h.holding) {
        lock.unlock();
        h.previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QString reason = displayFailure(h.messages);
        const QString line = reason.isEmpty()
                                 ? ToolkitMessages::tr("cannot open a display")
                                 : ToolkitMessages::tr("cannot open a display (%1)").arg(reason);
        std::fputs((QStringLiteral("mosaikon: ") + line + u'\n').toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // Nothing has been read or made yet that an orderly end would have to put away.
        std::_Exit(2);
    }
    if (type == QtFatalMsg) {
        h.previous(type, context, text);
        return;
    }
    h.messages.append({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

void ToolkitMessages::quiet() {
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
}

void ToolkitMessages::holdWhileStarting() {
    Holding &h = holding();
    // A message of another thread waits until the handler knows where to pass it on.
    const std::lock_guard lock(h.mutex);
    h.holding = true;
    h.previous = qInstallMessageHandler(holdMessage);
}

void ToolkitMessages::started(bool show) {
    Holding &h = holding();
    QList<HeldMessage> messages;
    {
        const std::lock_guard lock(h.mutex);
        if (!h.holding)
            return;
        // The handler stays in its place, passing messages on from now on: a handler
        // installed after it (the application's) keeps it as the one it passes on to.
        h.holding = false;
        messages.swap(h.messages);
    }
    if (!show)
        return;
    for (const HeldMessage &m : std::as_const(messages)) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}
