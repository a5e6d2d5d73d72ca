#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

// The memory that the pixels of files being read may take together, whatever the files
// claim: a read claims what decoding its file takes before it takes it, and waits until the
// claims before it leave room. A claim larger than the whole budget is granted alone, once
// nothing else is claimed, and the claims after it wait until it is given back. Claims are
// granted in the order they are made, so a large one is never overtaken for good. Made with
// std::make_shared: each claim keeps its budget, so a read that ends after the budget's owner
// gives back into it safely.
class PixelBudget : public std::enable_shared_from_this<PixelBudget> {
public:
    // What the program's reads share: room for all sixteen reads of a board to decode a
    // picture of a megapixel each at once (with a 32-bit copy of it), far more than glyphs
    // need, and little beside the program's own memory when files claim more.
    static constexpr qint64 DefaultCapacity = qint64(128) << 20;

    // Bytes of the budget claimed by a read, given back when the claim is destroyed.
    class Claim {
    public:
        Claim() = default;
        Claim(Claim &&other) noexcept;
        Claim &operator=(Claim &&other) noexcept;
        Claim(const Claim &) = delete;
        Claim &operator=(const Claim &) = delete;
        ~Claim();

        // False for a claim that was never granted (its wait was stopped).
        bool granted() const noexcept { return budget != nullptr; }
        qint64 bytes() const noexcept { return size; }

    private:
        friend class PixelBudget;
        Claim(std::shared_ptr<PixelBudget> budget, qint64 bytes);

        std::shared_ptr<PixelBudget> budget;
        qint64 size = 0;
    };

    explicit PixelBudget(qint64 capacity = DefaultCapacity);
    PixelBudget(const PixelBudget &) = delete;
    PixelBudget &operator=(const PixelBudget &) = delete;

    // Claims bytes, waiting for room as above; a claim that is not granted once stop is
    // requested while it waits.
    Claim claim(qint64 bytes, std::stop_token stop = {});

    qint64 capacity() const noexcept { return room; }
    // Bytes claimed now, and claims waiting to be granted.
    qint64 inUse() const;
    qsizetype waiting() const;

private:
    void giveBack(qint64 bytes);

    const qint64 room;
    mutable std::mutex mutex;
    std::condition_variable_any changed; // a claim granted, given back or given up
    qint64 used = 0;
    std::uint64_t nextTicket = 0;
    std::deque<std::uint64_t> queue; // the tickets of the claims waiting, oldest first
};
