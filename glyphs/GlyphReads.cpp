#include "glyphs/GlyphReads.h"

#include "errors/Error.h"
#include "graphics/PixelBudget.h"
#include "widgets/Guarded.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

// What the workers of one reading share with the owner's thread; everything below the mutex
// is guarded by it.
struct GlyphReads::Reading {
    Reading(const GlyphFiles &files, Loader load, bool pastFailures, QSize stripFace, Digest digest,
            std::shared_ptr<PixelBudget> budget)
        : files(files)
        , load(std::move(load))
        , pastFailures(pastFailures)
        , stripFace(stripFace)
        , digest(std::move(digest))
        , budget(std::move(budget))
        , results(std::size_t(files.size())) {}

    const GlyphFiles files;
    const Loader load; // empty for LoadBitmap
    const bool pastFailures;
    const QSize stripFace; // empty for the bitmaps
    const Digest digest;
    const std::shared_ptr<PixelBudget> budget; // null: decoded outside it
    // Asked to stop once the reading has ended: reads still waiting for room in the budget
    // give up.
    std::stop_source stopping;

    mutable std::mutex mutex;
    std::condition_variable more; // room for another read, or the end
    GlyphReads *owner = nullptr;  // null once the reading has ended
    // One for each file; given up once the reading has ended, when no one reads it again.
    std::vector<std::optional<GlyphRead>> results;
    qsizetype next = 0;          // the next file a worker takes
    qsizetype handed = 0;        // the next file the owner takes
    qsizetype firstFailure = -1; // the first file found failing, in list order
    int waiting = 0;             // workers waiting for room to read ahead
    bool told = false;           // the owner has been told of the next file and not yet come
    bool ended = false;

    // No more files need reading: the end, or one that fails before them.
    bool nothingLeft() const {
        return ended || next >= files.size() ||
               (!pastFailures && firstFailure >= 0 && next > firstFailure);
    }
    // A worker that found the reads too far ahead goes on once a batch of files has been
    // handed over, not at each one: waking a thread per file would cost the owner's thread
    // more than placing the file does. The owner wakes the waiting ones at every batch.
    bool roomToRead() const { return next + Refill <= handed + Ahead; }
    static constexpr qsizetype Refill = 64;
};

// File n of the reading: by its path as shown for a loader of one's own, else by its bytes.
GlyphRead GlyphReads::readOne(const Reading &r, qsizetype n) {
    GlyphRead read;
    try {
        LoadOptions options;
        options.budget = r.budget;
        options.stop = r.stopping.get_token();
        read.glyph = r.load ? r.load(r.files.path(n)) : loadBitmapRaw(r.files.rawPath(n), options);
        read.size = read.glyph.image.size();
        if (!r.stripFace.isEmpty()) {
            read.strip = GlyphStrip(read.glyph, r.stripFace, 0);
            read.glyph = TBitmap();
        } else if (r.digest) {
            r.digest(r.files.name(n), read);
            read.glyph = TBitmap();
        }
    } catch (const Error &e) {
        read.failed = true;
        read.error = e.message();
    } catch (const std::exception &e) {
        read.failed = true;
        read.error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        read.failed = true;
    }
    return read;
}

GlyphReads::GlyphReads(ReadingThreads threads, QObject *parent)
    : QObject(parent)
    , threads(std::move(threads)) {
    rampTimer.setSingleShot(true);
    rampTimer.setTimerType(Qt::PreciseTimer);
    rampTimer.setInterval(AllInFlightAfter);
    connect(&rampTimer, &QTimer::timeout, this, guardedSlot(this, &GlyphReads::startTheRest));
}

GlyphReads::~GlyphReads() {
    stop();
}

void GlyphReads::start(const GlyphFiles &files) {
    stop();
    // Only what keeps no bitmap past its reading thread is decoded within the budget.
    const bool budgeted = !loader && (!stripFace.isEmpty() || digest);
    current = std::make_shared<Reading>(files, loader, pastFailures, stripFace, digest,
                                        budgeted ? threads.pixelBudget() : nullptr);
    Reading &r = *current;
    handed = 0;
    if (files.isEmpty()) {
        r.ended = true;
        return;
    }
    r.owner = this;
    underWay = true;
    const qsizetype started = startWorkers(FirstInFlight);
    if (started == FirstInFlight && files.size() > FirstInFlight)
        rampTimer.start();
    if (started == 0) {
        // Without a thread to read on, the first file is the one that fails, and so is every
        // file after it that is to be read past it.
        const QString error = QCoreApplication::translate("Bitmap", "Stream-Lesefehler");
        const std::lock_guard lock(r.mutex);
        for (std::size_t n = 0; n < (r.pastFailures ? r.results.size() : 1); ++n) {
            GlyphRead &failed = r.results[n].emplace();
            failed.failed = true;
            failed.error = error;
        }
        r.firstFailure = 0;
        r.told = true;
        QMetaObject::invokeMethod(
            this, [this, reading = current] { guarded([&] { arrived(reading); }); },
            Qt::QueuedConnection);
    }
}

