#pragma once

#include "glyphs/GlyphFiles.h"
#include "glyphs/GlyphFinding.h"
#include "glyphs/ReadingThreads.h"
#include "graphics/Bitmap.h"
#include "graphics/GlyphStrip.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// One glyph file as read off the user-interface thread: its bitmap, or what a button keeps
// of it (GlyphReads::setStripFace), or what a digest made of it (GlyphReads::setDigest), or
// the loader's error.
struct GlyphRead {
    TBitmap glyph; // empty where the strip or a digest is made instead
    GlyphStrip strip;
    QSize size;                   // the bitmap's, where a digest keeps less of it
    QList<GlyphFinding> findings; // what the check's digest found
    bool failed = false;
    QString error; // the loader's message, when it failed
};

// Reads and decodes a board's glyph files on worker threads, several at a time, and hands
// them over on the owner's thread in list order, however their reads overlap: file n is
// never handed over before file n - 1. A reading ends at the first file that fails, and
// nothing after it is handed over, unless it is to read past failures (the check of a whole
// folder). Starting another reading, stop() or the end of this object ends the one under
// way, and its late results are dropped. The reads run on the reading threads it is given
// (ReadingThreads), which stay from one reading to the next. No thread is waited for: one
// stuck on a file system that does not answer holds up neither the window, nor a later
// reading, nor the program's end.
//
// A reading that makes strips or digests of its files decodes them within the pixel budget
// of its threads (ReadingThreads::pixelBudget), shared with every other such reading of the
// program: each decoded bitmap lives only on its reading thread, until it is made into what
// is handed over, so that a read never waits for memory that only handing over frees. A
// reading that hands over the bitmaps themselves (a loader of one's own, or neither strips
// nor digests) decodes outside the budget.
class GlyphReads : public QObject {
    Q_OBJECT

public:
    // Reads one file; runs on the worker threads.
    using Loader = std::function<TBitmap(const QString &path)>;
    // Makes what is handed over of a file's bitmap, in read; runs on the worker threads.
    using Digest = std::function<void(const QString &name, GlyphRead &read)>;

    // Files read at the same time: enough to hide the latency of a slow or remote file
    // system, few enough not to flood it.
    static constexpr int InFlight = 16;
    // A reading starts on a few threads and takes on the rest of InFlight once it has gone on
    // for a moment: a short list on fast storage is read before that, without sixteen threads
    // contending for the process's open files, while a slow or long reading hardly waits.
    static constexpr int FirstInFlight = 4;
    static constexpr std::chrono::milliseconds AllInFlightAfter{3};
    // How far the reads may run ahead of the files handed over, so that one file that takes
    // long does not make the others pile up in memory.
    static constexpr qsizetype Ahead = 1024;

    // Reads on threads, within their pixel budget.
    explicit GlyphReads(ReadingThreads threads, QObject *parent = nullptr);
    ~GlyphReads() override;
    GlyphReads(const GlyphReads &) = delete;
    GlyphReads &operator=(const GlyphReads &) = delete;

    // The loader of the readings started from now on; LoadBitmap unless one is given.
    void setLoader(Loader load) { loader = std::move(load); }
    // Whether the readings started from now on go on past a file that fails.
    void setReadPastFailures(bool past) { pastFailures = past; }
    // For the readings started from now on, the strip a speed button of this size keeps of
    // each file (GlyphRead::strip) in place of its bitmap, made on the reading threads; an
    // empty size for the bitmaps.
    void setStripFace(QSize face) { stripFace = face; }
    // For the readings started from now on, what is made of each file's bitmap (in place of
    // it) before it is handed over; none for the bitmaps themselves.
    void setDigest(Digest make) { digest = std::move(make); }

    // Starts reading files, in place of the reading under way. LoadBitmap opens each file by
    // its bytes on the file system (GlyphFiles::rawPath), a loader of one's own gets its path
    // as shown. Each path is made as its file is read, so that a reading of many files keeps
    // no list of paths.
    void start(const GlyphFiles &files);
    // Ends the reading under way; nothing more of it is handed over.
    void stop();

    // A reading is under way: it has files still to hand over and has not ended at one that
    // failed.
    bool isReading() const;
    // Files of the current (or last) reading, and how many of them were handed over.
    qsizetype count() const;
    qsizetype handedOver() const;

    // Moves the next file in list order into read once it has been read; false while it is
    // still being read, and once the reading has ended.
    bool takeNext(GlyphRead &read);

Q_SIGNALS:
    // The next file in list order has been read: takeNext() gives it, and perhaps more.
    void filesRead();

private:
    struct Reading;
    static void work(const std::shared_ptr<Reading> &reading);
    // Reads file n of the reading on a worker thread.
    static GlyphRead readOne(const Reading &r, qsizetype n);
    void arrived(const std::shared_ptr<Reading> &reading);
    // Moves the files read next in list order, a batch at most, to taken; false for none.
    bool fetch();
    void endTaking();
    // Starts up to n more workers on the current reading; how many it started.
    qsizetype startWorkers(qsizetype n);
    void startTheRest();

    Loader loader;
    bool pastFailures = false;
    QSize stripFace;
    Digest digest;
    ReadingThreads threads;
    std::shared_ptr<Reading> current;
    // The owner's side of the current reading: files taken from the workers in one go, so
    // that the owner's thread locks once for a batch of files, not for each; what it handed
    // over of them; whether it has more to hand over.
    std::vector<GlyphRead> taken;
    std::size_t takenAt = 0;
    qsizetype handed = 0;
    bool underWay = false;
    QTimer rampTimer;
};
