#include "support/GatedLoader.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <mutex>

struct GatedLoader::State {
    Read read;
    mutable std::mutex mutex;
    std::condition_variable gate;
    QSet<QString> held;
    bool allLetGo = false;
    QHash<QString, int> begun;
    QHash<QString, int> ended;
    int underWay = 0;
    int most = 0;
    int begunInAll = 0;
};

GatedLoader::GatedLoader(Read read)
    : state(std::make_shared<State>()) {
    state->read =
        read ? std::move(read) : Read([](const QString &path) { return LoadBitmap(path); });
}

GatedLoader::~GatedLoader() {
    letAllGo();
}

GlyphReads::Loader GatedLoader::loader() const {
    return [s = state](const QString &path) {
        const QString name = QFileInfo(path).fileName();
        {
            std::unique_lock lock(s->mutex);
            ++s->begun[name];
            ++s->begunInAll;
            s->most = std::max(s->most, ++s->underWay);
            s->gate.wait(lock, [&] { return s->allLetGo || !s->held.contains(name); });
        }
        // Counted as ended also when the read fails.
        struct Ended {
            State &s;
            const QString &name;
            ~Ended() {
                const std::lock_guard lock(s.mutex);
                --s.underWay;
                ++s.ended[name];
            }
        } ended{*s, name};
        return s->read(path);
    };
}

void GatedLoader::hold(const QString &fileName) {
    const std::lock_guard lock(state->mutex);
    state->held.insert(fileName);
}

void GatedLoader::letGo(const QString &fileName) {
    {
        const std::lock_guard lock(state->mutex);
        state->held.remove(fileName);
    }
    state->gate.notify_all();
}

void GatedLoader::letAllGo() {
    {
        const std::lock_guard lock(state->mutex);
        state->allLetGo = true;
    }
    state->gate.notify_all();
}

int GatedLoader::started(const QString &fileName) const {
    const std::lock_guard lock(state->mutex);
    return state->begun.value(fileName);
}

int GatedLoader::finished(const QString &fileName) const {
    const std::lock_guard lock(state->mutex);
    return state->ended.value(fileName);
}

int GatedLoader::startedInAll() const {
    const std::lock_guard lock(state->mutex);
    return state->begunInAll;
}

int GatedLoader::mostAtOnce() const {
    const std::lock_guard lock(state->mutex);
    return state->most;
}
