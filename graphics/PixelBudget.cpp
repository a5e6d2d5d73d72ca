#include "graphics/PixelBudget.h"

#include <algorithm>
#include <utility>

PixelBudget::Claim::Claim(std::shared_ptr<PixelBudget> budget, qint64 bytes)
    : budget(std::move(budget))
    , size(bytes) {}

PixelBudget::Claim::Claim(Claim &&other) noexcept
    : budget(std::move(other.budget))
    , size(std::exchange(other.size, 0)) {}

PixelBudget::Claim &PixelBudget::Claim::operator=(Claim &&other) noexcept {
    if (this != &other) {
        Claim old(std::move(*this));
        budget = std::move(other.budget);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

PixelBudget::Claim::~Claim() {
    if (budget)
        budget->giveBack(size);
}

PixelBudget::PixelBudget(qint64 capacity)
    : room(capacity) {}

PixelBudget::Claim PixelBudget::claim(qint64 bytes, std::stop_token stop) {
    bytes = std::max<qint64>(bytes, 0);
    std::unique_lock lock(mutex);
    const std::uint64_t ticket = nextTicket++;
    queue.push_back(ticket);
    const bool granted = changed.wait(
        lock, stop, [&] { return queue.front() == ticket && (used == 0 || used + bytes <= room); });
    if (!granted) {
        queue.erase(std::find(queue.begin(), queue.end(), ticket));
        lock.unlock();
        // The claim after this one may be granted now.
        changed.notify_all();
        return {};
    }
    queue.pop_front();
    used += bytes;
    lock.unlock();
    // The next claim may fit beside this one.
    changed.notify_all();
    return Claim(shared_from_this(), bytes);
}

void PixelBudget::giveBack(qint64 bytes) {
    {
        const std::lock_guard lock(mutex);
        used -= bytes;
    }
    changed.notify_all();
}

qint64 PixelBudget::inUse() const {
    const std::lock_guard lock(mutex);
    return used;
}

qsizetype PixelBudget::waiting() const {
    const std::lock_guard lock(mutex);
    return qsizetype(queue.size());
}
