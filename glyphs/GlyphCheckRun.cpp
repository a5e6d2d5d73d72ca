#include "glyphs/GlyphCheckRun.h"

#include "glyphs/GlyphReads.h"
#include "widgets/Guarded.h"

#include <QTimer>

GlyphCheckRun::GlyphCheckRun(ReadingThreads threads, QObject *parent)
    : QObject(parent)
    , reads(new GlyphReads(std::move(threads), this)) {
    reads->setReadPastFailures(true);
    // Judged where they are read: no decoded bitmap waits for this thread.
    reads->setDigest(&GlyphCheck::judgeOnReadingThread);
    connect(reads, &GlyphReads::filesRead, this, guardedSlot(this, &GlyphCheckRun::judgeRead));
}

void GlyphCheckRun::start(const GlyphFiles &files) {
    stop();
    ++started;
    check = {};
    checked = files;
    running = true;
    if (files.isEmpty()) {
        // Told as a check with files is: once the caller is back in the event loop.
        QTimer::singleShot(0, this, [this, checkNo = started] {
            guarded([&] {
                if (running && checkNo == started)
                    finish();
            });
        });
        return;
    }
    reads->start(files);
}

void GlyphCheckRun::stop() {
    reads->stop();
    running = false;
}

void GlyphCheckRun::judgeRead() {
    if (!running)
        return;
    GlyphRead read;
    while (reads->takeNext(read))
        check.add(checked.name(check.count()), read);
    Q_EMIT progressed(check.count(), checked.size());
    if (check.count() == checked.size())
        finish();
}

void GlyphCheckRun::finish() {
    running = false;
    Q_EMIT finished();
}