qsizetype GlyphReads::startWorkers(qsizetype n) {
    const qsizetype workers = std::min<qsizetype>(n, current->files.size());
    qsizetype started = 0;
    for (; started < workers; ++started)
        if (!threads.run([reading = current] { work(reading); }))
            break;
    return started;
}

void GlyphReads::startTheRest() {
    if (!current)
        return;
    {
        const std::lock_guard lock(current->mutex);
        if (current->nothingLeft())
            return;
    }
    startWorkers(std::min<qsizetype>(InFlight, current->files.size()) - FirstInFlight);
}

void GlyphReads::stop() {
    rampTimer.stop();
    endTaking();
    if (!current)
        return;
    // Freed outside the lock, which the workers wait for.
    std::vector<std::optional<GlyphRead>> results;
    {
        const std::lock_guard lock(current->mutex);
        current->ended = true;
        current->owner = nullptr;
        results.swap(current->results);
    }
    current->stopping.request_stop();
    current->more.notify_all();
}

bool GlyphReads::isReading() const {
    return underWay;
}

qsizetype GlyphReads::count() const {
    return current ? current->files.size() : 0;
}

qsizetype GlyphReads::handedOver() const {
    return handed;
}

bool GlyphReads::takeNext(GlyphRead &read) {
    if (!underWay || (takenAt == taken.size() && !fetch()))
        return false;
    read = std::move(taken[takenAt++]);
    ++handed;
    if ((read.failed && !current->pastFailures) || handed == current->files.size())
        endTaking();
    return true;
}

bool GlyphReads::fetch() {
    Reading &r = *current;
    taken.clear();
    takenAt = 0;
    bool wake = false;
    std::vector<std::optional<GlyphRead>> results; // the ended reading's, freed unlocked
    {
        const std::lock_guard lock(r.mutex);
        if (r.ended)
            return false;
        const qsizetype from = r.handed;
        while (r.handed < r.files.size() && r.handed - from < Reading::Refill) {
            std::optional<GlyphRead> &result = r.results[std::size_t(r.handed)];
            if (!result)
                break;
            taken.push_back(std::move(*result));
            result.reset();
            ++r.handed;
            if (taken.back().failed && !r.pastFailures)
                break;
        }
        if (taken.empty())
            return false;
        // Nothing after the last file taken now is handed over: the workers may go.
        if ((taken.back().failed && !r.pastFailures) || r.handed == r.files.size()) {
            r.ended = true;
            r.owner = nullptr;
            results.swap(r.results);
        }
        // A batch more may be read ahead now, or the workers may go.
        wake = r.ended || (r.waiting > 0 && r.handed / Reading::Refill != from / Reading::Refill);
    }
    if (r.ended)
        r.stopping.request_stop();
    if (wake)
        r.more.notify_all();
    return true;
}

void GlyphReads::endTaking() {
    underWay = false;
    taken.clear();
    takenAt = 0;
}

void GlyphReads::arrived(const std::shared_ptr<Reading> &reading) {
    if (reading != current)
        return;
    {
        const std::lock_guard lock(reading->mutex);
        if (reading->ended)
            return;
        reading->told = false;
    }
    Q_EMIT filesRead();
}

void GlyphReads::work(const std::shared_ptr<Reading> &reading) {
    Reading &r = *reading;
    std::unique_lock lock(r.mutex);
    for (;;) {
        if (!r.nothingLeft() && r.next >= r.handed + Ahead) {
            ++r.waiting;
            r.more.wait(lock, [&r] { return r.nothingLeft() || r.roomToRead(); });
            --r.waiting;
        }
        if (r.nothingLeft())
            return;
        const qsizetype n = r.next++;
        lock.unlock();
        GlyphRead read = readOne(r, n);
        lock.lock();
        if (r.ended)
            return;
        if (read.failed && (r.firstFailure < 0 || n < r.firstFailure))
            r.firstFailure = n;
        r.results[std::size_t(n)] = std::move(read);
        // Only the file the owner waits for is worth telling; the others are taken with it.
        if (n == r.handed && !r.told && r.owner) {
            r.told = true;
            QMetaObject::invokeMethod(
                r.owner, [owner = r.owner, reading] { guarded([&] { owner->arrived(reading); }); },
                Qt::QueuedConnection);
        }
    }
}
